%INSTDIR	; The well-known directories of an installation. The top is no entry.
	;
	; Each label gives its directory, or FILENAME in it; "" when the logical name is undefined.
HOME(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","HOME")
CRTNS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_CRTNS")
COBJ(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_COBJ")
MRTNS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_MRTNS")
MOBJ(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_MOBJ")
RTNS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_RTNS")
SRTNS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_SRTNS")
PRTNS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_PRTNS")
GBLS(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_GBLS")
EXP(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_EXP")
SPL(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_SPL")
DDP(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_DDP")
DDPLOG(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_DDPLOG")
NODNAM(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_NODNAM")
HELP(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_HELP")
BATCH(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_BATCH")
PRINT(FILENAME)	goto @$&hostlayer.begin($zlevel,"directory^%INSTDIR","KAVU_PRINT")
SAVRTNS()	quit $$ENVPATH^%OSLAYER("KAVU_SAVRTNS","")
QNTUPDATE()	quit $$ENVPATH^%OSLAYER("KAVU_QNT_UPDATE","")
	;
	; PATH joined with FILENAME; the FILENAME "PATH" adds only the "/".
BUILDPATH(PATH,FILENAME)	quit:PATH="" "" quit $&hostlayer.pure("BUILDPATH^%INSTDIR",PATH,FILENAME)
	; FILENAME in the directory of the logical name INSTDIR, which may be in VMS form.
FILE(INSTDIR,FILENAME)	goto @$&hostlayer.begin($zlevel,"FILE^%INSTDIR",INSTDIR,FILENAME)
	; The current directory, or FILENAME in it.
CDIR(FILENAME)	goto @$&hostlayer.begin($zlevel,"CDIR^%INSTDIR")
