WHERETTY	; Stand-in: sets WHERETTY to where this process's terminal is, which here is its device name.
	set WHERETTY=$principal
	quit
