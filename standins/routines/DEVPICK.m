DEVPICK	; Stand-in for the application's device routine. The top chooses a device to write on.
	; With %EXT true it asks nothing: X names the device, which OPEN then opens.
	goto:$get(%EXT) NAMED
	goto @$&standins.begin($zlevel,"^DEVPICK","WRITE/NEWV")
	; Chooses a device to read.
READ	goto @$&standins.begin($zlevel,"^DEVPICK","READ")
	; Closes the device IO.
CLOSE	close IO quit
	; Takes the device that X names, without a dialogue.
NAMED	goto @$&standins.begin($zlevel,"NAMED^DEVPICK",$get(X))
	; Checks the answer X of a device field: this terminal, or a file in a directory that exists.
VER	goto @$&standins.begin($zlevel,"VER^DEVPICK")
	; Opens IO with the parameters IOPAR; ER is 1, and RM says why, when it cannot.
OPEN	goto @$&standins.begin($zlevel,"OPEN^DEVPICK",$get(IO),$get(IOPAR))
