cp repeat.txt "my repeat.txt"
