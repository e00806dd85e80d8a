%CHANCTL	; Stand-in for the control channel of the message-transport managers.
	quit
	; Sends the command CMD with PARAMS to manager ZORID. Returns 1 when it was accepted, else 0; the reply in RM.
ZORCNTRL(CMD,PARAMS,RM,ZORID)	goto @$&standins.begin($zlevel,"ZORCNTRL^%CHANCTL",$get(CMD),$get(ZORID))
