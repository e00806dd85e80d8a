CLKPARSE	; Stand-in: sets %TN to the seconds after midnight of the time in %TS, or to -1.
	set %TN=$&standins.pure("^CLKPARSE",$get(%TS))
	quit
