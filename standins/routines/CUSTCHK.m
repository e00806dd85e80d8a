CUSTCHK	; Stand-in for the customer (CIF) integrity check.
	quit
	; Checks every customer and logs its problems in ^XBAD.
XCLS	quit
