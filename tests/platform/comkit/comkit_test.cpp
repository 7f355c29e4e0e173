// The COM server kit end to end on its test library: class factories and the object map,
// the interface map, IDispatch from the embedded type library, error information, and
// registration by regsvr32 with a client in another process.
#include <gtest/gtest.h>

#include <string>

#include "comkit/registration.h"
#include "kit_probe.h"
#include "kit_probe_idl.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "child_process.h"

namespace {

// Reads the running executable's full path and keeps everything up to and including the last
// backslash, so appending a file name names a file beside the test. With no backslash,
// find_last_of gives npos, npos + 1 wraps to 0, and the result is empty.
std::wstring ExeFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// The probe library is looked for only beside the test executable, never on the search path.
std::wstring ProbePath() { return ExeFolder() + L"kit_probe.dll"; }

using DllGetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT(WINAPI*)();

// Loads the probe library directly and calls its two exports by address, so the class factories,
// object map and lock count are tested without any registry rows.
class ComKitTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test loads the library afresh; a failed ASSERT in SetUp ends the test before its
        // body runs.
        module_.reset(LoadLibraryW(ProbePath().c_str()));
        ASSERT_TRUE(module_) << "kit_probe.dll beside the test";
        getClassObject_ = reinterpret_cast<DllGetClassObjectFn>(
            GetProcAddress(module_.get(), "DllGetClassObject"));
        canUnloadNow_ =
            reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(module_.get(), "DllCanUnloadNow"));
        ASSERT_TRUE(getClassObject_ && canUnloadNow_);
    }

    // EXPECT rather than ASSERT, so a failed lookup is recorded but still hands back an empty
    // pointer for the caller to check.
    raii::ComPtr<IClassFactory> Factory(REFCLSID clsid) {
        raii::ComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK, getClassObject_(clsid, IID_IClassFactory, factory.put_void()));
        return factory;
    }

    // Gives an empty pointer when either the factory or the creation fails; every caller ASSERTs
    // on the result before using it.
    raii::ComPtr<IKitProbe> NewProbe() {
        raii::ComPtr<IKitProbe> probe;
        auto factory = Factory(CLSID_KitProbe);
        if (factory) {
            EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IKitProbe, probe.put_void()));
        }
        return probe;
    }

    // Declared before module_, so it is built first and torn down last: members are destroyed in
    // reverse order, and module_ goes before com_.
    raii::ComInit com_{COINIT_MULTITHREADED};
    raii::UniqueModule module_;
    DllGetClassObjectFn getClassObject_ = nullptr;
    DllCanUnloadNowFn canUnloadNow_ = nullptr;
};

// Each out pointer is seeded with 0x1 so that a null afterwards proves the failing call cleared
// it. Here an interface id is passed as a class id, which no object-map entry matches.
TEST_F(ComKitTest, ClassObjectLookupAndCreationErrors) {
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject_(IID_IKitProbe, IID_IClassFactory, &out));
    EXPECT_EQ(nullptr, out);

    auto factory = Factory(CLSID_KitProbe);
    ASSERT_TRUE(factory);
    // The factory itself stands in as a non-null outer unknown; the probe does not support
    // aggregation.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory.get());
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(outer, IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
    out = reinterpret_cast<void*>(0x1);
    // IPersist is not in the probe's interface map, so creation fails and leaves null.
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IPersist, &out));
    EXPECT_EQ(nullptr, out);

    // This class's constructor throws std::bad_alloc, and the factory reports it as E_OUTOFMEMORY.
    auto noMemory = Factory(kClsidKitProbeNoMemory);
    ASSERT_TRUE(noMemory);
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(E_OUTOFMEMORY, noMemory->CreateInstance(nullptr, IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
}

// Objects, factories and server locks each keep the library loaded; a failed creation leaves
// nothing behind.
TEST_F(ComKitTest, CanUnloadNowFollowsTheLockCount) {
    // With no objects, factories or locks alive, the library may unload.
    EXPECT_EQ(S_OK, canUnloadNow_());
    {
        auto factory = Factory(CLSID_KitProbe);
        EXPECT_EQ(S_FALSE, canUnloadNow_());
        raii::ComPtr<IUnknown> object;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, object.put_void()));
        // The factory is released while the object lives on, so the count drops by one but stays
        // above zero.
        factory.reset();
        EXPECT_EQ(S_FALSE, canUnloadNow_()) << "the object alone";
    }
    EXPECT_EQ(S_OK, canUnloadNow_());

    auto factory = Factory(CLSID_KitProbe);
    factory->LockServer(TRUE);
    factory.reset();
    EXPECT_EQ(S_FALSE, canUnloadNow_()) << "a server lock alone";
    Factory(CLSID_KitProbe)->LockServer(FALSE);
    EXPECT_EQ(S_OK, canUnloadNow_());

    void* none = nullptr;
    // The result is deliberately left unchecked; only the lock count afterwards matters.
    Factory(kClsidKitProbeNoMemory)->CreateInstance(nullptr, IID_IUnknown, &none);
    EXPECT_EQ(S_OK, canUnloadNow_()) << "a failed construction holds no lock";
}

TEST_F(ComKitTest, InterfaceMapAnswersInOrderWithOneIdentity) {
    auto probe = NewProbe();
    ASSERT_TRUE(probe);
    raii::ComPtr<IUnknown> unknown;
    raii::ComPtr<IDispatch> dispatch;
    raii::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(S_OK, probe.As(unknown));
    ASSERT_EQ(S_OK, probe.As(dispatch));
    ASSERT_EQ(S_OK, probe.As(support));
    // IUnknown is the first entry, and IDispatch is the dual interface itself.
    EXPECT_EQ(static_cast<void*>(probe.get()), static_cast<void*>(unknown.get()));
    EXPECT_EQ(static_cast<void*>(probe.get()), static_cast<void*>(dispatch.get()));
    raii::ComPtr<IUnknown> again;
    // COM identity: asking any interface for IUnknown must give the same pointer, here through
    // ISupportErrorInfo.
    ASSERT_EQ(S_OK, support.As(again));
    EXPECT_EQ(unknown.get(), again.get());

    raii::ComPtr<IPersist> persist;
    EXPECT_EQ(E_NOINTERFACE, probe.As(persist));
    EXPECT_FALSE(persist);
    // A null out pointer is refused before the interface map is consulted.
    EXPECT_EQ(E_POINTER, probe->QueryInterface(IID_IUnknown, nullptr));
}

TEST_F(ComKitTest, DispatchComesFromTheEmbeddedTypeLibrary) {
    auto probe = NewProbe();
    ASSERT_TRUE(probe);
    UINT count = 0;
    EXPECT_EQ(S_OK, probe->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    raii::ComPtr<ITypeInfo> info;
    ASSERT_EQ(S_OK, probe->GetTypeInfo(0, 0, info.put()));
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
    // The single type info describes IKitProbe, read from the type library embedded in the probe
    // library.
    EXPECT_TRUE(IsEqualIID(IID_IKitProbe, attr->guid));
    info->ReleaseTypeAttr(attr);

    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"Nothing")};
    DISPID ids[2] = {};
    EXPECT_EQ(S_OK, probe->GetIDsOfNames(IID_NULL, names, 1, 0, ids));
    EXPECT_EQ(1, ids[0]);
    // The ids array is zero-filled, so only the returned HRESULT is checked for the unknown name.
    EXPECT_EQ(DISP_E_UNKNOWNNAME, probe->GetIDsOfNames(IID_NULL, names + 1, 1, 0, ids + 1));

    // Dispatch arguments are stored right to left: args[0] is the last parameter, b = 40, and
    // args[1] is a = 2, so Add(2, 40) gives 42.
    VARIANT args[2];
    args[0].vt = args[1].vt = VT_I4;
    args[0].lVal = 40;  // b
    args[1].lVal = 2;   // a
    // Fields in order: the argument array, no named-argument ids, two arguments and zero named
    // ones.
    DISPPARAMS params = {args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, probe->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                                  nullptr));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(42, result.lVal);
}

// ErrorInfoSupport<IKitProbe> names only IKitProbe, so IDispatch gets S_FALSE.
TEST_F(ComKitTest, FailureLeavesErrorInformationForItsInterfaceOnly) {
    auto probe = NewProbe();
    ASSERT_TRUE(probe);
    raii::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(S_OK, probe.As(support));
    EXPECT_EQ(S_OK, support->InterfaceSupportsErrorInfo(IID_IKitProbe));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_IDispatch));

    raii::Bstr text(L"probe broke");
    // Fail records its description and IID_IKitProbe as the thread's error object; GetErrorInfo(0,
    // ...) takes that object back from the thread.
    EXPECT_EQ(E_FAIL, probe->Fail(text.get()));
    raii::ComPtr<IErrorInfo> info;
    ASSERT_EQ(S_OK, GetErrorInfo(0, info.put()));
    raii::Bstr description;
    info->GetDescription(description.put());
    EXPECT_STREQ(L"probe broke", description.c_str());
    GUID iid = {};
    info->GetGUID(&iid);
    EXPECT_TRUE(IsEqualIID(IID_IKitProbe, iid));
}

// regsvr32 in a process of its own: the class rows, the type library and, as for a panel, the
// element in the home scheme; a client in a third process creates the class by ProgID;
// unregistration takes all of it away again.
TEST(ComKitRegistration, RegsvrWritesTheRowsAClientCreatesByProgIdAndUnregisterRemoves) {
    const comkit::ClassRegistration& reg = KitProbeRegistration();
    const std::wstring dll = ProbePath();
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    const std::string schemeBefore = standin::ActiveSchemeText();
    // The desktop mark: removal asks nothing, as no one could answer inside regsvr32 here.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\KitProbe", L"IsDesktop", 1);

    // What the rows stand for, as CollectTree reports it.
    testreg::Tree expected;
    // For each row, every backslash prefix of its key and the whole key become "|(key)" entries.
    // For example, "CLSID\{...}\InprocServer32" gives "CLSID\{...}" and the full key, while
    // "CLSID" is skipped. A valued row also adds "key|name" holding its data; an empty name is the
    // default value.
    for (const comkit::RegistryRow& row : comkit::RegistryRowsFor(reg, dll)) {
        for (size_t cut = row.key.find(L'\\'); ; cut = row.key.find(L'\\', cut + 1)) {
            const std::wstring prefix = row.key.substr(0, cut);
            // The shared parents "CLSID" and "AppID" are not the class's own keys.
            if (prefix != L"CLSID" && prefix != L"AppID") expected[prefix + L"|(key)"] = L"";
            if (cut == std::wstring::npos) break;
        }
        if (row.hasValue) expected[row.key + L"|" + row.name] = row.data;
    }
    // Sanity checks that the derived tree carries the AppID default value and the threading model
    // given in KitProbeRegistration.
    ASSERT_EQ(L"Kitprobe", expected[L"AppID\\{5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A15}|"]);
    ASSERT_EQ(L"Free",
              expected[L"CLSID\\{5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A13}\\InprocServer32|"
                       L"ThreadingModel"]);

    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + dll + L"\""));
    testreg::Tree written;
    // Only the keys the kit reports as owned are gathered, so unrelated rows under CLSID or AppID
    // do not spoil the comparison.
    for (const std::wstring& key : comkit::OwnedKeysFor(reg))
        testreg::CollectTree(HKEY_CLASSES_ROOT, key, &written);
    EXPECT_EQ(expected, written);
    const std::wstring typeLibKey = L"TypeLib\\{5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A12}";
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, typeLibKey.c_str()));
    // The plug-in element carries the probe's class id and the name given in kProbeInstaller.
    EXPECT_NE(std::string::npos,
              standin::ActiveSchemeText().find(
                  "<plugin clsid=\"{5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A13}\" name=\"MovarinKitProbe\""));

    // The client exits with a + b: 2 + 3 = 5 by the version-independent ProgID, and 4 + 5 = 9 by
    // the versioned one.
    EXPECT_EQ(5u, RunCommandLine(L"\"" + ExeFolder() + L"kit_probe_client.exe\" " +
                             kKitProbeIndependentProgId + L" 2 3"));
    EXPECT_EQ(9u, RunCommandLine(L"\"" + ExeFolder() + L"kit_probe_client.exe\" " +
                             kKitProbeProgId + L" 4 5"));

    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /u /s \"" + dll + L"\""));
    for (const std::wstring& key : comkit::OwnedKeysFor(reg)) {
        SCOPED_TRACE(testing::Message() << std::string(key.begin(), key.end()));
        EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, key.c_str()));
    }
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, typeLibKey.c_str()));
    // The scheme must match its snapshot, and the desktop mark written above must survive
    // unregistration.
    EXPECT_EQ(schemeBefore, standin::ActiveSchemeText());
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\KitProbe",
                                     L"IsDesktop", 0));
    // The shared parent keys must remain even though every owned key is gone.
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
    // Exit code 202 is the client's CLSIDFromProgID failure.
    EXPECT_EQ(202u, RunCommandLine(L"\"" + ExeFolder() + L"kit_probe_client.exe\" " +
                               kKitProbeIndependentProgId + L" 2 3"))
        << "the ProgID is gone";
}

}  // namespace
