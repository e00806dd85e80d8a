DFFIELD	; Stand-in for the data dictionary's field routines.
	quit
	; Writes value in the place of the screen's field name, as %TAB describes it.
DISPLAY(name,value)	goto @$&standins.begin($zlevel,"DISPLAY^DFFIELD",name,$get(value))
