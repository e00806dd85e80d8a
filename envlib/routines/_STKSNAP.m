%STKSNAP(REF)	; Saves the devices, the locks and the M stack, as ZSHOW "DLS" gives them, into the variable named REF.
	zshow "DLS":@REF
	quit
