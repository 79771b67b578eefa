#pragma once
// One button of the help screen's list: its label (the first page's title), the page it
// shows and the selection frame. While selected and holding more than one page, menu keys 9
// and 10 turn its pages back and forth, wrapping round; the help screen reads the change.
#include <cstdint>

#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Help {

class game_HelpButtonElement : public Common::UI::game_ElementBase {
public:
    enum Direction : int32_t { kNext = 0, kPrevious = 1 };
    static constexpr float kRowHeight = 85.33f;
    static constexpr int32_t kKeyPreviousPage = 9;
    static constexpr int32_t kKeyNextPage = 10;

    game_HelpButtonElement();

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // The list's value broadcast is the mask: a non-zero value greys the button out.
    void SetValue(int32_t value) override { SetMasked(value != 0); }
    void SetMasked(bool value) { masked = value ? 1 : 0; }

    void SetLabel(const char* textId) { label = textId ? textId : ""; }
    void SetPageCount(int32_t count) { pageCount = count; }
    int32_t GetPageCount() const { return pageCount; }
    int32_t GetCurrentPage() const { return currentPage; }
    // The page changed since the flag was last cleared, and which way.
    bool IsPageChanged() const { return pageChanged != 0; }
    int32_t GetPageChangeDirection() const { return pageDirection; }
    void ClearPageChanged() { pageChanged = 0; }
    bool IsSelected() const { return selected != 0; }
    const SelectFocusAnim& GetFocusAnim() const { return focus; }

    // The label's drop by language (layout units): 2 -1, 3 0, 0, 1 and 4..8 -2, above 8 0.
    static float LabelOffset(int32_t language);

    const char* label = "";
    int32_t selected = 0;
    int32_t selectionChanged = 0;
    int32_t pageDirection = kNext;
    int32_t pageChanged = 0;
    int32_t focused = 0;
    int32_t masked = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t currentPage = 0;
    int32_t pageCount = 0;
    SelectFocusAnim focus;
};

} // namespace Scene::Help
