IDXBUILD	; Stand-in for the cross-reference file builder.
	quit
	; Builds every cross-reference file.
%EXT	quit
