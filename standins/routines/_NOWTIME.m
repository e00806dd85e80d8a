%NOWTIME	; Stand-in: writes the time.
	write $$EXT()
	quit
	; Sets %TIM to the time.
INT	set %TIM=$$EXT() quit
	; Returns the time.
EXT()	quit $zdate($horolog,"12:60 AM")
