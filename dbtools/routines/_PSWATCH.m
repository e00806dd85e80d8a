%PSWATCH	; Watches one M process of this machine on a full screen until Ctrl-Q. Leaves ER "W" and RM.
	; The top runs into MAIN: the operator picks the process, which is then watched.
MAIN	goto @$&hostlayer.begin($zlevel,"^%PSWATCH")
	; The error trap: the error is logged and the monitor ends.
ZT	goto failed^%MFRAME
