%ATTACH	; Stand-in for the application's device opener.
	quit
	;
	; Opens a file to "READ", to "APPEND" to, or else as a new one. Returns 1, or "0|" and the reason.
FILE(name,params,timeout)	goto @$&standins.begin($zlevel,"FILE^%ATTACH",name,$get(params),$get(timeout,5))
	; Opens a terminal.
TERM(name,params)	open name quit 1
