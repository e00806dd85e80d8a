PLANBLD	; Stand-in for the service-fee plan compiler: the routine of plan FEEPLN in PGM.
	set PGM="ZFEE"_FEEPLN
	quit
