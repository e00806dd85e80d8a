TEXTCAT(number,parameter)	; Stand-in for the application's message catalogue: message NUMBER with its parameter.
	quit $&standins.pure("^TEXTCAT",number,$get(parameter))
