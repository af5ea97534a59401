AB
