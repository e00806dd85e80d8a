%VARBACK	; Restores the local variables saved under the global prefix %GLO.
	goto @$&hostlayer.begin($zlevel,"^%VARBACK")
