%STEPKIT	; Builds the upgrade files of this directory's version, in a directory that the operator names.
	new
	goto @$&hostlayer.begin($zlevel,"^%STEPKIT")
	;
	; Field check of the target directory X, which it may replace by its translation.
RMS	goto @$&hostlayer.begin($zlevel,"RMS^%STEPKIT")
	; Field check of one miscellaneous global specification X, without its "^".
MISCHK	goto @$&hostlayer.begin($zlevel,"MISCHK^%STEPKIT")
	; Field check of a routine name X: a routine that exists is a warning to confirm.
ROUCHK	goto @$&hostlayer.begin($zlevel,"ROUCHK^%STEPKIT")
	; Reports the routine ROU that could not be written.
ERRW	write !,"Error writing routine ",$get(ROU)
	quit
	; Where the builder's trap goes: logs the error and ends the run, or the protection step.
ZTQ	goto failed^%MFRAME
