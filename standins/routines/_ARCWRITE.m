%ARCWRITE	; Stand-in for the application's routine archive writer.
	quit
	;
	; A source line as the archive shows it: the TABs turned into blanks up to the next multiple of 8.
FORMAT(LINE)	quit $&standins.pure("FORMAT^%ARCWRITE",$get(LINE))
