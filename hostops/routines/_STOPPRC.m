%STOPPRC	; Stops an M process: the top asks the operator which, and programs call EXT.
START	goto @$&hostlayer.begin($zlevel,"START^%STOPPRC")
	; Stops process PID after the checks. 1, or 0 with the reason in %rjmsg.
EXT(PID,%rjmsg)	goto @$&hostlayer.begin($zlevel,"EXT^%STOPPRC",$get(PID))
	; 1 when process OSPID may be stopped, else 0 with the reason in MSG.
VALID(OSPID,MSG)	goto @$&hostlayer.begin($zlevel,"VALID^%STOPPRC",$get(OSPID))
	; 1, with the reason in MSG, when OSPID is this process.
OWN(OSPID,MSG)	goto @$&hostlayer.begin($zlevel,"OWN^%STOPPRC",$get(OSPID))
	; 1 when process OSPID runs under the runtime, else 0 with the reason in MSG.
KRXPROC(OSPID,MSG)	goto @$&hostlayer.begin($zlevel,"KRXPROC^%STOPPRC",$get(OSPID))
	; 1, with the reason in MSG, when process OSPID runs under the older M implementation.
RTQ(OSPID,MSG)	goto @$&hostlayer.begin($zlevel,"RTQ^%STOPPRC",$get(OSPID))
	; Stops the process in PID, and waits for it.
STOP	goto @$&hostlayer.begin($zlevel,"STOP^%STOPPRC",PID)
