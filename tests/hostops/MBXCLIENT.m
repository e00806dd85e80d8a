MBXCLIENT	; A client of a mailbox server, for the tests and the benchmarks.
	quit
	;
	; Sends the message through the server's common mailbox CIO and returns the reply.
ask(CIO,message)	new IIO,OIO,reply,ok
	set IIO="RQ"_$job_"_"_$$DIRID^BOXTOOLS(),OIO="RP"_$job_"_"_$$DIRID^BOXTOOLS()
	set ok=$$OPEN^%POSTBOX(IIO,"RECORD=2561")_$$OPEN^%POSTBOX(OIO,"RECORD=2561")_$$OPEN^%POSTBOX(CIO)
	do WRITE^%POSTBOX(IIO,message),WRITE^%POSTBOX(CIO,IIO_"|"_OIO)
	set reply=$$READ^%POSTBOX(OIO,"SYNC")
	set ok=$$CLOSE^%POSTBOX(IIO)_$$CLOSE^%POSTBOX(OIO)
	quit reply
	;
	; Asks count times for an echo; returns the number of replies that were not the client's own.
many(CIO,count)	new i,wrong
	set wrong=0
	for i=1:1:count set:$$ask(CIO,$job_" "_i)'=("echo:"_$job_" "_i) wrong=wrong+1
	quit wrong
