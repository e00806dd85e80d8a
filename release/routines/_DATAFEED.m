%DATAFEED	; Loads every set of the global transfer file IO, each node under its own reference.
	goto @$&hostlayer.begin($zlevel,"^%DATAFEED")
