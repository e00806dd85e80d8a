%SRCDROP	; Deletes the source, object and procedure files of the routines that the operator selects.
	new  goto @$&hostlayer.begin($zlevel,"^%SRCDROP")
	;
	; Deletes the routines of the list RTN (names or patterns): where they are found, or in the element of the search path whose sources are in DIR.
DEL(RTN,DIR)	goto @$&hostlayer.begin($zlevel,"DEL^%SRCDROP",$get(RTN),$get(DIR))
	; Deletes routine RTN in the directories of the selection %ZR and %ZRO.
KILL1(RTN)	goto @$&hostlayer.begin($zlevel,"KILL1^%SRCDROP",$get(RTN))
	; Deletes routine RTN in the element of the search path whose sources are in DIR.
KILL2(RTN,DIR)	goto @$&hostlayer.begin($zlevel,"KILL2^%SRCDROP",$get(RTN),$get(DIR))
	; Deletes FILE, if it exists.
DELFILE(FILE)	goto @$&hostlayer.begin($zlevel,"DELFILE^%SRCDROP",$get(FILE))
	; Deletes the object library of OLBDIR, if it has one.
DELOLB(RTN,OLBDIR)	goto @$&hostlayer.begin($zlevel,"DELOLB^%SRCDROP",$get(RTN),$get(OLBDIR))
