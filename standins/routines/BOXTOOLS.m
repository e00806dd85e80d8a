BOXTOOLS	; Stand-in for the application's mailbox tools.
	quit
	;
	; The directory id of this environment: KAVU_DIRID, else the last name of its directory.
DIRID()	quit:$ztrnlnm("KAVU_DIRID")'="" $ztrnlnm("KAVU_DIRID")
	quit $translate($piece($$KAVU^%ENVPATH("DIR"),"/",$length($$KAVU^%ENVPATH("DIR"),"/")),".","_")
