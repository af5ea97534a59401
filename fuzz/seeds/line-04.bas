PRINT "it's" ' note
