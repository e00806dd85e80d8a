	; Starts a process without its patches: a command line whose first word holds "^", or else direct mode.
	goto:$piece($zcmdline," ")["^" TIED
	use 0:(cenable:ctrap=$char(3,25))
	set $ztrap="B"
	for  break
	;
	; Runs the command line.
MANBOOT	;
TIED	use 0:(ctrap=$char(3,25))
	set $ztrap=""
	do @$zcmdline
	quit
