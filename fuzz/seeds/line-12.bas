REM say "hi" it's
