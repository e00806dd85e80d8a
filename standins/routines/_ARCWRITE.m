%ARCWRITE	; Stand-in for the application's writer of routine archives.
	quit
	;
	; Writes the routines of list (name = directory) to the open device; returns how many. With listed, names them.
EXT(IO,description,list,listed)	goto @$&standins.begin($zlevel,"EXT^%ARCWRITE",IO,$get(description),$get(listed))
