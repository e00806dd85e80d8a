%ALERTS	; Posts the event EVENTNAM to the environments EVENTDIR for EVENTFUN, EVENTUID and EVENTLOC.
	goto @$&hostlayer.begin($zlevel,"^%ALERTS")
	;
	; Where a failed probe of the host's network flag goes.
ZTNET	goto failed^%MFRAME
