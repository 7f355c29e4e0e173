/*
 * Creates the described font and keeps it when its metrics say it is vector or TrueType. Otherwise
 * it creates the font again with DEFAULT_GUI_FONT's face name, keeping every other field of the
 * description.
 */
#include "screen/scalable_font.h"

#include "owners/raii.h"

HFONT CreateScalableFont(HDC dc, LOGFONTW description) {
    raii::UniqueFont font(CreateFontIndirectW(&description));
    if (!font) return nullptr;
    TEXTMETRICW metrics{};
    {
        raii::SelectObjectScope probe(dc, font.get());
        GetTextMetricsW(dc, &metrics);
    }
    if (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) return font.release();
    LOGFONTW dialogs{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(dialogs), &dialogs);
    lstrcpynW(description.lfFaceName, dialogs.lfFaceName, LF_FACESIZE);
    // The first font is freed by its owner, and the caller owns the one returned here.
    return CreateFontIndirectW(&description);
}
