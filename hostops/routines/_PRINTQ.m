%PRINTQ	; Print submission, and the qualifiers that the print dialogue offers. The top is no entry.
	;
	; Prints file IO on printer QUEUE with the qualifiers PARAMS; deletes it after that when DELETE is true.
	; 1, or "0|" and the reason.
SEND(IO,QUEUE,PARAMS,DELETE)	goto @$&hostlayer.begin($zlevel,"SEND^%PRINTQ",$get(IO),$get(QUEUE),PARAMS,$get(DELETE))
	; The trap of SEND: an error makes its result "0|" and the error's name.
ERROR	goto failed^%MFRAME
	; The words for the print script that the qualifiers PARAMS give.
PARAMS(PARAMS)	quit $&hostlayer.pure("PARAMS^%PRINTQ",$get(PARAMS))
	; The table of print qualifiers, as X(1) to X(11).
SETPARAMS(X)	goto @$&hostlayer.begin($zlevel,"SETPARAMS^%PRINTQ")
	; Makes P1 the CHAR qualifiers of the characteristics in P2, and P2 empty.
CHAR	set P1=$&hostlayer.pure("CHAR^%PRINTQ",$get(P2)),P2="" quit
	; Puts the value P2 in double quotes, unless it is already.
QUOTES	set:$extract(P2)'="""" P2=""""_P2 set:$extract(P2,$length(P2))'="""" P2=P2_"""" quit
	; Checks the characteristics in X: numbers from 0 to 127, separated by commas.
PPCHAR	set:'$&hostlayer.pure("PPCHAR^%PRINTQ",$get(X)) ER=1,RM="Characteristics must be 0-127" quit
	; Checks the setup modules in X, which may not contain blanks.
PPSET	set:$get(X)[" " ER=1,RM="May not contain spaces" quit
	; The default name of a print job: the user's, with the function's.
JOBNAME()	quit $$USERNAM^%OSLAYER()_$select($get(%FN)'="":"_"_%FN,1:"")
