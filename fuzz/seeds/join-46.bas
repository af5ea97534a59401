'a_
'b_
'c

'd
