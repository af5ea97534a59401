A_
  B_
C
D
