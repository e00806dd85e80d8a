VIEWPGM	; Stand-in: sets PGM to the compiled program of the data-dictionary screen named in SID.
	set PGM="DFS"_SID
	quit
