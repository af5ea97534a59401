A
B
