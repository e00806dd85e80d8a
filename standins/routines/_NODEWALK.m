%NODEWALK	; Stand-in for the application's reader of global specifications.
	quit
	;
	; Checks the specification %G: sets ER, %DEPTH and %G.
GPVER	goto @$&standins.begin($zlevel,"GPVER^%NODEWALK")
	; The subscripts %X of the global %GLOB: sets %START(level), or %LOW to -2.
GPMAIN	goto @$&standins.begin($zlevel,"GPMAIN^%NODEWALK")
	; Sets ER, and RM when ER is 1, for the global specification %SPEC.
VALID(%SPEC)	goto @$&standins.begin($zlevel,"VALID^%NODEWALK",$get(%SPEC))
	; Runs %CALL for each node of %SPEC that has a value, with %NODE and %DATA, until %STOP is 1.
OUTPUT(%SPEC,%MODE,%CALL)	goto @$&standins.begin($zlevel,"OUTPUT^%NODEWALK",$get(%SPEC),$get(%MODE),$get(%CALL))
