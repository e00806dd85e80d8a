%CALLSET(RTNS)	; Adds to %ZI(name)="" every routine that the routines of RTNS(name) reach by ^NAME. Empties RTNS.
	; An error is logged, and ends the closure where it stands.
	goto @$&hostlayer.begin($zlevel,"^%CALLSET")
