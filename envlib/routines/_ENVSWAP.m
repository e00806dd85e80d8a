%ENVSWAP	; Switches the routine and global directories to those of an environment, in a dialogue.
	new DIR goto @$&hostlayer.begin($zlevel,"^%ENVSWAP")
	; Switches to the directories that RTNDIR_ROUTINES and GBLDIR_GBLDIR name; GBLDIR is by default RTNDIR.
CHANGE(RTNDIR,GBLDIR)	do RTNDIR(RTNDIR),GBLDIR($select($get(GBLDIR)'="":GBLDIR,1:RTNDIR)) quit
	; Sets the routine search path to the value of DIR_ROUTINES.
RTNDIR(DIR)	set $zroutines=$ztrnlnm(DIR_"_ROUTINES") quit
	; Sets the global directory to the value of DIR_GBLDIR.
GBLDIR(DIR)	set $zgbldir=$ztrnlnm(DIR_"_GBLDIR") quit
