%OSKIND()	; Stand-in: the name of the platform.
	quit "LINUX"
