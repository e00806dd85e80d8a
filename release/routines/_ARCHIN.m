%ARCHIN	; Loads the routine archive on the open device IO into RTNDIR: the routines of RTNLIST, or all.
	goto @$&hostlayer.begin($zlevel,"^%ARCHIN")
