%POSTMSG	; Requests and replies between processes through mailboxes. The top is no entry.
	;
	; Opens the common mailbox of the queue type QT (CIO), or for "VT" the session's pair (IIO, OIO).
	; Returns 1, or 0 on any failure.
OPENQT(QT,RECSIZ,TMID,PH)	goto @$&hostlayer.begin($zlevel,"OPENQT^%POSTMSG",QT,$get(RECSIZ))
	; Server: waits for one request on CIO; leaves the message in IM and the reply mailbox OIO open.
	; ER is 1, with IM "", when the request mailbox IIO is not there, and 2 when the reply mailbox is not.
	; RECSIZ goes unused: a client's mailboxes keep the block size that the client made them with.
READ(RECSIZ)	goto @$&hostlayer.begin($zlevel,"READ^%POSTMSG")
	; Where an error while waiting for a request goes.
READER	goto failed^%MFRAME
	; Server: writes the reply OM to OIO and deletes OIO.
WRITE	goto @$&hostlayer.begin($zlevel,"WRITE^%POSTMSG")
	; Deletes OIO; a true ER becomes 2, a reply that was not delivered.
CLOSE	goto @$&hostlayer.begin($zlevel,"CLOSE^%POSTMSG")
	; Session: reads IM from IIO, waiting as long as it takes.
READVT	goto @$&hostlayer.begin($zlevel,"READVT^%POSTMSG")
	; Session: writes OM to OIO.
WRITVT	goto @$&hostlayer.begin($zlevel,"WRITVT^%POSTMSG")
	; Session: deletes the pair of mailboxes, either of which may be "".
CLOSVT(IIO,OIO)	goto @$&hostlayer.begin($zlevel,"CLOSVT^%POSTMSG")
