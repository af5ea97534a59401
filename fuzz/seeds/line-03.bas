PRINT "it's"
