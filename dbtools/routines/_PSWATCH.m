%PSWATCH	; Watches one M process of this machine on a full screen until Ctrl-Q. Leaves ER "W" and RM.
	goto @$&hostlayer.begin($zlevel,"^%PSWATCH")
	; The error trap: the error is logged and the monitor ends.
ZT	goto failed^%MFRAME
