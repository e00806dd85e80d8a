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
	; OUTPUT's walk: runs %CALL for the nodes of %WALKQ, until %CALL sets %STOP, or until a call ends more than
	; a second after the first began. %WALKQ is their number, and %WALKQ(2*n-1) and %WALKQ(2*n) the reference
	; and the value of the n-th. Returns the number of nodes done, or -1 once %STOP is set.
each()	set %WALKT=$zut+1E6
	for %WALKI=2:2:%WALKQ*2 set %NODE=%WALKQ(%WALKI-1),%DATA=%WALKQ(%WALKI) do @%CALL quit:$get(%STOP)  quit:$zut>%WALKT
	quit $select($get(%STOP):-1,1:%WALKI/2)
