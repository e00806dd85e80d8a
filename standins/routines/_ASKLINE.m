%ASKLINE	; Stand-in for the application's line reader.
	; The top asks READ("PROMPT"), and both offers and leaves the answer in X.
	set X=$$PROMPT($get(READ("PROMPT")),$get(X))
	quit
	; Asks and returns the answer. READ("ZB") is the key that ended it: 26 for Ctrl-Z or the end of the input.
PROMPT(prompt,default)	goto @$&standins.begin($zlevel,"PROMPT^%ASKLINE",$get(prompt),$get(default))
