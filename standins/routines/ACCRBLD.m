ACCRBLD(type)	; Stand-in for the accrual program compiler: PGM the routine of the type, or ER and RM.
	set PGM="ZACR"_type,ER='$data(^MLT(type)),RM=$select(ER:" no accrual type "_type,1:"")
	quit
