A
BC
