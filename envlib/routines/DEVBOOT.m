DEVBOOT	; Starts a developer's process: a command line that begins with "^", or else direct mode.
START	set $ztrap=""
	do PATCH
	goto:$extract($zcmdline)="^" TIED
	use 0:(cenable:ctrap=$char(3,25))
	set $ztrap="B"
	for  break
	;
	; Runs the command line.
TIED	use 0:(ctrap=$char(3,25))
	set $ztrap=""
	do @$zcmdline
	quit
	;
	; Links the patch routines.
PATCH	;
P1	goto @$&hostlayer.begin($zlevel,"PATCH^PROCBOOT")
