PROCBOOT	; Starts an application process: the command line as a DO argument, or else the main driver.
START	set $ztrap=""
	do PATCH
	use 0:(cenable:ctrap=$char(3))
	if $zcmdline'="" do @$zcmdline quit
	goto ^APPMAIN
	;
	; Links the patch routines.
PATCH	;
P1	goto @$&hostlayer.begin($zlevel,"PATCH^PROCBOOT")
