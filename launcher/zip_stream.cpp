/*
 * Gives minizip a read-only file source. FillZipStreamFunctions fills minizip's function table,
 * and each callback casts its stream handle back to the ZipStream that OpenStream allocated. Open
 * records where the file pointer stood, and Tell and Seek from the set origin count positions from
 * there. Read sets the error flag that StreamError reports. CloseStream deletes the ZipStream, so
 * no call may follow it on the same handle.
 */
#include "zip_stream.h"

#include <new>

bool ZipStream::Open(const wchar_t* path) {
    file_.reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    LARGE_INTEGER zero{}, here{};
    // A zero move that succeeds shows the file can seek; `here` is then the pointer's position,
    // which becomes the base of Tell and of seeks from the set origin.
    seekable_ = SetFilePointerEx(file_.get(), zero, &here, FILE_CURRENT) != FALSE;
    start_ = seekable_ ? here.QuadPart : 0;
    error_ = false;
    return true;
}

DWORD ZipStream::Read(void* buffer, DWORD itemSize, DWORD count) {
    if (itemSize == 0 || count == 0) return 0;
    // Widened to 64 bits so the product cannot wrap: 65536 items of 65536 bytes make 2^32, above
    // MAXDWORD, and fail instead of wrapping to a read of 0 bytes.
    ULONGLONG wanted = ULONGLONG(itemSize) * count;
    if (wanted > MAXDWORD) {
        error_ = true;
        return 0;
    }
    DWORD got = 0;
    if (!ReadFile(file_.get(), buffer, DWORD(wanted), &got, nullptr)) {
        error_ = true;
        return 0;
    }
    // Counts whole items only: 10 bytes read with itemSize 4 give 2. A short read at the end of
    // the file is not an error.
    return got / itemSize;
}

LONGLONG ZipStream::Tell() const {
    LARGE_INTEGER zero{}, here{};
    if (!SetFilePointerEx(file_.get(), zero, &here, FILE_CURRENT)) return -1;
    return here.QuadPart - start_;
}

int ZipStream::Seek(LONGLONG offset, int origin) {
    if (!seekable_) return 29;
    LARGE_INTEGER to{};
    DWORD method = FILE_BEGIN;
    switch (origin) {
    case 0:
        // Checks that start_ + offset cannot overflow. Moves from the current position or the end
        // pass the offset unchanged, because start_ only shifts positions counted from the set
        // origin.
        if (offset > MAXLONGLONG - start_) return -1;
        to.QuadPart = start_ + offset;
        break;
    case 1: to.QuadPart = offset; method = FILE_CURRENT; break;
    case 2: to.QuadPart = offset; method = FILE_END; break;
    default: return 19;
    }
    return SetFilePointerEx(file_.get(), to, nullptr, method) ? 0 : -1;
}

namespace {

ZipStream* AsStream(voidpf stream) { return static_cast<ZipStream*>(stream); }

voidpf ZCALLBACK OpenStream(voidpf, const void* path, int mode) {
    // Only a plain read open gets a stream; any write mode gets null, which minizip takes as a
    // failed open.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    auto* stream = new (std::nothrow) ZipStream;
    if (stream && !stream->Open(static_cast<const wchar_t*>(path))) {
        delete stream;
        stream = nullptr;
    }
    return stream;
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    return AsStream(stream)->Read(buffer, 1, size);
}

// Writing never succeeds: nothing is written and 0 bytes are reported.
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
