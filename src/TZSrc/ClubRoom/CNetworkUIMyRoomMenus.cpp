/*
 * Runs the club room's edit menus: fades and slides them in and out, turns pad input into a cursor
 * and result words, and draws them. A template layer holds the animation and results; the small
 * fixed menus and the catalogue lists build on it and take their sizes, texts and categories from
 * constexpr layout tables. Each frame, Update steps the animation first and reads the pad only if
 * that step allows it, and Draw then uses the alpha, offset, cursor and scroll left behind. A
 * closing menu stays active until its last animation frame, with its result words already set.
 */
#include "TZSrc/ClubRoom/CNetworkUIMyRoomMenus.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

using namespace NetworkUIDraw;
constexpr float kItemFrameHeight = 38.0f;
constexpr float kItemTextDy = -12.0f;
// The item frames of the cursor's item stand out to the left.
constexpr float kCursorItemShift = 13.33f;
constexpr float kOtherItemShift = 1.33f;
// Rows sit 40.67 screen pixels apart, so the 38-pixel frames leave a gap of about 2.67.
constexpr float kItemPitch = kTwoThirds * 61.0f;

// The cursor code asks Repeat first, then Trigger inside that branch to tell a fresh press from a
// held one.
bool Repeat(int32_t button) { return IsKeyRepeat(GAME_MENU_PAD, button, ""); }
bool Trigger(int32_t button) { return IsKeyTrigger(GAME_MENU_PAD, button, ""); }

uint32_t Grey(float share, float alpha)
{
    // The clamp keeps the value within 0..255; a larger one would spill into the next colour
    // channel. Adding 0.5 rounds to nearest: a share of 0.4 gives 102, so the opaque colour is
    // 0xFF666666.
    const uint32_t v = uint32_t(std::clamp(share, 0.0f, 1.0f) * 255.0f + 0.5f);
    return ScaleAlpha(0xFF000000u | (v << 16) | (v << 8) | v, alpha);
}

uint32_t Tint(float r, float g, float b, float alpha)
{
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return ScaleAlpha(0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b), alpha);
}

int32_t PossessionCount(int32_t category, int32_t id)
{
    return CSaveDataManager::GetInstance()->GetPossessionCount(category, id);
}

} // namespace

// ---- The animation shared by every menu ------------------------------------------------------------

template <typename Base>
void CNetworkUIMyRoomMenu<Base>::Open()
{
    this->active = 1;
    // The cursor is left alone, so a reopened menu starts on the item it was left on.
    this->decided = this->cancelled = this->closedByButton5 = this->closedByQuestion = 0;
    fadeState = kOpening;
    animCounter = 0;
    alpha = 0.0f;
    offsetX = -32.0f;
}

// Leaves active and the result words untouched: StepAnimation clears active when the fade ends,
// and callers set the result words themselves.
template <typename Base>
void CNetworkUIMyRoomMenu<Base>::StartClose()
{
    fadeState = kClosing;
    animCounter = 0;
}

// Hides the menu at once, without a closing animation. The catalogue pointer is kept, which lets a
// list's Reset count its entries again.
template <typename Base>
void CNetworkUIMyRoomMenu<Base>::ResetMenu(int32_t anchorX, int32_t anchorY, int32_t menuPriority)
{
    this->active = 0;
    this->x = anchorX;
    this->y = anchorY;
    this->cursor = 0;
    this->decided = this->cancelled = this->closedByButton5 = this->closedByQuestion = 0;
    for (auto& item : this->items)
        item = {};
    // The flag exists only in the easy-item base, so the test must be made at compile time; a
    // plain if would not build for the other bases.
    if constexpr (std::is_base_of_v<CNetworkUIEasyItemMenu, Base>)
        this->updatedSinceDraw = 0;
    alpha = 0.0f;
    offsetX = 32.0f;
    offsetY = 0.0f;
    animCounter = 0;
    fadeState = kIdle;
    priority = menuPriority;
}

// Values are computed from the counter before it advances, so counters 0 to 8 take nine calls and
// the last one lands on the end values. All nine return false, the finishing one included; the pad
// is first read on the call after that.
template <typename Base>
bool CNetworkUIMyRoomMenu<Base>::StepAnimation()
{
    if (fadeState == kOpening || fadeState == kClosing) {
        const bool opening = fadeState == kOpening;
        alpha = opening ? InterpolateThreePhase(animCounter, 0.0f, 3, 0.7f, kAnimFrames, 1.0f, -1, 0.0f, -1, 0.0f)
                        : InterpolateThreePhase(animCounter, 1.0f, 3, 0.7f, kAnimFrames, 0.0f, -1, 0.0f, -1, 0.0f);
        offsetX = opening ? InterpolateThreePhase(animCounter, -32.0f, 3, -6.4f, kAnimFrames, 0.0f, -1, 0.0f, -1, 0.0f)
                          : InterpolateThreePhase(animCounter, 0.0f, 3, -6.4f, kAnimFrames, -32.0f, -1, 0.0f, -1, 0.0f);
        if (++animCounter > kAnimFrames) {
            animCounter = kAnimFrames;
            fadeState = kIdle;
            // Only now does a closing menu stop being drawn.
            if (!opening)
                this->active = 0;
        }
        return false;
    }
    return this->active != 0;
}

// Does not close the menu. Update never clears decided, so it stays 1 until the menu is opened,
// reset or backed out of.
template <typename Base>
void CNetworkUIMyRoomMenu<Base>::MarkDecided()
{
    this->decided = 1;
    this->cancelled = 0;
    PlaySeConfirm();
}

template <typename Base>
void CNetworkUIMyRoomMenu<Base>::CancelAndClose()
{
    StartClose();
    this->decided = 0;
    this->cancelled = 1;
    PlaySeDecide();
}

// The member functions are defined in this .cpp, so other sources can link only against the bases
// instantiated here. A menu on a new base needs its own line.
template class CNetworkUIMyRoomMenu<CNetworkUIEasyItemMenu>;
template class CNetworkUIMyRoomMenu<CNetworkUIItemMenu>;
// The rank-match top menu opens and closes as the edit menus do.
template class CNetworkUIMyRoomMenu<CNetworkUISWItemMenu>;

// ---- The small menus --------------------------------------------------------------------------------

namespace {

constexpr const char* kTopItems[] = {"MyRoom5_0019", "MyRoom5_0020", "MyRoom5_0014"};
constexpr const char* kRoomItems[] = {"MyRoom5_0005", "MyRoom5_0006", "MyRoom5_0007", "MyRoom5_0025",
                                      "MyRoom5_0010"};
constexpr const char* kFavItems[] = {"MyRoom5_0026", "MyRoom5_0027", "MyRoom5_0010"};
constexpr const char* kFavSlotItems[] = {"MyRoom5_0030", "MyRoom5_0031", "MyRoom5_0032",
                                         "MyRoom5_0033", "MyRoom5_0034", "MyRoom5_0035",
                                         "MyRoom5_0036", "MyRoom5_0037", "MyRoom5_0038"};

constexpr MyRoomSmallMenuLayout kTopLayout{"Top Menu", 346, 180, 432, 480, -20, 219, -170, kTopItems, 3, 0.3f};
constexpr MyRoomSmallMenuLayout kRoomLayout{"Room Menu", 346, 290, 432, 480, -64, 219, -170, kRoomItems, 5, 0.4f};
constexpr MyRoomSmallMenuLayout kFavLayout{"Room Menu", 346, 200, 496, 512, -24, 219, -170, kFavItems, 3, 0.4f};
// Nine rows end at -140 + 8 x 40.67 + 19 = 204.33, inside the half height of 225.
constexpr MyRoomSmallMenuLayout kFavSlotLayout{"Room Menu", 430, 450, 960, 480, -140, 287, -199, kFavSlotItems,
                                               CNetworkUIMyRoomEditFavSlotSelect::kSlots, 0.4f};

// The four small menus' reset anchor.
constexpr int32_t kSmallAnchorX = 480;
constexpr int32_t kSmallAnchorY = 576;

} // namespace

// The qualified call states what a constructor does anyway: a virtual call made here cannot reach
// a derived Reset. A derived menu with more state must call its own.
CNetworkUIMyRoomSmallMenu::CNetworkUIMyRoomSmallMenu(const MyRoomSmallMenuLayout& layout, int32_t menuPriority)
    : m_layout(layout), m_resetPriority(menuPriority)
{
    CNetworkUIMyRoomSmallMenu::Reset();
}

int32_t CNetworkUIMyRoomSmallMenu::Reset()
{
    // The anchor only fills x and y; the window is drawn at the layout's centre. The constructor's
    // priority also replaces one given through SetPriority.
    ResetMenu(kSmallAnchorX, kSmallAnchorY, m_resetPriority);
    return -1;
}

void CNetworkUIMyRoomSmallMenu::OnDecide()
{
    MarkDecided();
    // Compared for equality, so one item closes the menu and deciding the others leaves it open
    // and reading the pad.
    if (closeOnDecideFrom >= 0 && cursor == closeOnDecideFrom)
        StartClose();
}

void CNetworkUIMyRoomSmallMenu::OnCancel() { CancelAndClose(); }

// Clears both decided and cancelled, so closedByButton5 alone tells the caller how the menu ended.
void CNetworkUIMyRoomSmallMenu::CloseByButton5()
{
    StartClose();
    closedByButton5 = 1;
    decided = 0;
    cancelled = 0;
    PlaySeDecide();
}

// Handles one input per frame, in the order up, down, decide, cancel, button 5; a cursor key
// therefore blocks a decision in the same frame. With three items, a fresh press of up on item 0
// goes to item 2, while a held key stays on item 0.
void CNetworkUIMyRoomSmallMenu::UpdateCursor()
{
    const int32_t last = m_layout.itemCount - 1;
    if (Repeat(NetworkUIButton::kUp)) {
        if (cursor > 0) {
            --cursor;
            PlaySeCursor();
        } else if (Trigger(NetworkUIButton::kUp)) {
            cursor = last;
            // wrapSounds swaps two cases: when set, the wrap is heard and the held stop is silent;
            // when clear, the wrap is silent and the held stop plays on each repeat.
            if (wrapSounds)
                PlaySeCursor();
        } else if (!wrapSounds) {
            PlaySeCursor();
        }
        return;
    }
    if (Repeat(NetworkUIButton::kDown)) {
        if (cursor < last) {
            ++cursor;
            PlaySeCursor();
        } else if (Trigger(NetworkUIButton::kDown)) {
            cursor = 0;
            if (wrapSounds)
                PlaySeCursor();
        } else if (!wrapSounds) {
            PlaySeCursor();
        }
        return;
    }
    if (Trigger(NetworkUIButton::kOk))
        OnDecide();
    else if (Trigger(NetworkUIButton::kNg))
        OnCancel();
    else if (Trigger(NetworkUIButton::kStart))
        CloseByButton5();
}

void CNetworkUIMyRoomSmallMenu::Update()
{
    // Set before the animation check, so a menu that is still fading is drawn at full brightness,
    // not dimmed.
    updatedSinceDraw = 1;
    if (StepAnimation())
        UpdateCursor();
}

void CNetworkUIMyRoomSmallMenu::DrawWindowAndItems()
{
    const float cx = kTwoThirds * (m_layout.centreX + offsetX);
    const float cy = kTwoThirds * (m_layout.centreY + offsetY);
    // The flag is used up here, so a second draw without an Update between them uses the layout's
    // dimmed grey.
    const uint32_t window = updatedSinceDraw ? Grey(1.0f, alpha) : Grey(m_layout.dimmed, alpha);
    updatedSinceDraw = 0;
    DrawShadowWindow(cx, cy, kDepth, m_layout.width, m_layout.height, window, 1.0f, priority, m_layout.title, 1);
    const uint32_t category = Grey(0.3f, 0.75f * alpha);
    for (int32_t i = 0; i < m_layout.itemCount; ++i) {
        const float ix = cx - (i == cursor ? kCursorItemShift : kOtherItemShift);
        const float iy = cy + kItemPitch * float(i) + m_layout.itemTop;
        // The fade already sits in the window colour's alpha, and an override of ItemColour has to
        // carry it over or its items would not fade with the menu.
        const uint32_t colour = ItemColour(i, window);
        DrawItemFrame(0, m_layout.items[i], ix, iy, i == cursor, colour, category, priority, m_layout.frameWidth,
                      kItemFrameHeight, 0, m_layout.textDx, kItemTextDy, 1);
        DrawItemExtra(i, ix, iy, colour);
    }
}

void CNetworkUIMyRoomSmallMenu::Draw()
{
    if (active)
        DrawWindowAndItems();
}

// ---- The top menu -------------------------------------------------------------------------------------

namespace {
constexpr int32_t kQuestionWindow = 0;
constexpr int32_t kSecondWindow = 1;
// The question's answers: save, do not save, back to the menu.
enum QuestionAnswer : int32_t { kAnswerSave = 0, kAnswerDiscard = 1, kAnswerBack = 2 };
} // namespace

// Reset runs a second time here because the base constructor's call could not reach the list
// windows.
CNetworkUIMyRoomEditTopMenu::CNetworkUIMyRoomEditTopMenu() : CNetworkUIMyRoomSmallMenu(kTopLayout, 189)
{
    wrapSounds = true;
    CNetworkUIMyRoomEditTopMenu::Reset();
}

int32_t CNetworkUIMyRoomEditTopMenu::Reset()
{
    CNetworkUIMyRoomSmallMenu::Reset();
    for (NetworkUIListWindow& window : listWindows)
        window.Init();
    saveChoice = 0;
    listResult = -1;
    return -1;
}

// Replaces the small menu's version, so closeOnDecideFrom has no effect here and no item closes
// this menu.
void CNetworkUIMyRoomEditTopMenu::OnDecide()
{
    MarkDecided();
    if (cursor == 1)
        listResult = 0;
}

// Sets no result word and starts no closing; Update does both once the question is answered.
void CNetworkUIMyRoomEditTopMenu::OnCancel()
{
    NetworkUIListWindow& question = listWindows[kQuestionWindow];
    // The cursor starts on the third answer, so confirming at once returns to the menu without
    // leaving it.
    question.Open(0, 960, 576, 380, 180, kAnswerBack, -216, 0, 210, int32_t(kItemFrameHeight));
    question.SetTitle("MyRoom5_0015");
    // The order must match QuestionAnswer, because Update takes the window's cursor as the answer.
    const char* answers[] = {"MyRoom5_0016", "MyRoom5_0017", "MyRoom5_0018"};
    for (int32_t i = 0; i < 3; ++i) {
        question.SetItem(i, answers[i]);
        question.AddItemCount();
    }
}

void CNetworkUIMyRoomEditTopMenu::Update()
{
    updatedSinceDraw = 1;
    if (!StepAnimation())
        return;
    NetworkUIListWindow& question = listWindows[kQuestionWindow];
    // While a list window is active it takes the frame's input, and the early return keeps the
    // same press from also moving or deciding the menu below.
    if (question.active) {
        question.Update();
        if (question.decided) {
            const int32_t answer = question.GetCursor();
            question.Close();
            if (answer == kAnswerSave || answer == kAnswerDiscard) {
                // Open does not clear saveChoice, so it keeps the last answer until the next one
                // or a Reset. It belongs with closedByQuestion, which Open does clear.
                saveChoice = answer == kAnswerSave ? 1 : 0;
                StartClose();
                // Both leaving answers report cancelled; saveChoice is what tells them apart.
                cancelled = 1;
                closedByQuestion = 1;
                decided = 0;
            }
        } else if (question.cancelled) {
            // Backing out of the question is its third answer: back to the menu.
            question.Close();
        }
        return;
    }
    NetworkUIListWindow& second = listWindows[kSecondWindow];
    if (second.active) {
        second.Update();
        // A cancel here leaves listResult at 0, the same value that deciding item 1 sets.
        if (second.cancelled) {
            second.Close();
            listResult = 0;
        }
        return;
    }
    UpdateCursor();
}

void CNetworkUIMyRoomEditTopMenu::Draw()
{
    if (!active)
        return;
    DrawWindowAndItems();
    for (const NetworkUIListWindow& window : listWindows)
        window.Draw();
}

CNetworkUIMyRoomEdit::CNetworkUIMyRoomEdit() : CNetworkUIMyRoomSmallMenu(kRoomLayout, 189)
{
    // Index 4 is the last entry of kRoomItems and has to move with it if items are added.
    closeOnDecideFrom = 4;
}

CNetworkUIMyRoomEditFavMenu::CNetworkUIMyRoomEditFavMenu() : CNetworkUIMyRoomSmallMenu(kFavLayout, 190)
{
    // Index 2 is the last entry of kFavItems, the same text id that ends the room menu.
    closeOnDecideFrom = 2;
}

// ---- The favourite slots --------------------------------------------------------------------------------

namespace {
// The slot's favourite when the save record has one in use (slots 0-7).
bool FavouriteInUse(int32_t slot, ClubRoomFavouriteLayout* out)
{
    // The slot list asks for item 8 as well, and this range check is what turns it away. On this
    // path, and without a record, out is left unwritten, so callers use it only after true.
    if (slot < 0 || slot >= kClubRoomFavouriteCount)
        return false;
    SystemData* record = GetSystemData();
    if (record == nullptr)
        return false;
    *out = ReadFavouriteSlot(*record, slot);
    return out->layout.inUse != 0;
}
} // namespace

CNetworkUIMyRoomEditFavSlotSelect::CNetworkUIMyRoomEditFavSlotSelect()
    : CNetworkUIMyRoomSmallMenu(kFavSlotLayout, 191)
{
}

// Takes only the alpha from the window colour, so unused slots fade with the menu. When the whole
// menu is dimmed, the layout's 0.4 equals this grey and used and unused slots look alike.
uint32_t CNetworkUIMyRoomEditFavSlotSelect::ItemColour(int32_t item, uint32_t window) const
{
    ClubRoomFavouriteLayout favourite;
    if (FavouriteInUse(item, &favourite))
        return window;
    return ScaleAlpha(Grey(0.4f, 1.0f), float(window >> 24) / 255.0f);
}

void CNetworkUIMyRoomEditFavSlotSelect::DrawItemExtra(int32_t item, float ix, float iy, uint32_t colour)
{
    ClubRoomFavouriteLayout favourite;
    if (!FavouriteInUse(item, &favourite))
        return;
    char text[48];
    const ClubRoomTimeStamp& t = favourite.time;
    // The record is read anew for every row and draw, so a newly saved slot shows its time on the
    // next frame.
    FormatFavouriteTime(text, int32_t(sizeof text), CSaveDataManager::GetInstance()->GetLanguage(), t.year, t.month,
                        t.day, t.hour, t.minute);
    DrawLegacyText(text, 1, ix + 128.0f, iy - 6.0f, kDepth, colour, 2, priority, 0.6f);
}

// Arguments come in year, month, day order whatever the language. Month 3 prints as 03 in language
// 1 and as 3 otherwise; the time is padded in both, 9 and 5 giving 09:05. Text that does not fit
// is cut and still terminated.
void FormatFavouriteTime(char* out, int32_t capacity, int32_t language, int32_t year, int32_t month, int32_t day,
                         int32_t hour, int32_t minute)
{
    if (out == nullptr || capacity <= 0)
        return;
    if (language == 1)
        std::snprintf(out, size_t(capacity), "%02d/%02d/%d %02d:%02d", month, day, year, hour, minute);
    else
        std::snprintf(out, size_t(capacity), "%d/%d/%d %02d:%02d", year, month, day, hour, minute);
}

// ---- The scrolling lists ----------------------------------------------------------------------------------

namespace {
constexpr int32_t kListPriority = 194;
// The 58 must equal kRowPitch: scroll counts in that unit, and a different pitch would leave
// scrolled rows off their places.
constexpr float kListRowPitch = kTwoThirds * 58.0f;
constexpr float kPreviewShift = 526.67f;
constexpr const char* kNotOwnedText = "MyRoom5_0003";
} // namespace

template <typename Base>
int32_t CNetworkUIMyRoomList<Base>::Reset()
{
    this->ResetMenu(m_layout.anchorX, m_layout.anchorY, kListPriority);
    scroll = 0;
    row = 0;
    // Runs after the cursor and row are zeroed and recounts the entries from the catalogue already
    // held.
    SetCatalogue(this->catalogue);
    return -1;
}

// Keeps the raw pointer without owning it, so the catalogue must outlive its use by the menu. Null
// gives zero entries, and the drawing code relies on that to never touch the pointer.
template <typename Base>
void CNetworkUIMyRoomList<Base>::SetCatalogue(const ClubRoomMasterData* master)
{
    this->catalogue = master;
    // A category longer than the menu's item store shows what the store holds.
    entryCount = master != nullptr ? std::clamp(master->GetItemCount(m_layout.category), 0, Base::kCapacity) : 0;
    // The inner max keeps the upper bound from falling to -1 on an empty list, which std::clamp
    // does not allow.
    this->cursor = std::clamp(this->cursor, 0, std::max(entryCount - 1, 0));
    // Row is the cursor's place within the window and may not exceed the cursor, or the first
    // entry shown would be negative. If a catalogue of 5 entries replaces a longer one with cursor
    // 12 and row 10, both become 4.
    row = std::clamp(row, 0, std::min(this->cursor, kLastRow));
}

template <typename Base>
bool CNetworkUIMyRoomList<Base>::IsCurrentOwned() const
{
    if (this->catalogue == nullptr || this->cursor < 0 || this->cursor >= entryCount)
        return false;
    const ClubRoomCatalogueItem* item = this->catalogue->GetItem(m_layout.category, this->cursor);
    return item != nullptr && PossessionCount(m_layout.category, item->id) == 1;
}

// Cursor minus row is the first entry shown. Cursor 14 on row 10 gives 4 x 58 = 232 logical
// pixels, four rows on screen.
template <typename Base>
int32_t CNetworkUIMyRoomList<Base>::GetScrollOffset() const
{
    return std::max(kRowPitch * (this->cursor - row), 0);
}

// With 30 floor entries the thumb is 366 x 11 / 30 = 134.2 pixels; a list shorter than the window
// is capped at the full bar.
template <typename Base>
float CNetworkUIMyRoomList<Base>::GetThumbLength() const
{
    if (entryCount <= 0)
        return 0.0f;
    const float length = m_layout.barLength * (float(m_layout.visibleRows) / float(entryCount));
    return std::min(length, m_layout.barLength);
}

// An entry that fails the ownership test is ignored without a sound or a result, and so is a
// decision on an empty list.
template <typename Base>
void CNetworkUIMyRoomList<Base>::OnDecide()
{
    if (!IsCurrentOwned())
        return;
    this->MarkDecided();
    this->StartClose();
}

// Needs at least one entry, since otherwise last is -1 and a wrap would store it in the cursor. It
// also expects steps of one, as larger ones could pass the ends; paging does its own clamping.
template <typename Base>
void CNetworkUIMyRoomList<Base>::MoveBy(int32_t delta, int32_t button)
{
    const int32_t last = entryCount - 1;
    int32_t& at = this->cursor;
    if (delta < 0 && at == 0) {
        if (!Trigger(button))
            return;   // a held repeat stops at the end
        at = last;
        row = std::min(kLastRow, last);
    } else if (delta > 0 && at == last) {
        if (!Trigger(button))
            return;
        at = 0;
        row = 0;
    } else {
        at += delta;
        // The cursor moves inside the window before the list scrolls. Going down from cursor 10,
        // row 10 gives 11 and 10, scrolling one row; going back up gives 10 and 9, and the scroll
        // stays.
        row = std::clamp(row + delta, 0, std::min(kLastRow, at));
    }
    PlaySeCursor();
}

template <typename Base>
void CNetworkUIMyRoomList<Base>::Update()
{
    if constexpr (std::is_base_of_v<CNetworkUIEasyItemMenu, Base>)
        this->updatedSinceDraw = 1;
    if (!this->StepAnimation())
        return;
    int32_t& at = this->cursor;
    if (Repeat(NetworkUIButton::kUp)) {
        if (entryCount > 0)
            MoveBy(-1, NetworkUIButton::kUp);
    } else if (Repeat(NetworkUIButton::kDown)) {
        if (entryCount > 0)
            MoveBy(1, NetworkUIButton::kDown);
    } else if (m_layout.pages && Repeat(NetworkUIButton::kPageUp)) {
        // Paging stops at the ends instead of wrapping, and is silent when the cursor does not
        // move. From cursor 25, page up gives 15 on row 0; in a list of 30, page down gives 29 on
        // row 10.
        const int32_t before = at;
        at = std::max(at - kPage, 0);
        row = 0;
        if (at != before)
            PlaySeCursor();
    } else if (m_layout.pages && Repeat(NetworkUIButton::kPageDown)) {
        const int32_t before = at;
        at = std::clamp(at + kPage, 0, std::max(entryCount - 1, 0));
        row = std::min(kLastRow, at);
        if (at != before)
            PlaySeCursor();
    } else if (Trigger(NetworkUIButton::kOk)) {
        OnDecide();
    } else if (Trigger(NetworkUIButton::kNg)) {
        OnCancel();
    }
    // Recomputed after every input path, so they only need to keep cursor and row right; Draw
    // reads the stored value.
    scroll = GetScrollOffset();
}

template <typename Base>
void CNetworkUIMyRoomList<Base>::Draw()
{
    if (!this->active)
        return;
    const float fade = this->alpha;
    // Placed from the layout's anchor, not from x and y, so changing those does not move the list.
    const float wx = kTwoThirds * (float(m_layout.anchorX) - 195.0f + this->offsetX);
    const float wy = kTwoThirds * (float(m_layout.anchorY) + 6.0f + this->offsetY);
    uint32_t window = Grey(1.0f, fade);
    if constexpr (std::is_base_of_v<CNetworkUIEasyItemMenu, Base>) {
        if (!this->updatedSinceDraw)
            window = Grey(0.4f, fade);
        this->updatedSinceDraw = 0;
    }
    DrawShadowWindow(wx, wy, kDepth, m_layout.width, m_layout.height, window, 1.0f, this->priority, "Menu", 0);

    // The rows: the catalogue's names, clipped to the list area, the bar on the right.
    const float clip = m_layout.preview == 0 ? 212.0f : 211.0f;
    const float top = wy - clip + kListRowPitch / 2.0f + 4.0f;
    const float rowX = wx + 43.0f - 14.0f;
    const uint32_t category = Tint(0.1f, 0.3f, 1.0f, 0.75f * fade);
    const float shift = kTwoThirds * float(scroll);
    for (int32_t e = 0; e < entryCount; ++e) {
        const float ry = top + kListRowPitch * float(e) - shift;
        // A row is drawn only if its whole frame fits, so one that sticks out is dropped, not cut.
        // The floor list's first row is centred at wy - 187.67 and fits within 211; scrolled up by
        // one row it is at wy - 226.33 and is skipped.
        if (ry - kItemFrameHeight / 2.0f < wy - clip || ry + kItemFrameHeight / 2.0f > wy + clip)
            continue;
        const ClubRoomCatalogueItem* item = this->catalogue->GetItem(m_layout.category, e);
        const bool owned = item != nullptr && PossessionCount(m_layout.category, item->id) > 0;
        const char* name = owned ? this->catalogue->GetItemName(m_layout.category, e) : kNotOwnedText;
        const bool selected = e == this->cursor;
        DrawItemFrame(0, name, rowX - (selected ? kCursorItemShift : kOtherItemShift), ry, selected,
                      owned ? window : Grey(0.4f, fade), category, this->priority, m_layout.frameWidth,
                      kItemFrameHeight, 0, -m_layout.frameWidth / 2.0f - 60.0f, kItemTextDy, 1);
    }
    const float barX = wx + m_layout.width / 2.0f - 14.0f;
    DrawSpriteStretched(FindNetworkUIImage("tz15scrollbarfill.hip"), barX, wy, 10.0f, m_layout.barLength, kDepth,
                        this->priority, window, 1);
    const float thumb = GetThumbLength();
    if (thumb > 0.0f) {
        const float barTop = wy - m_layout.barLength / 2.0f;
        const float travel = m_layout.barLength - thumb;
        // At least 1, so a list that fits the window does not divide by zero. With 30 floor
        // entries 19 are hidden, and a scroll of 19 x 58 = 1102 gives a share of 1, putting the
        // thumb at the bottom.
        const int32_t hidden = std::max(entryCount - m_layout.visibleRows, 1);
        const float share = std::clamp(float(scroll) / float(kRowPitch * hidden), 0.0f, 1.0f);
        DrawSpriteStretched(FindNetworkUIImage("tz15scrollbar.hip"), barX, barTop + travel * share + thumb / 2.0f,
                            14.0f, thumb, kDepth, this->priority, window, 1);
    }
    // Having entries also means the catalogue is not null, which DrawPreview relies on.
    if (m_layout.preview != 0 && entryCount > 0)
        DrawPreview(wx, wy);
}

// Draws the empty window first, so an entry without a usable picture still shows its frame.
// Ownership is not checked: the picture appears even where the row's name is withheld.
template <typename Base>
void CNetworkUIMyRoomList<Base>::DrawPreview(float listX, float listY)
{
    const bool wall = m_layout.preview == 2;
    const float w = 200.0f, h = wall ? 250.0f : 200.0f;
    const float px = listX - kPreviewShift;
    // Half the preview's height is added back, so its top edge sits 20 pixels below the list's top
    // for both heights.
    const float py = listY - m_layout.height / 2.0f + h / 2.0f + 20.0f;
    const uint32_t colour = Grey(1.0f, this->alpha);
    DrawShadowWindow(px, py, kDepth, w, h, colour, 1.0f, this->priority, " ", 1);
    const ClubRoomCatalogueItem* item = this->catalogue->GetItem(m_layout.category, this->cursor);
    if (item == nullptr)
        return;
    char name[64];
    const float room = w - 24.0f;
    if (wall) {
        std::snprintf(name, sizeof name, "myroom_item_wall_%04d_000.dds", int32_t(item->id));
        const int32_t handle = FindNetworkUIImage(name);
        const QX_CTexture* texture = handle >= 0 ? FindDrawTexture(handle, 0, nullptr) : nullptr;
        if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
            return;
        // The 1.0 means a picture is shrunk but never enlarged, and one scale for both sides keeps
        // its shape. The wall area is 176 x 226, so a 352 x 226 texture is drawn at 0.5. The size
        // check above keeps the divisions valid.
        const float scale =
            std::min({1.0f, room / float(texture->GetWidth()), (h - 24.0f) / float(texture->GetHeight())});
        DrawSpriteStretched(handle, px, py, float(texture->GetWidth()) * scale, float(texture->GetHeight()) * scale,
                            kDepth, this->priority, colour, 1);
        return;
    }
    std::snprintf(name, sizeof name, "FURNITURE_F_%03d_%03d.hip", int32_t(item->id), 0);
    FurnitureImage image;
    if (!FindFurnitureImage(name, &image) || image.width <= 0 || image.height <= 0)
        return;
    const float scale = std::min({1.0f, room / float(image.width), (h - 24.0f) / float(image.height)});
    DrawImagePalette(image.handle, image.paletteList, image.frame, image.palette, px, py, kDepth, colour, 1,
                     this->priority, 1, scale, scale, nullptr, 0, 0);
}

template class CNetworkUIMyRoomList<CNetworkUIEasyItemMenu>;
template class CNetworkUIMyRoomList<CNetworkUIItemMenu>;

namespace {
// Fields are positional: category, visible rows, anchor, window size, frame width, bar length,
// paging, preview. The background list has neither paging nor a preview.
constexpr MyRoomListLayout kBgLayout{5, 10, 1362, 563, 305, 479, 154, 383, false, 0};
constexpr MyRoomListLayout kFloorLayout{0, 11, 1362, 536, 420, 479, 244, 366, true, 1};
constexpr MyRoomListLayout kWallLayout{2, 11, 1362, 563, 420, 479, 244, 366, true, 2};
} // namespace

// The list constructor only stores the layout, so each list calls Reset itself to take up its
// anchor and priority 194. No catalogue is set yet, so it starts with no entries until
// SetCatalogue is called.
CNetworkUIMyRoomBgEdit::CNetworkUIMyRoomBgEdit() : CNetworkUIMyRoomList(kBgLayout) { CNetworkUIMyRoomBgEdit::Reset(); }
CNetworkUIMyRoomFloorEdit::CNetworkUIMyRoomFloorEdit() : CNetworkUIMyRoomList(kFloorLayout)
{
    CNetworkUIMyRoomFloorEdit::Reset();
}
CNetworkUIMyRoomWallEdit::CNetworkUIMyRoomWallEdit() : CNetworkUIMyRoomList(kWallLayout)
{
    CNetworkUIMyRoomWallEdit::Reset();
}
