%ENVPATH	; Logical names to directories and file names. The top is no entry.
	;
	; PATH less a trailing "/", joined with FILE when that is passed.
BLDPATH(PATH,FILE)	quit $&hostlayer.pure("BLDPATH^%ENVPATH",PATH,$data(FILE)#2,$get(FILE))
	; The current directory, or FILE in it.
CDIR(FILE)	goto @$&hostlayer.begin($zlevel,"CDIR^%ENVPATH")
	; Part KEY of the file specification DIR, by default the environment's directory.
DEVICE(DIR,KEY)	goto @$&hostlayer.begin($zlevel,"DEVICE^%ENVPATH",$get(DIR))
	; The full name of FILE in DIR, a logical name or a path.
FILE(FILE,DIR)	goto @$&hostlayer.begin($zlevel,"FILE^%ENVPATH")
	; The translation of LOG_KEY, or FILE in it.
GENERIC(LOG,KEY,FILE)	quit:$data(LOG)#2=0 "" goto @$&hostlayer.begin($zlevel,"GENERIC^%ENVPATH",LOG)
	; The home directory, or FILE in it.
HOME(FILE)	goto @$&hostlayer.begin($zlevel,"HOME^%ENVPATH")
	; The translation of KAV_KEY, or FILE in it.
KAV(KEY,FILE)	goto @$&hostlayer.begin($zlevel,"GENERIC^%ENVPATH","KAV")
	; The translation of KAVU_KEY, or FILE in it.
KAVU(KEY,FILE)	goto @$&hostlayer.begin($zlevel,"GENERIC^%ENVPATH","KAVU")
	; Subdirectory SUB of DIR, a logical name or a path.
SUBDIR(DIR,SUB)	goto @$&hostlayer.begin($zlevel,"SUBDIR^%ENVPATH")
	; The translation of SYS_KEY, or FILE in it.
SYS(KEY,FILE)	goto @$&hostlayer.begin($zlevel,"GENERIC^%ENVPATH","SYS")
