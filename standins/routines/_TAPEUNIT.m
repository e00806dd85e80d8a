%TAPEUNIT	; Stand-in for the application's table of tape drives: TAPE0 to TAPE3, on MUA0: to MUA3:.
	quit
	;
	; Sets PHYSICAL to the drive that DRIVE names; ER 1 and RM when there is none.
PPTDRV(DRIVE,PHYSICAL)	set DRIVE=$translate($$UPPER^%OSLAYER(DRIVE),":")
	if DRIVE?1"TAPE"1N,$extract(DRIVE,5)<4 set PHYSICAL="MUA"_$extract(DRIVE,5)_":",ER=0 quit
	set ER=1,RM="Not a known tape drive: "_DRIVE
	quit
	; Writes the list of the drives.
HELP	write !,"Tape drives: TAPE0, TAPE1, TAPE2, TAPE3",!
	quit
