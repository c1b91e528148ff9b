// Opening files that the program reads whole (maps, pictures, SVG art) so
// that nothing but a regular file is ever read: a named pipe, a device or a
// folder under a file's name is refused at once instead of blocking the
// program or feeding it endless data.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

// Opens the file for reading without waiting on it (O_NONBLOCK, so that
// opening a named pipe returns at once), then checks what was opened with
// fstat. Returns the descriptor (blocking again, close-on-exec) of a regular
// file, with its size in *size when size is given; else -1 with errno set
// (EINVAL for anything that is not a regular file).
int OpenRegularFile(const std::string& name, off_t* size = nullptr);

// The same as a stdio stream in binary read mode; null with errno set.
FILE* OpenRegularFileStream(const std::string& name, off_t* size = nullptr);

// A stdio stream of its own (binary read) over a file already open, at the
// file's start: a duplicate of the descriptor, so that closing the stream
// leaves fd open. Null with errno set.
FILE* OwnStreamFromStart(int fd);

// A wide file name in UTF-8, as the drawing library turns its 16-bit names
// into file-system names; values that are no Unicode character become
// U+FFFD.
std::string WideFileNameToUtf8(const std::wstring& name);
