%BATCHJB	; The jobs of the batch queue: submission, control record and hand-over to the batch engine.
	;
	; Starts PROCESS, an entry of this routine, as a job of batch BCHNUM. ER is 0 once it runs, else 1.
SUBMIT(BCHNUM,JOBNUM,EVENT,PROCESS)	goto @$&hostlayer.begin($zlevel,"SUBMIT^%BATCHJB",$get(BCHNUM),$get(PROCESS))
	; The job of a whole batch: records it, waits for the start offset and runs the batch engine.
INIT(%DIR,BCHNUM,JOBNUM,EVENT,VERSION)	new X
	goto @$&hostlayer.begin($zlevel,"INIT^%BATCHJB",$get(BCHNUM),$get(JOBNUM),$get(VERSION))
	; The job of one job of a batch: the same, asleep under the lock ZSLEEP(BCHNUM,JOBNUM,$JOB).
SUBMITJ(BCHNUM,JOBNUM,EVENT,VERSION)	goto @$&hostlayer.begin($zlevel,"SUBMITJ^%BATCHJB",$get(BCHNUM),$get(JOBNUM),$get(VERSION))
	; Records the job in ^QUECTRL, and sets offset to the seconds to wait before it starts.
CTRL(BCHNUM,JOBNUM,offset,VERSION)	goto @$&hostlayer.begin($zlevel,"CTRL^%BATCHJB",$get(BCHNUM),$get(JOBNUM),$get(VERSION))
	; The trap of the jobs: logs the error, and ends the job with ER 1.
ZT	set ER=1
	do ZE^FAULTLOG
	quit
