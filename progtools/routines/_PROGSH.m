%PROGSH	; Programmer shell: runs the programmer's lines, and its own commands among them, until Ctrl-Z.
	; The lines run in the process's own variables; the shell's settings live in READ and outlast it.
	new zzz set zzz=""
	set:$data(READ("RD"))=0 READ("RD")=$$MRTNS^%INSTDIR()
	set:$data(READ("TRAP"))=0 READ("TRAP")=""
	do PROMPT,ABORT
	quit
	;
	; Prompts for lines and runs them. A trapped error comes back to ZT at this level.
PROMPT	new $ztrap set $ztrap="B"
	; The loop, which ZT enters again after an error.
PROMPT1	for  quit:'$$NEXT()  do EXE
	quit
	; Runs the programmer's line.
EXE	xecute zzz
	quit
	; Prompts at the level of the loop and runs the shell's commands of the line; false to end the shell.
NEXT()	goto @$&hostlayer.begin($zlevel,"NEXT^%PROGSH",$zlevel-1)
	; Reports the error that the loop trapped, then prompts again or ends the shell.
ZT	set $ecode="" goto @$&hostlayer.begin($zlevel,"ZT^%PROGSH")
	; Writes where the error in $ZSTATUS happened, with the source lines around it.
ZTDSP	goto @$&hostlayer.begin($zlevel,"ZTDSP^%PROGSH")
	; Runs the shell's commands at the front of the line and leaves the rest. Returns how many ran.
EXTEND(zzz)	goto @$&hostlayer.begin($zlevel,"EXTEND^%PROGSH")
	; Ends the shell, leaving the terminal as ANSI sets it.
ABORT	do ANSI
	quit
	; Makes the principal device current, echoing.
ANSI	use $principal:(echo:cenable)
	quit
	;
	; Whether the first word of STR, in upper case, is CMD or abbreviates it to MINLEN or more characters.
MATCH(STR,CMD,MINLEN)	quit $&hostlayer.pure("MATCH^%PROGSH",$get(STR),$get(CMD),$get(MINLEN))
	; T with a to z in upper case.
UC(T)	quit $&hostlayer.pure("UC^%PROGSH",$get(T))
	; Sets P1 to PCOUNT to the first COUNT pieces of STR by DELIM, and leaves the rest in STR.
PARSE(STR,DELIM,COUNT,P1,P2,P3,P4)	goto @$&hostlayer.begin($zlevel,"PARSE^%PROGSH",$get(STR),$get(DELIM),$get(COUNT))
	; The M pattern of a wildcard: * any text, ? one character, "text" as it is. A leading ' sets NEGATE.
WILDCARD(IN,NEGATE)	goto @$&hostlayer.begin($zlevel,"WILDCARD^%PROGSH",$get(IN))
	; The reference to OBJECT with the subscripts SUBS(1) to SUBS(LEVEL).
NAME(OBJECT,SUBS,LEVEL)	goto @$&hostlayer.begin($zlevel,"NAME^%PROGSH",$get(OBJECT),$get(LEVEL))
	; IN bare when it is digits, else in double quotes.
QUOTE(IN)	quit $&hostlayer.pure("QUOTE^%PROGSH",$get(IN))
	; Splits the line range label+offset^routine:label+offset of PRINT into its parts.
PLR(STR,FTAG,FOFF,PGM,TTAG,TOFF)	goto @$&hostlayer.begin($zlevel,"PLR^%PROGSH",$get(STR),$get(READ("LOAD")))
