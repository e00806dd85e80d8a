BATCHENG	; Stand-in for the application's batch engine. Job J of batch B runs the entry reference in piece 1 of ^QUEUE(B,J).
	quit
	;
	; Runs job JOBNUM of batch BCHNUM, or all its jobs in order for JOBNUM 0. Meanwhile the batch may be stopped.
INIT(%DIR,BCHNUM,JOBNUM,EVENT)	new job
	set ^QUETBL(EVENT,BCHNUM)=0
	if JOBNUM do run(JOBNUM)
	if 'JOBNUM set job="" for  set job=$order(^QUEUE(BCHNUM,job)) quit:job=""  do run(job)
	set ^QUETBL(EVENT,BCHNUM)=1
	quit
	; Runs one job.
run(job)	do @$piece(^QUEUE(BCHNUM,job),"|")
	quit
	;
	; Records a job that starts JOBOFF minutes from now, and sets offset to its wait in seconds.
QUECTRLU(EVENT,BCHNUM,JOBNUM,offset,JOBOFF)	new now
	set now=$horolog,offset=JOBOFF*60
	set ^QUECTRL(EVENT,BCHNUM,JOBNUM)=$job_"|"_$piece($get(^QUEUE(BCHNUM)),"|",2)_"|"_$translate(now,",","|")_"|||"_JOBOFF_"|"_($piece(now,",",2)+offset)
	quit
	;
	; Fills JOBLIST(event,batch,job) with the process id of every recorded job.
JOBLISTU(JOBLIST)	new node
	set node="^QUECTRL"
	for  set node=$query(@node) quit:node=""  set:$qlength(node)=3 JOBLIST($qsubscript(node,1),$qsubscript(node,2),$qsubscript(node,3))=$piece(@node,"|")
	quit
	;
	; Ends job JOBNUM of batch BCHNUM under EVENT, as aborted when JOBABT is true.
JOBEND	set ^QUETBL(EVENT,BCHNUM,JOBNUM)=+$get(JOBABT)
	kill ^QUECTRL(EVENT,BCHNUM,JOBNUM)
	quit
