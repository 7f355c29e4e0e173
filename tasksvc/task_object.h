#pragma once
// MTask: one running program (or a program by executable name) as the task list service
// hands it out: its process, window, names and memory, its icons and title, and bringing it
// forward, hiding it and ending it. It never refers back to the service.
#include <windows.h>

#include "comkit/dispatch.h"
#include "comkit/error_info.h"
#include "comkit/object.h"
#include "procwatch_idl.h"
#include "task_state.h"

class MTask : public comkit::Object<MTask, comkit::Dispatch<IMTask3>,
                                    comkit::ErrorInfoSupport<IMTask2>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap();

    STDMETHODIMP get_PID(long* pVal) override;
    STDMETHODIMP put_PID(long newVal) override;
    STDMETHODIMP get_Name(BSTR* pVal) override;
    STDMETHODIMP put_Name(BSTR newVal) override;
    STDMETHODIMP Minimize() override;
    STDMETHODIMP Maximize() override;
    STDMETHODIMP Terminate() override;
    STDMETHODIMP get_WindowHandle(long* pVal) override;
    STDMETHODIMP put_WindowHandle(long newVal) override;
    STDMETHODIMP get_Debug(long* pVal) override;
    STDMETHODIMP get_HIcon(long* pVal) override;
    STDMETHODIMP get_HIconSmall(long* pVal) override;
    STDMETHODIMP get_Title(BSTR* pVal) override;
    STDMETHODIMP get_ExePath(BSTR* pVal) override;
    STDMETHODIMP put_ExePath(BSTR newVal) override;
    STDMETHODIMP get_HiRes(long* pVal) override;
    STDMETHODIMP put_HiRes(long newVal) override;
    STDMETHODIMP get_VirtualSize(long* pVal) override;
    STDMETHODIMP put_VirtualSize(long newVal) override;
    STDMETHODIMP get_IsIconInProgress(long* pVal) override;
    STDMETHODIMP put_IsIconInProgress(long newVal) override;
    STDMETHODIMP get_NameCache(IDispatch** pVal) override;
    STDMETHODIMP put_NameCache(IDispatch* newVal) override;
    STDMETHODIMP get_MemBase(long* pVal) override;
    STDMETHODIMP put_MemBase(long newVal) override;
    STDMETHODIMP get_MultiProcessName(BSTR* pVal) override;
    STDMETHODIMP put_MultiProcessName(BSTR newVal) override;

private:
    HRESULT Icon(bool small, long* pVal);

    TaskState task_;
};
