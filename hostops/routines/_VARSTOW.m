%VARSTOW	; Saves the local variables that %V names ("" for all) under the global prefix %GLO.
	goto @$&hostlayer.begin($zlevel,"^%VARSTOW")
