A_B
