%DATADUMP	; Stand-in for the application's writer of global transfer files.
	quit
	;
	; Writes the nodes of one global specification to the current device as a set.
EXT(spec)	goto @$&standins.begin($zlevel,"EXT^%DATADUMP",spec)
	; Ends the file.
EXIT	goto @$&standins.begin($zlevel,"EXIT^%DATADUMP")
