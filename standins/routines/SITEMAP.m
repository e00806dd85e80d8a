SITEMAP	; Stand-in for the application's map of the site's environments.
	quit
	;
	; The global directory of the environment NAME: the setting NAME_GBLDIR, else this process's own for
	; the current environment, else a global directory of that name.
GBLDIR(NAME)	quit:$ztrnlnm(NAME_"_GBLDIR")'="" $ztrnlnm(NAME_"_GBLDIR")
	quit $select(NAME=$$KAVU^%ENVPATH("DIR"):$zgbldir,1:NAME)
	; The name of this environment in the distributed configuration, or "" when it has none there.
DIR()	quit $select($data(^%ZDDP("DDP",$$KAVU^%ENVPATH("DIR"))):$$KAVU^%ENVPATH("DIR"),1:"")
