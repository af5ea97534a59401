' note_
B
