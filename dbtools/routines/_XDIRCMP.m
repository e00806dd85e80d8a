%XDIRCMP	; Compares globals with the same globals of another environment, and reports the nodes that differ.
	goto @$&hostlayer.begin($zlevel,"^%XDIRCMP")
	; The walker's callback: compares the node %NODE, whose value is %DATA, with its namesake under CDIR.
COMPARE	goto @$&hostlayer.begin($zlevel,"COMPARE^%XDIRCMP")
	; Makes CDIR the name of its global directory file, and returns 1 when that file exists.
DIRCHK()	goto @$&hostlayer.begin($zlevel,"DIRCHK^%XDIRCMP")
	; The name under which a directory or a global directory file is shown.
DIRPNT(DIR)	quit $&hostlayer.pure("DIRPNT^%XDIRCMP",$get(DIR))
