%DEVPARM	; VMS terminal and tape qualifiers as the runtime's device parameters. The top only quits.
	quit
	;
	; Uses DEVICE (0 for the principal device) with the terminal qualifiers PARAMS. USE holds the argument.
TERM(DEVICE,PARAMS,USE)	goto @$&hostlayer.begin($zlevel,"TERM^%DEVPARM",DEVICE,$get(PARAMS))
	; Uses the file. PARAMS means nothing here.
FILE(FILENAME,PARAMS)	use FILENAME quit
	; Spaces, labels, marks or rewinds the tape by the qualifiers PARAMS.
TAPE(DEVICE,PARAMS)	goto @$&hostlayer.begin($zlevel,"TAPE^%DEVPARM",DEVICE,$get(PARAMS))
	; Ends one tape file and labels the next.
EOFHDR(DEVICE)	goto @$&hostlayer.begin($zlevel,"EOFHDR^%DEVPARM",DEVICE)
	; Uses DEVICE, and returns 1 at the end of the tape, else 0.
EOT(DEVICE)	use DEVICE quit $za=1
	; The condition of the end of the tape, for indirection.
%EOT()	quit "$ZA=1"
