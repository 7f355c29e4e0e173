/*
 * Chooses what a launcher item shows: a standard image name from its kind and indicator reading, a
 * fixed default name per kind, or an icon group number. It also loads and draws the standard
 * images. Images come from the std.tgl pack in the product's install folder, or from loose bitmap
 * files beside it when the pack reads as empty. Each result is kept in the store's image map under
 * its entry name, so an entry is looked up once per store; the blender draws it with white as the
 * key colour.
 */
#include "item_images.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

#include "alpha_blender.h"
#include "bmp_reader.h"
#include "device_state/device_files.h"
#include "image_pack.h"
#include "indicators.h"
#include "item_store.h"
#include "launcher_item.h"

namespace {

// Free-percentage ranges of memory and main storage; 25 falls with the low range.
const wchar_t* ByFreePercent(int percent, const wchar_t* high, const wchar_t* mid,
                             const wchar_t* low, const wchar_t* unknown) {
    // The bounds are 76 and 26: 76 is high, 75 down to 26 are mid, and 25 is low. A reading
    // outside 0 to 100 gives the unknown name.
    if (percent < 0 || percent > 100) return unknown;
    if (percent >= 76) return high;
    if (percent >= 26) return mid;
    return low;
}

bool Named(const wchar_t* text, std::wstring& name) {
    // A null text answers false and leaves name untouched; an empty text answers true with an
    // empty name.
    if (!text) return false;
    name = text;
    return true;
}

bool EmptyNameKind(int kind) {
    // These kinds answer with an empty name, which DrawItemImage treats as no standard image, so
    // they fall to their icon. IconGroupForItem gives each of them a group.
    return (kind >= 7 && kind <= 12) || kind == 15 || (kind >= 19 && kind <= 21);
}

// An image twice its slot's side still draws its corner; one larger is refused before it is
// read or inflated, or it would cost what it holds for pixels that are never drawn.
constexpr size_t kLargestImageForSlot = 2;

// Empty also for a file of more than `largest` bytes, which is not read.
std::vector<BYTE> ReadWholeFile(const std::wstring& path, size_t largest) {
    std::vector<BYTE> bytes;
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (!file) return bytes;
    LARGE_INTEGER size{};
    // A negative size, or one above largest, is refused before any byte is read.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        ULONGLONG(size.QuadPart) > largest)
        return bytes;
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    // A zero-byte file yields an empty vector without a read, and a short read empties the result,
    // so callers only ever see whole files.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        bytes.clear();
    return bytes;
}

void DeletePack(ImagePack* pack) { delete pack; }

}  // namespace

bool ImageNameForState(LauncherItem& item, std::wstring& name) {
    if (item.IsSetupItem()) return Named(L"logo_lanch", name);
    const int kind = item.Kind();
    switch (kind) {
    case kKindBattery: {
        // A charging state of 1 comes before the level. Otherwise 80 and up gives bat-100, 60 to
        // 79 gives bat-75, 30 to 59 gives bat-50, and anything lower gives bat-0, a negative
        // reading included.
        if (item.ChargingState() == 1) return Named(L"bat-charge", name);
        const int percent = item.IndicatorValue().value;
        return Named(percent >= 80 ? L"bat-100" : percent >= 60 ? L"bat-75"
                     : percent >= 30 ? L"bat-50" : L"bat-0", name);
    }
    case kKindMemory:
        return Named(ByFreePercent(item.IndicatorValue().value, L"memory-100", L"memory-50",
                                   L"memory-0", L"memory-full"), name);
    case kKindMail: return Named(item.IndicatorValue().value ? L"mail-missed" : L"mail-ok", name);
    case kKindMissedCalls: return Named(item.IndicatorValue().value ? L"calls-missed" : L"calls-ok", name);
    case kKindSms: return Named(item.IndicatorValue().value ? L"sms-missed" : L"sms-ok", name);
    case kKindStorageCard: return Named(L"flash", name);
    case kKindTask: return Named(L"taskoff", name);
    case kKindBrightness: return Named(L"l5", name);
    case kKindRingMode: {
        const LauncherItem::Reading r = item.IndicatorValue();
        // Ringing with aux 0 shows soff. A reading that is none of the three ring modes gives no
        // name.
        if (r.value == kRingOn) return Named(r.aux >= 1 ? L"son" : L"soff", name);
        if (r.value == kRingVibrate) return Named(L"vbr", name);
        if (r.value == kRingOff) return Named(L"soff", name);
        return false;
    }
    case kKindVolumeUp: return Named(L"sup", name);
    case kKindRotate90: return Named(L"90", name);
    case kKindRotate180: return Named(L"180", name);
    case kKindRotate270: return Named(L"270", name);
    case kKindSoftReset: return Named(L"reset", name);
    case kKindPowerOff: return Named(L"off", name);
    case kKindVolumeDown: return Named(L"sdown", name);
    case kKindBluetooth: {
        switch (item.IndicatorValue().value) {
        case kRadioOff: return Named(L"btoff", name);
        case kRadioOn: return Named(L"bt", name);
        case kRadioDiscoverable: return Named(L"btd", name);
        case kRadioSwitching: return Named(L"btw", name);
        default: return false;
        }
    }
    case kKindWiFi: {
        const int v = item.IndicatorValue().value;
        // Any value other than off and switching, an unknown one included, gives wf.
        return Named(v == kRadioOff ? L"wfoff" : v == kRadioSwitching ? L"wfw" : L"wf", name);
    }
    case kKindMainStorage: {
        const int v = item.IndicatorValue().value;
        // A null unknown name makes an out-of-range reading answer false, whereas memory shows
        // memory-full in that case.
        return Named(ByFreePercent(v, L"mmem-100", L"mmem-50", L"mmem-0", nullptr), name);
    }
    case kKindGsm: {
        const int v = item.IndicatorValue().value;
        return Named(v == kRadioOff ? L"gsmoff" : v == kRadioSwitching ? L"gsmw" : L"gsmon", name);
    }
    default:
        if (EmptyNameKind(kind)) return Named(L"", name);
        return false;
    }
}

bool DefaultImageName(const LauncherItem& item, std::wstring& name) {
    if (item.IsSetupItem()) return Named(L"logo_lanch", name);
    // Each kind's name here is fixed and reads no indicator, so it does not follow the item's
    // current state.
    static const struct {
        int kind;
        const wchar_t* name;
    } kNames[] = {
        {2, L"bat-50"}, {13, L"memory-full"}, {14, L"mail-ok"}, {16, L"calls-ok"},
        {17, L"sms-ok"}, {18, L"flash"},      {22, L"taskoff"}, {23, L"l5"},
        {24, L"son"},   {25, L"sup"},         {26, L"90"},      {27, L"reset"},
        {28, L"off"},   {29, L"sdown"},       {30, L"btw"},     {31, L"wfw"},
        {32, L"mmem-50"}, {33, L"gsmw"},      {34, L"180"},     {35, L"270"},
    };
    for (const auto& entry : kNames)
        if (entry.kind == item.Kind()) return Named(entry.name, name);
    if (EmptyNameKind(item.Kind())) return Named(L"", name);
    return false;
}

int IconGroupForItem(LauncherItem& item) {
    // Zero means no group, and ItemIcon then asks the shell or the applet list instead. The setup
    // item's group wins over its kind.
    if (item.IsSetupItem()) return 229;
    switch (item.Kind()) {
    case kKindBattery: {
        if (item.ChargingState() == 1) return 284;
        const int p = item.IndicatorValue().value;
        return p >= 80 ? 279 : p >= 60 ? 283 : p >= 30 ? 282 : 280;
    }
    case 7: case 9: case 15: case 19: case 21: return 226;
    case 8: case 11: case 20: return 227;
    case 10: return 228;
    case 12: return 242;
    case kKindMemory: {
        const int p = item.IndicatorValue().value;
        // A reading outside 0 to 100 falls to the last return along with 76 and up, so -1 and 76
        // both give 240.
        if (p >= 0 && p <= 25) return 287;  // 25 goes with the low range, as the images do
        if (p >= 26 && p <= 75) return 286;
        return 240;
    }
    case kKindMail: return item.IndicatorValue().value ? 290 : 236;
    case kKindMissedCalls: return item.IndicatorValue().value ? 288 : 292;
    case kKindSms: return item.IndicatorValue().value ? 291 : 293;
    case kKindStorageCard: return 294;
    case 24: return 300;
    case 25: return 299;
    case 26: return 301;
    case 27: return 296;
    case 28: return 297;
    case 29: return 298;
    case 30: return 303;
    case 31: return 302;
    case 32: return 295;
    case 33: return 304;
    case 34: return 305;
    case 35: return 306;
    default: return 0;
    }
}

int StdImageSize(int width) {
    // The smallest standard side not below the width: 20 gives 32 and 64 gives 64, and any wider
    // cell still gets 64.
    for (int size : {16, 32, 64})
        if (size >= width) return size;
    return 64;
}

HBITMAP LoadAlphaBitmap(AlphaBlender& blender, const std::wstring& entryName,
                        const std::wstring& installFolder, int side) {
    // Without an available blender or an install folder nothing is loaded, and DrawStdImage
    // records the entry as missing.
    if (!blender.Available() || installFolder.empty()) return nullptr;
    const std::wstring packPath = device::FilePath(installFolder + L"\\std.tgl");
    ImagePack* pack = blender.Pack(AlphaBlender::kStdPack);
    if (!pack) {
        // The pack object is made once per blender and kept in its kStdPack slot, with DeletePack
        // given as its deleter.
        blender.SetPack(AlphaBlender::kStdPack, AlphaBlender::PackOwner(new ImagePack, DeletePack));
        pack = blender.Pack(AlphaBlender::kStdPack);
    }
    // A pack that cannot be opened reads as empty, and the loose images beside it answer.
    pack->Reopen(packPath.c_str());

    // The byte limit is computed for twice the slot's side and holds for loose files and pack
    // entries alike.
    const size_t largest = BmpFileLimit(kLargestImageForSlot * size_t(side));
    BmpImage image;
    if (pack->IsEmpty()) {
        // Loose images lie beside the pack, never in whatever folder the host started in.
        const std::vector<BYTE> bytes =
            ReadWholeFile(device::FilePath(installFolder + L"\\" + entryName), largest);
        if (!bytes.empty()) image = ReadBmp(bytes.data(), bytes.size(), side);
    } else {
        // An entry far larger than its slot is refused before it is inflated; any failure of
        // the pack leaves the item without its image, which is all the item can show.
        BYTE* data = nullptr;
        DWORD size = 0;
        if (pack->ReadEntry(entryName.c_str(), &data, &size, DWORD(largest)) == S_OK) {
            // The entry's bytes are released with free once ReadBmp is done with them.
            const std::unique_ptr<BYTE, decltype(&free)> owned(data, &free);
            image = ReadBmp(data, size, side);
        }
    }
    if (!image.bitmap) return nullptr;
    // Records the loaded bitmap's own size on the blender before the caller takes the handle.
    blender.SetLoadedSize(image.width, image.height);
    return image.bitmap.release();
}

int DrawStdImage(ItemStore& store, const std::wstring& name, HDC dc, const RECT& rect) {
    const std::wstring folder = store.ProductKey().GetString(L"InstallFolder", L"");
    const int size = StdImageSize(rect.right - rect.left);
    wchar_t entry[MAX_PATH] = {};
    // The entry name carries the size: name bat-50 in a 30-pixel rectangle becomes
    // std_bat-50_32_1.bmp.
    swprintf(entry, MAX_PATH, L"std_%ls_%d_1.bmp", name.c_str(), size);

    auto& images = store.Images();
    auto found = images.find(entry);
    if (found == images.end()) {
        // A missing image is remembered as well (no bitmap), so that repaints do not look
        // for it again; the store, and this memory with it, is made afresh when the
        // settings change.
        found = images.emplace(entry, raii::UniqueBitmap(LoadAlphaBitmap(store.Blender(), entry,
                                                                          folder, size)))
                    .first;
    }
    // 1 means not drawn, both for a remembered missing image and for a failed blend. Otherwise the
    // whole size-by-size bitmap is drawn into the rectangle with white as its transparent colour.
    if (!found->second) return 1;
    return store.Blender().DrawBitmap(found->second.get(), dc, rect.left, rect.top,
                                      rect.right - rect.left, rect.bottom - rect.top, 0, 0, size,
                                      size, RGB(0xFF, 0xFF, 0xFF))
               ? 0
               : 1;
}
