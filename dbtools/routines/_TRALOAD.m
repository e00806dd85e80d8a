%TRALOAD	; Loads a global transfer file into this database, each set under its own name or another.
	goto @$&hostlayer.begin($zlevel,"^%TRALOAD")
