FORMSCRN	; Stand-in for the application's form reader: shows the items of %READ. VFMQ is "Q" after a quit.
	goto @$&standins.begin($zlevel,"^FORMSCRN")
