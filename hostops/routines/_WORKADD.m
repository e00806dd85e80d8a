FEPALL	; Queues ROU, with the variables that %V names, for every front-end node of this environment; sets %QN.
	goto @$&hostlayer.begin($zlevel,"FEPALL^%WORKADD")
	; Queues ROU for the front-end node FEPNAM, whose directory is FEPDIR.
FEP	goto @$&hostlayer.begin($zlevel,"FEP^%WORKADD")
	; Only creates the entry %QN: its first step and its variables.
SAVE	goto @$&hostlayer.begin($zlevel,"SAVE^%WORKADD")
