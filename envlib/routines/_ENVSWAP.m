%ENVSWAP	; Switches the routine and global directories to those of an environment, in a dialogue.
	new DIR goto @$&hostlayer.begin($zlevel,"^%ENVSWAP")
	; Switches to the directories that RTNDIR_ROUTINES and GBLDIR_GBLDIR name; GBLDIR is by default RTNDIR.
	; Switches neither when RTNDIR_ROUTINES is empty or either cannot be set.
CHANGE(RTNDIR,GBLDIR)	goto @$&hostlayer.begin($zlevel,"CHANGE^%ENVSWAP",RTNDIR,$get(GBLDIR))
	; Sets the routine search path to the value of DIR_ROUTINES; an empty value leaves it as it is.
RTNDIR(DIR)	goto @$&hostlayer.begin($zlevel,"RTNDIR^%ENVSWAP",DIR)
	; Sets the global directory to the value of DIR_GBLDIR.
GBLDIR(DIR)	goto @$&hostlayer.begin($zlevel,"GBLDIR^%ENVSWAP",DIR)
