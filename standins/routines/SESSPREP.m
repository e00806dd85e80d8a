SESSPREP	; Stand-in for the application's session preparation.
	quit
	;
	; Prepares a session without a terminal: the environment's name in %DIR, unless it has one.
NOISO	do:$data(%DIR)#2=0 INT^%CURENV
	quit
