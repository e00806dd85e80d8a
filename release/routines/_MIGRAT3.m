%MIGRAT3	; Version upgrade, part 4: table reloads, conversions, post tasks and the end of the run.
	goto @$&hostlayer.begin($zlevel,"^%MIGRAT3")
	;
	; The table reloads, after the pre-conversion program.
TBLDEL	goto @$&hostlayer.begin($zlevel,"TBLDEL^%MIGRAT3")
	; The check that every table was loaded, and what follows it.
CUS0	goto @$&hostlayer.begin($zlevel,"CUS0^%MIGRAT3")
	; Restarts an interrupted upgrade from its part 1; what is done stays done.
RESTART	goto @$&hostlayer.begin($zlevel,"RESTART^%MIGRAT3")
	; The end of the run: the backup pause, the conversions, the post tasks and the new version.
STATUS	goto @$&hostlayer.begin($zlevel,"STATUS^%MIGRAT3")
	; The trap of the stages of part 4.
ZT	goto failed^%MFRAME
	; The trap of the restart entry: logs the error and aborts the run.
ZTQ	goto @$&hostlayer.begin($zlevel,"ZTQ^%MIGRAT3")
