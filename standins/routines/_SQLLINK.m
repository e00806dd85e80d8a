%SQLLINK	; Stand-in for the application's link to its relational database.
	quit
	;
	; Connects to the data source of the line DSN=name of the ini file INIPATH: sets index to it and
	; returns 0. Returns 1 with the reason in RM when the file has none.
DBCNCT(INIPATH,index,RM)	new io,line,source
	set io=$io,source=""
	open INIPATH:(readonly):2 else  set RM="Cannot open "_INIPATH quit 1
	use INIPATH
	for  read line quit:$zeof  set:$piece(line,"=")="DSN" source=$piece(line,"=",2,$length(line,"="))
	close INIPATH
	use io
	if source="" set RM="No data source in "_INIPATH quit 1
	set index=source
	quit 0
