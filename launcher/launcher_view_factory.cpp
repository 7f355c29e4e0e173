// The view that a new panel object gets. Until the rows and their drawing join the library
// the panel shows an empty view: it keeps the store and writes the first-run list, and every
// key moves the focus on.
#include <memory>

#include "default_item_list.h"
#include "item_store.h"
#include "panel_view.h"

namespace {

class EmptyLauncherView final : public PanelView {
public:
    ItemStore* Store() override {
        if (!store_) store_ = std::make_unique<ItemStore>();
        return store_.get();
    }
    int HeightForWidth(int) override { return 0; }
    int SelectNext(BOOL) override { return 1; }
    int SelectPrevious(BOOL) override { return 1; }
    void ClickFeedback(int) override {}
    void ActivateSelection() override {}
    void SetHighlightColor(COLORREF) override {}
    void Paint(HDC, int, int, int, int, BOOL, HWND) override {}
    void DropRowBitmaps() override {}
    void OnMouse(int, int, UINT) override {}
    BOOL AnimationStep() override { return FALSE; }
    BOOL Refresh() override { return FALSE; }
    BOOL IsAnimating() override { return FALSE; }
    void CreateDefaultItemList() override { ::CreateDefaultItemList(); }

private:
    std::unique_ptr<ItemStore> store_;
};

}  // namespace

std::unique_ptr<PanelView> MakeLauncherView() { return std::make_unique<EmptyLauncherView>(); }
