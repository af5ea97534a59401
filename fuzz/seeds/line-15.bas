X = 1 ' a "q" b
