PRINT "abc ' note
