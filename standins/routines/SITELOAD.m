SITELOAD	; Stand-in for the application's loader of the site's distributed configuration.
	quit
	;
	; Imports the front-end load file, a global transfer file, for the directory. Returns 0.
%EXIMP(file,dir)	new IO set IO=file do ^%DATAFEED quit 0
