/*
 * Builds pages of toggle buttons from descriptors, keeps a row and a column cursor over them, and
 * draws the current page over a stretched background. Init empties the view and sets the shared
 * parameters; AddPage copies these into its list, so settings must be in place before pages are
 * added. Within a page, the line and cursor vectors run parallel to the list's elements, and
 * finding the current line depends on that. Column changes go through a cursor record whose
 * callback moves the line's focus. The view owns the buttons, while groups and lines hold plain
 * pointers to them.
 */
#include "TZSrc/UI/Toggle/CmnPopupScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

constexpr float k = kUIScale;
constexpr float kLineOffsetWithoutHeaders = 8 * 0.666667f;   // 5.333336
constexpr float kLaterHeaderTop = 30.0f;
constexpr float kHeaderBottom = 10.0f;
// Taken off the view width both for the button width and for the flow into lines; the two have to
// agree or full lines break early.
constexpr float kLineInset = 16.0f;

// Returns null for a kind without a case. AddGroup uses the result unchecked, so each kind that
// ToggleGroupKindOf maps to 0 or more needs a case here.
std::unique_ptr<game_ToggleButton> MakeButton(int32_t kind, const ToggleButtonDesc& desc)
{
    std::unique_ptr<game_ToggleButton> button;
    switch (kind) {
    case kToggleCheck: {
        auto b = std::make_unique<game_CheckButton>();
        b->Initialize(true);
        b->Setup(desc.label, 1, 0);
        button = std::move(b);
        break;
    }
    case kToggleRadio:
    case kToggleRadioUnchecked: {
        auto b = std::make_unique<game_RadioButton>();
        b->Initialize(true);
        b->Setup(desc.label, 1, 0);
        button = std::move(b);
        break;
    }
    case kToggleBgm: {
        auto b = std::make_unique<game_BgmButton>();
        b->Initialize(true);
        b->Setup(desc.label, 0, 0);
        button = std::move(b);
        break;
    }
    case kToggleCarrot:
    case kToggleCarrotUnchecked: {
        auto b = std::make_unique<game_CarrotRadioButton>();
        b->Initialize(true);
        b->Setup(desc.label);
        // Setup itself applies style 0, so the descriptor's style has to come after it.
        b->SetStyle(desc.style);
        button = std::move(b);
        break;
    }
    default: break;
    }
    return button;
}

} // namespace

CmnPopupScrollView::CmnPopupScrollView()
{
    game_UIObject::Initialize(true);
    m_param.scrollStep = 10.0f;
    m_param.cursorSound = 1;
    m_param.maskValue = 5;
    m_bg.Initialize(true);
    m_bg.SetName("bg", 0);
}

CmnPopupScrollView::~CmnPopupScrollView() { Clear(); }

// `size` is dereferenced and must not be null. Existing pages and buttons are dropped, while the
// guides stay.
void CmnPopupScrollView::Init(const UIPoint* size, bool showHeaders, bool wrap)
{
    Clear();
    m_bg.Initialize(true);
    m_bg.SetName("bg", 0);
    m_bg.SetSize(size->x, size->y);
    m_bg.SetImage("Common_PopBg_05.hip");
    m_bg.SetStretchRegion(kBgStretch, kBgStretch, 8, 8);
    // The image has to be set before it is measured. With a size of 900 and an image 120 wide, 780
    // less the bar width is left for the list.
    UIPoint image{};
    m_bg.GetImageSize(&image);
    m_param.originX = 0;
    m_param.originY = 0;
    m_param.viewWidth = size->x - image.x - kScrollBarWidth;
    m_param.viewHeight = size->y - image.y;
    m_param.mode = kModeCursor;
    m_param.barAllowed = 1;
    m_param.barStyle = 1;
    m_param.barOffsetX = kScrollBarWidth;
    m_param.rightStick = 0;
    m_param.cursorSound = 1;
    // Replaces the constructor's 5, so a SetMaskValue made before Init does not last.
    m_param.maskValue = 10;
    m_param.wrap = wrap ? 1 : 0;
    m_param.topMargin = showHeaders ? 44.0f : 0.0f;
    m_param.bottomMargin = -8.0f;
    m_param.clamp = 0;
    SetSize(size->x, size->y);
    m_showHeaders = showHeaders;
}

// The lists delete their elements first, and the pages go before the buttons, because groups and
// lines hold plain pointers into m_buttons.
void CmnPopupScrollView::Clear()
{
    for (auto& page : m_pages) {
        page->list.DeleteElements();
        page->list.Destroy();
    }
    m_pages.clear();
    m_buttons.clear();
    m_currentPage = 0;
}

// The header and the lines are created with new and have no owner until AddPage hands them to the
// page's list.
void CmnPopupScrollView::AddGroup(ToggleGroupEntry& entry, const ToggleGroupDesc& desc, float headerTop,
                                  float lineOffset, float width)
{
    const ToggleGroupDesc checked = ValidateToggleGroupDesc(desc, kSourcePath);
    entry.group = std::make_unique<game_ToggleButtonGroup>();
    entry.descKind = checked.kind;
    if (m_showHeaders) {
        entry.header = new game_GroupHeaderElement();
        entry.header->Setup(width, checked.title, headerTop, kHeaderBottom);
    }
    const uint32_t perLine = uint32_t(checked.m_LineButtonNum);
    // Rounding down keeps a full line inside the flow width: at width 650 with three per line, 634
    // / 3 = 211.33 becomes 211, and 633 fits into 634. The buttons' UpdateLayout makes their own
    // size equal to this width, so it has to run before the flow is measured.
    const float fixedWidth = std::trunc((width - kLineInset) / float(perLine));
    const int32_t groupKind = ToggleGroupKindOf(checked.kind);
    if (groupKind >= 0)
        entry.group->SetKind(groupKind);
    entry.group->SetLineButtonNum(checked.m_LineButtonNum);
    UIObjectList flow;
    if (groupKind >= 0) {
        for (const ToggleButtonDesc& d : checked.buttons) {
            std::unique_ptr<game_ToggleButton> button = MakeButton(checked.kind, d);
            button->SetFixedWidth(fixedWidth);
            button->UpdateLayout();
            // SetOn stores "on" only for an enabled button, so this has to come before the initial
            // value; a disabled button then starts off.
            if (checked.kind == kToggleCarrot || checked.kind == kToggleCarrotUnchecked)
                button->SetEnabled(d.enabled);
            button->SetOn(d.initialOn, false);
            game_ToggleButtonGroup::Record record;
            record.defaultOn = d.defaultOn;
            record.locked = d.locked;
            record.selectable = d.selectable;
            // The whole array is copied and its last byte forced to zero, so a text that fills it
            // loses its last character but stays terminated.
            std::memcpy(record.description, d.description, sizeof record.description);
            record.description[sizeof record.description - 1] = '\0';
            entry.group->AddButton(button.get(), record);
            flow.push_back(button.get());
            m_buttons.push_back(std::move(button));
        }
    }
    std::vector<int32_t> counts;
    MeasureUIObjectsFlow(nullptr, flow, width - kLineInset, {0, 0}, &counts, nullptr, false);
    if (counts.empty())
        counts.push_back(0);   // a group without buttons still has its (empty) line
    uint32_t first = 0;
    // `first` is the running start within the group: counts of 3, 3 and 1 give lines starting at
    // 0, 3 and 6.
    for (int32_t count : counts) {
        auto* line = new game_ToggleButtonLineElement();
        line->Setup(entry.group.get(), first, uint32_t(count), lineOffset);
        entry.lines.push_back(line);
        first += uint32_t(count);
    }
}

void CmnPopupScrollView::AddPage(const std::vector<ToggleGroupDesc>& groups, uint8_t flag)
{
    auto page = std::make_unique<ToggleButtonPage>();
    const float lineOffset = m_showHeaders ? 0.0f : kLineOffsetWithoutHeaders;
    ScrollViewParam param = m_param;
    // Each line carries the offset itself, so the spacing gives it up. Only this copy changes;
    // m_param stays as it is for later pages.
    param.spacing -= lineOffset;
    // Sized once before pointers into it are taken; the group index below is an entry's distance
    // from the start of this vector.
    page->groups.resize(groups.size());
    for (size_t j = 0; j < groups.size(); ++j)
        AddGroup(page->groups[j], groups[j], j == 0 ? 0.0f : kLaterHeaderTop, lineOffset, m_param.viewWidth);
    page->list.Create();
    page->list.Setup(param);
    for (ToggleGroupEntry& entry : page->groups) {
        if (entry.header) {
            page->list.AddElement(entry.header);
            // Keeps both vectors in step with the list. For a header, two lines, a header and one
            // line, the lines sit at 1, 2 and 4.
            page->lines.push_back(nullptr);
            page->cursors.push_back(nullptr);
        }
        for (game_ToggleButtonLineElement* line : entry.lines) {
            line->groupIndex = uint32_t(&entry - page->groups.data());
            auto record = std::make_unique<LineCursorRecord>();
            for (int32_t i = 0; i < int32_t(line->GetButtons().size()); ++i)
                record->positions.push_back(i);
            // The callback captures the plain line pointer, so the record must not be used once
            // the list has deleted its elements.
            record->onChange = [line](int32_t from, int32_t to) { line->MoveCursor(from, to); };
            const auto* items = page->list.GetElements();
            // Read before AddElement, the element count is the index this line is about to take.
            line->elementIndex = items ? uint32_t(items->size()) : 0;
            page->list.AddElement(line);
            page->lines.push_back(line);
            page->cursors.push_back(std::move(record));
        }
    }
    page->flag = flag;
    page->list.SetCursor(0, true);
    m_pages.push_back(std::move(page));
}

ToggleButtonPage* CmnPopupScrollView::GetCurrentPage() const
{
    // SetPage stores an index unchecked; this test turns one out of range into null for the
    // callers.
    return m_currentPage >= 0 && size_t(m_currentPage) < m_pages.size() ? m_pages[size_t(m_currentPage)].get()
                                                                        : nullptr;
}

game_ElementList* CmnPopupScrollView::GetCurrentList() const
{
    ToggleButtonPage* page = GetCurrentPage();
    return page ? &page->list : nullptr;
}

game_ToggleButtonLineElement* CmnPopupScrollView::GetCurrentLine() const
{
    ToggleButtonPage* page = GetCurrentPage();
    if (!page || !page->list.GetCurrentElement())
        return nullptr;
    const uint32_t index = page->list.GetCursorIndex();
    return index < page->lines.size() ? page->lines[index] : nullptr;
}

LineCursorRecord* CmnPopupScrollView::GetCurrentLineCursor() const
{
    ToggleButtonPage* page = GetCurrentPage();
    if (!page || !page->list.GetCurrentElement())
        return nullptr;
    const uint32_t index = page->list.GetCursorIndex();
    return index < page->cursors.size() ? page->cursors[index].get() : nullptr;
}

// `index` counts through the whole group: with lines of 3, 3 and 1, index 4 passes the total of 3
// and stops at 6, the second line. A negative index would stop at the first line, so SelectElement
// rejects it beforehand. `line` may already be written when the result is false for want of a
// cursor record.
bool CmnPopupScrollView::FindLine(int32_t pageIndex, int32_t group, int32_t index,
                                  game_ToggleButtonLineElement** line, LineCursorRecord** cursor) const
{
    if (pageIndex < 0 || size_t(pageIndex) >= m_pages.size())
        return false;
    const ToggleButtonPage& page = *m_pages[size_t(pageIndex)];
    if (group < 0 || size_t(group) >= page.groups.size())
        return false;
    int32_t running = 0;
    for (game_ToggleButtonLineElement* l : page.groups[size_t(group)].lines) {
        running += int32_t(l->GetButtons().size());
        if (running > index) {
            if (line)
                *line = l;
            if (cursor)
                *cursor = l->elementIndex < page.cursors.size() ? page.cursors[l->elementIndex].get() : nullptr;
            return l->elementIndex < page.cursors.size() && page.cursors[l->elementIndex];
        }
    }
    return false;
}

void CmnPopupScrollView::GetStates(std::vector<std::vector<std::vector<bool>>>& out) const
{
    out.clear();
    for (const auto& page : m_pages) {
        out.emplace_back();
        for (const ToggleGroupEntry& entry : page->groups) {
            out.back().emplace_back();
            entry.group->GetStates(out.back().back());
        }
    }
}

void CmnPopupScrollView::ResetCursors()
{
    for (auto& page : m_pages) {
        page->list.SetCursor(0, true);
        for (auto& record : page->cursors) {
            if (!record)
                continue;
            const int32_t old = record->current;
            // A line without buttons gets -1, or 0 when the view wraps.
            record->current = record->positions.empty() && m_param.wrap == 0 ? -1 : 0;
            if (record->onChange)
                record->onChange(old, 0);
        }
    }
}

void CmnPopupScrollView::ResetAllToDefaults()
{
    for (auto& page : m_pages)
        for (ToggleGroupEntry& entry : page->groups)
            entry.group->ResetToDefaults();
}

// Only the toggles change; unlike after Clear, the pages and buttons remain.
void CmnPopupScrollView::ClearAll()
{
    for (auto& page : m_pages)
        for (ToggleGroupEntry& entry : page->groups)
            entry.group->ClearAll();
}

void CmnPopupScrollView::SetCurrentSelected(bool selected)
{
    for (auto& page : m_pages)
        page->list.SetCurrentSelected(selected);
}

void CmnPopupScrollView::SetBarOffset(float x, float y)
{
    m_param.barOffsetX = x;
    m_param.barOffsetY = y;
}

// Goes through Init, so pages already added are dropped and have to be added again.
void CmnPopupScrollView::SetViewSize(const UIPoint& size, int32_t option, int32_t mode)
{
    Init(&size, option != 0, mode != 0);
}

bool CmnPopupScrollView::IsCurrentGroupExclusive() const
{
    const ToggleButtonPage* page = GetCurrentPage();
    return page && (page->flag & kPageExclusive) != 0;
}

game_ToggleButton* CmnPopupScrollView::GetCurrentElement() const
{
    const game_ToggleButtonLineElement* line = GetCurrentLine();
    return line ? line->GetFocusedButton() : nullptr;
}

CmnPopupScrollView::ElementMarks CmnPopupScrollView::GetCurrentMarks() const
{
    ElementMarks marks;
    const game_ToggleButtonLineElement* line = GetCurrentLine();
    const game_ToggleButton* button = line ? line->GetFocusedButton() : nullptr;
    const game_ToggleButtonGroup::Record* record =
        button && line->GetGroup() ? line->GetGroup()->FindRecord(button) : nullptr;
    if (!record)
        return marks;
    marks.selected = button->IsOn();
    marks.isDefault = record->defaultOn;
    marks.locked = record->locked;
    marks.selectable = record->selectable;
    marks.preview = button->IsPlaying();
    return marks;
}

bool CmnPopupScrollView::GetCurrentPosition(int32_t* group, int32_t* index) const
{
    const game_ToggleButtonLineElement* line = GetCurrentLine();
    if (!line || !line->GetFocusedButton())
        return false;
    if (group)
        *group = int32_t(line->groupIndex);
    if (index)
        *index = line->GetFocusedIndex();
    return true;
}

bool CmnPopupScrollView::SelectElement(int32_t group, int32_t index)
{
    game_ToggleButtonLineElement* line = nullptr;
    LineCursorRecord* cursor = nullptr;
    if (index < 0 || !FindLine(m_currentPage, group, index, &line, &cursor))
        return false;
    GetCurrentPage()->list.SetCursor(line->elementIndex, false);
    const int32_t old = cursor->current;
    // Turns the index in the group into a column: index 4 on a line that starts at 3 is column 1.
    cursor->current = index - int32_t(line->GetFirst());
    if (cursor->onChange)
        cursor->onChange(old, cursor->current);
    return true;
}

bool CmnPopupScrollView::SetCurrentColumn(int32_t column, bool wrap)
{
    LineCursorRecord* cursor = GetCurrentLineCursor();
    if (!cursor || cursor->positions.empty())
        return false;
    const int32_t count = int32_t(cursor->positions.size());
    // Wrapping needs the record's own flag as well as the argument. The remainder keeps its sign
    // in C++, hence the second step: with 4 buttons, -1 becomes 3 and 4 becomes 0.
    if (wrap && cursor->wrap != 0)
        column = ((column % count) + count) % count;
    else
        column = std::clamp(column, 0, count - 1);
    // An unchanged column reports false and notifies nobody, as when a clamped cursor is pushed
    // past the end.
    if (column == cursor->current)
        return false;
    const int32_t old = cursor->current;
    cursor->current = column;
    if (cursor->onChange)
        cursor->onChange(old, column);
    return true;
}

bool CmnPopupScrollView::MoveCurrentColumn(int32_t delta, bool wrap)
{
    const LineCursorRecord* cursor = GetCurrentLineCursor();
    return cursor && SetCurrentColumn(cursor->current + delta, wrap);
}

bool CmnPopupScrollView::StepList(int32_t pad)
{
    game_ElementList* list = GetCurrentList();
    if (!list)
        return false;
    // Read before the list moves, because afterwards the current record belongs to the new row.
    // Column 3 carried onto a row of 2 buttons becomes 1.
    const LineCursorRecord* before = GetCurrentLineCursor();
    const int32_t column = before ? before->current : 0;
    if (!list->Update(pad))
        return false;
    if (LineCursorRecord* after = GetCurrentLineCursor(); after && !after->positions.empty()) {
        const int32_t old = after->current;
        after->current = std::clamp(column, 0, int32_t(after->positions.size()) - 1);
        if (after->onChange)
            after->onChange(old, after->current);
    }
    return true;
}

bool CmnPopupScrollView::PressCurrent()
{
    game_ToggleButtonLineElement* line = GetCurrentLine();
    return line && line->PressFocused();
}

void CmnPopupScrollView::ToggleCurrentPreview()
{
    if (game_ToggleButtonLineElement* line = GetCurrentLine())
        line->TogglePlayingFocused();
}

void CmnPopupScrollView::ClearPreview()
{
    for (auto& page : m_pages)
        for (ToggleGroupEntry& entry : page->groups)
            entry.group->SetAllPlaying(false);
}

// The view owns the guide. The returned pointer stays valid while more are added, until
// ClearGuides or the end of the view.
game_GuideButton* CmnPopupScrollView::AddGuide(const char* labelTextId, int32_t actionIndex, int32_t style, float width)
{
    auto guide = std::make_unique<game_GuideButton>();
    guide->Initialize(true);
    guide->SetGuide(labelTextId, actionIndex, style, width);
    m_guides.push_back(std::move(guide));
    return m_guides.back().get();
}

void CmnPopupScrollView::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    // Without a current page the background is not drawn either.
    ToggleButtonPage* page = GetCurrentPage();
    if (!page)
        return;
    const float a = float(colour >> 24) / 255.0f;
    const uint8_t alphaByte = uint8_t(a * 255.0f);
    ClearMaskFullScreen();
    const plat::math::Matrix m =
        plat::math::Translation(GetWidth() * GetPropertyValue(kPropAnchorX), GetHeight() * GetPropertyValue(kPropAnchorY), 0) *
        world;
    m_bg.SetDepth(GetDepth(), GetLayer(), false);
    m_bg.DrawTree(&m, a);
    const plat::math::Vec2 corner =
        plat::math::TransformCoord(plat::math::Vec2{kBgStretch * k, kBgStretch * k}, world);
    const float sx = world.m[0][0], sy = world.m[0][1], sz = world.m[0][2];
    // The length of the first matrix row is the X scale even under rotation: (0, 0.5, 0) gives 0.5
    // just as (0.5, 0, 0) does.
    page->list.SetScale(std::sqrt(sx * sx + sy * sy + sz * sz));
    page->list.SetAlpha(alphaByte);
    page->list.DrawOffset(std::floor(corner.x + m_margin.x), std::floor(corner.y + m_margin.y), GetDepth(), GetLayer());
}

} // namespace Scene::Common::UI
