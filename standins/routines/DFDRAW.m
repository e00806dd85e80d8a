DFDRAW	; Stand-in: paints the screen whose items VO holds, on a cleared screen.
	goto @$&standins.begin($zlevel,"^DFDRAW")
