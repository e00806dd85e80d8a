DFRPTBLD	; Stand-in for the report compiler.
	quit
	; Compiles the reports listed in ^TEMP($J).
EXT	quit
