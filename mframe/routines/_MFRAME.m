%MFRAME	; Serves the requests of an entry whose body is C++. See mframe/frame.h.
	;
	; The entry's label comes here by GOTO, so every request is carried out in the entry's own frame.
	; Each line serves one request, then resumes the body and goes to the label of its next one.
	; Nothing here leaves a variable behind or changes $TEST.
	quit
	;
	; Values. M has no indirection for an expression, so the code of a value's request has the resume
	; around it, and the GOTO that resumes the body mostly goes there directly instead of to eval.
eval	goto @$&hostlayer.code($zlevel)
find	do &hostlayer.reply($zlevel,$get(@$&hostlayer.code($zlevel)),$data(@$&hostlayer.code($zlevel))) goto @$&hostlayer.resume($zlevel)
	;
	; Commands, with the arguments that the body gives
close	close @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
do	do @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
hang	hang @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
kill	kill @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
lock	lock @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
merge	merge @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
new	new @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
open	open @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
set	set @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
use	use @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
write	write @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
xecute	xecute @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
zlink	zlink @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
zshow	zshow @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
zsystem	zsystem @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
zwrite	zwrite @$&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
	; A series of SETs, or a line that fetches values: the body's code NEWs its own variables, which the
	; XECUTE ends.
series	xecute $&hostlayer.code($zlevel) goto @$&hostlayer.resume($zlevel)
	;
	; Commands without arguments
newall	new  goto @$&hostlayer.resume($zlevel)
killall	kill  goto @$&hostlayer.resume($zlevel)
zwriteall	zwrite  goto @$&hostlayer.resume($zlevel)
trollback	trollback -1 goto @$&hostlayer.resume($zlevel)
halt	halt
idle	goto @$&hostlayer.resume($zlevel)
	;
	; Commands that may time out. The block keeps $TEST and the variable from the caller.
trylock	do  goto @$&hostlayer.resume($zlevel)
	. lock @$&hostlayer.code($zlevel) do &hostlayer.reply($zlevel,$test)
tryopen	do  goto @$&hostlayer.resume($zlevel)
	. open @$&hostlayer.code($zlevel) do &hostlayer.reply($zlevel,$test)
	; A second READ at the end of a file is an error. At a terminal (the first value is 1 there) more may follow.
read	do  goto @$&hostlayer.resume($zlevel)
	. new text set text=""
	. read:'$zeof!($io=$principal&$&hostlayer.value($zlevel,0)) @$&hostlayer.code($zlevel)
	. do &hostlayer.reply($zlevel,text,$test,$zeof,$zb)
	;
	; Scopes, traps and transactions. A restart comes back to just behind the TSTART.
enter	do @$&hostlayer.resume($zlevel+1) goto @$&hostlayer.resume($zlevel)
leave	quit
trap	new $ztrap set $ztrap="zgoto "_$zlevel_":failed^%MFRAME" goto @$&hostlayer.resume($zlevel)
failed	do &hostlayer.reply($zlevel,$ecode) set $ecode="" goto @$&hostlayer.fail($zlevel,$zstatus)
	; A transaction is a scope: it begins one level deeper, and its TCOMMIT ends that level. An error in it
	; comes back to the body, which rolls it back before the caller's trap can see it.
transaction	do tstart goto @$&hostlayer.resume($zlevel)
tstart	new $ztrap set $ztrap="zgoto "_$zlevel_":failed^%MFRAME" tstart ():serial goto @$&hostlayer.transact($zlevel)
commit	tcommit  quit
	;
	; Endings. 150375538 is the runtime's error TEXT, whose message is its argument.
done	quit:$quit $&hostlayer.outcome($zlevel) quit
raise	zmessage 150375538:$extract($&hostlayer.outcome($zlevel),1,900)
quit	quit:$quit "" quit
error	zmessage 150375538:$extract($&hostlayer.value($zlevel,0),1,900)
	; An M error passed on: its $ECODE, then its $ZSTATUS. The block quits with $ECODE set, which raises the
	; error again at this level, for the trap in force here.
reraise	do  goto quit^%MFRAME
	. new $etrap set $etrap="set $zstatus=$&hostlayer.value($zlevel,1) quit"
	. set $ecode=$&hostlayer.value($zlevel,0)
stray	zmessage 150375538:"%MFRAME was entered without an entry"
nostack	zmessage 150375538:"No memory for another call of a C++ entry"
