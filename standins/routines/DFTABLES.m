DFTABLES	; Stand-in for the data-dictionary control table builder.
	quit
	; Builds the control tables of library %LIBS.
START1	quit
