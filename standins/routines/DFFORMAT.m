DFFORMAT	; Stand-in for the data dictionary's display formats.
	quit
	; The M expression in the variable var that shows a value of the format code; "" for an unknown code.
fmt(code,var,dec)	quit $&standins.pure("fmt^DFFORMAT",$get(code),$get(var),$get(dec))
