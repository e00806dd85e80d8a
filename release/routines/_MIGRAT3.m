%MIGRAT3	; Version upgrade, part 4: table reloads, conversions, post tasks and the end of the run.
	goto @$&hostlayer.begin($zlevel,"^%MIGRAT3")
	;
	; The table reloads, after the pre-conversion program.
TBLDEL	goto @$&hostlayer.begin($zlevel,"TBLDEL^%MIGRAT3")
	; The data-dictionary reload, and the steps that follow it.
DBTBL	goto @$&hostlayer.begin($zlevel,"DBTBL^%MIGRAT3")
	; The standard functions deleted, and the steps that follow.
FUN	goto @$&hostlayer.begin($zlevel,"FUN^%MIGRAT3")
	; The standard menus deleted and the function table reloaded, and the steps that follow.
MENU	goto @$&hostlayer.begin($zlevel,"MENU^%MIGRAT3")
	; The system tables reloaded keeping the customer's, and the steps that follow.
STBL	goto @$&hostlayer.begin($zlevel,"STBL^%MIGRAT3")
	; The transaction codes reloaded with the customer's fields, and the steps that follow.
TRN	goto @$&hostlayer.begin($zlevel,"TRN^%MIGRAT3")
	; The user tables and other globals, and the steps that follow.
UTBL	goto @$&hostlayer.begin($zlevel,"UTBL^%MIGRAT3")
	; The check that every table was loaded, and what follows it.
CUS0	goto @$&hostlayer.begin($zlevel,"CUS0^%MIGRAT3")
	; The customer's global files, and the end of the run.
CUSGI	goto @$&hostlayer.begin($zlevel,"CUSGI^%MIGRAT3")
	; Restarts an interrupted upgrade from its part 1; what is done stays done.
RESTART	goto @$&hostlayer.begin($zlevel,"RESTART^%MIGRAT3")
	; The end of the run: the backup pause, the conversions, the post tasks and the new version.
STATUS	goto @$&hostlayer.begin($zlevel,"STATUS^%MIGRAT3")
	; The trap of the stages of part 4.
ZT	goto failed^%MFRAME
	; The trap of the restart entry: logs the error and aborts the run.
ZTQ	goto @$&hostlayer.begin($zlevel,"ZTQ^%MIGRAT3")
