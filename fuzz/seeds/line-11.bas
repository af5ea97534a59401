rem say "hi"
