%ALERTRX	; Takes the next event after %EVENT and acts on it when it is meant for this session.
	goto @$&hostlayer.begin($zlevel,"^%ALERTRX")
