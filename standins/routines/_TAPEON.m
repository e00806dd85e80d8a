%TAPEON	; Stand-in for the application's tape mount. This machine has no tape drive.
	quit
	;
	; Asks for a drive of the tape-unit table and leaves its name, with its ":", in %TDRV.
ENT	new %NTDRV,ER,RM
	for  write !,"Mount the tape on drive: 'TAPE0'=> " read %TDRV set:%TDRV="" %TDRV="TAPE0" do PPTDRV^%TAPEUNIT(%TDRV,.%NTDRV) quit:'ER  write !,RM
	set %TDRV=$translate(%TDRV,":")_":"
	quit
