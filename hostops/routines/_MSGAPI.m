%MSGAPI	; The message-transport package tmq: a scheduler sends messages to its workers and gets their replies.
	; Each entry returns "" for success, else a status name with its message in RM.
	quit
	;
	; Scheduler: starts with msgslots slots of maxsize bytes; id receives the scheduler's id.
	; A maxsize longer than the entries' buffers carry is refused, as a message too long.
SCINIT(msgslots,maxsize,schtimer,thrtimer,id,norandom)	new buffer,ERRNO
	set buffer=$justify("",30),ERRNO=$&hostlayer.pure("oversize^%MSGAPI",maxsize,$$longest())
	do:'ERRNO &tmq.scinit(msgslots,maxsize,schtimer,thrtimer,'$get(norandom),.buffer,.ERRNO)
	set id=buffer
	quit $$result("SCINIT",ERRNO)
	; Scheduler: sends schmsg; thrrply receives a worker's reply.
SCSNDMSG(schmsg,thrrply)	new buffer,ERRNO
	set buffer=$justify("",$$longest()),ERRNO=0
	do &tmq.scsndmsg(schmsg,.buffer,.ERRNO)
	set thrrply=buffer
	quit $$result("SCSNDMSG",ERRNO)
	; Scheduler: goes into shutdown mode, in which the outstanding replies are collected.
SCSHTDWN()	new ERRNO
	set ERRNO=0
	do &tmq.scshtdwn(.ERRNO)
	quit $$result("SCSHTDWN",ERRNO)
	; Scheduler, in shutdown mode: thrrply receives the next outstanding reply.
SCGETMSG(thrrply)	new buffer,ERRNO
	set buffer=$justify("",$$longest()),ERRNO=0
	do &tmq.scgetmsg(.buffer,.ERRNO)
	set thrrply=buffer
	quit $$result("SCGETMSG",ERRNO)
	; Scheduler: data(0) to data(3) and data("reg") receive its statistics.
SCSTAT(data)	new buffer,ERRNO
	kill data
	set buffer=$justify("",$$longest()),ERRNO=0
	do &tmq.scstat(.buffer,.ERRNO)
	if ERRNO'=-1 set data(0)=$piece(buffer,",",1),data(1)=$piece(buffer,",",2),data(2)=$piece(buffer,",",3),data(3)=$piece(buffer,",",4),data("reg")=$piece(buffer,",",5)
	quit $$result("SCSTAT",ERRNO)
	; Scheduler: data receives the buffer number, message status, worker and text of a buffer from start.
SCBUFDAT(start,data)	new buffer,bufno,msgstat,thrpid,ERRNO
	kill data
	set buffer=$justify("",$$longest()),(bufno,msgstat,thrpid,ERRNO)=0
	do &tmq.scbufdat(start,.bufno,.msgstat,.thrpid,.buffer,.ERRNO)
	if ERRNO'=-1 set data("bufno")=bufno,data("msgstat")=msgstat,data("thrpid")=thrpid,data("data")=buffer
	quit $$result("SCBUFDAT",ERRNO)
	; Scheduler: closes. Always "".
SCCLOSE()	new ERRNO
	set ERRNO=0
	do &tmq.scclose(.ERRNO)
	quit $$result("SCCLOSE",ERRNO)
	; Worker: connects to the scheduler whose id is given.
THCNNCT(id)	new ERRNO
	set ERRNO=0
	do &tmq.thcnnct(id,.ERRNO)
	quit $$result("THCNNCT",ERRNO)
	; Worker: schmsg receives the next message.
THGETMSG(schmsg)	new buffer,ERRNO
	set buffer=$justify("",$$longest()),ERRNO=0
	do &tmq.thgetmsg(.buffer,.ERRNO)
	set schmsg=buffer
	quit $$result("THGETMSG",ERRNO)
	; Worker: replies thrrply to the message last taken.
THREPLY(thrrply)	new ERRNO
	set ERRNO=0
	do &tmq.threply(thrrply,.ERRNO)
	quit $$result("THREPLY",ERRNO)
	; Worker: disconnects.
THCLOSE()	new ERRNO
	set ERRNO=0
	do &tmq.thclose(.ERRNO)
	quit $$result("THCLOSE",ERRNO)
	;
	; The longest message, reply or statistics that an entry's buffer carries back.
longest()	quit 32767
	; The result of the entry for the package's error number; sets RM on failure.
result(entry,number)	goto @$&hostlayer.begin($zlevel,"result^%MSGAPI",entry,number)
