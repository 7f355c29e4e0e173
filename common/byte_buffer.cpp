/*
 * Searches, cuts and writes raw byte buffers whose used length the caller keeps. Searches return a
 * byte offset or -1, and a cut zeroes the bytes it frees at the tail.
 */
#include "byte_buffer.h"

#include <cstring>

namespace {

// A null text counts as empty, and both searches answer an empty text with -1.
int TextLength(const char* text) { return text ? static_cast<int>(strlen(text)) : 0; }

bool MatchesAt(const char* buffer, int pos, const char* text, int textLength) {
    return memcmp(buffer + pos, text, textLength) == 0;
}

}  // namespace

int BufferFind(const char* buffer, int length, int from, const char* text) {
    const int n = TextLength(text);
    if (!buffer || n == 0 || from < 0 || from >= length) return -1;
    // The match must leave at least one byte after it.
    for (int pos = from; pos + n < length; ++pos)
        if (MatchesAt(buffer, pos, text, n)) return pos;
    return -1;
}

int BufferFindBack(const char* buffer, int length, int from, const char* text) {
    const int n = TextLength(text);
    if (!buffer || n == 0 || from < 0 || from + n >= length) return -1;
    // Walks backwards, so the match found is the last one that starts at or before `from`.
    for (int pos = from; pos >= 0; --pos)
        if (MatchesAt(buffer, pos, text, n)) return pos;
    return -1;
}

// Moves the bytes [from, end) down to `to` and zeroes the from - to bytes freed at the tail. For
// example, end 10, to 2 and from 5 moves 5 bytes to 2..6 and zeroes 7..9. It returns the count
// moved, or -1 unless the range moves left.
int BufferCut(char* buffer, int end, int to, int from) {
    if (!buffer || from >= end || to >= from || to < 0) return -1;
    const int moved = end - from;
    memmove(buffer + to, buffer + from, moved);
    memset(buffer + to + moved, 0, from - to);
    return moved;
}

void BufferRemove(char* buffer, int& length, int from, int to) {
    if (to < length) {
        BufferCut(buffer, length, from, to);
    } else {
        memset(buffer + from, 0, length - from);
    }
    // Both branches shrink the length by the width of the removed range.
    length -= to - from;
}

int WriteBuffer(const char* text, int start, int end, HANDLE file) {
    if (!text || start < 0 || start >= end) return 0;
    const DWORD wanted = static_cast<DWORD>(end - start);
    DWORD written = 0;
    if (!WriteFile(file, text + start, wanted, &written, nullptr)) return 0;
    // A short write fails like a failed WriteFile: the result is 1 only when every byte went out.
    return written == wanted ? 1 : 0;
}
