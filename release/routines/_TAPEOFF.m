%TAPEOFF	; Dismounts a tape drive.
	goto @$&hostlayer.begin($zlevel,"^%TAPEOFF")
	;
	; Dismounts the drive %TDRV, or asks for one when that is not given.
ENT	goto @$&hostlayer.begin($zlevel,"ENT^%TAPEOFF")
	; Dismounts DEVICE without a dialogue. Returns 1, or 0 when it is not a known drive.
EXT(DEVICE)	goto @$&hostlayer.begin($zlevel,"EXT^%TAPEOFF")
