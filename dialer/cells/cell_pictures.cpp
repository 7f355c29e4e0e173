#include "cell_pictures.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <deque>
#include <map>
#include <memory>

#include "device_state/device_files.h"
#include "test_hooks/tick_source.h"
#include "text/text_case.h"
#include "owners/answering_wait.h"
#include "owners/worker_thread.h"

namespace cell_pictures {

namespace {

constexpr DWORD kRetryMs = 10000;
// Decoded copies kept beyond those asked for; each cell keeps its own thumbnail anyway.
constexpr size_t kKeptPictures = 64;

// When and how large a picture file was written: a file written again is decoded again.
struct FileStamp {
    FILETIME written = {};
    DWORD size = 0;
    bool operator==(const FileStamp& o) const {
        return CompareFileTime(&written, &o.written) == 0 && size == o.size;
    }
};

FileStamp StampOf(const std::wstring& file) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!file.empty() &&
        GetFileAttributesExW(device::FilePath(file).c_str(), GetFileExInfoStandard, &data)) {
        stamp.written = data.ftLastWriteTime;
        stamp.size = data.nFileSizeLow;
    }
    return stamp;
}

// A contact's picture as the store gave it, told apart from another without keeping its bytes.
unsigned long long HashOf(const std::vector<BYTE>& bytes) {
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (BYTE b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash ^ bytes.size();
}

struct Entry {
    std::wstring file;
    FileStamp stamp;
    std::vector<BYTE> bytes;  // a contact's picture, until its decode takes it
    unsigned long long bytesHash = 0;  // of the contact's picture last read
    unsigned checkedLoad = 0;          // the load of the list it was last read for
    UINT wantWidth = 0, wantHeight = 0;
    bool queued = false;
    // A decode under way, and the size it makes.
    bool decoding = false;
    UINT decodingWidth = 0, decodingHeight = 0;
    // The last decode: a picture of decodedWidth x decodedHeight, or a failure.
    Picture picture;
    UINT decodedWidth = 0, decodedHeight = 0;
    bool failed = false;
    HRESULT failure = S_OK;
    DWORD failTick = 0;  // stamped by the painting thread when it first sees the failure
    unsigned generation = 0;
};

struct Shared {
    raii::CriticalSection lock;
    std::map<std::wstring, Entry> entries;
    std::deque<std::wstring> queue;
    std::vector<HWND> windows;
    bool running = false;
    unsigned generation = 0;
    unsigned loads = 0;  // raised by StoreMayHaveChanged
    std::atomic<unsigned> arrivals{0};
    raii::UniqueHandle idle{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
};

std::shared_ptr<Shared>& TheShared() {
    static std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    return shared;
}

std::wstring KeyOf(const Source& source) {
    if (source.file.empty()) return L"contact:" + std::to_wstring(source.contactId);
    return L"file:" + LowerCase(source.file);
}

// The decoded copy of `width` x `height` and the source's size, or the decoder's failure.
HRESULT Decode(IImagingFactory* factory, const std::wstring& file, const std::vector<BYTE>& bytes,
               UINT width, UINT height, Picture& picture) {
    raii::ComPtr<IImage> image;
    HRESULT hr;
    if (!file.empty()) {
        hr = factory->CreateImageFromFile(file.c_str(), image.put());
    } else {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!memory) return E_OUTOFMEMORY;
        void* at = GlobalLock(memory);
        if (!at) {
            GlobalFree(memory);
            return E_OUTOFMEMORY;
        }
        memcpy(at, bytes.data(), bytes.size());
        GlobalUnlock(memory);
        raii::ComPtr<IStream> stream;
        hr = CreateStreamOnHGlobal(memory, TRUE, stream.put());
        if (FAILED(hr)) {
            GlobalFree(memory);
            return hr;
        }
        hr = factory->CreateImageFromStream(stream.get(), image.put());
    }
    if (FAILED(hr)) return hr;
    if (!image) return E_FAIL;
    ImageInfo info{};
    if (SUCCEEDED(image->GetImageInfo(&info)))
        picture.imageSize = {LONG(info.Width), LONG(info.Height)};
    if (FAILED(hr = image->GetThumbnail(width, height, picture.image.put()))) return hr;
    return picture.image ? S_OK : E_FAIL;
}

// The decoder thread: takes the queue until it is empty, then ends.
void RunDecodes(const std::shared_ptr<Shared>& shared) {
    raii::ComInit com(COINIT_MULTITHREADED);
    raii::ComPtr<IImagingFactory> factory;
    const HRESULT made =
        CeCreateImagingFactory(CLSID_ImagingFactory, IID_IImagingFactory, factory.put_void());
    for (;;) {
        std::wstring key, file;
        std::vector<BYTE> bytes;
        UINT width = 0, height = 0;
        unsigned generation = 0;
        {
            raii::Lock hold(shared->lock);
            if (shared->queue.empty()) {
                shared->running = false;
                SetEvent(shared->idle.get());
                return;
            }
            key = shared->queue.front();
            shared->queue.pop_front();
            auto found = shared->entries.find(key);
            // A key queued again after it was forgotten is in the queue twice.
            if (found == shared->entries.end() || !found->second.queued) continue;
            Entry& entry = found->second;
            entry.queued = false;
            entry.decoding = true;
            entry.decodingWidth = entry.wantWidth;
            entry.decodingHeight = entry.wantHeight;
            file = entry.file;
            // The decode takes the bytes: whatever it ends with, they are not kept.
            bytes = std::move(entry.bytes);
            entry.bytes.clear();
            width = entry.wantWidth;
            height = entry.wantHeight;
            generation = entry.generation;
        }
        Picture picture;
        const HRESULT hr =
            FAILED(made) ? made : Decode(factory.get(), file, bytes, width, height, picture);
        bytes.clear();
        bytes.shrink_to_fit();
        std::vector<HWND> windows;
        {
            raii::Lock hold(shared->lock);
            auto found = shared->entries.find(key);
            // Forgotten meanwhile: the picture may have changed since it was read.
            if (found == shared->entries.end() || found->second.generation != generation)
                continue;
            Entry& entry = found->second;
            entry.decoding = false;
            entry.failed = FAILED(hr);
            entry.failure = hr;
            entry.failTick = 0;
            // A failure keeps nothing but itself; cells keep their own thumbnails.
            entry.picture = SUCCEEDED(hr) ? std::move(picture) : Picture{};
            entry.decodedWidth = SUCCEEDED(hr) ? width : 0;
            entry.decodedHeight = SUCCEEDED(hr) ? height : 0;
            windows.swap(shared->windows);
            ++shared->arrivals;
        }
        for (HWND window : windows)
            if (IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
    }
}

// Under the lock: queues `key` and starts the decoder thread when none runs. A thread that
// cannot be started fails the entry with the system's reason (a later Find of a file retries
// it after the usual wait) rather than leaving it queued with nobody to decode it.
void Queue(Shared& shared, const std::wstring& key, Entry& entry) {
    if (!entry.queued) {
        entry.queued = true;
        shared.queue.push_back(key);
    }
    ResetEvent(shared.idle.get());
    if (shared.running) return;
    std::shared_ptr<Shared> owner = TheShared();
    raii::UniqueHandle thread = worker::CreateSuspended(0, [owner] { RunDecodes(owner); });
    if (!thread) {
        const DWORD error = GetLastError();
        shared.queue.clear();
        for (auto& [queuedKey, queued] : shared.entries)
            if (queued.queued) {
                queued.queued = false;
                queued.bytes.clear();
                queued.failed = true;
                queued.failure = HRESULT_FROM_WIN32(error ? error : ERROR_NOT_ENOUGH_MEMORY);
                queued.failTick = 0;
            }
        SetEvent(shared.idle.get());
        return;
    }
    shared.running = true;
    ResumeThread(thread.get());
}

// Under the lock: room for one more picture, dropping kept ones that no decode waits for.
void MakeRoom(Shared& shared) {
    for (auto it = shared.entries.begin();
         it != shared.entries.end() && shared.entries.size() >= kKeptPictures;) {
        if (it->second.queued || it->second.decoding) ++it;
        else it = shared.entries.erase(it);
    }
}

}  // namespace

State Find(const Source& source, UINT width, UINT height, Picture& picture, HRESULT& failure,
           DWORD& failTick, ByteReader readBytes, void* context) {
    Shared& shared = *TheShared();
    const std::wstring key = KeyOf(source);
    const bool contact = source.file.empty();
    const FileStamp stamp = StampOf(source.file);
    // A contact's picture as the store holds it now. Read on this thread, which owns the store;
    // the decoder thread waits for the lock meanwhile at most. Once read, `bytes` holds it.
    std::vector<BYTE> bytes;
    bool read = false;
    auto readNow = [&]() -> bool {
        read = true;
        const HRESULT hr = readBytes ? readBytes(context, source.contactId, bytes) : E_FAIL;
        if (SUCCEEDED(hr) && !bytes.empty()) return true;
        bytes.clear();
        failure = FAILED(hr) ? hr : E_FAIL;
        failTick = 0;
        return false;
    };

    raii::Lock hold(shared.lock);
    // Asks for a decode of `entry`; kFailed when no decoder thread could be started.
    auto ask = [&](Entry& entry) {
        Queue(shared, key, entry);
        if (!entry.failed) return State::kPending;
        const DWORD now = seams::TickCount();
        entry.failTick = now ? now : 1;
        failure = entry.failure;
        failTick = entry.failTick;
        return State::kFailed;
    };
    auto found = shared.entries.find(key);
    // A file written again since it was decoded is a new picture.
    if (found != shared.entries.end() && !(found->second.stamp == stamp)) {
        shared.entries.erase(found);
        found = shared.entries.end();
    }
    // The first look after a load: only the same picture, well decoded, is kept.
    if (contact && found != shared.entries.end() && found->second.checkedLoad != shared.loads) {
        const bool same = readNow() && HashOf(bytes) == found->second.bytesHash;
        if (!same || found->second.failed) {
            shared.entries.erase(found);
            found = shared.entries.end();
            if (bytes.empty()) return State::kFailed;
        } else {
            found->second.checkedLoad = shared.loads;
        }
    }

    if (found != shared.entries.end()) {
        Entry& entry = found->second;
        if (entry.picture.image && entry.decodedWidth >= width && entry.decodedHeight >= height) {
            picture = entry.picture;
            return State::kReady;
        }
        entry.wantWidth = std::max(entry.wantWidth, width);
        entry.wantHeight = std::max(entry.wantHeight, height);
        if (entry.queued) return State::kPending;
        if (entry.decoding && width <= entry.decodingWidth && height <= entry.decodingHeight)
            return State::kPending;
        if (entry.failed) {
            const DWORD now = seams::TickCount();
            if (entry.failTick == 0 || entry.failTick > now) entry.failTick = now ? now : 1;
            // A contact's picture is read again only once forgotten or after a load.
            if (contact || now - entry.failTick < kRetryMs) {
                failure = entry.failure;
                failTick = entry.failTick;
                return State::kFailed;
            }
            entry.failed = false;
        }
        // A larger cell, or a retry. A contact's bytes went with its last decode.
        if (contact && entry.bytes.empty()) {
            if (!read && !readNow()) return State::kFailed;
            entry.bytesHash = HashOf(bytes);
            entry.bytes = std::move(bytes);
        }
        return ask(entry);
    }

    Entry entry;
    entry.file = source.file;
    entry.stamp = stamp;
    if (contact) {
        if (!read && !readNow()) return State::kFailed;
        entry.bytesHash = HashOf(bytes);
        entry.bytes = std::move(bytes);
        entry.checkedLoad = shared.loads;
    }
    entry.wantWidth = width;
    entry.wantHeight = height;
    MakeRoom(shared);
    entry.generation = ++shared.generation;
    Entry& stored = shared.entries[key] = std::move(entry);
    return ask(stored);
}

void Forget(const Source& source) {
    Shared& shared = *TheShared();
    raii::Lock hold(shared.lock);
    shared.entries.erase(KeyOf(source));
}

void StoreMayHaveChanged() {
    Shared& shared = *TheShared();
    raii::Lock hold(shared.lock);
    ++shared.loads;
}

unsigned Arrivals() { return TheShared()->arrivals.load(); }

bool Busy() { return WaitForSingleObject(TheShared()->idle.get(), 0) != WAIT_OBJECT_0; }

bool WaitUntilIdle(DWORD timeoutMs) {
    return WaitAnsweringSentMessages(TheShared()->idle.get(), timeoutMs) == WAIT_OBJECT_0;
}

void RepaintOnArrival(HWND window) {
    if (!window) return;
    Shared& shared = *TheShared();
    raii::Lock hold(shared.lock);
    if (std::find(shared.windows.begin(), shared.windows.end(), window) == shared.windows.end())
        shared.windows.push_back(window);
}

}  // namespace cell_pictures
