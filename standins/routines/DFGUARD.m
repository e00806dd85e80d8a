DFGUARD	; Stand-in for the data-item protection compiler.
	quit
	; Compiles the protection program of a file.
BUILD(file)	quit
