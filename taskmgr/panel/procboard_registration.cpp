/*
 * Builds once, as a function-local static, the registration record of the task manager's home
 * object, so every caller gets the same object for comkit's registration to read.
 */
#include "procboard_registration.h"

#include "procboard_idl.h"

namespace {

// {F112B273-A0AD-4240-9935-2C6FE728018A}
constexpr GUID kProcboardAppId = {
    0xf112b273, 0xa0ad, 0x4240, {0x99, 0x35, 0x2c, 0x6f, 0xe7, 0x28, 0x01, 0x8a}};

}  // namespace

const comkit::ClassRegistration& TaskManagerHomeRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_MovarinTaskManagerHome,        L"MovarinTaskManagerHome Class",
        L"Procboard.MovarinTaskManagerHome.1", L"Procboard.MovarinTaskManagerHome",
        L"Free",                              &LIBID_ProcboardLib,
        &kProcboardAppId,                     L"Procboard"};
    return registration;
}
