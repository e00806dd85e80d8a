%BLOCKRPT	; Block usage of each region of the global directory, and the free space of their disks.
	goto @$&hostlayer.begin($zlevel,"^%BLOCKRPT")
	; The error trap: the error is logged and the report ends.
ZT	goto failed^%MFRAME
