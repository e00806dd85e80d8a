WIRETOOL	; Stand-in for the message transport's record tools.
	quit
	; The separator of the fields of a message.
FS()	quit $char(28)
