#pragma once
// Message maps: a static table per window class from a window message (or a command's
// notification code and control id, or a WM_NOTIFY code and control id) to a member handler.
// A class's table is searched first, then its base class's, up to CWnd's.
//
//   class CMyDlg : public CDialog {
//       ...
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_MESSAGE(WM_SIZE, OnSizeMessage)          // LRESULT OnSizeMessage(WPARAM, LPARAM)
//       ON_COMMAND(IDC_ADD, OnAdd)                  // void OnAdd()
//       ON_COMMAND_RANGE(301, 309, OnRow)           // void OnRow(UINT id)
//       ON_CONTROL(EN_CHANGE, IDC_NAME, OnNameEdit) // void OnNameEdit()
//       ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, OnDraw)  // void OnDraw(NMHDR*, LRESULT*)
//   END_MESSAGE_MAP()
#include <windows.h>

class CWnd;

namespace fw {

enum class Signature : unsigned char {
    End,
    Message,       // LRESULT (WPARAM, LPARAM)
    Command,       // void ()
    CommandRange,  // void (UINT id)
    Control,       // void (), for one notification code of one control
    Notify,        // void (NMHDR*, LRESULT*)
};

// Handlers are stored as one member-pointer type and cast back by their signature tag.
using AnyHandler = void (CWnd::*)();
using MessageHandler = LRESULT (CWnd::*)(WPARAM, LPARAM);
using CommandHandler = void (CWnd::*)();
using CommandRangeHandler = void (CWnd::*)(UINT);
using NotifyHandler = void (CWnd::*)(NMHDR*, LRESULT*);

struct MessageMapEntry {
    UINT message;
    UINT code;  // command or WM_NOTIFY notification code
    UINT firstId;
    UINT lastId;
    Signature signature;
    AnyHandler handler;
};

struct MessageMap {
    const MessageMap* (*base)();  // null for the root
    const MessageMapEntry* entries;
};

}  // namespace fw

#define DECLARE_MESSAGE_MAP()                              \
protected:                                                 \
    static const ::fw::MessageMap* GetThisMessageMap();   \
    const ::fw::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const ::fw::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::fw::MessageMap* theClass::GetThisMessageMap() {                              \
        using ThisClass = theClass;                                                      \
        using TheBaseClass = baseClass;                                                  \
        static const ::fw::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                           \
    {0, 0, 0, 0, ::fw::Signature::End, nullptr}};                                   \
        static const ::fw::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                                \
    }

// The static_cast checks the handler's signature in the derived class; the member pointer
// is then widened to the base class and stored untyped.
#define FW_HANDLER(type, derivedType, fn) \
    reinterpret_cast<::fw::AnyHandler>(static_cast<type>(static_cast<derivedType>(&ThisClass::fn)))

#define ON_MESSAGE(message, fn)                                                        \
    {message, 0, 0, 0, ::fw::Signature::Message,                                       \
     FW_HANDLER(::fw::MessageHandler, LRESULT (ThisClass::*)(WPARAM, LPARAM), fn)},

#define ON_COMMAND(id, fn)                                                 \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), ::fw::Signature::Command, \
     FW_HANDLER(::fw::CommandHandler, void (ThisClass::*)(), fn)},

#define ON_COMMAND_RANGE(firstId, lastId, fn)                                          \
    {WM_COMMAND, 0, static_cast<UINT>(firstId), static_cast<UINT>(lastId),             \
     ::fw::Signature::CommandRange,                                                    \
     FW_HANDLER(::fw::CommandRangeHandler, void (ThisClass::*)(UINT), fn)},

#define ON_CONTROL(code, id, fn)                                                    \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     ::fw::Signature::Control, FW_HANDLER(::fw::CommandHandler, void (ThisClass::*)(), fn)},

#define ON_NOTIFY(code, id, fn)                                                        \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     ::fw::Signature::Notify,                                                          \
     FW_HANDLER(::fw::NotifyHandler, void (ThisClass::*)(NMHDR*, LRESULT*), fn)},
