%BGSTART(%bgstartref,%zparams,%znoload)	; Starts %bgstartref as a job with the caller's variables. 1 once it has them, else 0.
	goto @$&hostlayer.begin($zlevel,"^%BGSTART",$get(%bgstartref),$get(%zparams),$get(%znoload))
	;
	; The trap of the launcher.
ERROR	goto failed^%MFRAME
	; Issues the JOB that ARGUMENT spells out, since its parameters can only be literals. Returns $TEST.
job(ARGUMENT)	job @ARGUMENT quit $test
	;
	; The entry of the job. It takes over the variables of its parent, then runs %bgstartref. The trap stays.
NEWJOB(%bgstartref,%bgstartf1,%bgstartf2,%proclst)	set $ztrap="goto NEWJOBER^%BGSTART"
	goto @$&hostlayer.begin($zlevel,"NEWJOB^%BGSTART",%bgstartref,%bgstartf1,%bgstartf2,%proclst)
	; The trap of the job: logs the error, writes the error dump and halts.
NEWJOBER	set $ztrap="",$ecode=""
	goto @$&hostlayer.begin($zlevel,"NEWJOBER^%BGSTART")
