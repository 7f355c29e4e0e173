#include "stream_size.h"

HRESULT GetStreamSize(IStream* stream, DWORD* size) {
    if (!stream || !size) return E_FAIL;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_END, &end);
    *size = end.LowPart;
    return stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}
