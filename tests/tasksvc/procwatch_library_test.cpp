// The Procwatch library as it is installed: its type library read back from the library
// file, registration by regsvr32 with a client in another process, and unloading while the
// program scan runs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "comkit/registration.h"
#include "procwatch_idl.h"
#include "procwatch_registration.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "child_process.h"

namespace {

std::wstring LibraryPath() { return testprog::BesideTest(L"Procwatch.dll"); }

// Copies each wide character into a char by plain conversion, so only ASCII text comes out
// readable; it is used just for trace labels.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Member of a dual interface as its vtable places it: name, kind of call, dispatch id.
struct Member {
    const wchar_t* name;
    INVOKEKIND kind;
    MEMBERID id;
};
// Short names for the invoke kinds that the tables below pair with each member name.
constexpr INVOKEKIND kCall = INVOKE_FUNC, kGet = INVOKE_PROPERTYGET, kPut = INVOKE_PROPERTYPUT;

// "name/kind" -> {dispatch id, vtable slot}, from the interface's vtable description.
std::map<std::wstring, std::pair<MEMBERID, int>> VtableOf(ITypeLib* library, REFIID iid,
                                                          WORD* flags) {
    // Stays empty when the interface isn't found or has no vtable half, which the caller's
    // member-count check then reports.
    std::map<std::wstring, std::pair<MEMBERID, int>> members;
    raii::ComPtr<ITypeInfo> dispatch, vtable;
    if (FAILED(library->GetTypeInfoOfGuid(iid, dispatch.put()))) return members;
    TYPEATTR* attr = nullptr;
    dispatch->GetTypeAttr(&attr);
    *flags = attr->wTypeFlags;
    const TYPEKIND kind = attr->typekind;
    dispatch->ReleaseTypeAttr(attr);
    // The IID is looked up as a dispatch type, the form a dual interface takes in a type library;
    // its flags are handed back before this check.
    EXPECT_EQ(TKIND_DISPATCH, kind);
    HREFTYPE ref = 0;
    // Index -1 on the dispatch half of a dual interface yields the vtable half, whose function
    // descriptions carry the vtable offsets read below.
    if (FAILED(dispatch->GetRefTypeOfImplType(-1, &ref)) ||
        FAILED(dispatch->GetRefTypeInfo(ref, vtable.put())))
        return members;
    vtable->GetTypeAttr(&attr);
    // Only the interface's own functions are counted, not those of IUnknown, IDispatch or a base
    // interface.
    const WORD count = attr->cFuncs;
    vtable->ReleaseTypeAttr(attr);
    for (WORD i = 0; i < count; ++i) {
        FUNCDESC* func = nullptr;
        vtable->GetFuncDesc(i, &func);
        raii::Bstr name;
        vtable->GetDocumentation(func->memid, name.put(), nullptr, nullptr, nullptr);
        // Property get and put share a name and dispatch id, so the kind is part of the key, as in
        // "IsDirty/2" and "IsDirty/4". oVft is a byte offset: on 64-bit, 56 / 8 gives slot 7, the
        // first after the three IUnknown and four IDispatch methods.
        members[std::wstring(name.c_str()) + L"/" + std::to_wstring(func->invkind)] = {
            func->memid, func->oVft / static_cast<int>(sizeof(void*))};
        vtable->ReleaseFuncDesc(func);
    }
    return members;
}

TEST(ProcwatchLibrary, TypeLibraryHoldsTheFourDualInterfaces) {
    raii::ComPtr<ITypeLib> library;
    // REGKIND_NONE reads the type library from the file without registering it.
    ASSERT_EQ(S_OK, LoadTypeLibEx(LibraryPath().c_str(), REGKIND_NONE, library.put()));
    TLIBATTR* libAttr = nullptr;
    library->GetLibAttr(&libAttr);
    EXPECT_TRUE(IsEqualGUID(LIBID_ProcwatchLib, libAttr->guid));
    EXPECT_EQ(1, libAttr->wMajorVerNum);
    library->ReleaseTLibAttr(libAttr);

    // For IMTask3, firstSlot 32 is 7 plus the 25 members listed for IMTask2; its own two members
    // follow those.
    struct Interface {
        const char* name;
        const IID* iid;
        int firstSlot;  // after IUnknown and IDispatch, or after the base interface
        std::vector<Member> members;
    } interfaces[] = {
        {"IMTaskServices3", &IID_IMTaskServices3, 7,
         {{L"BeginTasks", kCall, 1}, {L"NextTask", kGet, 2}, {L"Init", kCall, 3},
          {L"MemStat", kCall, 4}, {L"IsDirty", kGet, 5}, {L"IsDirty", kPut, 5},
          {L"IsIconInProgress", kGet, 6}, {L"IsIconInProgress", kPut, 6},
          {L"GetTaskByExeName", kCall, 7}}},
        {"IMTask2", &IID_IMTask2, 7,
         {{L"PID", kGet, 1}, {L"PID", kPut, 1}, {L"Name", kGet, 2}, {L"Name", kPut, 2},
          {L"Minimize", kCall, 3}, {L"Maximize", kCall, 4}, {L"Terminate", kCall, 5},
          {L"WindowHandle", kGet, 6}, {L"WindowHandle", kPut, 6}, {L"Debug", kGet, 7},
          {L"HIcon", kGet, 8}, {L"HIconSmall", kGet, 9}, {L"Title", kGet, 10},
          {L"ExePath", kGet, 11}, {L"ExePath", kPut, 11}, {L"HiRes", kGet, 12},
          {L"HiRes", kPut, 12}, {L"VirtualSize", kGet, 13}, {L"VirtualSize", kPut, 13},
          {L"IsIconInProgress", kGet, 14}, {L"IsIconInProgress", kPut, 14},
          {L"NameCache", kGet, 15}, {L"NameCache", kPut, 15}, {L"MemBase", kGet, 16},
          {L"MemBase", kPut, 16}}},
        {"IMTask3", &IID_IMTask3, 32,
         {{L"MultiProcessName", kGet, 0x15}, {L"MultiProcessName", kPut, 0x15}}},
        {"IMNameCache4", &IID_IMNameCache4, 7,
         {{L"GetIconAndPath", kCall, 3}, {L"GetName", kCall, 4}}},
    };
    // Slots must run in table order with no gap, so each table lists members exactly in vtable
    // order; the size check first rules out members the table doesn't list.
    for (const Interface& itf : interfaces) {
        SCOPED_TRACE(itf.name);
        WORD flags = 0;
        const auto members = VtableOf(library.get(), *itf.iid, &flags);
        EXPECT_TRUE(flags & TYPEFLAG_FDUAL);
        EXPECT_EQ(itf.members.size(), members.size()) << "no other members";
        int slot = itf.firstSlot;
        for (const Member& m : itf.members) {
            const std::wstring key = std::wstring(m.name) + L"/" + std::to_wstring(m.kind);
            SCOPED_TRACE(Narrow(key));
            const auto found = members.find(key);
            // A missing member ends the whole test here, since ASSERT returns from the test body.
            ASSERT_NE(members.end(), found);
            EXPECT_EQ(m.id, found->second.first);
            EXPECT_EQ(slot++, found->second.second);
        }
    }

    // Each coclass must implement exactly the listed interfaces, in that order, with only the
    // first marked default.
    struct Class {
        const CLSID* clsid;
        std::vector<const IID*> interfaces;  // the default first
    } classes[] = {{&CLSID_MTaskServices, {&IID_IMTaskServices3}},
                   {&CLSID_MTask, {&IID_IMTask2, &IID_IMTask3}},
                   {&CLSID_MNameCache, {&IID_IMNameCache4}}};
    for (const Class& c : classes) {
        raii::ComPtr<ITypeInfo> info;
        ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(*c.clsid, info.put()));
        TYPEATTR* attr = nullptr;
        info->GetTypeAttr(&attr);
        EXPECT_EQ(TKIND_COCLASS, attr->typekind);
        EXPECT_EQ(c.interfaces.size(), attr->cImplTypes);
        info->ReleaseTypeAttr(attr);
        for (UINT i = 0; i < c.interfaces.size(); ++i) {
            HREFTYPE ref = 0;
            raii::ComPtr<ITypeInfo> implemented;
            info->GetRefTypeOfImplType(i, &ref);
            info->GetRefTypeInfo(ref, implemented.put());
            implemented->GetTypeAttr(&attr);
            EXPECT_TRUE(IsEqualIID(*c.interfaces[i], attr->guid)) << "interface " << i;
            implemented->ReleaseTypeAttr(attr);
            INT implFlags = 0;
            info->GetImplTypeFlags(i, &implFlags);
            // For CLSID_MTask, index 0 (IMTask2) must carry the default flag and index 1 (IMTask3)
            // must not.
            EXPECT_EQ(i == 0, (implFlags & IMPLTYPEFLAG_FDEFAULT) != 0);
        }
    }
}

// Every value below one key, as "subkey path|value name" -> data; "(key)" marks a key.
void CollectTree(HKEY root, const std::wstring& path, std::map<std::wstring, std::wstring>* out) {
    raii::UniqueHKey key;
    // A key that can't be opened adds nothing, so in the comparison it shows up only as missing
    // entries.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
    (*out)[path + L"|(key)"] = L"";
    // Enumeration stops at the first result other than success, normally when the index passes the
    // last value.
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameChars = 256, type = 0;
        BYTE data[1024] = {};
        // The buffer is zeroed and the reported size keeps its last wchar_t out of reach, so the
        // data always ends in a terminator when read as a string; every value is read as text
        // whatever its type, and the default value's empty name gives "path|".
        DWORD size = sizeof(data) - sizeof(wchar_t);
        if (RegEnumValueW(key.get(), i, name, &nameChars, nullptr, &type, data, &size) !=
            ERROR_SUCCESS)
            break;
        (*out)[path + L"|" + name] = reinterpret_cast<const wchar_t*>(data);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameChars = 256;
        if (RegEnumKeyExW(key.get(), i, name, &nameChars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // Subkeys recurse with their full path from the root, so the map's keys take the same form
        // as the row keys built in the test.
        CollectTree(root, path + L"\\" + name, out);
    }
}

// regsvr32 writes the rows of the three classes and registers the type library; a client in
// another process creates the service by ProgID and walks the running programs; removal
// takes it all away.
TEST(ProcwatchLibrary, RegisteredLibraryServesAnotherProcess) {
    const std::wstring dll = LibraryPath();
    const comkit::ClassRegistration* registrations[] = {
        &TaskServicesRegistration(), &TaskRegistration(), &NameCacheRegistration()};
    std::map<std::wstring, std::wstring> expected;
    std::vector<std::wstring> owned;
    // The expected tree comes from the same rows the registration code produces for this library
    // path, plus the keys those rows imply.
    for (const comkit::ClassRegistration* reg : registrations) {
        for (const comkit::RegistryRow& row : comkit::RegistryRowsFor(*reg, dll)) {
            // Each prefix ending at a backslash, and at last the whole key, is marked as a key:
            // "CLSID\{x}\ProgID" marks "CLSID\{x}" and "CLSID\{x}\ProgID". The shared roots
            // "CLSID" and "AppID" are never expected as keys.
            for (size_t cut = row.key.find(L'\\');; cut = row.key.find(L'\\', cut + 1)) {
                const std::wstring prefix = row.key.substr(0, cut);
                if (prefix != L"CLSID" && prefix != L"AppID") expected[prefix + L"|(key)"] = L"";
                if (cut == std::wstring::npos) break;
            }
            // A row with an empty name yields the key's default value, as the "...\ProgID|" entry
            // checked below.
            if (row.hasValue) expected[row.key + L"|" + row.name] = row.data;
        }
        for (const std::wstring& key : comkit::OwnedKeysFor(*reg)) owned.push_back(key);
    }
    // These pin a few concrete rows of the expected tree before regsvr32 runs, so wrong rows fail
    // here and not only in the map comparison.
    const std::wstring services = L"CLSID\\{D118745F-260B-4079-BEA7-BE7B2BBF2F98}";
    ASSERT_EQ(L"Procwatch.MTaskServi.1", expected[services + L"\\ProgID|"]);
    ASSERT_EQ(L"Free", expected[services + L"\\InprocServer32|ThreadingModel"]);
    ASSERT_EQ(L"{8D6E6E55-DF95-46A4-80BB-976191447DBA}", expected[services + L"\\TypeLib|"]);
    ASSERT_EQ(L"{}", expected[L"CLSID\\{822F51FD-9D21-4A82-8E19-D2F605695B21}\\TypeLib|"]);
    ASSERT_EQ(L"Procwatch", expected[L"AppID\\{EDB4073E-C947-4F69-8738-407D242FBBF9}|"]);
    ASSERT_EQ(L"{EDB4073E-C947-4F69-8738-407D242FBBF9}", expected[L"AppID\\Procwatch.DLL|AppID"]);

    // /s keeps regsvr32 silent; exit code 0 is required before the registry is read.
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + dll + L"\""));
    std::map<std::wstring, std::wstring> written;
    for (const std::wstring& key : owned) CollectTree(HKEY_CLASSES_ROOT, key, &written);
    // Equal maps mean no key or value under the owned keys beyond those the rows describe.
    EXPECT_EQ(expected, written);
    const std::wstring typeLibKey = L"TypeLib\\{8D6E6E55-DF95-46A4-80BB-976191447DBA}";
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, typeLibKey.c_str()));

    // A pword.exe window titled "Letter" gives the client exactly one matching task; the client's
    // exit code is that count, so 1 is expected for both the ProgID and its versioned form.
    testprog::RunningProgram letter(testprog::BesideTest(L"pword.exe"), L"Letter");
    ASSERT_TRUE(letter.started());
    const std::wstring client = L"\"" + testprog::BesideTest(L"procwatch_client.exe") + L"\" ";
    const std::wstring pid = std::to_wstring(letter.pid());
    EXPECT_EQ(1u, RunCommandLine(client + L"Procwatch.MTaskService " + pid));
    EXPECT_EQ(1u, RunCommandLine(client + L"Procwatch.MTaskServi.1 " + pid));

    // After removal each owned key and the type library key are gone, and the client stops at
    // CLSIDFromProgID with exit code 202.
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /u /s \"" + dll + L"\""));
    for (const std::wstring& key : owned) {
        SCOPED_TRACE(Narrow(key));
        EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, key.c_str()));
    }
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, typeLibKey.c_str()));
    EXPECT_EQ(202u, RunCommandLine(client + L"Procwatch.MTaskService " + pid)) << "the ProgID is gone";
}

using DllGetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT(WINAPI*)();

// The library may be unloaded as soon as its last object is gone, while the program scan
// that the service started still runs: the scan keeps the library loaded until it ends.
TEST(ProcwatchLibrary, LibraryStaysLoadedUntilTheScanEnds) {
    raii::ComInit com(COINIT_MULTITHREADED);
    // The library is loaded and its exports are called directly, so the FreeLibrary below drops
    // the only reference the test took.
    HMODULE module = LoadLibraryW(LibraryPath().c_str());
    ASSERT_TRUE(module);
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(module, "DllGetClassObject"));
    auto canUnloadNow =
        reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    {
        raii::ComPtr<IClassFactory> factory;
        ASSERT_EQ(S_OK, getClassObject(CLSID_MTaskServices, IID_IClassFactory,
                                       factory.put_void()));
        raii::ComPtr<IMTaskServices3> services;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IMTaskServices3,
                                                services.put_void()));
        services->BeginTasks();  // starts the scan of the whole program folder
        long scanning = 0;
        services->get_IsIconInProgress(&scanning);
        // IsIconInProgress reads 1 here, so the scan is running when the objects go.
        ASSERT_EQ(1, scanning);
    }
    // With no object left the library reports it may be unloaded, even though its scan still runs.
    ASSERT_EQ(S_OK, canUnloadNow());
    FreeLibrary(module);
    // After FreeLibrary dropped the test's reference the module is still loaded, held by the
    // running scan; the loop waits up to 500 × 10 ms = 5 s for it to be let go.
    EXPECT_TRUE(GetModuleHandleW(L"Procwatch.dll")) << "held by the scan";
    for (int i = 0; i < 500 && GetModuleHandleW(L"Procwatch.dll"); ++i) Sleep(10);
    EXPECT_FALSE(GetModuleHandleW(L"Procwatch.dll")) << "let go when the stopped scan ended";
}

// The service as registered, asked as the task manager asks it on every refresh: a program's
// window that hides, or shows again, changes the window set; a window that cannot show does
// not, not even a message-only window with the visible style.
TEST(ProcwatchLibrary, RegisteredServiceNoticesWindowsThatShowOrHide) {
    // Registers the library so the service is created by ProgID, as an outside client would create
    // it.
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + LibraryPath() + L"\""));
    raii::ComInit com(COINIT_MULTITHREADED);
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Procwatch.MTaskService", &clsid));
    raii::ComPtr<IMTaskServices3> services;
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, 23, IID_IMTaskServices3,
                                     services.put_void()));
    testprog::RunningProgram letter(testprog::BesideTest(L"pword.exe"), L"Letter");
    ASSERT_TRUE(letter.started());
    // HWND_MESSAGE makes a message-only window; style 0 leaves it hidden until a step shows it.
    raii::UniqueWindow mailbox(CreateWindowExW(0, L"STATIC", L"Mailbox", 0, 0, 0, 10, 10,
                                               HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(mailbox);
    // Whether the walk after a change holds the program's window.
    auto letterWalked = [&] {
        bool walked = false;
        for (;;) {
            raii::ComPtr<IDispatch> next;
            if (services->get_NextTask(next.put()) != S_OK) return walked;
            raii::ComPtr<IMTask3> task;
            long window = 0;
            if (SUCCEEDED(next.As(task))) task->get_WindowHandle(&window);
            walked |= window == static_cast<long>(reinterpret_cast<LONG_PTR>(letter.window()));
        }
    };
    // begin is S_OK when the window set changed since the last BeginTasks and S_FALSE when not;
    // the steps run in order, each against the state the previous one left.
    struct Step {
        const char* what;
        HWND window;  // shown or hidden by the step; null: nothing changes
        int show;
        HRESULT begin;
        bool walked;  // after a change: the program's window is in the walk
    };
    const Step steps[] = {
        {"first look", nullptr, 0, S_OK, true},
        {"nothing changed", nullptr, 0, S_FALSE, false},
        {"the program's window hides", letter.window(), SW_HIDE, S_OK, false},
        {"nothing changed while it is hidden", nullptr, 0, S_FALSE, false},
        {"it shows again", letter.window(), SW_SHOWNA, S_OK, true},
        {"a message-only window shows", mailbox.get(), SW_SHOWNA, S_FALSE, false},
        {"and hides", mailbox.get(), SW_HIDE, S_FALSE, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.window) ShowWindow(step.window, step.show);
        // Checked so that this step's S_FALSE shows the service passes over a message-only window
        // even with WS_VISIBLE set.
        if (step.window == mailbox.get() && step.show == SW_SHOWNA)
            ASSERT_TRUE(GetWindowLongW(mailbox.get(), GWL_STYLE) & WS_VISIBLE)
                << "the message-only window has the visible style";
        EXPECT_EQ(step.begin, services->BeginTasks());
        // After an unchanged BeginTasks, walked is expected false: the walk then does not yield
        // the program's window.
        EXPECT_EQ(step.walked, letterWalked());
    }
}

}  // namespace
