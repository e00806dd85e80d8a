%CTLCKEY()	; Ctrl-C on the principal device: "1|" and $ZTRAP when it is enabled, else "0".
	goto @$&hostlayer.begin($zlevel,"^%CTLCKEY")
	; Enables Ctrl-C, which then raises the runtime's CTRAP error.
ENABLE	use 0:(cenable:ctrap=$char(3)) quit
	; Disables Ctrl-C.
DISABLE	use 0:(nocenable:ctrap="") quit
