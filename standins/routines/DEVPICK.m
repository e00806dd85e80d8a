DEVPICK	; Stand-in for the application's device routine. The top chooses a device to write on.
	goto @$&standins.begin($zlevel,"^DEVPICK","WRITE/NEWV")
	; Chooses a device to read.
READ	goto @$&standins.begin($zlevel,"^DEVPICK","READ")
	; Closes the device IO.
CLOSE	close IO quit
