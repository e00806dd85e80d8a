CLKSHOW	; Stand-in: sets %TS to the time of day that %TN gives in seconds.
	set %TS=$zdate(","_%TN,"12:60 AM")
	quit
