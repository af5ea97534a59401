PRINT "Hello, " + _
  "world"  ' greeting
REM done
X$ = "it's"
