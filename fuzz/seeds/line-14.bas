PRINT "a'b" + "c'd"
