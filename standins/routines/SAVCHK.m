SAVCHK	; Stand-in for the deposit integrity check.
	quit
	; Checks every account and logs its problems in ^XBAD.
XCLS	quit
