%POSTBOX	; Mailboxes by name: open, write, read and close. The top is no entry.
	;
	; Opens the mailbox NAME, permanent unless PARAMS says "TMPMBX", with the block size "RECORD=n".
	; Returns NAME, or "0|" and the reason.
OPEN(NAME,PARAMS)	goto @$&hostlayer.begin($zlevel,"OPEN^%POSTBOX",$get(PARAMS))
	; Writes the record MSG to the mailbox IO; a missing argument sets ER and RM.
WRITE(IO,MSG)	goto @$&hostlayer.begin($zlevel,"WRITE^%POSTBOX")
	; The next record of the mailbox IO; waits for one when PARAMS says "SYNC", else "" when none waits.
READ(IO,PARAMS)	goto @$&hostlayer.begin($zlevel,"READ^%POSTBOX",PARAMS)
	; Closes the mailbox IO and deletes it. Returns 1, or "0|" and the reason.
CLOSE(IO)	goto @$&hostlayer.begin($zlevel,"CLOSE^%POSTBOX")
