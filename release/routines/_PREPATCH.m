%PREPATCH	; Installs a numbered pre-release of the application; the caller sees none of its variables.
	new
	; The initial step, and the rest of the course after it.
INIT	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","INIT")
	; The course from its forms.
START	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","START")
	; The course from the confirmation that the release volume is mounted.
TAPE	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","TAPE")
	; The same.
MOUNT	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","MOUNT")
	; The course from the verification of the pre-release id.
LOAD1	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","LOAD1")
	; The course from the progress text of the load.
LOAD2	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","LOAD2")
	; The course from the archive load and the installation program.
EXEC	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","EXEC")
	; The course from the deletion of the release files.
RDEL	goto @$&hostlayer.begin($zlevel,"course^%PREPATCH","RDEL")
	; Checks the pre-release id in X; sets ER and RM.
POSREL	goto @$&hostlayer.begin($zlevel,"POSREL^%PREPATCH")
	; Checks the device answer in X, which becomes the directory it names; sets ER and RM.
POSDIR	goto @$&hostlayer.begin($zlevel,"POSDIR^%PREPATCH")
	; Checks that the version in X is this directory's.
POSVNM	set:X'=$get(%VN) ER=1,RM="This directory is version V"_$get(VNM) quit
	; The error trap of the course.
ZT	goto failed^%MFRAME
	; Ends the run on an error of its own.
QUIT	write !,"Release aborted on error." set ER=1 quit
