%HOSTOPS	; The host operations: each action that leaves the M process has its label here. The top is no entry.
	;
	; ---- Backups and journals
	; Starts the online backup of the environment, in the background when NOWAIT is true. 0 or 1.
BACKUP(reglist,nowait)	goto @$&hostlayer.begin($zlevel,"BACKUP^%HOSTOPS",$get(nowait))
	; Journals are not switched here.
JRNLON(reglist,nobefore)	quit ""
	; Journals are not switched here.
JRNLOFF(reglist,reopen)	quit ""
	;
	; ---- Processes and signals
	; Fills list(pid) with pid|command line. 0, or 1 with RM when the list cannot be read.
PIDLIST(list)	goto @$&hostlayer.begin($zlevel,"PIDLIST^%HOSTOPS")
	; 1 when a process of the name runs.
VALIDNM(pnam,running)	goto @$&hostlayer.begin($zlevel,"VALIDNM^%HOSTOPS",$get(pnam))
	; Sends SIGNAL, by default 2, to process PID. Always 0.
SENDSIG(PID,SIGNAL)	goto @$&hostlayer.begin($zlevel,"SENDSIG^%HOSTOPS",$get(PID),$get(SIGNAL))
	; Stops the server whose process id is HEXPID in hexadecimal. Always 0.
SVSTOP(HEXPID)	goto @$&hostlayer.begin($zlevel,"SVSTOP^%HOSTOPS",$get(HEXPID))
	; Sends 15 to the jobs of every batch that is recorded as stoppable.
BATSTOP	goto @$&hostlayer.begin($zlevel,"BATSTOP^%HOSTOPS")
	; Sends 15 to every job that the batch engine lists.
BATSTOPN	goto @$&hostlayer.begin($zlevel,"BATSTOPN^%HOSTOPS")
	;
	; ---- Batch submission
	; Starts a batch, or one job of it, as a background job. Returns ER: 0 started, 1 not.
SBMTBCH(BCHNUM,JOBNUM,EVENT,QUEDCL,JOBOFF,BCHFRE,BCHOFF)	goto @$&hostlayer.begin($zlevel,"SBMTBCH^%HOSTOPS")
	; The job-parameter string.
JOBPARAM(nam,err,gbl,inp,out,sta,log,pri,img)	quit $&hostlayer.pure("JOBPARAM^%HOSTOPS",$get(nam),$get(err),$get(gbl),$get(inp),$get(out),$get(sta))
