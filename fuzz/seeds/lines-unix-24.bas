PRINT "a"; "b"
PRINT ""
PRINT "it's"
PRINT "it's" ' note
PRINT "abc ' note
X = 1 '
X = 1 REM
PREMIUM = 1: PRINT "x"
' He said "hi"
PRINT "REMOVE"
rem say "hi"
REM say "hi" it's
A$ = "He said ""hi"""
PRINT "a'b" + "c'd"
X = 1 ' a "q" b
PRINT "abc
PRINT "
PRINT "x" "
PRINT "it's
PRINT "a REM b" + "c" REM d
PRINT "x rem" 'c
