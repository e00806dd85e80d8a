FAULTLOG	; Stand-in for the application's error logger. The log is FAULTLOG.LOG in the spool directory.
	; The top logs the application error ET.
	goto @$&standins.begin($zlevel,"ZE^FAULTLOG",$get(ET)_" "_$get(RM))
	; Logs the current error of the runtime.
ZE	goto @$&standins.begin($zlevel,"ZE^FAULTLOG",$zstatus)
