%NOOPRTN	; Does nothing, so that a call of this routine succeeds.
	quit
