%SPACEGD	; Restricts sign-ons while a region is short of free space, and shows the status of every region.
	goto @$&hostlayer.begin($zlevel,"^%SPACEGD")
	; The same check, without a word on any device.
INT	goto @$&hostlayer.begin($zlevel,"INT^%SPACEGD")
