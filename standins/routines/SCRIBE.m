SCRIBE(buf,top,left,rows,columns,cmd,key,par,name,help,script)	; Stand-in for the application's full-screen editor.
	; Edits the lines of buf, separated by CR LF, with the program that EDITOR names, by default vi.
	goto @$&standins.begin($zlevel,"^SCRIBE",$get(buf))
	; Draws the screen again.
REF	quit
