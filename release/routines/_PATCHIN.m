%PATCHIN	; Installs a numbered release of the application from the release directory.
	new %TO,VNM,%VN,RELID,%PG,%PAGE,%SYS,WHERETTY,TLO,USERNAME,DIR,%DIR,RELDIR,CUS,IMAGE,RTNDIR
	new %HDG,H1,H2,H3,H4,DEVICE,RDEL,RFLG,RELVER,DATE,%TIM,TAPE,CONT,IO
	; The initial step, and the rest of the course after it.
INIT	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","INIT")
	; The course from its forms.
START	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","START")
	; The course from the confirmation that the release volume is mounted.
TAPE	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","TAPE")
	; The same.
MOUNT	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","MOUNT")
	; The course from the verification of the release id.
LOAD1	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","LOAD1")
	; The course from the progress text of the load.
LOAD2	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","LOAD2")
	; The course from the archive load and the installation program.
EXEC	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","EXEC")
	; The course from the deletion of the release files.
RDEL	goto @$&hostlayer.begin($zlevel,"course^%PATCHIN","RDEL")
	; Takes the release directory from the device answer.
DISK	set RELDIR=$$ENVPATH^%OSLAYER(DEVICE) quit
	; Checks the release id in X; sets ER and RM.
POSREL	goto @$&hostlayer.begin($zlevel,"POSREL^%PATCHIN")
	; Checks the device answer in X, which becomes the directory it names; sets ER and RM.
POSDIR	goto @$&hostlayer.begin($zlevel,"POSDIR^%PATCHIN")
	; Checks that the version in X is this directory's.
POSVNM	set:X'=$get(%VN) ER=1,RM="This directory is version V"_$get(VNM) quit
	; The error trap of the course.
ZT	goto failed^%MFRAME
	; Ends the run on an error of its own.
QUIT	write !,"Release aborted on error." set ER=1 quit
