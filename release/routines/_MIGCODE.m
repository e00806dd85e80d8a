%MIGCODE	; Loads the whole routine archive on the open device IO into RTNDIR, for the upgrade.
	goto @$&hostlayer.begin($zlevel,"^%MIGCODE")
