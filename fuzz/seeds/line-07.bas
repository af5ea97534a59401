X = 1 REM
