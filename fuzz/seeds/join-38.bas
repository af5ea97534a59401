A_

B
