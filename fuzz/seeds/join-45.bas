A_
B
