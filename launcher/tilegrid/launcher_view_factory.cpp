// The view that a new panel object gets: the launcher's LauncherView behind the panel's
// contract with its view.
#include <memory>

#include "dialog_entry.h"
#include "launcher_view.h"
#include "panel_view.h"

namespace {

// Adapts a LauncherView it owns to the panel interface: each override forwards to the view,
// turning BOOL flags into 1 or 0 and the view's nonzero results back into BOOL.
class LauncherPanelView final : public PanelView {
public:
    int HeightForWidth(int width) override { return view_.HeightForWidth(width); }
    // Any nonzero byRow, not only TRUE, reaches the view as 1.
    int SelectNext(BOOL byRow) override { return view_.SelectNext(byRow ? 1 : 0); }
    int SelectPrevious(BOOL byRow) override { return view_.SelectPrevious(byRow ? 1 : 0); }
    void ClickFeedback(int touch) override { view_.ClickFeedback(touch); }
    void ActivateSelection() override { view_.ActivateSelection(); }
    void SetHighlightColor(COLORREF color) override { view_.SetHighlightColour(color); }
    void Paint(HDC dc, int left, int top, int right, int bottom, BOOL selected,
               HWND desktopWindow) override {
        view_.Paint(dc, left, top, right, bottom, selected ? 1 : 0, desktopWindow);
    }
    void DropRowBitmaps() override { view_.DropRowBitmaps(); }
    void OnMouse(int x, int y, UINT message) override {
        view_.OnMouse(x, y, static_cast<int>(message));
    }
    BOOL AnimationStep() override { return view_.AnimationStep() != 0; }
    BOOL Refresh() override { return view_.Refresh() != 0; }
    BOOL IsAnimating() override { return view_.IsAnimating(); }
    // The details dialog runs on the view this adapter owns, the same one the panel paints
    // through.
    HRESULT RunDetails(LONG type) override { return RunLauncherDetails(&view_, type); }

private:
    LauncherView view_;
};

}  // namespace

// Each call makes a fresh adapter with its own LauncherView, owned by the caller through the
// returned pointer.
std::unique_ptr<PanelView> MakeLauncherView() { return std::make_unique<LauncherPanelView>(); }
