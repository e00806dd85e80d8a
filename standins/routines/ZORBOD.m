ZORBOD	; Stand-in for the message transport's day: its begin on this node.
	quit
	; Begins the day DATE of the message transport of the current environment.
BOD	if $$ZORBOD^%HOSTOPS($$KAVU^%ENVPATH("DIR"),"",$get(DATE))
	quit
