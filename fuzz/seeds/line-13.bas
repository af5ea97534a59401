A$ = "He said ""hi"""
