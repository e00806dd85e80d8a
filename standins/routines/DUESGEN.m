DUESGEN	; Stand-in for the billing charge program compiler.
	quit
