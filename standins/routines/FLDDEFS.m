FLDDEFS	; Stand-in for the application's standard field definitions of the form reader.
	quit
	;
	; The field of an output device: a name of up to 40 characters, checked by the device routine.
IO()	quit "|40||||^DEVICE(|do VER^DEVPICK||T|Output device"
