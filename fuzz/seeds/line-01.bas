PRINT "a"; "b"
