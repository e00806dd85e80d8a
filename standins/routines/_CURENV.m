%CURENV	; Stand-in: sets %DIR to the name of the current environment, which here is its directory.
INT	set %DIR=$$KAVU^%ENVPATH("DIR")
	set:%DIR="" %DIR=$$CDIR^%ENVPATH()
	quit
