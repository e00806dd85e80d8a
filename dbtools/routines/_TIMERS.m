%TIMERS	; Timing and statistics for benchmarks. The top is no entry.
	;
	; The region that holds the global gvn.
GVSTAT(gvn)	quit $view("REGION",gvn)
	; The access statistics of region, less those of the snapshot savrec where one is given.
	; "" for a region on another node. REGCK leaves FILE, REMOTE and DSP to the caller.
GVACCUM(region,savrec)	new z,I
	set z=$select($$REGCK(region):"",1:$view("GVSTAT",region))
	quit:$get(savrec)="" z
	quit $&hostlayer.pure("since^%TIMERS",z,savrec)
	; Sets array(region) to the statistics of each region, against its snapshot input(region).
GVLIST(array,input)	new region
	set region=$view("GVFIRST")
	for  quit:region=""  set array(region)=$$GVACCUM(region,$get(input(region))),region=$view("GVNEXT",region)
	quit
	; 1 when the database file of REGION is on another node. Sets FILE, REMOTE and DSP for the caller.
REGCK(REGION)	goto @$&hostlayer.begin($zlevel,"REGCK^%TIMERS",REGION)
	; Hundredths of a second as hh:mm:ss:hh.
TIME(z)	quit $extract(z\360000+100,2,3)_":"_$extract(z\6000#60+100,2,3)_":"_$extract(z\100#60+100,2,3)_":"_$extract(z#100+100,2,3)
	; Returns par; its differences from input go into the caller's z, and the counter I stays set.
NET(par,input)	for I=1:1:$length(par,",") set $piece(z,",",I)=$piece(par,",",I)-$piece($get(input),",",I)
	quit par
	; The difference of an empty list against input; "" when input holds no number.
PROC(par,input)	new z,none
	set z=""
	if $translate($get(input),",")'="" set none=$$NET(z,input)
	quit z
	; Placeholders for the process's CPU time and its buffered and direct I/O.
CPUTIM()	quit ""
BUFIO()	quit ""
DIRIO()	quit ""
