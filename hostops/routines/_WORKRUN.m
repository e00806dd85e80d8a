%WORKRUN	; Runs the steps of the deferred-work entry %QN, or of the next one in ^%X, and halts.
	goto @$&hostlayer.begin($zlevel,"^%WORKRUN")
	;
	; Where an error in a step goes; the runner then stamps it and goes on with the next step.
ZT	goto failed^%MFRAME
