%SLEEPER	; Sleeps through the external-call library.
	quit
	; Returns after TIMEOUT, in the library's unit of seconds.
SLEEP(TIMEOUT)	do &hostbridge.extsleep(TIMEOUT) quit
