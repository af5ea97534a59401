PRINT "a REM b" + "c" REM d
