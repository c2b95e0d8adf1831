// The kit's scanning and cut-out libraries: nothing of theirs is implemented yet,
// and the program finds their entry points missing, which it treats as a failed call.
