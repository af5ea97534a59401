A
B
