LINKLIST	; Keeps a linker options file in step with the SRTNS and MRTNS object directories.
	; The file is the command line, or else the operator is asked for it.
	goto @$&hostlayer.begin($zlevel,"^LINKLIST")
