%SCRNESC	; VT100 and VT220 control strings, keyboard maps and bottom-row messages. The top is no entry.
	;
	; Each function returns its string and writes nothing, unless its comment says that it writes.
	; Rows and columns count from 1; an omitted number leaves the terminal its default.
	;
	; The control sequence introducer, ESC "[".
CSI()	quit $&hostlayer.pure("CSI^%SCRNESC")
	; The cursor to column X of row Y.
CUP(X,Y)	quit $&hostlayer.pure("CUP^%SCRNESC",$get(X),$get(Y))
	; The cursor up NUM rows.
CUU(NUM)	quit $&hostlayer.pure("CUU^%SCRNESC",$get(NUM))
	; The cursor down NUM rows.
CUD(NUM)	quit $&hostlayer.pure("CUD^%SCRNESC",$get(NUM))
	; The cursor forward NUM columns.
CUF(NUM)	quit $&hostlayer.pure("CUF^%SCRNESC",$get(NUM))
	; The cursor back NUM columns.
CUB(NUM)	quit $&hostlayer.pure("CUB^%SCRNESC",$get(NUM))
	; The cursor to the bottom row, which is erased.
BTM()	quit $&hostlayer.pure("BTM^%SCRNESC")
	; Writes CUP(X,Y), a missing or zero X or Y being 1, and sets $X and $Y to match.
CUPXY(X,Y)	goto @$&hostlayer.begin($zlevel,"CUPXY^%SCRNESC",$get(X),$get(Y))
	; Writes BTM() and sets $X and $Y to match.
BTMXY()	goto @$&hostlayer.begin($zlevel,"BTMXY^%SCRNESC")
	; The cursor shown.
CUON()	quit $&hostlayer.pure("CUON^%SCRNESC")
	; The cursor hidden.
CUOFF()	quit $&hostlayer.pure("CUOFF^%SCRNESC")
	; Saves the cursor's place.
CPS()	quit $&hostlayer.pure("CPS^%SCRNESC")
	; Restores the cursor's saved place.
CPR()	quit $&hostlayer.pure("CPR^%SCRNESC")
	; Asks the terminal where the cursor is: X its column and Y its row, 0 and 0 without an answer.
CPOS(X,Y)	goto @$&hostlayer.begin($zlevel,"CPOS^%SCRNESC")
	;
	; All attributes off.
VIDOFF()	quit $&hostlayer.pure("VIDOFF^%SCRNESC")
	; Bold.
VIDINC()	quit $&hostlayer.pure("VIDINC^%SCRNESC")
	; Reverse video.
VIDREV()	quit $&hostlayer.pure("VIDREV^%SCRNESC")
	; Underline.
VIDUDL()	quit $&hostlayer.pure("VIDUDL^%SCRNESC")
	; Blink.
VIDBLK()	quit $&hostlayer.pure("VIDBLK^%SCRNESC")
	; The attribute of error messages: reverse video.
VIDERR()	quit $&hostlayer.pure("VIDREV^%SCRNESC")
	; The attribute of messages: bold.
VIDMSG()	quit $&hostlayer.pure("VIDINC^%SCRNESC")
	; The attributes of the bits of V1: 1 reverse, 2 bold, 4 underline, 8 blink.
VIDOOE(V1)	quit $&hostlayer.pure("VIDOOE^%SCRNESC",$get(V1))
	;
	; Inserts NUM characters.
CHRINS(NUM)	quit $&hostlayer.pure("CHRINS^%SCRNESC",$get(NUM))
	; Deletes NUM characters.
CHRDEL(NUM)	quit $&hostlayer.pure("CHRDEL^%SCRNESC",$get(NUM))
	; Inserts NUM lines.
LININS(NUM)	quit $&hostlayer.pure("LININS^%SCRNESC",$get(NUM))
	; Deletes NUM lines.
LINDEL(NUM)	quit $&hostlayer.pure("LINDEL^%SCRNESC",$get(NUM))
	; Insert mode.
INSMON()	quit $&hostlayer.pure("INSMON^%SCRNESC")
	; Replace mode.
INSMOFF()	quit $&hostlayer.pure("INSMOFF^%SCRNESC")
	;
	; Attributes off, the screen erased and the cursor home.
CLEAR()	quit $&hostlayer.pure("CLEAR^%SCRNESC")
	; Erases to the end of the line.
CLL()	quit $&hostlayer.pure("CLL^%SCRNESC")
	; Erases to the end of the screen.
CLP()	quit $&hostlayer.pure("CLP^%SCRNESC")
	; Erases NUM characters from the cursor, which stays.
CLN(NUM)	quit $&hostlayer.pure("CLN^%SCRNESC",$get(NUM))
	; Erases rows TOP to BTM.
CLR(TOP,BTM)	quit $&hostlayer.pure("CLR^%SCRNESC",$get(TOP),$get(BTM))
	; Erases the window from column PL of row PT to column PR of row PB.
CLW(PL,PT,PR,PB)	quit $&hostlayer.pure("CLW^%SCRNESC",$get(PL),$get(PT),$get(PR),$get(PB))
	; Writes CLEAR() and sets $X and $Y to match.
CLEARXY()	goto @$&hostlayer.begin($zlevel,"CLEARXY^%SCRNESC")
	; Writes CLR(TOP,BTM), or CLEAR() without a TOP, and sets $X and $Y to match.
CLRXY(TOP,BTM)	goto @$&hostlayer.begin($zlevel,"CLRXY^%SCRNESC",$get(TOP),$get(BTM))
	;
	; Keypad application mode.
KPAPP()	quit $&hostlayer.pure("KPAPP^%SCRNESC")
	; Keypad numeric mode.
KPNUM()	quit $&hostlayer.pure("KPNUM^%SCRNESC")
	; The scrolling region: rows TOP to BTM.
LOCK(TOP,BTM)	quit $&hostlayer.pure("LOCK^%SCRNESC",$get(TOP),$get(BTM))
	; TEXT in double height, on this line and the next.
DBLH(TEXT)	quit $&hostlayer.pure("DBLH^%SCRNESC",$get(TEXT))
	; TEXT on a line of double width.
DBLW(TEXT)	quit $&hostlayer.pure("DBLW^%SCRNESC",$get(TEXT))
	; Auto-wrap on.
SCRAWON()	quit $&hostlayer.pure("SCRAWON^%SCRNESC")
	; Auto-wrap off.
SCRAWOFF()	quit $&hostlayer.pure("SCRAWOFF^%SCRNESC")
	; 80 columns.
SCR80()	quit $&hostlayer.pure("SCR80^%SCRNESC")
	; 132 columns.
SCR132()	quit $&hostlayer.pure("SCR132^%SCRNESC")
	; Writes SCR80() and sets $X and $Y to 0.
SCR80XY()	goto @$&hostlayer.begin($zlevel,"SCR80XY^%SCRNESC")
	; Writes SCR132() and sets $X and $Y to 0.
SCR132XY()	goto @$&hostlayer.begin($zlevel,"SCR132XY^%SCRNESC")
	;
	; ASCII as the G0 set and the line drawing as the G1 set.
GREN()	quit $&hostlayer.pure("GREN^%SCRNESC")
	; Shifts to the line drawing.
GRON()	quit $&hostlayer.pure("GRON^%SCRNESC")
	; Shifts back to ASCII.
GROFF()	quit $&hostlayer.pure("GROFF^%SCRNESC")
	; Crossing lines, at column X of row Y when X is given.
CROSS(X,Y)	quit $&hostlayer.pure("CROSS^%SCRNESC",$get(X),$get(Y))
	; A horizontal line LENGTH long, at column X of row Y when X is given.
LINE(LENGTH,X,Y)	quit $&hostlayer.pure("LINE^%SCRNESC",$get(LENGTH),$get(X),$get(Y))
	; A piece of vertical line, at column X of row Y when X is given.
UPLINE(X,Y)	quit $&hostlayer.pure("UPLINE^%SCRNESC",$get(X),$get(Y))
	; Draws a box with its corner at ORIGIN ("row;column") that is EXTANT ("rows;columns") in size.
BOX(ORIGIN,EXTANT)	goto @$&hostlayer.begin($zlevel,"BOX^%SCRNESC",$get(ORIGIN),$get(EXTANT))
	;
	; Printer controller mode on.
PRNTON()	quit $&hostlayer.pure("PRNTON^%SCRNESC")
	; Printer controller mode off.
PRNTOFF()	quit $&hostlayer.pure("PRNTOFF^%SCRNESC")
	; A form feed to the printer.
PRNTFF()	quit $&hostlayer.pure("PRNTFF^%SCRNESC")
	; 1 when the terminal's printer is ready. Makes the principal device current.
PRNTRDY()	goto @$&hostlayer.begin($zlevel,"PRNTRDY^%SCRNESC")
	;
	; The keyboard map: the site's for option O, or the built-in one.
KBL(O)	goto @$&hostlayer.begin($zlevel,"KBL^%SCRNESC",$get(O))
	; The descriptions of the keys.
KBD()	quit $&hostlayer.pure("KBD^%SCRNESC")
	; The names printed on the keys.
KBP()	quit $&hostlayer.pure("KBP^%SCRNESC")
	; Sets %fkey(suffix) to the mnemonic of each key of the map for option OPT.
ZBINIT(OPT)	goto @$&hostlayer.begin($zlevel,"ZBINIT^%SCRNESC",$get(OPT))
	; The legend line of the keys in ar, after the text pf, from column beg to column end.
SHOWKEY(ar,pf,beg,end,novideo)	goto @$&hostlayer.begin($zlevel,"SHOWKEY^%SCRNESC",$get(pf),$get(beg),$get(end),$get(novideo))
	; The legend of the key X ("mnemonic|description") by the tables in KBL, KBD and KBP.
FKDES(X)	goto @$&hostlayer.begin($zlevel,"FKDES^%SCRNESC",$get(X))
	; The message MSG for the bottom row; written, and erased after a key, when PWZ is true.
MSG(MSG,OPT,PWZ,CUX,CUY,TIM,TOF)	goto @$&hostlayer.begin($zlevel,"MSG^%SCRNESC",$get(MSG),$get(OPT),$get(PWZ),$get(CUX),$get(CUY),$get(TIM),$get(TOF))
