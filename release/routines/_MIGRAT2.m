%MIGRAT2	; Version upgrade, part 3: customer routine save, routine deletion, routine set loads and compile.
	goto @$&hostlayer.begin($zlevel,"^%MIGRAT2")
	;
	; The trap of part 3: logs the error and ends the run. An error here goes to the caller's trap.
ZTQ	set $ztrap=""
	use $principal
	do ZE^FAULTLOG
	write !,"Upgrade aborted on error."
	quit
