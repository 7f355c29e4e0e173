// Another process that uses the registered probe as any client would: by ProgID, late bound.
//   kit_probe_client <progid> <a> <b>
// Exits with a + b, or with 200 and more when a step fails.
#include <windows.h>

#include <cstdlib>

#include "owners/raii.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 200;
    raii::ComInit com(COINIT_MULTITHREADED);
    if (FAILED(com.result())) return 201;
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(argv[1], &clsid))) return 202;
    raii::ComPtr<IDispatch> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, object.put_void())))
        return 203;
    LPOLESTR name = const_cast<LPOLESTR>(L"Add");
    DISPID id = 0;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return 204;
    // Arguments go in reverse order.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = VT_I4;
    args[0].lVal = _wtoi(argv[3]);
    args[1].vt = VT_I4;
    args[1].lVal = _wtoi(argv[2]);
    DISPPARAMS params = {args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                              &result, nullptr, nullptr)))
        return 205;
    if (result.vt != VT_I4) return 206;
    return static_cast<int>(result.lVal);
}
