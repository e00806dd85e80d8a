CREDCHK	; Stand-in for the loan integrity check, which logs its problems in ^XBAD.
	quit
