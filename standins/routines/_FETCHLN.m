%FETCHLN(device,end)	; Stand-in: the next line of an open file. Sets end to 1 when there is none, else to 0.
	new line,previous
	set line="",previous=$io
	use device read:'$zeof line set end=$zeof use previous
	quit line
	; The default time-out of a read, in seconds.
TODFT()	quit 300
	; What the application does after a time-out. Here the dialogue just goes on.
TIMEOUT(flag)	quit
