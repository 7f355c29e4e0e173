/*
 * A fake site for home-screen plug-ins: a plug-in given a RecordingSite through SetSite reports
 * its timer, repaint and colour requests into public vectors, which a test reads and empties with
 * Clear. Colours are answered from the `colors` map, which UseHomeColors fills. NotASite answers
 * only IUnknown, for tests that hand a plug-in an object of the wrong kind.
 */
#pragma once
// A home-screen host environment that records the timer, repaint and colour requests of a
// plug-in and answers colours from a table.
#include <map>
#include <string>
#include <vector>

#include "homeplugin/home_plugin.h"

class RecordingSite : public HomePluginSite {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(HomePluginSite))) {
            *out = static_cast<HomePluginSite*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is only kept, never acted on: reaching zero deletes nothing, so the site's
    // lifetime is its owner's.
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }

    STDMETHODIMP InvalidatePlugin(HomePluginHandle plugin, BOOL erase) override {
        // One entry per request, holding the erase flag, so a test counts repaints by the vector's
        // size.
        invalidates.push_back(erase);
        lastPlugin = plugin;
        return S_OK;
    }
    STDMETHODIMP SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) override {
        timers.push_back(periodMs);
        lastPlugin = plugin;
        return S_OK;
    }
    STDMETHODIMP GetColorByName(HomePluginHandle, const wchar_t* name, COLORREF* color) override {
        colorNames.push_back(name);
        auto found = colors.find(name);
        // An unknown name fails and leaves *color untouched, but the name has already been
        // recorded.
        if (found == colors.end()) return E_INVALIDARG;
        *color = found->second;
        return S_OK;
    }

    // The home screen's usual colours: white text, blue highlight, grey rule.
    void UseHomeColors() {
        colors = {{L"COLOR_HOMETEXT", RGB(255, 255, 255)},
                  {L"COLOR_HOMEHIGHLIGHT", RGB(40, 90, 200)},
                  {L"COLOR_HOMERULE", RGB(128, 128, 128)},
                  {L"COLOR_HOMEHIGHLIGHTTEXT", RGB(255, 255, 255)}};
    }

    void Clear() {
        timers.clear();
        invalidates.clear();
        colorNames.clear();
    }

    // Starts at one for the test's own reference, so a value above one counts references that the
    // plug-in has taken and not released.
    ULONG refs = 1;  // the test's own
    std::map<std::wstring, COLORREF> colors;
    std::vector<DWORD> timers;
    std::vector<BOOL> invalidates;
    std::vector<std::wstring> colorNames;
    HomePluginHandle lastPlugin = 0;
};

// An object that is no host environment.
class NotASite : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed answers: the object is never freed through its count, and QueryInterface hands out
    // itself without AddRef.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};
