%ACCSTAT(INIT,IO,INT,NUM)	; Global access statistics of each region since the last zeroing, on a terminal or into a file.
	goto @$&hostlayer.begin($zlevel,"^%ACCSTAT")
