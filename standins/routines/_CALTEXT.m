%CALTEXT(day)	; Stand-in: a day number, by default today's, as a date.
	quit $zdate(+$get(day,$horolog),"MM/DD/YEAR")
