%CODEINF	; Routines: which exist, which follow one another, which are linked, and relinking them.
	quit
	;
	; 1 when routine RTN, or the routine of "tag^RTN", has a source or an object on the search path.
VALID(RTN)	quit $&hostlayer.pure("VALID^%CODEINF",$get(RTN),$zroutines)
