A_ 
B
