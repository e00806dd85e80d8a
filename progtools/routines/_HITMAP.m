%HITMAP	; Line trace and execution counts of instrumented routines, in ^%hitmap(key). The top is no entry.
	;
	; Starts the recording of key afresh: trace (default 1) and count (default 0) are flags, stop a number of lines.
INIT(key,trace,count,stop)	goto @$&hostlayer.begin($zlevel,"INIT^%HITMAP",$get(key),$get(trace,1),$get(count,0),$get(stop))
	; Compiles routine rtn into directory dir with a probe in each executable line, for the recording of key.
ADD(key,rtn,dir)	goto @$&hostlayer.begin($zlevel,"ADD^%HITMAP",$get(key),$get(rtn),$get(dir))
	; The probe: records that the line at pos runs. Returns "".
SV(key,pos)	goto @$&hostlayer.begin($zlevel,"SV^%HITMAP",$get(key),$get(pos))
	; Writes the trace of the recording of key, or its counts when option is true, to the file io or a chosen device.
OUTPUT(key,option,io)	goto @$&hostlayer.begin($zlevel,"OUTPUT^%HITMAP",$get(key),$get(option),$get(io))
