#pragma once
// The file layer under minizip: the archive is read through these functions only, so that
// it is opened with the sharing and attributes the launcher wants and every read and seek
// stays within one file handle that this layer owns.
#include <windows.h>
#include <ioapi.h>

#include "owners/raii.h"

// An input stream over an archive file opened by name. Positions are relative to where the
// file stood when it was opened. minizip reads its headers a few bytes at a time, so reads
// go through a small buffer, and reads past the end (a damaged archive's lengths can ask
// for thousands) are answered without asking the file. Neither can go stale: writers are
// not let in while the file is open.
class ZipStream {
public:
    // Opens an existing file for reading, sharing reads only. False when it cannot.
    bool Open(const wchar_t* path);

    // Whole items read (size × count bytes asked); a failed read sets the error flag.
    DWORD Read(void* buffer, DWORD itemSize, DWORD count);
    LONGLONG Tell() const;
    // origin 0 from the start, 1 from the current position, 2 from the end.
    // 0 on success, 19 for an unknown origin, 29 when the file cannot seek, -1 on failure.
    int Seek(LONGLONG offset, int origin);
    bool HasError() const { return error_; }

private:
    static constexpr DWORD kBufferSize = 4096;

    raii::UniqueHandle file_;
    bool seekable_ = false;
    LONGLONG start_ = 0;
    bool error_ = false;
    LONGLONG size_ = 0;         // fixed while the file is open
    LONGLONG position_ = 0;     // absolute position of the next byte to read
    LONGLONG bufferStart_ = 0;  // absolute position of buffer_[0]
    DWORD buffered_ = 0;
    BYTE buffer_[kBufferSize];
};

// Fills minizip's function table so that unzOpen2_64(path, table) opens the wide path
// given as its first argument through ZipStream.
void FillZipStreamFunctions(zlib_filefunc64_def* table);
