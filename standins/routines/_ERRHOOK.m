%ERRHOOK	; Stand-in for the application's error-trap helper.
	quit
	;
	; Whether the caller must NEW $ZTRAP.
NEW()	quit 1
	; The SET argument that traps errors to entryref, at the caller's level.
SET(entryref)	quit "$ztrap=""set $ecode="""""""" zgoto "_($zlevel-1)_":"_entryref_""""
	; The application's word for the current error.
ETLOC()	quit $&standins.pure("ETLOC^%ERRHOOK",$zstatus)
