%DIALECT	; Converts routine sources from the RTQ dialect, selected at the prompt, and reports in DIALECT.LOG.
	goto @$&hostlayer.begin($zlevel,"^%DIALECT")
