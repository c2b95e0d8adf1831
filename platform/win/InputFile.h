// Opening the files the program reads its input from: pictures, plug-in input, its own data.
// Only a regular file is input. The open never waits, so a FIFO under a picture's name (whose
// open would wait for a writer), a device or a folder fails at once.
#pragma once

namespace win {

// A descriptor of path open for reading (close-on-exec, reads that block as usual on a
// regular file), or -1 when it cannot be opened or is no regular file. The caller closes it.
int OpenInputFile(const char* path);

} // namespace win
