A _
B
