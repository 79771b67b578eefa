/*
 * Runs one player's key-configuration panel: a list of rows over a working copy of the bindings,
 * plus an OK and a default button. Each frame UpdatePanel passes control to a pending button
 * press, the Start shortcut, the buttons or the rows, in that order. Rows point straight into
 * m_copy, so a rebind shows at once, but the save record changes only when ActOnButton commits an
 * OK. Init builds the rows and loads the copy; Reload begins a new edit from the stored bindings.
 */
#include "TZSrc/Profile/Options/KeyConfigPanel.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/game_KeyConfigSettingElement.h"
#include "TZSrc/Profile/Options/game_SettingElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Options {

namespace {

constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr uint32_t kBrownRgb = 0x794016;
const char* const kIconSuffix[4] = {"_01.hip", "_02.hip", "_03.hip", "_04.hip"};
const char* const kFrameSuffix[4] = {".hip", "_02.hip", "_03.hip", "_04.hip"};
constexpr float kButtonWidth = 250.67f;
constexpr float kButtonHeight = 60.0f;
constexpr float kDefaultButtonShift = 258.67f;
constexpr int32_t kGermanLanguage = 7;
constexpr int32_t kGermanLabelWidthLimit = 266;

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

// In design pixels, scaled by two thirds where it is used: language 3 moves the label down by 3 *
// 2/3 = 2 units at scale 1.
float ButtonLabelShift(int32_t language)
{
    return language == 0 ? 0.0f : language == 2 ? 1.0f : language == 3 ? 3.0f : -1.0f;
}

float DescriptionShift(int32_t language)
{
    return (language == 1 || (language >= 5 && language <= 8)) ? -1.0f : language == 3 ? 2.0f : 0.0f;
}

} // namespace

void KeyConfigButtons::Setup()
{
    // A fresh panel starts on OK with the buttons focused, not on the rows.
    okSelected = 1;
    focused = 1;
    pending = 0;
    focus.Init();
    focus.ConfigureEx(10.0f, 0.9f, 10.0f, -4.0f);
    focus.SetFocused(true);
}

void KeyConfigButtons::Draw(float x, float y, float s, float buttonY, int32_t player, uint8_t alpha, float depth,
                            int32_t layer) const
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const uint32_t a = uint32_t(alpha) << 24;
    const int32_t language = Language();
    const float top = y + buttonY * kTwoThirds * s;
    // Gives 0.6 for languages 1 and 5 to 8, and about 0.667 for the others.
    const float labelScale = (language == 1 || language == 5 || language == 6 || language == 7 || language == 8)
                                 ? 0.9f * 24.0f / 36.0f
                                 : 24.0f / 36.0f;
    for (int32_t b = 0; b < 2; ++b) {
        const bool isOk = b == 0;
        // True for at most one of the two buttons, and for neither while the list has the focus.
        const bool lit = focused != 0 && (okSelected != 0) == isOk;
        // The second button starts 258.67 after the first, which is 250.67 wide, leaving a gap of
        // 8 at scale 1.
        float left = x - 36.0f * s + (isOk ? 0.0f : kDefaultButtonShift * s);
        float w = kButtonWidth * s, h = kButtonHeight * s, bt = top;
        // Shrinks the button about its centre. The offsets need the full size, so they come before
        // w and h are multiplied: at p 0.9 and scale 1, left moves by 12.53 and the width falls to
        // 225.6.
        if (lit && focus.GetState() == SelectFocusAnim::kPressed) {
            const float p = focus.GetPressScale();
            left += w * (1.0f - p) / 2.0f;
            bt += h * (1.0f - p) / 2.0f;
            w *= p;
            h *= p;
        }
        canvas.Image(lit ? "Common_PopButton_01.hip" : "Common_PopButton_00.hip", left, bt, w, h, 1.0f, false,
                     KeyConfigDraw{depth + 0.003f, layer, a | 0xFFFFFF});
        const float labelX = left + w / 2.0f;
        const float labelY = bt + h / 2.0f + ButtonLabelShift(language) * kTwoThirds * s;
        // German's labels are the longest: squeezed into the button rather than running past it.
        canvas.Text(isOk ? "GB_OK" : "Option_KYCF_InGame_02", labelX, labelY, KeyConfigAlign::kCentre,
                    labelScale * s,
                    KeyConfigDraw{depth + 0.002f, layer, a | (lit ? 0xFFFFFFu : kBrownRgb), 0,
                                  language == kGermanLanguage ? kGermanLabelWidthLimit : 0});
        // Only OK shows the Start glyph, because Start triggers OK from the rows as well
        // (StartOk).
        if (isOk)
            canvas.Icon(GetIconIndexByName(MakeName32("Start")), left + 24.0f * s, labelY - 15.0f * s, 0.87f * s,
                        KeyConfigDraw{depth + 0.002f, layer, a | 0xFFFFFF});
        if (focused != 0 && (okSelected != 0) == isOk) {
            float position[2], size[2], frameAlpha = 1.0f;
            // Built from the already shrunk rectangle, so the frame follows the button while it is
            // pressed. Its own alpha multiplies the panel's: 200 at 0.5 gives 100.
            focus.ComputeFrame(left, bt, w, h, position, size, &frameAlpha);
            char name[64];
            canvas.Image(PlayerImageName(name, "Common_SelectFrame_Mini", player, kFrameSuffix), position[0],
                         position[1], size[0], size[1], 1.0f, false,
                         KeyConfigDraw{depth + 0.001f, layer, (uint32_t(float(alpha) * frameAlpha) << 24) | 0xFFFFFF});
        }
    }
}

void DrawKeyConfigHeader(float x, float y, float s, int32_t player, uint8_t alpha, const DescriptionLine& line,
                         float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const uint32_t a = uint32_t(alpha) << 24;
    char name[64];
    canvas.Image(PlayerImageName(name, "Local_TeamPlayerIcon", player, kIconSuffix), x - 28.0f * s, y - 44.0f * s,
                 0.0f, 0.0f, s, false, KeyConfigDraw{depth + 0.002f, layer, a | 0xFFFFFF});
    canvas.Image("Common_TextBgWhite_00.hip", x + 44.0f * s, y - 44.0f * s, 460.0f * s, 40.0f * s, 1.0f, false,
                 KeyConfigDraw{depth + 0.003f, layer, a | 0xFFFFFF});
    // The window stays put while the text slides behind it: at scale 1 an offset of 30 starts the
    // text at x + 28.67, yet it shows only from x + 58.67 on.
    const float clip[4] = {x + 58.67f * s, y - 44.0f * s + 1.33f * s, DescriptionLine::kVisibleWidth * s, 37.33f * s};
    canvas.ClippedText(line.GetText(), x + 58.67f * s - line.GetOffset() * s,
                       y - (38.0f - DescriptionShift(Language())) * kTwoThirds * s, clip,
                       KeyConfigDraw{depth + 0.001f, layer, 0xFF000000u | kBrownRgb});
}

void SetupKeyConfigList(Common::UI::game_ElementList& list, float x, float y, float w, float h, int32_t pad)
{
    // Pads 0 to 3 pass 10 to 13, so lists on screen together get different numbers.
    SetupOptionList(list, x, y, w, h, uint32_t(uint8_t(pad + 10)), -6.67f);
}

KeyConfigPanelBase::KeyConfigPanelBase() { m_description.Clear(); }

KeyConfigPanelBase::~KeyConfigPanelBase() { Destroy(); }

void KeyConfigPanelBase::InitView(int32_t player, int32_t pad, float x, float y, float w, float h)
{
    // Drops the rows of an earlier Init, so initialising again starts from an empty list.
    Destroy();
    m_player = player;
    m_pad = pad;
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = w;
    m_rect[3] = h;
    SetupKeyConfigList(m_list, x, y, w, h, pad);
    m_buttons.Setup();
}

// Takes ownership in either case: a row beyond kMaxRows is deleted here, so the caller must not
// touch `row` after the call.
void KeyConfigPanelBase::AddRow(game_KeyConfigSettingElement* row)
{
    if (m_rowCount >= kMaxRows) {
        delete row;
        return;
    }
    m_rows[m_rowCount++] = row;
    m_list.AddElement(row);
}

void KeyConfigPanelBase::ResetView()
{
    m_list.ResetCursor();
    m_list.SetCurrentSelected(false);
    m_buttons.focused = 1;
    m_buttons.okSelected = 1;
    m_buttons.pending = 0;
    m_buttons.focus.SetFocused(true);
    m_description.Clear();
    m_waiting = 0;
    // Waiting is kept twice, in the panel and in the row, and both have to be cleared together.
    for (int32_t r = 0; r < m_rowCount; ++r)
        m_rows[r]->SetWaiting(false);
}

// Can be repeated: a second call finds no block and a row count of 0, so the destructor may follow
// an explicit Destroy.
void KeyConfigPanelBase::Destroy()
{
    // The list owns the rows: clearing it deletes them.
    if (m_list.HasBlock()) {
        m_list.Clear();
        m_list.Destroy();
    }
    // These pointers refer to rows the list has just deleted.
    for (int32_t r = 0; r < m_rowCount; ++r)
        m_rows[r] = nullptr;
    m_rowCount = 0;
}

void KeyConfigPanelBase::SetScale(float s)
{
    m_scale = s;
    m_list.SetScale(s);
}

void KeyConfigPanelBase::SetAlpha(uint8_t a)
{
    m_alpha = a;
    m_list.SetAlpha(a);
}

int32_t KeyConfigPanelBase::GetCursor() const { return int32_t(m_list.GetCursorIndex()); }

game_KeyConfigSettingElement* KeyConfigPanelBase::GetRow(int32_t row) const
{
    return (row >= 0 && row < m_rowCount) ? m_rows[row] : nullptr;
}

bool KeyConfigPanelBase::Trigger(int32_t code) const { return GetKeyConfigInput().trigger(m_pad, code); }
bool KeyConfigPanelBase::Repeat(int32_t code) const { return GetKeyConfigInput().repeat(m_pad, code); }

// Only starts the press; UpdatePanel acts on it once the animation ends. OK is selected explicitly
// because the highlight may have been on the default button, and Start must still save.
void KeyConfigPanelBase::StartOk()
{
    PlaySeConfirm();
    m_buttons.focus.Press();
    m_list.SetCurrentSelected(false);
    m_buttons.pending = 1;
    m_buttons.okSelected = 1;
    m_buttons.focused = 1;
}

void KeyConfigPanelBase::FocusList(bool lastRow)
{
    PlaySeCursor();
    m_buttons.focused = 0;
    // Going up from the buttons enters at the bottom row and going down enters at the top, so the
    // buttons sit between the two ends of the list.
    if (lastRow)
        m_list.SetCursor(uint32_t(m_rowCount - 1), false);
    else
        m_list.ResetCursor();
    m_list.SetCurrentSelected(true);
    m_buttons.focus.SetFocused(false);
}

// One action at most per frame, with Up tested first. Up accepts auto-repeat but Down needs a new
// press, so a held Down that arrives from the last row stops here instead of circling through the
// list.
void KeyConfigPanelBase::UpdateButtons()
{
    m_buttons.focus.Update();
    if (Repeat(kCodeUp)) {
        FocusList(true);
    } else if (Trigger(kCodeDown)) {
        FocusList(false);
    } else if (Trigger(kCodeDecide)) {
        PlaySeConfirm();
        m_buttons.focus.Press();
        // The action waits for the press animation; cancel below ends the panel at once.
        m_buttons.pending = 1;
    } else if (Trigger(kCodeCancel)) {
        PlaySeDecide();
        m_state = kFinishedCancel;
    } else if (Trigger(kCodeLeft) || Trigger(kCodeRight)) {
        m_buttons.okSelected = m_buttons.okSelected ? 0 : 1;
        PlaySeCursor();
    }
}

// The mirror of UpdateButtons: a held Down runs off the last row onto the buttons, while leaving
// row 0 upwards takes a fresh press. The list is not updated in the frame the focus leaves it, so
// one press does not move twice.
void KeyConfigPanelBase::MoveOnRows(int32_t row)
{
    if ((row == m_rowCount - 1 && Repeat(kCodeDown)) || (row == 0 && Trigger(kCodeUp))) {
        PlaySeCursor();
        m_buttons.focused = 1;
        m_list.SetCurrentSelected(false);
        m_buttons.focus.SetFocused(true);
    } else {
        m_list.Update(m_pad);
    }
}

void KeyConfigPanelBase::UpdatePanel()
{
    // The first update after a load reads no input, so the press that opened the panel cannot also
    // act inside it.
    if (m_state == kLoaded) {
        m_state = kActive;
        return;
    }
    if (m_state != kActive)
        return;
    // Tested before the pending press, so a pad lost during OK's animation ends in a cancel and
    // nothing is committed.
    if (DeviceLost()) {
        m_state = kFinishedCancel;
        return;
    }
    if (m_buttons.pending) {
        m_buttons.focus.Update();
        // Input is ignored while the press plays; the action follows in the first frame the state
        // is no longer kPressed.
        if (m_buttons.focus.GetState() == SelectFocusAnim::kPressed)
            return;
        ActOnButton(m_buttons.okSelected != 0);
        // The default button leaves the panel active, so without this the reset would run again
        // every frame.
        m_buttons.pending = 0;
        return;
    }
    // Start is held back while a row waits, because pad code 5 is among the codes a rebind accepts
    // and has to reach UpdateRows.
    if (!m_waiting && Repeat(kCodeStart))
        StartOk();
    else if (m_buttons.focused)
        UpdateButtons();
    else
        UpdateRows();
    ChooseDescription();
}

// True tells UpdateRows to stop for this frame, so the decide press that starts the wait is not
// taken as the new binding.
bool KeyConfigPanelBase::StartWaiting(game_KeyConfigSettingElement* row)
{
    if (!Trigger(kCodeDecide))
        return false;
    PlaySeConfirm();
    m_waiting = 1;
    row->SetWaiting(true);
    m_list.UpdateElements();
    return true;
}

void KeyConfigPanelBase::TakeValue(uint8_t* copy, int32_t count, game_KeyConfigSettingElement* row, uint8_t value,
                                   int32_t excludedSlot)
{
    // The slot is recovered from the row's pointer: a byte at &copy[4] gives 4. The row must
    // therefore point into this same `copy`.
    key_binding::RebindWithSwap(copy, count, int32_t(row->GetByte() - copy), value, excludedSlot);
    PlaySeConfirm();
    m_waiting = 0;
    row->SetWaiting(false);
}

void KeyConfigPanelBase::DrawView(float buttonY, float depth, int32_t layer)
{
    if (m_alpha == 0)
        return;
    const float s = m_scale;
    const float x = m_rect[0], y = m_rect[1];
    DrawKeyConfigHeader(x, y, s, m_player, m_alpha, m_description, depth, layer);
    m_buttons.Draw(x, y, s, buttonY, m_player, m_alpha, depth, layer);
    m_list.DrawAt(depth, layer);
}

void KeyConfigPanel::Init(int32_t pageKind, int32_t player, int32_t pad, float x, float y, float w, float h)
{
    InitView(player, pad, x, y, w, h);
    m_pageKind = pageKind;
    const KeyConfigRow* rows = nullptr;
    const int32_t count = GetActionPageRows(pageKind, &rows);
    for (int32_t r = 0; r < count; ++r) {
        // The row keeps the address of its byte in m_copy, so the panel must stay at one place in
        // memory while its rows exist.
        auto* row = new game_KeyConfigSettingElement(player, &m_copy[rows[r].slot], rows[r].label, rows[r].secondLabel,
                                                     rows[r].isSwitch);
        row->SetPadMode(m_padMode != 0);
        AddRow(row);
    }
    // Comes last, because ResetView works on the rows and the list built above.
    Reload();
}

void KeyConfigPanel::Reload(int32_t pad)
{
    m_pad = pad;
    Reload();
}

void KeyConfigPanel::Reload()
{
    m_state = kLoaded;
    key_binding::LoadActionSet(m_copy, m_padMode != 0, m_pad);
    ResetView();
}

// Changes how rows show their byte but does not load m_copy again; a Reload has to follow for the
// bytes to belong to the new mode.
void KeyConfigPanel::SetPadMode(bool padMode)
{
    m_padMode = padMode ? 1 : 0;
    for (int32_t r = 0; r < m_rowCount; ++r)
        m_rows[r]->SetPadMode(padMode);
}

// In keyboard mode the device never counts as lost.
bool KeyConfigPanel::DeviceLost() const { return m_padMode && !GetKeyConfigInput().padConnected(m_pad); }

void KeyConfigPanel::ActOnButton(bool ok)
{
    if (ok) {
        key_binding::CommitActionSet(m_copy, m_padMode != 0, m_pad);
        m_state = kFinishedOk;
    } else {
        // Replaces the working copy only. The panel stays open, so the defaults still need an OK
        // to be saved and a cancel drops them.
        key_binding::ResetActionSet(m_copy, m_padMode != 0);
    }
}

void KeyConfigPanel::UpdateRows()
{
    const KeyConfigInput& in = GetKeyConfigInput();
    const int32_t r = GetCursor();
    game_KeyConfigSettingElement* row = GetRow(r);
    if (row == nullptr)
        return;
    // Left and right both toggle the byte, and any non-zero value goes to 0; the direction only
    // picks which arrow is animated. A switch never starts waiting, so it is not offered to the
    // key capture below.
    if (row->IsSwitch()) {
        const bool left = Trigger(kCodeLeft);
        if (left || Trigger(kCodeRight)) {
            uint8_t* byte = row->GetByte();
            *byte = *byte != 0 ? 0 : 1;
            if (left)
                row->StartLeftPush();
            else
                row->StartRightPush();
            PlaySeCursor();
        }
    } else if (!m_waiting) {
        if (StartWaiting(row))
            return;
    } else if (!m_padMode) {
        // Several keys going down together are all taken in list order; the last one stays.
        const int32_t* keys = key_binding::GetAcceptedKeys();
        for (int32_t i = 0; i < key_binding::kAcceptedKeyCount; ++i) {
            if (in.keyTriggered(keys[i]))
                TakeValue(m_copy, key_binding::kActionSlotCount, row, uint8_t(keys[i]), key_binding::kPlayStyleSlot);
        }
    } else {
        const int32_t* codes = key_binding::GetPolledPadCodes();
        for (int32_t i = 0; i < key_binding::kPolledPadCodeCount; ++i) {
            // The first newly pressed code wins and the rest are ignored.
            if (!in.padCodeTriggered(m_pad, codes[i]))
                continue;
            TakeValue(m_copy, key_binding::kActionSlotCount, row, uint8_t(codes[i]), key_binding::kPlayStyleSlot);
            m_list.UpdateElements();
            // Leaves before MoveOnRows: the captured button may be Up or Down, and would otherwise
            // move the cursor in the same frame.
            return;
        }
    }
    // The cursor is frozen while a row waits, but the rows still get their update.
    if (m_waiting) {
        m_list.UpdateElements();
        return;
    }
    MoveOnRows(r);
}

void KeyConfigPanel::ChooseDescription()
{
    const char* text;
    if (m_buttons.focused) {
        text = m_buttons.okSelected ? kDescriptionSave : kDescriptionDefault;
    } else {
        const game_KeyConfigSettingElement* row = GetRow(GetCursor());
        // Follows the live byte, so toggling the switch changes the text in the same frame.
        if (row != nullptr && row->IsSwitch())
            text = *row->GetByte() == 0 ? kDescriptionTechnical : kDescriptionCasual;
        else
            text = GetActionDescription(m_pageKind, GetCursor());
    }
    m_description.Step(text, kActionDescriptionWidths, Language());
}

// Page kind 0 puts its buttons slightly lower: 220 against 217 design pixels, or 146.67 against
// 144.67 units at scale 1.
void KeyConfigPanel::Draw(float depth, int32_t layer) { DrawView(m_pageKind == 0 ? 220.0f : 217.0f, depth, layer); }

} // namespace Scene::Options
