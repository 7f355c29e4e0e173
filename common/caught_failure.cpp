/*
 * Turns the exception being handled into a failure code and a reason in words, then leaves "what:
 * reason." as the COM error information. ReportCaughtFailure depends on CaughtFailure, which
 * rethrows the current exception, so both may be called only inside a catch block.
 */
#include "caught_failure.h"

#include <new>
#include <stdexcept>

#include "error_info.h"
#include "exception.h"

namespace {

std::wstring Widened(const char* text) {
    std::wstring wide;
    for (const char* c = text; c && *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

HRESULT CaughtFailure(std::wstring* reason) {
    try {
        // Rethrowing the exception in flight lets the handlers below sort it by kind; with no
        // active exception, a bare throw calls std::terminate.
        throw;
    } catch (const CException& e) {
        *reason = e.Message().empty() ? L"an error without a message" : e.Message();
        return E_FAIL;
    } catch (const std::bad_alloc&) {
        *reason = L"not enough memory";
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        *reason = Widened(e.what());
        return E_FAIL;
    } catch (...) {
        *reason = L"an error of no known kind";
        return E_UNEXPECTED;
    }
}

HRESULT ReportCaughtFailure(REFCLSID clsid, REFIID iid, const std::wstring& what) {
    std::wstring reason;
    const HRESULT hr = CaughtFailure(&reason);
    std::wstring text = what + L": " + reason;
    // The text always holds at least ": ", so back() has a character to read.
    if (text.back() != L'.') text += L'.';
    return comkit::ReportError(clsid, iid, text.c_str(), hr);
}
