%NODEWALK	; Stand-in for the application's reader of global specifications.
	quit
	;
	; Checks the specification %G: sets ER, %DEPTH and %G.
GPVER	goto @$&standins.begin($zlevel,"GPVER^%NODEWALK")
	; The subscripts %X of the global %GLOB: sets %START(level), or %LOW to -2.
GPMAIN	goto @$&standins.begin($zlevel,"GPMAIN^%NODEWALK")
	; Checks the specification spec: sets ER, and RM when it is not valid.
VALID(spec)	goto @$&standins.begin($zlevel,"VALID^%NODEWALK",spec)
