%DEVPICK	; Chooses and opens a device to write on, and describes it in IO, IOTYP, IORM and IOSL.
	new DEFPAR do SET quit
	; The same for a device to read.
READ	new DEFPAR set DEFPAR="READ" do SET quit
	; Chooses and opens a device, a file with the parameters DEFPAR. ER is 1 when the operator quit.
SET	new (DEFPAR,IO,IORM,IOSL,IOTYP,ER) goto @$&hostlayer.begin($zlevel,"SET^%DEVPICK")
	; Closes the device IO.
CLOSE	goto @$&hostlayer.begin($zlevel,"CLOSE^%DEVPICK")
