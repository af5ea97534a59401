PRINT "x rem" 'c
