DFREINDX	; Stand-in for the data-dictionary cross-reference rebuild.
	quit
	; Rebuilds the cross-references of library %LIBS.
%EXT	quit
