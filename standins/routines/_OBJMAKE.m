%OBJMAKE(RTN,ARRAY,FLAG,DIR)	; Stand-in: compiles the lines of @ARRAY@(1...) as routine RTN into the object directory DIR.
	; Without DIR, into the first object directory of the search path.
	goto @$&standins.begin($zlevel,"^%OBJMAKE",$get(RTN),$get(ARRAY),$get(DIR))
