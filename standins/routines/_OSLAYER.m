%OSLAYER	; Stand-in for the application's operating-system function library.
	quit
	;
	; Runs a shell command or a DCL text, and returns its status.
SYS(command)	goto @$&standins.begin($zlevel,"SYS^%OSLAYER",$get(command))
	; The value of an environment variable, whose name may have "$" in place of "_".
ENVPATH(name,mode)	quit $select($ztrnlnm(name)'="":$ztrnlnm(name),1:$ztrnlnm($translate(name,"$","_")))
	; The full file specification, or a part of it.
PARSE(spec,part)	quit $&standins.pure("PARSE^%OSLAYER",spec,$get(part),$zdirectory)
	; The next file that matches.
SEARCH(pattern)	quit $zsearch(pattern)
	; Deletes the files that match, and returns their number.
DELETE(spec)	quit $&standins.pure("DELETE^%OSLAYER",spec,$zdirectory)
	; Item "ALQ": the size of a file in blocks of 512 bytes.
FILE(file,item)	quit $&standins.pure("FILE^%OSLAYER",file,item)
	; Item "FREEBLOCKS" of a disk, or "DEVCLASS" of a device.
GETDVI(device,item)	quit $&standins.pure("GETDVI^%OSLAYER",device,item,$principal)
	; 1 for a file, 2 for a tape, 66 for a terminal.
DEVCLASS(device)	quit $$GETDVI(device,"DEVCLASS")
	; The name of this machine.
NODENAM()	quit $&standins.pure("NODENAM^%OSLAYER")
	; The name of this process's owner.
USERNAM()	quit $$GETJPI($job,"USERNAME")
	; Item "USERNAME" of a process.
GETJPI(pid,item)	quit $&standins.pure("GETJPI^%OSLAYER",pid,item)
	; Whether the process exists and may be signalled.
PS(pid,stoppable)	quit $&standins.pure("PS^%OSLAYER",pid)
	; Whether the process runs under the M runtime.
PKRX(pid)	quit $$IMAGENM(pid)=$$IMAGENM($job)
	; The name of the process's program.
IMAGENM(pid)	quit $&standins.pure("IMAGENM^%OSLAYER",pid)
	; Whether the process has a terminal.
INTRACT()	quit $&standins.pure("INTRACT^%OSLAYER")
	; The text without trailing blanks.
RTB(text)	quit $&standins.pure("RTB^%OSLAYER",text," ")
	; The text without trailing bars.
TRIMBARS(text)	quit $&standins.pure("RTB^%OSLAYER",text,"|")
	; The text in upper case.
UPPER(text)	quit $translate(text,"abcdefghijklmnopqrstuvwxyz","ABCDEFGHIJKLMNOPQRSTUVWXYZ")
	; Returns after that many seconds, times STANDIN_WAIT_SCALE when that is set (0 in the tests).
WAIT(seconds)	hang seconds*$select($ztrnlnm("STANDIN_WAIT_SCALE")="":1,1:$ztrnlnm("STANDIN_WAIT_SCALE")) quit 1
