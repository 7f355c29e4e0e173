/*
 * Reads or decodes a contact's picture property. Both entry points open the stream through one
 * helper that sizes and rewinds it, then either hand it to an imaging factory or copy its bytes
 * into a vector.
 */
#include "stream_size.h"

namespace {

// The contact's picture property, opened and rewound, with its size; fails for an empty one.
HRESULT OpenItemPicture(IItem* item, raii::ComPtr<IStream>& stream, DWORD* size) {
    HRESULT hr = item->OpenProperty(kPropPicture, GENERIC_READ, stream.put());
    if (FAILED(hr)) return hr;
    if (!stream) return E_FAIL;
    if (FAILED(hr = GetStreamSize(stream.get(), size))) return hr;
    // A zero size is refused here, so neither caller has to deal with an empty picture.
    return *size == 0 ? E_FAIL : S_OK;
}

}  // namespace

HRESULT DecodeItemPicture(IItem* item, IImagingFactory* factory, raii::ComPtr<IImage>& image) {
    raii::ComPtr<IStream> stream;
    DWORD size = 0;
    HRESULT hr = OpenItemPicture(item, stream, &size);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = factory->CreateImageFromStream(stream.get(), image.put()))) return hr;
    return image ? S_OK : E_FAIL;
}

HRESULT GetStreamSize(IStream* stream, DWORD* size) {
    if (!stream || !size) return E_FAIL;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    stream->Seek(zero, STREAM_SEEK_END, &end);
    *size = end.LowPart;
    return stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

HRESULT ReadItemPicture(IItem* item, std::vector<BYTE>& bytes) {
    bytes.clear();
    raii::ComPtr<IStream> stream;
    DWORD size = 0;
    HRESULT hr = OpenItemPicture(item, stream, &size);
    if (FAILED(hr)) return hr;
    bytes.resize(size);
    ULONG read = 0;
    if (FAILED(hr = stream->Read(bytes.data(), size, &read))) return hr;
    // The vector is cut to the count actually read, and a read of zero bytes counts as a failure.
    bytes.resize(read);
    return bytes.empty() ? E_FAIL : S_OK;
}
