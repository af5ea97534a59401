PRINT "it's
