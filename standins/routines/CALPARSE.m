CALPARSE(text,mask)	; Stand-in: the day number of a date under a $ZDATE mask, or -1. MON takes %MON's names.
	quit $&standins.pure("^CALPARSE",$get(text),$get(mask),$get(%MON))
