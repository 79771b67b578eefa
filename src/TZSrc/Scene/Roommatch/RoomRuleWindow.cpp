/*
 * Runs the room rule popup from opening to apply. Open builds a fresh content object from the room
 * record, OnOpened turns its focus effects on, and each UpdateListInput passes the frame's keys to
 * HandleKey first and to the shown rule list only when HandleKey did not use them. The content
 * keeps the edited state (battle format, game, focus, highlight, row values) and reads it again on
 * each draw, so key handling only changes fields. Edits stay local until ApplyRules copies them
 * into the network flow's room parameters; returning or cancelling skips that copy.
 */
#include "TZSrc/Scene/Roommatch/RoomRuleWindow.h"

#include <algorithm>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyController.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::RoomRule::UI {

namespace {

using namespace Common::UI;
using Roommatch::UI::ChoiceArrows;

// The base depth and layer of the window's parts. The rule rows are drawn at the same depth on
// kLayer + 1, apart from the window's own parts.
constexpr float kDepth = 0.4f;
constexpr int32_t kLayer = 60;
constexpr uint32_t kBrown = 0xFF794016u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kTextSize = 30.0f;
// Positions below are from the window's base position, in UI units.
constexpr float kTopRowY[2] = {-92.0f, -18.666666f};
// kTopCornerX is minus half this width, so the common corner lies on the rows' left edge when the
// rows are centred on the base position.
constexpr float kTopRowWidth = 893.33331f, kTopRowHeight = 61.333332f;
constexpr float kTopLabelX = -284.66666f, kTopValueX = 162.66667f;
constexpr float kPatternWidth = 324.0f;
// The top rows' arrows and focus frame are placed from the rows' common corner.
constexpr float kTopCornerX = -446.66666f, kTopCornerY = -106.0f;
// Gives 14 and 87.33. Added to kTopCornerY (-106) they land on -92 and -18.67, the two values of
// kTopRowY, so moving a row means changing both tables, and kFrameRect with them.
constexpr float kTopArrowY[2] = {-18.0f + 48.0f * 2.0f / 3.0f, -18.0f + 158.0f * 2.0f / 3.0f};
constexpr float kTopArrowScale = 0.7f;
constexpr float kTopLeftArrowX = 348.0f, kTopRightArrowX = 854.66669f;
constexpr float kFrameRect[2][4] = {{-1.333333f, -18.0f, kTopRowWidth, kTopRowHeight},
                                    {-1.333333f, -18.0f + 110.0f * 2.0f / 3.0f, kTopRowWidth, kTopRowHeight}};
// The background covers the title to the guide line.
constexpr float kBackgroundY = 135.0f, kBackgroundWidth = 960.0f, kBackgroundHeight = 670.0f;
// The rule lists: four rows in view below the game row.
constexpr float kListX = -431.33334f, kListY = 16.0f, kListWidth = 880.0f, kListHeight = 272.0f;
// kButtonX is half of kButtonWidth: the host's two buttons, centred at -133.33 and 133.33, meet at
// the window's centre line.
constexpr float kButtonY = 360.0f, kButtonWidth = 266.66666f, kButtonX = 133.33333f;
constexpr float kDefaultGuideX = 440.66666f, kDefaultGuideY = 303.33334f;
constexpr int32_t kGlyphDefault = 13;

// Indexed by battleFormat: 0 for all games, 1 for one game.
constexpr const char* kFormatValues[2] = {"LM_EventSelect_All", "LM_EventSelect_One"};
// Indexed by the zero-based group number kept in RoomRuleWindowUI::game, so the order must match
// that of the rule groups.
constexpr const char* kGameValues[kRuleGroups] = {"LM_CustomRule_Run", "LM_CustomRule_Basket", "LM_CustomRule_Dodge",
                                                  "LM_CustomRule_Didaz"};

void PlaceTopSlice(game_SliceSprite& part, const char* image, float x, float y, float width, const float (&insets)[4])
{
    Roommatch::UI::PlaceRowSlice(part, image, x, y, width, kTopRowHeight, insets);
}

void PlaceText(game_LocalizedText& text, const char* id, float x, float y, uint32_t colour)
{
    Roommatch::UI::PlaceRowText(text, x, y, colour);
    text.SetLineHeight(kTextSize);
    text.SetTextID(id, false);
}

// The pivot is the button's middle, so x is its centre. The fixed width is set before UpdateLayout
// so that the layout is worked out with it.
void PlaceButton(game_DesignButton& button, const char* label, int32_t type, int32_t icon, float x)
{
    button.Setup(label, type, icon, 0);
    button.SetFixedWidth(kButtonWidth);
    button.UpdateLayout();
    button.SetAnchor(0.0f, 0.0f);
    button.SetPivot(0.5f, 0.5f);
    button.SetPosition(x, kButtonY);
}

} // namespace

// Takes a snapshot without checking the values. BuildUI tests the game type's range, and an
// unlisted rule value is left to its row.
RoomRuleRecord ReadRoomRuleRecord()
{
    RoomRuleRecord record;
    record.gameType = RoomLobbyController::GetRoomGameType();
    for (int32_t i = 0; i < 6; ++i)
        record.ruleValues[i] = RoomLobbyController::GetRuleValue(i);
    record.host = GAME_CNetworkCtrl::GetInstance().IsHost();
    return record;
}

// ---- The window's content ------------------------------------------------------------------

RoomRuleWindowUI::RoomRuleWindowUI()
{
    game_UIObject::Initialize(true);
    topFocus.Init();
}

RoomRuleWindowUI::~RoomRuleWindowUI() { ReleaseRows(); }

// The row vectors hold plain pointers to elements the lists own, so they are emptied together with
// the lists; a pointer kept from Rows or CursorRow must not be used after this.
void RoomRuleWindowUI::ReleaseRows()
{
    // The lists own their rows.
    for (Group& group : m_groups) {
        group.list.Clear();
        group.list.Destroy();
        group.rows.clear();
    }
}

// Both looks of the row are laid out on the same spot, and drawing picks one by focus. The value
// text starts empty because DrawTopRow gives it its text id on each draw.
void RoomRuleWindowUI::BuildTopRow(TopRow& row, float y, const char* label)
{
    static constexpr float kBackgroundInsets[4] = {26.0f, 48.0f, 12.0f, 32.0f};
    static constexpr float kPatternInsets[4] = {28.0f, 0.0f, 10.0f, 128.0f};
    PlaceTopSlice(row.backgroundSelected, "Common_ListButtonBg_01.hip", 0.0f, y, kTopRowWidth, kBackgroundInsets);
    PlaceTopSlice(row.background, "Common_ListButtonBg_00.hip", 0.0f, y, kTopRowWidth, kBackgroundInsets);
    PlaceTopSlice(row.patternSelected, "Common_ListButtonPattern_01.hip", kTopLabelX, y, kPatternWidth, kPatternInsets);
    PlaceTopSlice(row.pattern, "Common_ListButtonPattern_00.hip", kTopLabelX, y, kPatternWidth, kPatternInsets);
    PlaceText(row.label, label, kTopLabelX, y, kWhite);
    PlaceText(row.value, "", kTopValueX, y, kBrown);
}

// Rebuilds the whole content, so rows of an earlier build are released first. Edits made since the
// last build are lost, and focus, highlight and the opened flag go back to their starting values.
void RoomRuleWindowUI::BuildUI(const RoomRuleRecord& room, float x, float y, bool listFlag)
{
    ReleaseRows();
    host = room.host ? 1 : 0;
    // Game types 1 to 4 map to groups 0 to 3, so type 3 opens group 2. Any other number, such as 0
    // or -1, gives the all-games format with group 0 preselected for when the host switches to one
    // game.
    const bool oneGame = room.gameType >= 1 && room.gameType <= kRuleGroups;
    battleFormat = oneGame ? 1 : 0;
    game = oneGame ? room.gameType - 1 : 0;

    static constexpr float kBackgroundInsets[4] = {60.0f, 60.0f, 8.0f, 8.0f};
    Roommatch::UI::PlaceRowSlice(m_background, "Common_PopBg_05.hip", 0.0f, kBackgroundY, kBackgroundWidth,
                                 kBackgroundHeight, kBackgroundInsets);
    m_background.SetName("ContentsBG", 0);

    m_layout = ScrollViewParam{};
    m_layout.originX = x + kListX;
    m_layout.originY = y + kListY;
    m_layout.viewWidth = kListWidth;
    m_layout.viewHeight = kListHeight;
    m_layout.mode = kModeCursor;
    m_layout.maskValue = 5;
    m_layout.cursorSound = 1;
    m_layout.clamp = listFlag ? 1 : 0;
    for (int32_t g = 0; g < kRuleGroups; ++g) {
        Group& group = m_groups[g];
        group.list.Create();
        group.list.Setup(m_layout);
        // Only the room's current game takes the room's values. The other three lists start from
        // their defaults, so a host who switches game begins with that game's standard rules.
        const bool roomsOwn = oneGame && g == game;
        for (int32_t rule = 0; rule < GroupRuleCount(g); ++rule) {
            // ruleValues has six entries, which covers the largest group. A group with a seventh
            // rule would read past the array unless the record grows too.
            const int32_t value = roomsOwn ? room.ruleValues[rule] : GroupRuleDefault(g, rule);
            auto* row = new RoomRuleElement(g, rule, GroupRuleShowsNumber(g, rule) ? 1 : 0, value);
            row->SetHost(room.host);
            group.rows.push_back(row);
            // The list takes ownership here; group.rows only keeps a typed view of the same rows
            // in rule order, which ApplyRules relies on.
            group.list.AddElement(row);
        }
        group.list.SetCursor(0, false);
        group.list.SetCurrentSelected(false);
    }

    BuildTopRow(m_top[0], kTopRowY[0], "ResultMenu_Button_BattleFormat");
    BuildTopRow(m_top[1], kTopRowY[1], "LM_CustomRule_Game");
    // The offset picked by language nudges the title: 0 gives y = -250 * 2 / 3 = -166.67, and -2
    // gives -168.
    const float titleV = float(Roommatch::UI::SelectByLanguage(-1, -1, -1, -2, 0));
    PlaceText(m_title, "Online_Room_Rules_Header", 0.0f, (titleV - 250.0f) * 2.0f / 3.0f, kWhite);
    const float guideV = float(Roommatch::UI::SelectByLanguage(5, 5, 5, 4, 6));
    PlaceText(m_guide, GuideTextId(), 0.0f, (guideV + 652.0f) * 2.0f / 3.0f, kBrown);

    m_defaultGuide.Initialize(true);
    m_defaultGuide.SetGuide("GB_Default", kGlyphDefault, 0, 0.0f);
    m_defaultGuide.SetAnchor(0.0f, 0.0f);
    m_defaultGuide.SetPivot(1.0f, 0.5f);
    m_defaultGuide.SetPosition(kDefaultGuideX, kDefaultGuideY);
    // A guest has only the return button, centred. The host's is moved left to make room for the
    // change button.
    PlaceButton(m_return, "PAUSE_ReturnGame", 2, 2, host ? -kButtonX : 0.0f);
    if (host)
        PlaceButton(m_change, "GB_Change", 1, 4, kButtonX);

    Roommatch::UI::PlaceRowSprite(m_leftArrow, "Common_Arrow_00.hip", 0.0f, 0.0f);
    m_leftArrow.SetScale(kTopArrowScale, kTopArrowScale);
    Roommatch::UI::PlaceRowSprite(m_rightArrow, "Common_Arrow_00.hip", 0.0f, 0.0f);
    // The negative horizontal scale mirrors the same arrow image for the right side.
    m_rightArrow.SetScale(-kTopArrowScale, kTopArrowScale);
    Roommatch::UI::PlaceRowFrame(m_frame);

    m_baseX = x;
    m_baseY = y;
    SetPosition(x, y);
    SaveState(true);
    topFocus.Configure(16.0f);
    topArrows = ChoiceArrows{};
    focus = kFocusFormat;
    // Keeps the top rows' arrows and focus frame hidden until OnOpened sets it.
    opened = 0;
    rowsActive = 0;
    highlight = kNoButton;
}

const char* RoomRuleWindowUI::GuideTextId() const
{
    return host ? "Online_Room_RulesChange_GuideText" : "Online_Room_Rules_GuideText";
}

const char* RoomRuleWindowUI::FormatValueTextId() const { return kFormatValues[battleFormat == 1 ? 1 : 0]; }

const char* RoomRuleWindowUI::GameValueTextId() const { return kGameValues[ValidGroup(game)]; }

// The cast holds because BuildUI puts nothing but RoomRuleElement objects into these lists.
RoomRuleElement* RoomRuleWindowUI::CursorRow()
{
    return static_cast<RoomRuleElement*>(List(game).GetCurrentElement());
}

// Covers all four groups, not just the shown one, so the lists agree when the host switches game.
void RoomRuleWindowUI::SelectCursorRows(bool selected)
{
    for (Group& group : m_groups)
        group.list.SetCurrentSelected(selected);
}

void RoomRuleWindowUI::SetListsInput(bool enabled)
{
    for (Group& group : m_groups)
        group.list.SetInputEnabled(enabled ? 1 : 0);
}

// SetEnabled on a row takes the inactive flag despite its name, so the value is passed on
// unchanged while rowsActive stores its opposite.
void RoomRuleWindowUI::SetRowsInactive(bool inactive)
{
    rowsActive = inactive ? 0 : 1;
    for (Group& group : m_groups)
        for (RoomRuleElement* row : group.rows)
            row->SetEnabled(inactive);
}

// With two formats both directions toggle. For the game, left adds 3 instead of subtracting 1,
// which keeps the remainder from going negative: from game 0, (0 + 3) % 4 = 3.
void RoomRuleWindowUI::StepTopRow(bool right)
{
    topArrows.Push(right ? 1 : 0);
    if (focus == kFocusFormat)
        battleFormat = battleFormat == 1 ? 0 : 1;
    else if (focus == kFocusGame)
        game = (game + (right ? 1 : kRuleGroups - 1)) % kRuleGroups;
    PlaySeCursor();
}

// The top rows' effects stand still while the focus is in the lower area, where they are not
// drawn. The elements of all four lists are updated, shown or not.
void RoomRuleWindowUI::Update()
{
    if (focus != kFocusLower) {
        topArrows.Tick();
        topFocus.Update();
    }
    for (game_UIObject* part : {static_cast<game_UIObject*>(&m_defaultGuide), static_cast<game_UIObject*>(&m_return),
                                static_cast<game_UIObject*>(&m_change)})
        part->UpdateTree();
    for (Group& group : m_groups)
        group.list.UpdateElements();
}

void RoomRuleWindowUI::DrawPart(game_UIObject& part, float x, float y, float alpha, int32_t layerOffset)
{
    part.SetDepth(kDepth, kLayer + layerOffset, true);
    const plat::math::Vec2 position{x, y};
    const plat::math::Vec2 scaling{1.0f, 1.0f};
    part.DrawTreeAt(&position, &scaling, 0.0f, alpha);
}

// Sets the value's text id on each draw, so a change made by StepTopRow shows without any notice
// to the row.
void RoomRuleWindowUI::DrawTopRow(TopRow& row, bool selected, const char* value, float x, float y, float alpha)
{
    DrawPart(selected ? row.backgroundSelected : row.background, x, y, alpha);
    DrawPart(selected ? row.patternSelected : row.pattern, x, y, alpha);
    DrawPart(row.label, x, y, alpha);
    row.value.SetTextID(value, false);
    DrawPart(row.value, x, y, alpha);
}

void RoomRuleWindowUI::DrawTopArrowsAndFrame(float x, float y, float alpha)
{
    // Anything but the game row counts as the format row; DrawUI calls this only while the focus
    // is above the lower area.
    const int32_t row = focus == kFocusGame ? 1 : 0;
    const float cornerX = x + kTopCornerX, cornerY = y + kTopCornerY;
    // Arrows are for the host only, but the focus frame below is drawn for guests as well, since
    // they can move the focus too.
    if (ShowsTopArrows()) {
        float left = 0.0f, right = 0.0f;
        topArrows.Offsets(&left, &right);
        // Subtracting on the left and adding on the right moves both arrows outward for positive
        // offsets.
        m_leftArrow.SetPosition(kTopLeftArrowX - left, kTopArrowY[row]);
        m_rightArrow.SetPosition(kTopRightArrowX + right, kTopArrowY[row]);
        DrawPart(m_leftArrow, cornerX, cornerY, alpha);
        DrawPart(m_rightArrow, cornerX, cornerY, alpha);
    }
    // Alpha is clamped before it becomes a byte, because converting a float outside the byte's
    // range is undefined. An alpha of 0.5 gives 127.
    Roommatch::UI::DrawRowFocusFrame(m_frame, topFocus, kFrameRect[row], 0x10200u, cornerX, cornerY, kDepth, kLayer,
                                     1.0f, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void RoomRuleWindowUI::DrawUI(float x, float y, float alpha)
{
    DrawPart(m_background, x, y, alpha);
    DrawTopRow(m_top[0], focus == kFocusFormat, FormatValueTextId(), x, y, alpha);
    if (ShowsGameRow())
        DrawTopRow(m_top[1], focus == kFocusGame, GameValueTextId(), x, y, alpha);
    DrawPart(m_title, x, y, alpha);
    DrawPart(m_guide, x, y, alpha);
    if (ShowsDefaultGuide())
        DrawPart(m_defaultGuide, x, y, alpha);
    DrawPart(m_return, x, y, alpha);
    if (host)
        DrawPart(m_change, x, y, alpha);
    if (ShowsGameRow()) {
        game_ElementList& list = List(game);
        // The list has its own position and alpha, so both are handed over on each draw to keep
        // the rows with the window as it moves or fades.
        list.MoveTo(x + kListX, y + kListY);
        list.SetAlpha(uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        list.DrawAt(kDepth, kLayer + 1);
    }
    if (focus != kFocusLower && opened)
        DrawTopArrowsAndFrame(x, y, alpha);
}

// ---- The popup -----------------------------------------------------------------------------

gameRoomMatchRoomRuleWindow::gameRoomMatchRoomRuleWindow(const RoomRuleRecord* room) : m_room(room) {}

gameRoomMatchRoomRuleWindow::~gameRoomMatchRoomRuleWindow() { Close(); }

// The old content goes before its window is released. The record is read through the stored
// pointer at this moment, so it must still exist; without one, the default record gives a guest's
// view of the all-games format.
void gameRoomMatchRoomRuleWindow::Open(const char* titleId)
{
    m_ui.reset();
    ReleaseWindow();
    m_ui = std::make_unique<RoomRuleWindowUI>();
    m_title.SetTextId(titleId);
    m_ui->BuildUI(m_room ? *m_room : RoomRuleRecord{}, kBaseX, kBaseY, false);
    m_ui->SetPivot(0.5f, 0.0f);
}

// Texts are cleared while the window is still held, then it is released. m_changed is left as it
// was, so the outcome can still be read until the next Build.
void gameRoomMatchRoomRuleWindow::Close()
{
    m_ui.reset();
    if (Common::UI::CmnPopupWindow* window = GetWindow())
        window->ClearTexts();
    ReleaseWindow();
    m_closed = 0;
}

void gameRoomMatchRoomRuleWindow::Build()
{
    // The base Build comes first because the lines after it use m_window directly.
    CmnPopupController::Build();
    m_window->SetLayout("", 9);
    m_window->SetName("RulesPopUp");
    if (m_ui)
        m_ui->SelectCursorRows(false);
    m_changed = 0;
    m_closed = 0;
}

// The focus starts on the battle-format row, so the frame and arrows come on and the rule rows are
// marked as not in use.
void gameRoomMatchRoomRuleWindow::OnOpened()
{
    if (!m_ui)
        return;
    m_ui->topFocus.SetFocused(true);
    m_ui->topArrows.Select(true);
    m_ui->opened = 1;
    m_ui->SetRowsInactive(true);
}

// Null means the button does not exist for this player. The animation helpers accept that, which
// lets callers name the change button without checking for the host.
Common::UI::game_DesignButton* gameRoomMatchRoomRuleWindow::Button(int32_t button)
{
    if (!m_ui)
        return nullptr;
    if (button == RoomRuleWindowUI::kReturnButton)
        return &m_ui->ReturnButton();
    if (button == RoomRuleWindowUI::kChangeButton && m_ui->host)
        return &m_ui->ChangeButton();
    return nullptr;
}

// The highlighted button never counts as busy. After a move from return to change, for instance,
// return's closing animation counts until it ends, while change's opening one does not.
bool gameRoomMatchRoomRuleWindow::IsButtonMidAnimation(int32_t button)
{
    Common::UI::game_DesignButton* b = Button(button);
    return b && m_ui->highlight != button && b->IsAnimationPlaying();
}

void gameRoomMatchRoomRuleWindow::SetButtonAnim(int32_t button, int32_t clip, bool force)
{
    Common::UI::game_DesignButton* b = Button(button);
    if (b && (force || !IsButtonMidAnimation(button)))
        b->PlayCommonAnimation(clip, false);
}

bool gameRoomMatchRoomRuleWindow::IsCurrentItemAnimating()
{
    // The popup stays decided while the pressed button still shows its press.
    for (const int32_t button : {int32_t(RoomRuleWindowUI::kReturnButton), int32_t(RoomRuleWindowUI::kChangeButton)})
        if (Common::UI::game_DesignButton* b = Button(button); b && b->IsAnimationPlaying())
            return true;
    return false;
}

void gameRoomMatchRoomRuleWindow::ApplyRules()
{
    if (!m_ui || !m_ui->host)
        return;
    NetworkFlow::State::RoomParameterBlock& room = NetworkFlow::GetInstance().RoomParameters;
    // The room's kind: 1 all four games, 2-5 one game (Run, Basket, Redorore, Didaz); the
    // spare word, published as the seventh rule value, tells whether any rule differs from
    // its default.
    room.spareWord = 0;
    if (m_ui->battleFormat != 1) {
        room.roomKind = 1;
        return;
    }
    // The room kind is one above the record's game type: group 2 is game type 3 and room kind 4.
    room.roomKind = m_ui->game + 2;
    const std::vector<RoomRuleElement*>& rows = m_ui->Rows(m_ui->game);
    // The loop stops at the shorter of the rows and the rule words. For a game with fewer rows,
    // the words past them keep their earlier contents.
    for (size_t i = 0; i < rows.size() && i < std::size(room.rules); ++i) {
        room.rules[i] = rows[i]->GetCurrentValue();
        if (rows[i]->IsChangedFromDefault())
            room.spareWord = 1;
    }
}

// Records the outcome and starts the press animation before deciding the item, since
// IsCurrentItemAnimating looks at that animation to hold the popup.
void gameRoomMatchRoomRuleWindow::Decide(int32_t changed, int32_t button)
{
    m_changed = changed;
    m_closed = 1;
    SetButtonAnim(button, Common::UI::game_DesignButton::kClipSelect, true);
    DecideCurrentItem();
    SetInputDelay(kInputDelay);
}

// Entry is on the return button whichever way the focus came. selectRows is true only from the
// all-games format, where no rule list is drawn.
void gameRoomMatchRoomRuleWindow::ToButtonRow(bool selectRows)
{
    RoomRuleWindowUI& ui = *m_ui;
    ui.focus = RoomRuleWindowUI::kFocusLower;
    ui.SelectCursorRows(selectRows);
    ui.SetRowsInactive(true);
    ui.highlight = RoomRuleWindowUI::kReturnButton;
    SetButtonAnim(RoomRuleWindowUI::kReturnButton, Common::UI::game_DesignButton::kClipIn, true);
}

// The closing animation needs the old highlight, so it is played before the highlight is cleared.
// Coming from the rule rows there is no highlight and nothing to play.
void gameRoomMatchRoomRuleWindow::ToTopRow(int32_t row)
{
    RoomRuleWindowUI& ui = *m_ui;
    if (ui.highlight != RoomRuleWindowUI::kNoButton)
        SetButtonAnim(ui.highlight, Common::UI::game_DesignButton::kClipOut, true);
    ui.highlight = RoomRuleWindowUI::kNoButton;
    ui.SelectCursorRows(false);
    ui.SetRowsInactive(true);
    ui.focus = row;
}

// Handles at most one key a frame, in the order tested here. True means the key is used up; false
// lets UpdateListInput pass the frame to the rule list. m_ui must exist, which the caller checks.
bool gameRoomMatchRoomRuleWindow::HandleKey()
{
    using Common::UI::game_DesignButton;
    RoomRuleWindowUI& ui = *m_ui;
    const bool host = ui.host != 0;
    // These flags and the list reference describe the state before the key acts; the transitions
    // below change ui but not them.
    const bool lower = ui.focus == RoomRuleWindowUI::kFocusLower;
    const bool onRows = lower && ui.rowsActive;
    const bool onButtons = lower && !ui.rowsActive;
    game_ElementList& list = ui.List(ui.game);
    const auto moved = [this] {
        SetInputDelay(kInputDelay);
        PlaySeCursor();
    };

    // Decide is used up everywhere but acts only on the button row; on a top row or a rule row it
    // does nothing.
    if (IsTrigger(kButtonDecide)) {
        if (onButtons && ui.highlight == RoomRuleWindowUI::kChangeButton && host) {
            Decide(1, RoomRuleWindowUI::kChangeButton);
            ApplyRules();
            PlaySeConfirm();
        } else if (onButtons && ui.highlight == RoomRuleWindowUI::kReturnButton) {
            ui.SelectCursorRows(false);
            ui.SetListsInput(false);
            Decide(0, RoomRuleWindowUI::kReturnButton);
            PlaySeDecide();
        }
        return true;
    }
    // Works from any focus as if return had been pressed: focus and highlight are moved there
    // first, so the press shows on the right button.
    if (IsTrigger(kButtonCancel)) {
        if (ui.highlight == RoomRuleWindowUI::kChangeButton)
            SetButtonAnim(RoomRuleWindowUI::kChangeButton, game_DesignButton::kClipOut, true);
        ui.SelectCursorRows(false);
        ui.SetListsInput(false);
        ui.focus = RoomRuleWindowUI::kFocusLower;
        ui.highlight = RoomRuleWindowUI::kReturnButton;
        Decide(0, RoomRuleWindowUI::kReturnButton);
        PlaySeDecide();
        return true;
    }
    const bool right = IsTrigger(kButtonRight);
    // For a guest the key is not used up here and the checks go on. Right wins when both
    // directions are triggered.
    if (host && (right || IsTrigger(kButtonLeft))) {
        if (onRows) {
            if (RoomRuleElement* row = ui.CursorRow())
                row->StepValue(right);
        } else if (onButtons) {
            // Waits for the button left last to finish its animation, so quick presses do not cut
            // it short. The press is still used up.
            const bool busy = IsButtonMidAnimation(RoomRuleWindowUI::kReturnButton) ||
                              IsButtonMidAnimation(RoomRuleWindowUI::kChangeButton);
            if (!busy) {
                const int32_t other = ui.highlight == RoomRuleWindowUI::kChangeButton ? RoomRuleWindowUI::kReturnButton
                                                                                       : RoomRuleWindowUI::kChangeButton;
                SetButtonAnim(ui.highlight, game_DesignButton::kClipOut, true);
                SetButtonAnim(other, game_DesignButton::kClipIn, true);
                ui.highlight = other;
                ui.SetListsInput(false);
                moved();
            }
        } else {
            ui.StepTopRow(right);
        }
        return true;
    }
    // Down cycles format, game, rule rows, buttons and back to format. In the all-games format the
    // game and rule rows are not shown, so it goes straight from format to buttons.
    if (IsTrigger(kButtonDown)) {
        if (onRows) {
            // Within the rows the list moves its own cursor.
            if (!list.IsAtEnd())
                return false;
            ToButtonRow(false);
            moved();
        } else if (onButtons) {
            ToTopRow(RoomRuleWindowUI::kFocusFormat);
            ui.SetListsInput(true);
            moved();
        } else if (ui.focus == RoomRuleWindowUI::kFocusFormat) {
            if (ui.battleFormat == 1) {
                ui.focus = RoomRuleWindowUI::kFocusGame;
            } else {
                ToButtonRow(true);
                ui.SetListsInput(true);
            }
            moved();
        } else {
            ui.focus = RoomRuleWindowUI::kFocusLower;
            // The cursor is reset before the rows are selected, so the selection falls on the
            // first row rather than on where the cursor was last time.
            list.SetCursor(0, false);
            ui.SetRowsInactive(false);
            ui.SelectCursorRows(true);
            ui.SetListsInput(true);
            moved();
        }
        return true;
    }
    if (IsTrigger(kButtonUp)) {
        // Without rule rows the button row lies directly below the format row, so this case must
        // come before the ones that enter the rows.
        if (lower && ui.battleFormat != 1) {
            ToTopRow(RoomRuleWindowUI::kFocusFormat);
            ui.SetListsInput(true);
            moved();
        } else if (onRows) {
            if (!list.IsAtTop())
                return false;
            ToTopRow(RoomRuleWindowUI::kFocusGame);
            ui.SetListsInput(true);
            moved();
        } else if (onButtons) {
            if (ui.highlight != RoomRuleWindowUI::kNoButton)
                SetButtonAnim(ui.highlight, game_DesignButton::kClipOut, true);
            ui.highlight = RoomRuleWindowUI::kNoButton;
            const std::vector<RoomRuleElement*>& rows = ui.Rows(ui.game);
            // Entering from below puts the cursor on the last row: index 4 for five rows. The
            // empty check keeps the unsigned size - 1 from wrapping to a huge index.
            list.SetCursor(uint32_t(rows.empty() ? 0 : rows.size() - 1), false);
            ui.SetRowsInactive(false);
            ui.SelectCursorRows(true);
            ui.SetListsInput(true);
            moved();
        } else if (ui.focus == RoomRuleWindowUI::kFocusFormat) {
            // Up from the first row wraps round to the buttons, mirroring Down from the buttons.
            ToButtonRow(ui.battleFormat != 1);
            ui.SetListsInput(true);
            moved();
        } else {
            ui.focus = RoomRuleWindowUI::kFocusFormat;
            moved();
        }
        return true;
    }
    // Resets the shown game's rows from any focus. Only the popup's copies change; the room keeps
    // its rules until the host applies.
    if (host && ui.battleFormat == 1 && IsTrigger(kButtonNorth)) {
        for (RoomRuleElement* row : ui.Rows(ui.game))
            row->ResetToDefault();
        SetInputDelay(kInputDelay);
        PlaySeConfirm();
        return true;
    }
    // A shortcut to the change button from any focus: the highlight is moved there first, then the
    // same decide and apply steps run as for pressing it.
    if (host && IsTrigger(kButtonStart)) {
        if (ui.highlight == RoomRuleWindowUI::kReturnButton)
            SetButtonAnim(RoomRuleWindowUI::kReturnButton, game_DesignButton::kClipOut, true);
        ui.focus = RoomRuleWindowUI::kFocusLower;
        ui.SetRowsInactive(true);
        ui.highlight = RoomRuleWindowUI::kChangeButton;
        Decide(1, RoomRuleWindowUI::kChangeButton);
        ApplyRules();
        PlaySeConfirm();
        return true;
    }
    return false;
}

void gameRoomMatchRoomRuleWindow::UpdateListInput()
{
    if (!m_ui)
        return;
    // The shown list follows Up and Down itself, on the frames the popup's own keys left
    // alone: a key that moved the focus into the list does not move its cursor again.
    if (HandleKey())
        return;
    RoomRuleWindowUI& ui = *m_ui;
    // Only the shown game's list receives input, and only in the lower area, so Up and Down on the
    // top rows do not move a hidden or unfocused cursor.
    if (ui.battleFormat == 1 && ui.focus == RoomRuleWindowUI::kFocusLower)
        ui.List(ui.game).Update(GAME_MENU_PAD);
}

} // namespace Scene::RoomRule::UI
