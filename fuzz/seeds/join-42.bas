A_
