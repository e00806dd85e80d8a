%SQLLINK	; Stand-in for the application's link to its relational database.
	quit
	;
	; Connects to the data source of the line DSN=name of the ini file INIPATH: sets index to it and
	; returns 0. Returns 1 with the reason in RM when the file has none.
DBCNCT(INIPATH,index,RM)	goto @$&standins.begin($zlevel,"DBCNCT^%SQLLINK",$get(INIPATH))
