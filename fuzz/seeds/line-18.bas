PRINT "x" "
