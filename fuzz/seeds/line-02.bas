PRINT ""
