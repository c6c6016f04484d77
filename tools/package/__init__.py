"""What turns the sources in assets/ into the files that ship, one module a kind of file."""
