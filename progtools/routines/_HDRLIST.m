%HDRLIST	; Prints the comment lines at the head of the selected routines, or only their descriptions.
	new (READ) goto @$&hostlayer.begin($zlevel,"^%HDRLIST")
	; The same as the top.
START	new (READ) goto @$&hostlayer.begin($zlevel,"^%HDRLIST")
	;
	; Where the listing ends on Ctrl-C or an error.
EXIT	goto failed^%MFRAME
