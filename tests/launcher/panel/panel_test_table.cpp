// The panel tests show English texts only.
#include "translation.h"

namespace {
constexpr TranslationEntry kEntries[] = {{0, 0, 161, L"", L""}};
}

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);

// Objects made by a class factory in these tests record what they are asked.
#include "recording_view.h"

std::unique_ptr<PanelView> MakeLauncherView() { return std::make_unique<RecordingView>(); }
