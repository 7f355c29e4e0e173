#include "name_cache.h"

#include <string>

#include "name_cache_state.h"
#include "service_errors.h"
#include "text/text_case.h"

namespace {

// How long a released object waits for the scan it stopped: the scan holds the library
// itself, so this only gives it the chance to end before the caller goes on.
constexpr int kStopWaitRounds = 5;
constexpr DWORD kStopWaitStepMs = 10;

}  // namespace

const comkit::InterfaceEntry* MNameCache::InterfaceMap() {
    static const comkit::InterfaceEntry map[] = {
        COMKIT_INTERFACE(MNameCache, IMNameCache4),
        COMKIT_INTERFACE_AS(MNameCache, IDispatch, IMNameCache4),
        COMKIT_END_INTERFACES};
    return map;
}

MNameCache::~MNameCache() {
    namecache::RequestScanStop();
    for (int i = 0; i < kStopWaitRounds && namecache::ScanInProgress(); ++i)
        Sleep(kStopWaitStepMs);
}

STDMETHODIMP MNameCache::GetIconAndPath(BSTR pName, long* iIcon, BSTR* pPath) {
    return ServiceBoundary([&]() -> HRESULT {
        const std::wstring key = LowerCase(pName ? pName : L"");
        if (pPath) *pPath = nullptr;
        if (namecache::ScanInProgress()) {
            if (iIcon) *iIcon = namecache::kScanInProgress;
            return S_FALSE;
        }
        if (state_ == kFresh) {
            state_ = kStarted;
            if (!namecache::ScanEverFinished()) {
                namecache::StartNameScan();
                if (iIcon) *iIcon = namecache::kScanInProgress;
                return S_FALSE;
            }
        }
        if (!pName || !iIcon || !pPath) return S_FALSE;
        *iIcon = namecache::kNotFound;
        // The scan that the pending names waited for has ended, whichever object's miss
        // started it.
        namecache::SettlePendingNames();
        // An empty name can never be found, and as it is never recorded as missing, each
        // question for it would start one more full scan.
        if (key.empty()) return S_FALSE;
        std::wstring path;
        const namecache::Kind kind = namecache::FindIconPath(key, &path);
        if (kind != namecache::kNotFound) {
            *pPath = SysAllocString(path.c_str());
            if (!*pPath) throw ServiceFailure{E_OUTOFMEMORY};
            *iIcon = kind;
            return S_OK;
        }
        // Scanned again only when a scan could find more: a program's new window title asks
        // for none, and neither does a program known missing while its folders stay as
        // they were.
        const std::wstring program = namecache::ProgramOfKey(key);
        const bool current = namecache::ScanResultCurrent();
        if (namecache::IsKnownMissing(program)) return S_FALSE;
        if (current) {
            namecache::NoteMissing(program);
            return S_FALSE;
        }
        namecache::PendForRescan(program);
        namecache::StartNameScan();
        *iIcon = namecache::kScanInProgress;
        return S_FALSE;
    });
}

STDMETHODIMP MNameCache::GetName(BSTR pNameExe, BSTR* pName) {
    if (pName) *pName = nullptr;
    if (!pNameExe) return S_FALSE;
    if (!pName) return E_POINTER;
    return ServiceBoundary([&]() -> HRESULT {
        if (namecache::ScanInProgress()) return S_FALSE;
        if (state_ == kFresh) {
            state_ = kStarted;
            return S_FALSE;
        }
        std::wstring title;
        if (!namecache::FindTitle(LowerCase(pNameExe), &title)) return S_FALSE;
        *pName = SysAllocString(title.c_str());
        if (!*pName) throw ServiceFailure{E_OUTOFMEMORY};
        return S_OK;
    });
}
