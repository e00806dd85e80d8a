%TODAY	; Stand-in: writes today's date.
	write $$^%CALTEXT(+$horolog)
	quit
