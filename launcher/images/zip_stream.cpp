/*
 * Reads a zip archive for minizip through one Win32 file handle. ZipStream keeps its own absolute
 * read position and answers reads from a 4096-byte buffer, or straight from the file for large
 * requests after moving the handle's pointer there. The callbacks in the unnamed namespace adapt
 * it to minizip's table. The open callback allocates a ZipStream and returns it as the stream
 * pointer that each other callback casts back, and the close callback deletes it. Open must
 * succeed before any other member is used, and only Open clears the error flag.
 */
#include "zip_stream.h"

#include <cstring>
#include <new>

bool ZipStream::Open(const wchar_t* path) {
    file_.reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    LARGE_INTEGER zero{}, here{}, size{};
    if (!GetFileSizeEx(file_.get(), &size)) return false;
    size_ = size.QuadPart;
    // A zero move from the current position reports where the handle stands and also tests whether
    // it can seek; without seeking, positions count from 0.
    seekable_ = SetFilePointerEx(file_.get(), zero, &here, FILE_CURRENT) != FALSE;
    start_ = seekable_ ? here.QuadPart : 0;
    position_ = start_;
    // Emptying the buffer keeps bytes of an earlier file from being served after a reopen.
    buffered_ = 0;
    error_ = false;
    return true;
}

DWORD ZipStream::Read(void* buffer, DWORD itemSize, DWORD count) {
    if (itemSize == 0 || count == 0) return 0;
    // The byte count is formed in 64 bits: 65536 items of 65536 bytes make 2^32, which a DWORD
    // cannot hold, so such a request fails outright.
    const ULONGLONG wanted = ULONGLONG(itemSize) * count;
    if (wanted > MAXDWORD) {
        error_ = true;
        return 0;
    }
    auto* out = static_cast<BYTE*>(buffer);
    DWORD done = 0;
    // Stopping at size_ answers any read past the end, including one after a seek beyond it, with
    // a short count and no file call.
    while (done < wanted && position_ < size_) {
        if (position_ >= bufferStart_ && position_ < bufferStart_ + buffered_) {
            const DWORD at = DWORD(position_ - bufferStart_);
            DWORD take = buffered_ - at;
            if (take > wanted - done) take = DWORD(wanted - done);
            memcpy(out + done, buffer_ + at, take);
            done += take;
            position_ += take;
            continue;
        }
        // Large reads go straight to the caller; small ones fill the buffer first.
        const bool direct = wanted - done >= kBufferSize;
        LARGE_INTEGER to;
        to.QuadPart = position_;
        DWORD got = 0;
        if (!SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN) ||
            !ReadFile(file_.get(), direct ? out + done : buffer_,
                      direct ? DWORD(wanted - done) : kBufferSize, &got, nullptr)) {
            error_ = true;
            buffered_ = 0;
            break;
        }
        if (got == 0) break;  // end of file
        if (direct) {
            done += got;
            position_ += got;
        } else {
            // The next pass copies from the freshly filled buffer. A direct read leaves the buffer
            // as it was, and its bytes stay valid while the file is held open.
            bufferStart_ = position_;
            buffered_ = got;
        }
    }
    // Bytes of an unfinished item are left out of the count though position_ has moved past them:
    // 10 bytes read as items of 4 return 2.
    return done / itemSize;
}

LONGLONG ZipStream::Tell() const { return position_ - start_; }

int ZipStream::Seek(LONGLONG offset, int origin) {
    if (!seekable_) return 29;
    LONGLONG base;
    switch (origin) {
    case 0: base = start_; break;
    case 1: base = position_; break;
    case 2: base = size_; break;
    default: return 19;
    }
    // Rejects a sum that would overflow and any target before byte 0: base 100 with offset -200
    // gives -1. A target past the end is accepted, and reads there return nothing.
    if ((offset > 0 && base > MAXLONGLONG - offset) || base + offset < 0) return -1;
    position_ = base + offset;
    return 0;
}

namespace {

ZipStream* AsStream(voidpf stream) { return static_cast<ZipStream*>(stream); }

voidpf ZCALLBACK OpenStream(voidpf, const void* path, int mode) {
    // Only plain read mode makes a stream; every other mode gets null.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    auto* stream = new (std::nothrow) ZipStream;
    if (stream && !stream->Open(static_cast<const wchar_t*>(path))) {
        delete stream;
        stream = nullptr;
    }
    return stream;
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    // An item size of 1 makes Read's result a count of bytes.
    return AsStream(stream)->Read(buffer, 1, size);
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellStream(voidpf, voidpf stream) {
    return ZPOS64_T(AsStream(stream)->Tell());
}

long ZCALLBACK SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    // minizip's origins are ZipStream's: 0 set, 1 current, 2 end.
    // Offsets past what a signed position can hold come from a damaged archive.
    if (offset > ZPOS64_T(MAXLONGLONG)) return -1;
    return AsStream(stream)->Seek(LONGLONG(offset), origin);
}

int ZCALLBACK CloseStream(voidpf, voidpf stream) {
    delete AsStream(stream);
    return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf stream) { return AsStream(stream)->HasError() ? 1 : 0; }

}  // namespace

void FillZipStreamFunctions(zlib_filefunc64_def* table) {
    table->zopen64_file = OpenStream;
    table->zread_file = ReadStream;
    table->zwrite_file = WriteStream;
    table->ztell64_file = TellStream;
    table->zseek64_file = SeekStream;
    table->zclose_file = CloseStream;
    table->zerror_file = StreamError;
    table->opaque = nullptr;
}
