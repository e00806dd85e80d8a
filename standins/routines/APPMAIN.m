APPMAIN	; Stand-in for the application's main driver: a menu of the utilities.
	goto @$&standins.begin($zlevel,"^APPMAIN")
