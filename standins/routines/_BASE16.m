%BASE16	; Stand-in for the application's hexadecimal conversions.
	quit
	;
	; The hexadecimal text as a decimal number; "" when it is not one.
HEXDEC(hex)	quit $&standins.pure("HEXDEC^%BASE16",$get(hex))
