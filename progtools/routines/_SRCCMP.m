%SRCCMP	; Compares the routines of two directories by the date and user of their last change, or their whole text.
	new  goto @$&hostlayer.begin($zlevel,"^%SRCCMP")
	;
	; The date and time of the last change that a routine's second line gives.
GETDT(LINE)	quit $&hostlayer.pure("GETDT^%SRCCMP",$get(LINE))
	; The user of the last change that a routine's second line gives.
GETUSER(LINE)	quit $&hostlayer.pure("GETUSER^%SRCCMP",$get(LINE))
