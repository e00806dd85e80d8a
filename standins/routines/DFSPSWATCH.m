DFSPSWATCH	; Stand-in: the compiled program of the data-dictionary screen PSWATCH, the process monitor's.
	quit
	; Starts a new painting: no items and no fields.
VPR	kill VO,%TAB
	quit
	; The texts and the values of the screen's variables, in VO, for DFDRAW.
VDA	goto @$&standins.begin($zlevel,"VDA^DFSPSWATCH")
	; The fields that DISPLAY^DFFIELD may redraw, in %TAB.
VTBL	goto @$&standins.begin($zlevel,"VTBL^DFSPSWATCH")
