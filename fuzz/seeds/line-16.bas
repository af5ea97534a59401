PRINT "abc
