DFSCRBLD	; Stand-in for the screen compiler.
	quit
	; Compiles the screens listed in ^TEMP($J).
EXT	quit
