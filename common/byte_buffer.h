#pragma once
// Searching and cutting 8-bit text buffers in place, as the home installer edits scheme files.
// Positions are byte offsets; -1 means none.
#include <windows.h>

// First position >= from where `text` occurs with at least one byte of the buffer after it;
// -1 when none, when from >= length (or negative), or for an empty or null text.
int BufferFind(const char* buffer, int length, int from, const char* text);
// The occurrence of `text` that starts at `from` or nearest before it; -1 when none, when
// from + the text's length is not below `length`, or for an empty or null text.
int BufferFindBack(const char* buffer, int length, int from, const char* text);
// Moves the bytes [from, end) down to `to` and zeroes the freed tail up to `end`. Returns the
// number of bytes moved; -1 for a null buffer, from >= end or to >= from.
int BufferCut(char* buffer, int end, int to, int from);
// Removes [from, to) from the first `length` bytes: what follows moves down, the freed tail is
// zeroed and `length` shrinks by to - from.
void BufferRemove(char* buffer, int& length, int from, int to);
// Writes the bytes [start, end) of `text` to `file`: 1 when every byte was written, else 0
// (also for start >= end).
int WriteBuffer(const char* text, int start, int end, HANDLE file);
