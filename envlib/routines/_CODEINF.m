%CODEINF	; Routines: which exist, which follow one another, which are linked, and relinking them.
	; The top lists the routines linked into the process.
	goto @$&hostlayer.begin($zlevel,"^%CODEINF")
	;
	; Sets RTNLIST(name)="" for each routine linked into the process.
IMAGE(RTNLIST)	goto @$&hostlayer.begin($zlevel,"IMAGE^%CODEINF")
	; 1 when routine RTN, or the routine of "tag^RTN", has a source or an object on the search path.
VALID(RTN)	quit $&hostlayer.pure("VALID^%CODEINF",$get(RTN),$zroutines)
	; The check of "tag^routine" for the data dictionary: 0 when valid, else 1 with RM.
DF(RTN)	new %ZI,%ZR goto @$&hostlayer.begin($zlevel,"DF^%CODEINF",$get(RTN))
	; The source routine after RTN, or "" after the last.
NEXT(RTN)	new (FLTR,LTR,FIRSTNXT,%ZI,%ZR,NXT,RTN,RTNDIR) goto @$&hostlayer.begin($zlevel,"NEXT^%CODEINF",$get(RTN))
	; Links each linked routine again; with IGNPCNT true, not the "%" routines.
RELINK(IGNPCNT)	goto @$&hostlayer.begin($zlevel,"RELINK^%CODEINF",$get(IGNPCNT))
	;
	; Where the trap of RELINK goes, to pass over a routine that cannot be linked.
RELINKLP	goto failed^%MFRAME
