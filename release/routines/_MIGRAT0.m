%MIGRAT0	; Version upgrade, part 1: the upgrade-file directory, the version table and the target version.
	goto DIR
	;
	; Starts or resumes the upgrade of this environment, and goes on into part 2.
DIR	goto @$&hostlayer.begin($zlevel,"DIR^%MIGRAT0")
	; Field check of the directory into which the tape is restored, X. May put its translation in X.
RMS	goto @$&hostlayer.begin($zlevel,"RMS^%MIGRAT0")
	; Field check of the directory that holds the upgrade files, X.
DIRCHK	goto @$&hostlayer.begin($zlevel,"DIRCHK^%MIGRAT0")
	; The trap of part 1: logs the error and aborts the run. An error here goes to the caller's trap.
ZTQ	set $ztrap=""
	use $principal
	do ZE^FAULTLOG
	goto EXIT
	; Aborts the run: ER 1 and RM with the time.
EXIT	goto @$&hostlayer.begin($zlevel,"EXIT^%MIGRAT0")
