%ARCREAD	; Stand-in for the application's reader of routine archives.
	quit
	;
	; Reads the archive body on IO into the directory: mode "A" all routines, "D" those of list. Quiet writes no names; compile makes the objects; in mode "A", list true relinks this process's routines.
EXT(IO,directory,mode,quiet,compile,list)	goto @$&standins.begin($zlevel,"EXT^%ARCREAD",IO,directory,mode,$get(quiet),$get(compile),$get(list))
