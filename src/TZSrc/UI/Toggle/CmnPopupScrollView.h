#pragma once
// The option popups' scrolling view: pages (one per tab) of toggle groups, each group a
// title header and lines of toggle buttons flowed to the view's width, all items of one
// element list per page. The view validates the descriptors it is given (reporting each
// mend under its source path), creates and owns the buttons, and leaves input to its host:
// the host steps the current list, moves within a line through the line's cursor record and
// presses through the current line.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonLineElement.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

struct ToggleGroupEntry {
    std::unique_ptr<game_ToggleButtonGroup> group;
    game_GroupHeaderElement* header = nullptr;   // owned by the page's list
    std::vector<game_ToggleButtonLineElement*> lines;
    int32_t descKind = 0;
};

struct ToggleButtonPage {
    std::vector<ToggleGroupEntry> groups;
    game_ElementList list;
    std::vector<game_ToggleButtonLineElement*> lines;          // per list item; null for a header
    std::vector<std::unique_ptr<LineCursorRecord>> cursors;   // per list item; null for a header
    uint8_t flag = 0;
};

class CmnPopupScrollView : public game_UIObject {
public:
    static constexpr const char* kSourcePath = "TZSrc/Scene/ETC/Static/CmnPopupScrollView";
    static constexpr float kBgStretch = 60.0f;

    CmnPopupScrollView();
    ~CmnPopupScrollView() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    void Init(const UIPoint* size, bool showHeaders, bool wrap);
    void Clear();
    void AddPage(const std::vector<ToggleGroupDesc>& groups, uint8_t flag);
    void SetPage(int32_t index) { m_currentPage = index; }
    int32_t GetPage() const { return m_currentPage; }
    size_t GetPageCount() const { return m_pages.size(); }

    ToggleButtonPage* GetCurrentPage() const;
    game_ToggleButtonLineElement* GetCurrentLine() const;
    LineCursorRecord* GetCurrentLineCursor() const;
    game_ElementList* GetCurrentList() const;
    bool FindLine(int32_t page, int32_t group, int32_t index, game_ToggleButtonLineElement** line,
                  LineCursorRecord** cursor) const;
    void GetStates(std::vector<std::vector<std::vector<bool>>>& out) const;
    void ResetCursors();
    void ResetAllToDefaults();
    void ClearAll();
    void SetCurrentSelected(bool selected);
    void SetBarOffset(float x, float y);
    void SetMaskValue(uint32_t value) { m_param.maskValue = value; }

    // What the popups set beyond the list: the size with the header option (non-zero shows
    // headers) and the wrap mode (non-zero wraps), the view flag (bit 0: changes apply at
    // once), margins added to where the list is drawn, and the list focus.
    void SetViewSize(const UIPoint& size, int32_t option, int32_t mode);
    void SetFlag(uint32_t flag) { m_flag = flag; }
    uint32_t GetFlag() const { return m_flag; }
    bool AppliesAtOnce() const { return (m_flag & kFlagApplyAtOnce) != 0; }
    void SetMargins(float x, float y) { m_margin = {x, y}; }
    UIPoint GetMargins() const { return m_margin; }
    void SetListFocus(bool focused) { SetCurrentSelected(focused); }
    // A page added with flag bit 0 holds exclusive groups: one toggle on in the whole view.
    bool IsCurrentGroupExclusive() const;
    // Every toggle of every page off, unanimated.
    void SwitchAllOff() { ClearAll(); }
    // The element under the cursor (the focused button of the current line) and its marks:
    // selected (on), default (what a reset restores), locked, selectable, and the preview
    // mark (a music button's playing flag). All clear without an element.
    struct ElementMarks {
        bool selected = false;
        bool isDefault = false;
        bool locked = false;
        bool selectable = false;
        bool preview = false;
    };
    game_ToggleButton* GetCurrentElement() const;
    ElementMarks GetCurrentMarks() const;
    // The current element's group (in its page) and index (in its group); false without one.
    bool GetCurrentPosition(int32_t* group, int32_t* index) const;
    // The cursor onto element `index` of `group` of the current page: the list's cursor on
    // its line and the line's column on it (the line notified). False when there is none.
    bool SelectElement(int32_t group, int32_t index);
    // The current line's column: set to `column`, or moved by `delta`, wrapping around the
    // line when `wrap`, else clamped to it. The line is notified; true when it moved.
    bool SetCurrentColumn(int32_t column, bool wrap);
    bool MoveCurrentColumn(int32_t delta, bool wrap);
    // The list steps with the pad; when the row changed the new row keeps the old column
    // (clamped to its buttons). True when the row changed.
    bool StepList(int32_t pad);
    // Presses the current element (animated); false when there is none or it refused.
    bool PressCurrent();
    // The current element's preview mark on or off, the others of its group off.
    void ToggleCurrentPreview();
    // Every preview mark of the view off.
    void ClearPreview();

    // Guides the view owns for its host (3 or 4 along the bottom edge).
    game_GuideButton* AddGuide(const char* labelTextId, int32_t actionIndex, int32_t style, float width);
    game_GuideButton* GetGuide(size_t index) const { return index < m_guides.size() ? m_guides[index].get() : nullptr; }
    size_t GetGuideCount() const { return m_guides.size(); }
    void ClearGuides() { m_guides.clear(); }

    static constexpr uint32_t kFlagApplyAtOnce = 1;
    static constexpr uint8_t kPageExclusive = 1;

    const ScrollViewParam& GetParam() const { return m_param; }
    bool ShowsHeaders() const { return m_showHeaders; }
    game_SliceSprite& Bg() { return m_bg; }
    const std::vector<std::unique_ptr<game_ToggleButton>>& GetButtons() const { return m_buttons; }

private:
    void AddGroup(ToggleGroupEntry& entry, const ToggleGroupDesc& desc, float headerTop, float lineOffset, float width);

    bool m_showHeaders = true;
    ScrollViewParam m_param;
    std::vector<std::unique_ptr<ToggleButtonPage>> m_pages;
    int32_t m_currentPage = 0;
    std::vector<std::unique_ptr<game_ToggleButton>> m_buttons;
    game_SliceSprite m_bg;
    uint32_t m_flag = 0;
    UIPoint m_margin{};
    std::vector<std::unique_ptr<game_GuideButton>> m_guides;
};

} // namespace Scene::Common::UI
