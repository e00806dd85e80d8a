%NODEREPL	; Replaces a string in the values of a global's nodes, as the operator confirms, and logs each change.
	; The change dialogue, which the top runs into.
START	goto @$&hostlayer.begin($zlevel,"START^%NODEREPL")
	; Reverses a logged change, which the operator chooses.
REV	goto @$&hostlayer.begin($zlevel,"REV^%NODEREPL")
	; The walker's callback: changes the node %NODE, whose value is %DATA, and may set %STOP to 1.
	; A node without the change string is passed over here. Once the operator has answered All, the run
	; keeps the nodes in C++ and changes them a batch at a time, when the batch is full.
CHANGE	quit:FROM=""  quit:%DATA'[FROM  quit:$&hostlayer.pure("keep^%NODEREPL",%NODE,%DATA)
	goto @$&hostlayer.begin($zlevel,"CHANGE^%NODEREPL",%NODE,%DATA)
	; Asks whether to change the node %NODE, whose value is %DATA: 1 to change it, 0 to leave it.
OK()	goto @$&hostlayer.begin($zlevel,"OK^%NODEREPL")
