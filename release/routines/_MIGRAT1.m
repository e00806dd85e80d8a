%MIGRAT1	; Version upgrade, part 2: restore of the upgrade files, file check and the in-progress marks.
	goto @$&hostlayer.begin($zlevel,"^%MIGRAT1")
	;
	; The same for upgrade files that are on disk already.
LOAD	goto @$&hostlayer.begin($zlevel,"LOAD^%MIGRAT1")
	; The trap of part 2: logs the error and aborts the run. An error here goes to the caller's trap.
ZTQ	set $ztrap=""
	use $principal
	do ZE^FAULTLOG
	goto EXIT
	; Aborts the run: ER 1, RM, and the abort mark in the run record.
EXIT	goto @$&hostlayer.begin($zlevel,"EXIT^%MIGRAT1")
