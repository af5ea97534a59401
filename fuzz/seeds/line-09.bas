' He said "hi"
