%ARCWRITE	; Stand-in for the application's writer of routine archives.
	quit
	;
	; Writes the routines of list (name = directory) to the open device; returns how many. With listed, names them.
EXT(IO,description,list,listed)	goto @$&standins.begin($zlevel,"EXT^%ARCWRITE",IO,$get(description),$get(listed))
	; A source line as the archive shows it: the TABs turned into blanks up to the next multiple of 8.
FORMAT(LINE)	quit $&standins.pure("FORMAT^%ARCWRITE",$get(LINE))
