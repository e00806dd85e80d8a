%BASE8	; Converts a number between decimal and octal, in a dialogue with the operator.
	new NUM,X
	; Asks for a number and converts it: digits from decimal, or digits and "#" from octal.
READ	goto @$&hostlayer.begin($zlevel,"READ^%BASE8")
	; The octal digits of the integer DEC.
DECOCT(DEC)	goto @$&hostlayer.begin($zlevel,"DECOCT^%BASE8",$get(DEC))
	; The value of the octal digits OCT. 8 and 9 count as themselves, and any other character as 0.
OCTDEC(OCT)	goto @$&hostlayer.begin($zlevel,"OCTDEC^%BASE8",$get(OCT))
