%PROCLST(LIST)	; The process table, whether a process lives, and a process by its command line. The top fills LIST.
	goto @$&hostlayer.begin($zlevel,"^%PROCLST")
	; 1 when process PID, in hexadecimal when vzhex is true, is alive.
VALID(PID,vzhex)	goto @$&hostlayer.begin($zlevel,"VALID^%PROCLST",$get(PID),$get(vzhex))
	; 1 and its id in PID when a process runs with exactly the command line PRCNAM, else 0 and "".
VALIDNM(PRCNAM,PID)	goto @$&hostlayer.begin($zlevel,"VALIDNM^%PROCLST",$get(PRCNAM))
