10 REM Constructs the extractor knows about
20 PRINT "Hello"; "world"          ' two literals, then a comment
30 PRINT "It's a literal"            ' the apostrophe inside it is no comment
40 A$ = "She said ""hi"""          ' a doubled quote closes one literal and opens the next
50 PRINT "Continued " + _
   "over two lines"                 ' numbered as one logical line
60 PREMIUM = 1: PRINT "hidden"
70 PRINT "REMARKABLE"               ' but not inside a literal
80 rem lower-case remarks count too
90 PRINT ""                         ' an empty literal gives nothing
100 PRINT "no closing quote
