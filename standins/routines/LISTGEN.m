LISTGEN	; Stand-in for the application's report driver.
	quit
	; Writes the report RID with the parameters %BLK; sets ER and RM when it cannot.
DRV	goto @$&standins.begin($zlevel,"DRV^LISTGEN")
