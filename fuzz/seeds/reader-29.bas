A
