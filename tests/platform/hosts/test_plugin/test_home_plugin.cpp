/*
 * Implements a COM home-screen plug-in for host tests; CreateTestHomePlugin makes it with one
 * reference, and it holds ModuleLock until its destructor. The host gives it a site through
 * SetSite, then calls Initialize, which reads the scheme attributes that choose its behaviour and
 * logs what it got. OnEvent then passes keys, the action, paints and timers to private handlers.
 * Most calls append an entry to the event log under the kind's name, so tests can check what the
 * host sent and in what order. The first paint arms the first timer, and the first timer may start
 * a message-only window that keeps the thread's queue busy.
 */
#include "test_home_plugin.h"

#include "event_log.h"
#include "module_lock.h"
#include "test_behaviours.h"
#include "test_plugin_ids.h"

#include <owners/raii.h>
#include <text/text_format.h>

#include <cstdio>
#include <new>

namespace {

// Returns `fallback` when the node is null or not an element, or when the attribute is missing or
// not a string. getAttribute answers S_FALSE for a missing attribute, so only S_OK counts. The
// BSTR is copied into `text` before VariantClear frees it. Example: no "height" attribute gives
// "40".
std::wstring Attribute(IXMLDOMNode* node, const wchar_t* name, const wchar_t* fallback) {
    raii::ComPtr<IXMLDOMElement> element;
    if (!node || FAILED(node->QueryInterface(IID_IXMLDOMElement, element.put_void()))) return fallback;
    raii::Bstr attrName(name);
    VARIANT v;
    VariantInit(&v);
    std::wstring text = fallback;
    if (element->getAttribute(attrName.get(), &v) == S_OK && v.vt == VT_BSTR && v.bstrVal) text = v.bstrVal;
    VariantClear(&v);
    return text;
}

// "fgcolor" of the first <format state="selected"> child.
std::wstring SelectedColorName(IXMLDOMNode* defaults) {
    // "-" marks in the log that there was no defaults node or no selected format.
    if (!defaults) return L"-";
    raii::ComPtr<IXMLDOMNode> format;
    raii::Bstr query(L"format[@state='selected']");
    // selectSingleNode answers S_FALSE when nothing matches, so anything but S_OK means no node.
    if (defaults->selectSingleNode(query.get(), format.put()) != S_OK) return L"-";
    return Attribute(format.get(), L"fgcolor", L"-");
}

// Finds the module by the address of a function in it; UNCHANGED_REFCOUNT leaves its load count
// alone, so the handle needs no FreeLibrary. It is the instance for the busy window's class and
// for the dialog.
HMODULE ThisLibrary() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CreateTestHomePlugin), &self);
    return self;
}

// "busy": a message of its own always waits in the thread's queue, each taking a while, so
// the host's loop runs its clock between any two messages, as on a loaded phone.
constexpr wchar_t kBusyClass[] = L"StandInTestPluginBusy";
constexpr UINT kBusyMessage = WM_APP + 7;
constexpr DWORD kBusyStepMs = 15;

// Each busy message sleeps 15 ms and posts itself again until the deadline carried in lParam
// passes, so one is always queued.
LRESULT CALLBACK BusyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kBusyMessage) return DefWindowProcW(window, message, wParam, lParam);
    const DWORD until = static_cast<DWORD>(lParam);
    // The signed difference stays right across the tick count's wrap: until 0x00000010 at now
    // 0xFFFFFFF0 gives 0xFFFFFFE0, negative, so it keeps waiting.
    if (static_cast<LONG>(GetTickCount() - until) >= 0) return 0;
    Sleep(kBusyStepMs);
    PostMessageW(window, kBusyMessage, 0, lParam);
    return 0;
}

// A second RegisterClassW fails with the class already there, and the window is still created from
// it. HWND_MESSAGE makes a window that only takes messages. Example: forMs 500 at tick 1000 sets
// the deadline to 1500, about 33 steps of 15 ms.
HWND StartBusy(DWORD forMs) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BusyProc;
    wc.hInstance = ThisLibrary();
    wc.lpszClassName = kBusyClass;
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, kBusyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (window) PostMessageW(window, kBusyMessage, 0, static_cast<LPARAM>(GetTickCount() + forMs));
    return window;
}

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    raii::UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

class TestHomePlugin final : public IHomePlugin {
public:
    explicit TestHomePlugin(const TestPluginKind& kind) : kind_(kind) { ModuleLock(); }
    ~TestHomePlugin() { ModuleUnlock(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // The same pointer answers all three IIDs, since IHomePlugin itself carries SetSite and
        // GetSite.
        if (riid == IID_IUnknown || riid == IID_IObjectWithSite || riid == __uuidof(IHomePlugin)) {
            *out = static_cast<IHomePlugin*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    // Returns the local count, since refs_ is gone once the object is deleted.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return left;
    }

    // A null site drops the old one; a site without HomePluginSite also leaves site_ empty, logged
    // as "site-null".
    HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override {
        site_.reset();
        if (site) site->QueryInterface(__uuidof(HomePluginSite), site_.put_void());
        Log(site_ ? L"site" : L"site-null");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSite(REFIID riid, void** out) override {
        if (!site_) return E_FAIL;
        return site_->QueryInterface(riid, out);
    }

    HRESULT STDMETHODCALLTYPE Initialize(HomePluginHandle plugin, IXMLDOMNode* parameters,
                                         IXMLDOMNode* defaults) override {
        handle_ = plugin;
        // _wtoi gives 0 for text that is no number, so a bad "busy" or "first-timer" turns that
        // behaviour off.
        height_ = _wtoi(Attribute(parameters, L"height", L"40").c_str());
        onAction_ = Attribute(parameters, L"on-action", L"");
        firstTimerMs_ = static_cast<DWORD>(_wtoi(Attribute(parameters, L"first-timer", L"0").c_str()));
        faultOnPaint_ = Attribute(parameters, L"fault", L"") == L"paint";
        busyMs_ = static_cast<DWORD>(_wtoi(Attribute(parameters, L"busy", L"0").c_str()));
        COLORREF unused = 0;
        // Asks for a name no host knows so that the log shows the HRESULT the host answers, or
        // E_FAIL when there is no site.
        HRESULT unknown = site_ ? site_->GetColorByName(handle_, L"COLOR_NOSUCH", &unused) : E_FAIL;
        // %08lX shows the HRESULT as eight hex digits, e.g. 80004005 for E_FAIL.
        Log(FormatText(L"init h=%lu height=%d font=%ls sel=%ls nosuch=%08lX", handle_, height_,
                   Attribute(defaults, L"font-face", L"-").c_str(), SelectedColorName(defaults).c_str(),
                   static_cast<unsigned long>(unknown)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHeight(int* height) override {
        if (!height) return E_POINTER;
        *height = height_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSelectability(BOOL* selectable) override {
        if (selectable) *selectable = TRUE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnEvent(HomePluginEvent* event) override {
        if (!event) return E_POINTER;
        // After the modal window has returned, every event is logged as "late <code>" and then
        // still handled.
        if (dialogEnded_) Log(FormatText(L"late %lu", event->code));
        switch (event->code) {
            case kHomeEventKey: return OnKey(HomePluginEventKey(*event));
            case kHomeEventAction: OnAction(); return S_OK;
            case kHomeEventPaint:
            case kHomeEventPaintMoved: Paint(*event); return S_OK;
            case kHomeEventTimer:
                // Once the screen has settled: a busy thread's timers would never come.
                if (!timerFired_ && busyMs_) busy_.reset(StartBusy(busyMs_));
                // Set after the check, so the busy window starts only at the first timer.
                timerFired_ = true;
                CountTimer(kind_.name);
                // Each timer event of a re-arming kind asks for another 30 ms timer, so its timer
                // repeats; other kinds get only the one Paint armed.
                if (kind_.rearm && site_) site_->SetPluginTimer(handle_, kRedTimerMs);
                return S_OK;
        }
        Log(FormatText(L"event %lu", event->code));
        return S_OK;
    }

private:
    // The modal loop runs inside OnEvent, so the host's call returns only after the dialog or box
    // ends, and only then is "dialog-ended" logged.
    void OnAction() {
        Log(L"action");
        if (onAction_ != L"dialog" && onAction_ != L"box") return;
        HMODULE self = ThisLibrary();
        if (onAction_ == L"dialog") RunTestDialog(self);
        else RunTestMessageBox();
        Log(L"dialog-ended");
        dialogEnded_ = true;
    }

    // S_FALSE at the first or last row tells the host the key was not used. With two rows: Down
    // moves 0 to 1 with S_OK, the next Down gives S_FALSE. Other keys change nothing but still
    // return S_OK and invalidate.
    HRESULT OnKey(UINT key) {
        if (firstTimerMs_ && !timerFired_) {
            // As a panel that loads its rows at its first timer: nothing to move yet.
            Log(FormatText(L"key %u early", key));
            return S_OK;
        }
        HRESULT result = S_OK;
        if (key == VK_DOWN) {
            if (row_ + 1 < kind_.rows) ++row_;
            else result = S_FALSE;
        } else if (key == VK_UP) {
            if (row_ > 0) --row_;
            else result = S_FALSE;
        }
        Log(FormatText(L"key %u -> %ld", key, static_cast<long>(result)));
        if (result == S_OK && site_) site_->InvalidatePlugin(handle_, FALSE);
        return result;
    }

    void Paint(const HomePluginEvent& event) {
        const RECT& r = event.rect;
        // The paint is logged before any fault, so the log shows the paint that faulted; "102"
        // marks a moved paint.
        Log(FormatText(L"paint%ls sel=%d %ld,%ld,%ld,%ld", event.code == kHomeEventPaintMoved ? L"102" : L"",
                   event.selected ? 1 : 0, r.left, r.top, r.right, r.bottom));
        if (faultOnPaint_) RaiseAccessViolation();
        HDC dc = HomePluginEventDC(event);
        // RGB(1,2,3) stays the mark colour without a site; a failed GetColorByName leaves the
        // value it had.
        COLORREF fill = kind_.color, mark = RGB(1, 2, 3);
        if (site_) {
            if (event.selected) site_->GetColorByName(handle_, kColorHomeHighlight, &fill);
            site_->GetColorByName(handle_, kColorHomeText, &mark);
        }
        Fill(dc, r, fill);
        // Example: row 1 in a rectangle with left 0 puts the mark at x 24 to 34.
        const int markLeft = r.left + 4 + 20 * row_;
        Fill(dc, RECT{markLeft, r.top + 4, markLeft + 10, r.top + 14}, mark);
        // Only the first paint arms a timer: first-timer's delay if set, else kRedTimerMs.
        if (!timerArmed_ && site_) {
            timerArmed_ = true;
            site_->SetPluginTimer(handle_, firstTimerMs_ ? firstTimerMs_ : kRedTimerMs);
        }
    }

    void Log(const std::wstring& entry) { AppendEvent(kind_.name, entry); }

    // Starts at 1 for the reference CreateTestHomePlugin hands out.
    LONG refs_ = 1;
    TestPluginKind kind_;
    raii::ComPtr<HomePluginSite> site_;
    HomePluginHandle handle_ = 0;
    int height_ = 0;
    int row_ = 0;
    bool timerArmed_ = false;
    std::wstring onAction_;
    DWORD firstTimerMs_ = 0;
    bool timerFired_ = false;
    bool faultOnPaint_ = false;
    bool dialogEnded_ = false;
    DWORD busyMs_ = 0;
    raii::UniqueWindow busy_;
};

}  // namespace

IHomePlugin* CreateTestHomePlugin(const TestPluginKind& kind) {
    // nothrow gives null instead of throwing when allocation fails.
    return new (std::nothrow) TestHomePlugin(kind);
}
