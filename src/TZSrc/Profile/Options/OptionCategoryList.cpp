/*
 * Shows the category buttons and turns a decide into a request to open a page. The decide starts a
 * press animation on the selected row; while it runs the cursor is frozen, and when it ends Update
 * answers 0 and the other rows are greyed. SetActive(true) brings the column back. Build creates
 * the rows and Release drops them through the list, so pointers from GetRow are good only between
 * the two.
 */
#include "TZSrc/Profile/Options/OptionCategoryList.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/Profile/Options/game_SettingElement.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Options {

namespace {

using layout::k23;
using layout::kBrown;
constexpr float kFontScale36 = 1.2f;
constexpr int32_t kDevicePad = 1;

} // namespace

// Only the pointer is kept, so the label text must outlive the row; the page tables it comes from
// are static.
game_CategoryElement::game_CategoryElement(const char* label) : m_label(label ? label : "")
{
    height = kRowHeight;
    alpha = 0xFF;
    scale = 1.0f;
    selectable = 1;
    m_focus.Init();
}

void game_CategoryElement::Initialize() { m_focus.ConfigureEx(16.0f, 0.85f, 16.0f, -4.0f); }

void game_CategoryElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    m_input = 1;
    m_focus.SetFocused(selected);
}

void game_CategoryElement::Update()
{
    m_focus.Update();
    if (m_focus.IsPressed() || !m_selected)
        return;
    const KeyConfigInput& in = GetKeyConfigInput();
    if (in.trigger(GetOptionServices().mainPad(), kCodeDecide)) {
        m_focus.Press();
        PlaySeConfirm();
        // The device is noted in the frame of the press, since another device may be in use by the
        // time the animation ends and the list reads the flag.
        m_padFlag = in.frameDevice() == kDevicePad ? 1 : 0;
    }
}

void game_CategoryElement::Draw(float x, float y, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const float s = m_focus.GetPressScale();
    const uint32_t flags = 0x10200u + maskValue;
    const uint32_t a = uint32_t(alpha) << 24;
    const float w = 377.333f, h = 85.333f;
    // Keeps the button centred while it shrinks: at s = 0.9 the width loses 37.7 units, so the
    // left edge moves right by 18.9, and the top edge moves down by 4.3.
    const float bx = x + 8.0f + (1.0f - s) * w / 2.0f, by = y + (1.0f - s) * h / 2.0f;
    // The depth offsets stack the layers: button 0.004, pattern 0.003, text 0.002, grey mask
    // 0.001, then select frame and update icon at the row's own depth.
    canvas.Image(m_selected ? "Common_BattleButton_01.hip" : "Common_BattleButton_00.hip", bx, by, w * s, h * s, 1.0f,
                 false, KeyConfigDraw{depth + 0.004f, layer, a | 0xFFFFFFu, flags});
    const float shift = (64.0f - 64.0f * s) * k23;
    canvas.Image(m_selected ? "Common_BattlePattern_01.hip" : "Common_BattlePattern_00.hip", bx + shift, by + shift,
                 85.333f * s, h * s, 1.0f, false, KeyConfigDraw{depth + 0.003f, layer, a | 0xFFFFFFu, flags});
    if (m_selected && m_input) {
        float position[2], size[2], frameAlpha = 1.0f;
        m_focus.ComputeFrame(x + 8.0f, y, w, h, position, size, &frameAlpha);
        // The frame's own alpha multiplies the row's: 255 times 0.5 gives 127, which lands in the
        // top byte as 0x7F000000.
        const uint32_t fa = uint32_t(float(alpha) * frameAlpha) << 24;
        canvas.Image("Common_SelectFrame.hip", position[0], position[1], size[0], size[1], 1.0f, false,
                     KeyConfigDraw{depth, layer, fa | 0xFFFFFFu, flags});
    }
    canvas.Text(m_label, x + 8.0f + w / 2.0f, y + h / 2.0f, KeyConfigAlign::kCentre, kFontScale36 * s,
                KeyConfigDraw{depth + 0.002f, layer, m_selected ? (a | 0xFFFFFFu) : ((kBrown & 0xFFFFFFu) | a), flags});
    if (m_greyed)
        canvas.Image("Common_SubWindowMask.hip", x + 12.0f, y + 4.0f, 369.333f, 73.333f, 1.0f, false,
                     KeyConfigDraw{depth + 0.001f, layer, a | 0xFFFFFFu, flags});
    if (m_changed != 0)
        canvas.Image("Common_UpdateIcon_00.hip", x + 2.0f, y + 4.0f, 0.0f, 0.0f, 1.0f, false,
                     KeyConfigDraw{depth, layer, a | 0xFFFFFFu, flags});
}

OptionCategoryList::OptionCategoryList() = default;
OptionCategoryList::~OptionCategoryList() { Release(); }

void OptionCategoryList::Build()
{
    Release();
    SetupOptionList(m_list, 46.667f, 113.333f, 413.333f, 453.333f);
    for (int32_t i = 0; i < kOptionPageCount; ++i) {
        m_rows[i] = new game_CategoryElement(GetOptionPageTable(i)->category);
        m_rows[i]->Initialize();
        m_list.AddElement(m_rows[i]);
    }
    m_list.ResetCursor();
    m_cursor = 0;
    m_active = 1;
    m_decidedWithPad = 1;
    // New rows start without the update icon, so the marks must start at 0 too; a stale mark would
    // make SetChangedMark see no change and leave the icon off.
    for (int32_t& mark : m_marks)
        mark = 0;
}

game_CategoryElement* OptionCategoryList::GetRow(int32_t index) const
{
    return index >= 0 && index < kOptionPageCount ? m_rows[index] : nullptr;
}

int32_t OptionCategoryList::Update()
{
    if (!m_list.HasBlock())
        return m_active;
    game_CategoryElement* row = GetRow(int32_t(m_list.GetCursorIndex()));
    if (row && row->IsPressing()) {
        // During a press only this row is updated, not the list, so the cursor cannot leave the
        // decided category. The frame in which the press ends is the one that clears m_active.
        row->Update();
        if (!row->IsPressing()) {
            m_active = 0;
            row->SetOwner(this);
            for (game_CategoryElement* other : m_rows)
                if (other != row)
                    other->SetGreyed(true);
            m_decidedWithPad = row->GetPadFlag();
        }
        return m_active;
    }
    // m_active is not tested here: a caller that goes on calling Update while a page is open still
    // moves the cursor.
    m_list.Update(GetOptionServices().mainPad());
    m_cursor = int32_t(m_list.GetCursorIndex());
    return m_active;
}

bool OptionCategoryList::IsPressing() const
{
    const game_CategoryElement* row = GetRow(m_cursor);
    return m_active && row && row->IsPressing();
}

void OptionCategoryList::SetActive(bool active)
{
    m_active = active ? 1 : 0;
    game_CategoryElement* current = GetRow(m_cursor);
    if (current)
        current->SetOwner(active ? nullptr : this);
    for (game_CategoryElement* row : m_rows)
        if (row && row != current)
            row->SetGreyed(!active);
    // The current row may have been greyed while another one was current, so it is cleared in both
    // directions.
    if (current)
        current->SetGreyed(false);
}

void OptionCategoryList::SetChangedMark(int32_t index, int32_t changed)
{
    if (index < 0 || index >= kOptionPageCount || m_marks[index] == changed)
        return;
    m_marks[index] = changed;
    if (m_rows[index])
        m_rows[index]->SetChanged(changed);
}

void OptionCategoryList::Draw(float depth, int32_t layer) { m_list.DrawAt(depth, layer); }

void OptionCategoryList::Release()
{
    // Without a block there is nothing to free, which makes a second call, or one before Build, do
    // nothing.
    if (!m_list.HasBlock())
        return;
    m_list.DeleteElements();
    m_list.Destroy();
    for (game_CategoryElement*& row : m_rows)
        row = nullptr;
}

} // namespace Scene::Options
