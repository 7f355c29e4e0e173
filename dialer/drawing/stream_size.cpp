#include "stream_size.h"

HRESULT DecodeItemPicture(IItem* item, IImagingFactory* factory, raii::ComPtr<IImage>& image) {
    raii::ComPtr<IStream> stream;
    HRESULT hr = item->OpenProperty(kPropPicture, GENERIC_READ, stream.put());
    if (FAILED(hr)) return hr;
    if (!stream) return E_FAIL;
    DWORD size = 0;
    if (FAILED(hr = GetStreamSize(stream.get(), &size))) return hr;
    if (size == 0) return E_FAIL;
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
    HRESULT hr = item->OpenProperty(kPropPicture, GENERIC_READ, stream.put());
    if (FAILED(hr)) return hr;
    if (!stream) return E_FAIL;
    DWORD size = 0;
    if (FAILED(hr = GetStreamSize(stream.get(), &size))) return hr;
    if (size == 0) return E_FAIL;
    bytes.resize(size);
    ULONG read = 0;
    if (FAILED(hr = stream->Read(bytes.data(), size, &read))) return hr;
    bytes.resize(read);
    return bytes.empty() ? E_FAIL : S_OK;
}
