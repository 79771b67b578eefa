/*
 * Runs popup windows made of a list of rows above an NG and an OK button. RoomWindowUI owns the
 * list and draws the parts, while RoomWindowController owns the RoomWindowUI, reads the keys and
 * moves the focus between rows and buttons. PrepareWindowUI must hand over a window before Build,
 * which then claims a popup frame for it. UpdateListInput is the per-step entry: it selects the
 * first row, waits for a pending request, and passes keys to HandleKeys before the list gets its
 * own update. Button focus is not stored but read from the clip a button is playing, so starting a
 * clip also changes what the next key press does.
 */
#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"

#include <cmath>

#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::Roommatch::UI {

// Unity builds merge the folder's files: helpers keep a namespace of their own.
namespace roomwindow_detail {

using namespace Common::UI;
namespace m = plat::math;

// Scales 1920 by 1080 coordinates to a 1280 by 720 layout, so 30 becomes 20.
constexpr float kWindowScale = 2.0f / 3.0f;
// The background's margins: the slice insets (60 and 8 texels of a full-HD image), and
// where the list starts inside it.
constexpr float kBackgroundInsetX = 60.0f, kBackgroundInsetY = 8.0f;
constexpr float kListCorner = 40.0f;
constexpr float kWindowTextSize = 30.0f;
constexpr int32_t kPoolWindowKind = 9;

// Leaves a running one-shot clip alone, so a press or a slide is not restarted halfway.
void PlayUnlessBusy(game_DesignButton& button, int32_t clip)
{
    if (!IsButtonBusy(button))
        button.PlayCommonAnimation(clip, false);
}

void PlayIfFocused(game_DesignButton& button, int32_t clip)
{
    if (IsButtonFocused(button))
        button.PlayCommonAnimation(clip, false);
}

// Also cuts into a running one-shot, unlike PlayUnlessBusy. FocusList needs this to send out a
// button that is still coming in.
void PlayIfFocusedOrBusy(game_DesignButton& button, int32_t clip)
{
    if (IsButtonFocused(button) || IsButtonBusy(button))
        button.PlayCommonAnimation(clip, false);
}

// The header's and the help line's nudges by text language.
float HeaderNudge(int32_t language)
{
    if (language == 0 || language == 2)
        return 5.0f;
    if (language == 4)
        return 6.0f;
    // Reached by the remaining indices up to 8, which get 4; anything above 8 gets no nudge.
    return language <= 8 ? 4.0f : 0.0f;
}

float DescriptionNudge(int32_t language)
{
    if (language == 3)
        return 4.0f;
    if (language == 4)
        return 6.0f;
    return language <= 8 ? 5.0f : 0.0f;
}

void PlaceWindowText(game_LocalizedText& text, const char* id, float x, float y, uint32_t colour)
{
    text.Initialize(true);
    text.SetPosition(x, y);
    text.SetPivot(0.5f, 0.5f);
    text.SetTextColour(colour);
    text.SetLineHeight(kWindowTextSize);
    text.SetTextID(id, true);
    text.SetAlignment(1, 1);
}

} // namespace roomwindow_detail
using namespace roomwindow_detail;

namespace roomwindow_detail {

const RoomSearchResults kFlowResults{&NetworkFlow::GetSearchResultCount, &NetworkFlow::GetSearchResult};
// Never null: SetRoomSearchResults puts the flow's own table back when given null, so the getters
// call through it without a test. The table is held by pointer and must outlive its use.
const RoomSearchResults* g_results = &kFlowResults;

bool GameMainKeyTrigger(int32_t key) { return IsKeyTrigger(-100, key, ""); }
bool (*g_mainKeys)(int32_t) = &GameMainKeyTrigger;

} // namespace roomwindow_detail
using namespace roomwindow_detail;

bool RoomWindowMainKeyTrigger(int32_t key) { return g_mainKeys(key); }
// Passing null restores the default key query, which keeps g_mainKeys callable at all times.
void SetRoomWindowMainKeys(bool (*trigger)(int32_t key)) { g_mainKeys = trigger ? trigger : &GameMainKeyTrigger; }

void SetRoomSearchResults(const RoomSearchResults* results) { g_results = results ? results : &kFlowResults; }
int32_t GetRoomSearchResultCount() { return g_results->count(); }
GAME_SearchResultNode* GetRoomSearchResult(int32_t index) { return g_results->result(index); }

bool NetworkerAllowsUserContent()
{
    QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    // With no networker there is nobody to ask, and the answer is yes.
    return !networker || networker->IsPermitted(8) != 0;
}

void PlaceWindowSlice(game_SliceSprite& part, const char* image, float x, float y, const float (&insets)[4],
                      float width, float height)
{
    part.Initialize(true);
    SetImageOrBlank(part, image);
    part.SetStretchRegion(insets[0], insets[1], insets[2], insets[3]);
    part.SetPosition(x, y);
    part.SetSize(width, height);
}

// A looping clip counts as focus. A button with no clip, or with a one-shot clip, is not focused,
// so a button is never focused and busy at once.
bool IsButtonFocused(const game_DesignButton& button)
{
    const UIClipDef* clip = button.GetCurrentClip();
    return clip && clip->loop;
}

bool IsButtonBusy(const game_DesignButton& button)
{
    const UIClipDef* clip = button.GetCurrentClip();
    // A one-shot of length 10 is busy at frame 4 and no longer at frame 10. Once finished, the
    // button is neither busy nor focused until another clip starts.
    return clip && !clip->loop && button.GetAnimationFrame() < button.GetAnimationLength();
}

// ---- Window UI -----------------------------------------------------------------------------

RoomWindowUI::RoomWindowUI() { game_UIObject::Initialize(true); }

RoomWindowUI::~RoomWindowUI()
{
    // The list owns the rows: clearing it deletes them.
    if (m_list) {
        // m_rows holds the same pointers but does not own them, so the rows must not be deleted
        // through it as well.
        m_list->Clear();
        m_list->Destroy();
        delete m_list;
    }
}

void RoomWindowUI::Update()
{
    m_ok.UpdateTree();
    m_ng.UpdateTree();
}

Online_RoomRow* RoomWindowUI::GetRow(int32_t index) const
{
    return index >= 0 && index < GetRowCount() ? m_rows[size_t(index)] : nullptr;
}

Online_RoomRow* RoomWindowUI::GetCurrentRow() const
{
    // The cast is unchecked and relies on the list holding only Online_RoomRow objects, which is
    // what AddRow puts in. Add elements through AddRow only.
    return m_list ? static_cast<Online_RoomRow*>(m_list->GetCurrentElement()) : nullptr;
}

int32_t RoomWindowUI::GetCursor() const { return m_list ? int32_t(m_list->GetCursorIndex()) : 0; }

bool RoomWindowUI::ButtonsFocused() const
{
    const Online_RoomRow* row = GetCurrentRow();
    // The state is read from the current row's flag, so a window with no list or no current row
    // reports that its buttons are not focused.
    return row && row->buttonsFocused != 0;
}

void RoomWindowUI::SetButtonsFocused(bool focused)
{
    // All rows are switched together, so the answer of ButtonsFocused does not change when the
    // cursor is moved to another row.
    for (Online_RoomRow* row : m_rows)
        row->SetOwner(focused ? this : nullptr);
}

// Creates the list, so it must run once per window and before AddRow. The window's size less the
// image's own size and the scroll bar becomes the list's view.
void RoomWindowUI::SetupFrame(float width, float height, float spacing, uint8_t listParam)
{
    m_background.Initialize(true);
    m_background.SetName("ContentsBG", 0);
    m_background.SetSize(width, height);
    SetImageOrBlank(m_background, "Common_PopBg_05.hip");
    m_background.SetStretchRegion(kBackgroundInsetX, kBackgroundInsetX, kBackgroundInsetY, kBackgroundInsetY);
    UIPoint image{};
    // The image has to be set before its size is read. A window 600 wide with an image 120 wide
    // leaves 480, from which the bar's width is then taken.
    m_background.GetImageSize(&image);
    m_layout = ScrollViewParam();
    m_layout.viewWidth = width - image.x - kScrollBarWidth;
    m_layout.viewHeight = height - image.y;
    m_layout.mode = kModeCursor;
    m_layout.cursorSound = 1;
    m_layout.maskValue = 5;
    m_layout.wrap = 0;
    m_layout.spacing = spacing;
    m_layout.unused = listParam;
    m_list = new game_ElementList;
    m_list->Create();
    m_list->Setup(m_layout);
}

void RoomWindowUI::AddRow(Online_RoomRow* row)
{
    // The list takes ownership of the row, while m_rows keeps it reachable by index. Both are
    // filled in the same order, so a cursor index is also an index for GetRow.
    m_rows.push_back(row);
    m_list->AddElement(row);
}

void RoomWindowUI::SetupButtons(float y)
{
    // The table holds references, so the loop sets up m_ng and m_ok themselves. NG goes to the
    // left of the centre and OK the same distance to the right.
    const struct {
        game_DesignButton& button;
        const char* label;
        int32_t type, icon;
        float x;
    } buttons[] = {
        {m_ng, "MSGW_NG", game_DesignButton::kTypeNormalAlt, 2, -kButtonX},
        {m_ok, "MSGW_OK", game_DesignButton::kTypeWhiteLabel, 4, kButtonX},
    };
    for (const auto& b : buttons) {
        b.button.Initialize(true);
        b.button.Setup(b.label, b.type, b.icon, 0);
        b.button.SetPosition(b.x, y);
        b.button.SetFixedWidth(kButtonWidth);
        b.button.SetIconLayout(game_DesignButton::kIconLeftOfCentredLabel);
        b.button.UpdateLayout();
    }
}

void RoomWindowUI::FinishSetup(float width, float height)
{
    SetSize(width, height);
    SaveState(true);
    // Tells UpdateListInput to select the current row on its first step with this window.
    started = 0;
}

m::Matrix RoomWindowUI::PartsMatrix(const m::Matrix& world) const
{
    // Moves the origin to the window's anchor: a width of 600 and an anchor of 0.5 shift the parts
    // by 300. The shift stands left of the world matrix, so it is scaled and moved along with the
    // window.
    return m::Translation(GetWidth() * GetPropertyValue(kPropAnchorX), GetHeight() * GetPropertyValue(kPropAnchorY),
                          0.0f) *
           world;
}

void RoomWindowUI::DrawPart(game_UIObject& part, const m::Matrix& matrix, float alpha)
{
    // Parts take over the window's depth and layer at each draw, so setting them on the window is
    // enough.
    part.SetDepth(GetDepth(), GetLayer(), true);
    part.DrawTree(&matrix, alpha);
}

void RoomWindowUI::DrawList(const m::Matrix& world, float alpha, int32_t layer)
{
    if (!m_list)
        return;
    const m::Vec2 corner = m::TransformCoord(m::Vec2{kListCorner, kListCorner}, world);
    const float sx = world.m[0][0], sy = world.m[0][1], sz = world.m[0][2];
    // The list takes an offset and one scale instead of a matrix, so the scale is the length of
    // the matrix's first row. A row of (0.8, 0, 0) gives 0.8, and turning the window does not
    // change that length.
    m_list->SetScale(std::sqrt(sx * sx + sy * sy + sz * sz));
    // Expects alpha between 0 and 1: 0.5 becomes 127, the fraction being cut off.
    m_list->SetAlpha(uint8_t(alpha * 255.0f));
    // The corner is rounded down to whole units, so the list does not sit at fractional positions
    // while the window moves.
    m_list->DrawOffset(std::floor(corner.x), std::floor(corner.y), GetDepth(), layer);
}

void RoomConditionWindowUI::SetupTexts(const char* headerId)
{
    const int32_t language = CurrentTextLanguageIndex();
    // For language 0 this is (5 - 376) * 2/3, about -247.3.
    PlaceWindowText(m_header, headerId, 0.0f, (HeaderNudge(language) - 376.0f) * kWindowScale, 0xFFFFFFFFu);
    // Rows should be added before this call, because the first description comes from row 0.
    // Without rows the text starts empty.
    const Online_RoomRow* first = GetRow(0);
    PlaceWindowText(m_description, first ? first->GetDescriptionId() : "", 0.0f,
              (DescriptionNudge(language) + 532.0f) * kWindowScale, kDescriptionColour);
    m_guide.Initialize(true);
    m_guide.SetGuide("GB_Default", 13, 2, 0.0f);
    m_guide.SetPosition(440.66669f, 224.0f);
    m_guide.SetPivot(1.0f, 0.5f);
}

const char* RoomConditionWindowUI::DescriptionId() const
{
    const Online_RoomRow* row = GetCurrentRow();
    // With the focus on the buttons the help line describes them, even though the list still has a
    // current row.
    if (!row || row->buttonsFocused)
        return m_buttonsText;
    return row->GetDescriptionId();
}

void RoomConditionWindowUI::Draw(const m::Matrix& world, uint32_t colour)
{
    // Only the colour's top byte is used: 0x80FFFFFF gives 128 / 255, about 0.5.
    const float alpha = float(colour >> 24) / 255.0f;
    const m::Matrix parts = PartsMatrix(world);
    // Set anew at each draw, so the help line follows the cursor without the key handling having
    // to update it.
    m_description.SetTextID(DescriptionId(), true);
    DrawPart(m_background, parts, alpha);
    DrawPart(m_header, parts, alpha);
    DrawPart(m_description, parts, alpha);
    DrawPart(m_guide, parts, alpha);
    DrawPart(m_ng, parts, alpha);
    DrawPart(m_ok, parts, alpha);
    // The list gets the plain world matrix, not the anchored one, because DrawList measures its
    // corner from the window's origin.
    DrawList(world, alpha, GetLayer() + m_listLayerOffset);
}

// ---- Controller ----------------------------------------------------------------------------

RoomWindowController::RoomWindowController(IRoomWindowMenu& menu, const char* displayName)
    : m_menu(&menu), m_displayName(displayName)
{
}

RoomWindowController::~RoomWindowController()
{
    // The popup is closed while its window still exists; the window is deleted next, and the frame
    // goes back last.
    CloseImmediately();
    delete m_windowUI;
    m_windowUI = nullptr;
    FreeFrameWindow();
}

void RoomWindowController::FreeFrameWindow()
{
    // Only a window this popup still holds goes back: once the host freed it, another
    // popup may have it.
    if (m_frameWindow && m_frameWindow->GetOwner() == this && !m_frameWindow->IsFree()) {
        m_frameWindow->PopupInfo().Reset();
        m_frameWindow->SetState(CmnPopupWindow::kStateFree);
    }
    // Dropped even when the frame was not handed back, so a second call does nothing.
    m_frameWindow = nullptr;
}

void RoomWindowController::ReleaseWindowUI()
{
    if (!m_windowUI)
        return;
    delete m_windowUI;
    m_windowUI = nullptr;
    FreeFrameWindow();
}

// Takes ownership of ui, which must be a new, non-null object: the window held so far is deleted
// before the new one is stored.
void RoomWindowController::PrepareWindowUI(RoomWindowUI* ui, const char* textId)
{
    ReleaseWindowUI();
    m_windowUI = ui;
    m_textProperty.Reset();
    m_textProperty.SetTextId(textId);
    m_windowUI->SetPivot(0.5f, 0.0f);
}

void RoomWindowController::Build()
{
    CmnPopupController::Build();
    if (!m_windowUI) {
        // Nothing was prepared to show (a room that is gone): no empty popup comes up.
        CloseImmediately();
        m_state = kStateIdle;
        return;
    }
    // Without a free frame the setup stops here, and m_result and m_awaitingFlow keep their
    // earlier values.
    if (!m_window || !m_window->IsFree())
        return;
    m_frameWindow = m_window;
    m_frameWindow->SetLayout("", kPoolWindowKind);
    m_frameWindow->SetName(m_displayName);
    if (m_windowUI->GetList())
        m_windowUI->GetList()->SetCurrentSelected(false);
    // Starts as no, so only an accept turns the result into yes.
    m_result = kResultNo;
    m_awaitingFlow = 0;
}

bool RoomWindowController::IsCurrentItemAnimating()
{
    // The popup stays decided while either button still shows its press or its release (as
    // the room rule popup does): a cancel from the list presses NG alone, and waiting for both
    // closed the window at once, cutting the press short.
    if (m_windowUI && (IsButtonBusy(m_windowUI->OkButton()) || IsButtonBusy(m_windowUI->NgButton())))
        return true;
    // This query also reports the close once neither button is busy, so calling it is not free of
    // side effects. With no window it gets here at once.
    NotifyClosed();
    return false;
}

void RoomWindowController::StepRow(int32_t direction)
{
    // The cast lets only rows of the stepping kind react; another kind of row, or no row, is
    // passed over. Direction is 1 for right and 0 for left.
    if (auto* row = dynamic_cast<Online_SearchRoomElement*>(m_windowUI->GetCurrentRow()))
        row->StepValue(direction);
}

void RoomWindowController::Reset()
{
    // Goes through all the rows, not just the current one, and skips those that are not search
    // elements.
    for (int32_t i = 0; i < m_windowUI->GetRowCount(); ++i)
        if (auto* row = dynamic_cast<Online_SearchRoomElement*>(m_windowUI->GetRow(i)))
            row->ResetToDefault();
    PlaySeConfirm();
}

void RoomWindowController::Decline(bool fromCancel)
{
    RoomWindowUI& ui = *m_windowUI;
    m_result = kResultNo;
    // A cancel can arrive while OK has the focus, so OK is sent out first. When NG itself was
    // decided, OK is not focused and needs no clip.
    if (fromCancel)
        PlayIfFocused(ui.OkButton(), game_DesignButton::kClipOut);
    PlayUnlessBusy(ui.NgButton(), game_DesignButton::kClipSelect);
    ui.GetList()->SetCurrentSelected(false);
    ui.GetList()->SetInputEnabled(0);
    if (PostsLeave())
        m_menu->PushFlowRequest(kRoomRequestLeave);
    DecideCurrentItem();
    PlaySeDecide();
}

void RoomWindowController::AcceptAtOnce()
{
    RoomWindowUI& ui = *m_windowUI;
    ui.GetList()->SetCurrentSelected(false);
    // This key also works from the list, so the focus is moved to the buttons before OK shows its
    // press.
    ui.SetButtonsFocused(true);
    m_result = kResultYes;
    // Makes UpdateListInput watch for the menu allowing input again, at which point OK returns to
    // its picked clip.
    m_awaitingFlow = 1;
    PlayIfFocused(ui.NgButton(), game_DesignButton::kClipOut);
    PlayUnlessBusy(ui.OkButton(), game_DesignButton::kClipSelect);
    Accept();
    PlaySeConfirm();
}

void RoomWindowController::SwapButtons()
{
    RoomWindowUI& ui = *m_windowUI;
    game_DesignButton& ok = ui.OkButton();
    game_DesignButton& ng = ui.NgButton();
    // A press during a slide is dropped without a sound. Otherwise two quick presses could cut the
    // clips from which the focus is read.
    if (IsButtonBusy(ok) || IsButtonBusy(ng))
        return;
    if (IsButtonFocused(ok)) {
        ok.PlayCommonAnimation(game_DesignButton::kClipOut, false);
        ng.PlayCommonAnimation(game_DesignButton::kClipIn, false);
    } else if (IsButtonFocused(ng)) {
        ng.PlayCommonAnimation(game_DesignButton::kClipOut, false);
        ok.PlayCommonAnimation(game_DesignButton::kClipIn, false);
    }
    ui.GetList()->SetInputEnabled(0);
    PlaySeCursor();
}

void RoomWindowController::FocusButtons(bool fromTop)
{
    RoomWindowUI& ui = *m_windowUI;
    game_ElementList& list = *ui.GetList();
    if (fromTop) {
        // Up from the first row goes round to the bottom, so the cursor is put on the last row:
        // with 5 rows it goes from 0 to 4. At least one row is needed, since the index is the
        // count less one.
        list.SetCursor(uint32_t(ui.GetRowCount() - 1), false);
        list.SetInputEnabled(0);
    }
    list.SetCurrentSelected(false);
    ui.SetButtonsFocused(true);
    if (fromTop) {
        // NG takes the focus unless OK already has it or NG is still playing a clip.
        if (!IsButtonFocused(ui.OkButton()) && !IsButtonBusy(ui.NgButton()))
            ui.NgButton().PlayCommonAnimation(game_DesignButton::kClipPick, false);
    } else {
        PlayUnlessBusy(ui.NgButton(), game_DesignButton::kClipIn);
    }
    PlaySeCursor();
}

void RoomWindowController::FocusList(int32_t row)
{
    RoomWindowUI& ui = *m_windowUI;
    game_ElementList& list = *ui.GetList();
    list.SetCursor(uint32_t(row), false);
    ui.SetButtonsFocused(false);
    list.SetCurrentSelected(true);
    // Input is turned off here and back on at the end of UpdateListInput, so the press that
    // returned to the list does not move the cursor a second time.
    list.SetInputEnabled(0);
    PlayIfFocusedOrBusy(ui.OkButton(), game_DesignButton::kClipOut);
    PlayIfFocusedOrBusy(ui.NgButton(), game_DesignButton::kClipOut);
    PlaySeCursor();
}

// Handles at most one key a step, in the order of the tests. True means the key was used and the
// caller sets the input delay; false leaves the list to react. The two flags are only ever set to
// true here, so the caller must clear them first.
bool RoomWindowController::HandleKeys(bool* focusBack, bool* skipList)
{
    RoomWindowUI& ui = *m_windowUI;
    const bool buttons = ui.ButtonsFocused();
    if (IsTrigger(kRoomKeyDecide)) {
        // When the buttons have the focus but neither plays its loop, for instance during a swap,
        // the press is used up and nothing is decided.
        if (IsButtonFocused(ui.OkButton())) {
            m_result = kResultYes;
            m_awaitingFlow = 1;
            PlayUnlessBusy(ui.OkButton(), game_DesignButton::kClipSelect);
            Accept();
            PlaySeConfirm();
        } else if (IsButtonFocused(ui.NgButton())) {
            Decline(false);
        } else if (!buttons) {
            DecideRow();
        }
        return true;
    }
    if (IsTrigger(kRoomKeyCancel)) {
        Decline(true);
        return true;
    }
    for (const int32_t key : {kRoomKeyRight, kRoomKeyLeft}) {
        if (!IsTrigger(key))
            continue;
        if (buttons)
            SwapButtons();
        else
            StepRow(key == kRoomKeyRight ? 1 : 0);
        return true;
    }
    if (IsTrigger(kRoomKeyDown)) {
        // Down runs in a ring: from the last row to the buttons, and from the buttons to row 0. Up
        // runs the other way round.
        if (buttons) {
            FocusList(0);
            *focusBack = true;
            return true;
        }
        if (ui.IsOnLastRow()) {
            FocusButtons(false);
            return true;
        }
        return false;   // the list's own update moves the cursor
    }
    if (IsTrigger(kRoomKeyUp)) {
        if (buttons) {
            FocusList(ui.GetRowCount() - 1);
            *focusBack = true;
            return true;
        }
        if (ui.GetCursor() == 0) {
            FocusButtons(true);
            *skipList = true;
            return true;
        }
        return false;
    }
    if (IsTrigger(kRoomKeyReset) && HandlesReset()) {
        Reset();
        return true;
    }
    if (IsTrigger(kRoomKeyAtOnce)) {
        AcceptAtOnce();
        return true;
    }
    return false;
}

// The order of the tests matters: an early return leaves out both the key handling and the list's
// update for that step.
void RoomWindowController::UpdateListInput()
{
    RoomWindowUI* ui = m_windowUI;
    // Runs once per window, as FinishSetup clears the flag and this sets it.
    if (ui && !ui->started) {
        ui->GetList()->SetCurrentSelected(true);
        ui->started = 1;
    }
    if (PreStep())
        return;
    if (m_awaitingFlow && AllowsInput()) {
        // The flow gave the menu its input back: the request failed, the window goes on.
        if (ui)
            PlayUnlessBusy(ui->OkButton(), game_DesignButton::kClipPick);
        m_awaitingFlow = 0;
        return;
    }
    if (NoticeStep())
        return;
    if (HoldsKeys() || !ui)
        return;
    bool focusBack = false, skipList = false;
    // AllowsInput is tested first, so no key is read while the menu withholds input. The list
    // below is still updated in that case.
    if (AllowsInput() && HandleKeys(&focusBack, &skipList))
        SetInputDelay(kRoomWindowKeyDelay);
    // Going up to the buttons has already put the cursor on the last row, so the list is not
    // updated again with the same press.
    if (skipList)
        return;
    ui->GetList()->Update(-100);
    if (focusBack)
        ui->GetList()->SetInputEnabled(1);
}

void UpdateWindowControllerUI(RoomWindowController* controller)
{
    if (controller && controller->GetWindowUI())
        controller->GetWindowUI()->UpdateTree();
}

void DrawWindowControllerUI(RoomWindowController* controller, const m::Matrix& matrix, float depth, int32_t layer,
                            float alpha)
{
    if (!controller || !controller->GetWindowUI())
        return;
    RoomWindowUI* ui = controller->GetWindowUI();
    // Must come before the draw, because DrawPart and DrawList read the window's depth and layer
    // back for the parts.
    ui->SetDepth(depth, layer, true);
    ui->DrawTree(&matrix, alpha);
}

} // namespace Scene::Roommatch::UI
