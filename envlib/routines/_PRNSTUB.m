%PRNSTUB	; The interface to a print spooler, which this platform does not have.
	quit
	; Says that there is no spooler: ER is 1 and RM says why.
VALID	set ER=1,RM="Not valid under KRX" quit
	; Opens the spooler: nothing to do.
OPEN	quit
	; Closes the spooler: nothing to do.
CLOSE	quit
