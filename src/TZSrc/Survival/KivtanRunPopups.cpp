/*
 * Runs the pause menu and the end-of-run result, both as small state machines stepped by `Update`
 * and painted by `Draw`. The pause content switches between a main page, a technique list and two
 * overlay popups, and `IsFinished` reports when its closing animation or the retire answer is
 * complete. The result content takes a snapshot of the run in `Open`, submits its scores one after
 * another and may show a rank-up popup before it finishes. `Open` has to come first in both, since
 * it sets the state that `Update` works on. Keys, sounds and run data come from the current
 * `KivtanPopupWorld`.
 */
#include "TZSrc/Survival/KivtanRunPopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace Scene::MainGame::Kivtan::ETC {

namespace {

// The pause's and result's menu keys (pad 0).
enum RunPopupKey : int32_t { kRunDecide = 3, kRunCancel = 4, kRunPause = 5, kRunUp = 7, kRunDown = 8, kRunPage = 14 };
constexpr const char* kRunCursorSe = "se401.wav";
constexpr const char* kRunDecideSe = "se400.wav";
constexpr const char* kRunOpenSe = "se402.wav";
// Carries its own opaque alpha byte, unlike `kRunDivider`, whose top byte is empty and gets filled
// in by `Divider`.
constexpr uint32_t kRunYellow = 0xFFFFFF00u;
constexpr uint32_t kRunDivider = 0x464646u;
// Passed as the number for texts that show none. Zero could not play this part, because it is a
// real value for a stat or a total.
constexpr int32_t kRunNoNumber = 0x7FFFFFFF;
// Compared with the cursor animation's counter, which doubles as the timer for closing: 25 after a
// decision, 10 after a cancel.
constexpr int32_t kBlinkFrames = 25, kFadeFrames = 10;
// The technique page's list: design pixels handed over at screen size, ten rows.
constexpr float kListRect[4] = {578.0f, 228.0f, 800.0f, 596.0f};
constexpr int32_t kListRows = 10;
constexpr float kListMarks = 550.0f;
// Debug tuning of the result's layout: X1, Y1 .. X6, Y6.
constexpr int32_t kTuningFirst = 395;

// Converts design units to screen units. Helpers below take positions already converted but widths
// and heights in design units, so applying this to a size before passing it in would scale it
// twice.
float D(float design) { return design * kDesign; }

// Fades a colour that may already have its own alpha, such as the blinking cursor's, and leaves
// red, green and blue unscaled.
uint32_t Scaled(uint32_t colour, float alpha) { return ScaleColor(colour, alpha, 1.0f, 1.0f, 1.0f); }

// A "cmn_black.hip" plate under a centred size-40 text, the text's measured width + 24 by
// its height.
void PlatedHeader(const char* id, float x, float y, float depth, int32_t layer, uint32_t white)
{
    float size[2] = {};
    // Uses the same size and alignment values as the text drawn below; if they differ, the plate
    // no longer fits the words. The measured size is in design units, hence the conversion
    // afterwards.
    MeasureHudTextById(size, id, 40.0f, 1, 1);
    GetKivtanHudPainter().Stretched("cmn_black.hip", x, y, D(size[0] + 24.0f), D(size[1]), depth, layer, white);
    PopupSizedText(id, nullptr, kRunNoNumber, x, y, depth, layer, white, 40.0f, 1, 1, 0);
}

// The position is in screen units, the size in design units.
void PopBackground(float x, float y, float w, float h, float depth, int32_t layer, uint32_t white)
{
    const float rect[4] = {x, y, D(w), D(h)};
    const float centre[4] = {28.0f, 28.0f, 8.0f, 8.0f};
    GetKivtanHudPainter().NineSlice("Survival_PopBg.hip", rect, centre, depth, layer, white);
}

void Divider(float x, float y, float w, float depth, int32_t layer, float alpha)
{
    // `alpha` is expected in 0..1 and becomes the top byte: 0.5 gives 127.5, rounded to 128, so
    // the colour is 0x80464646. The mask keeps the value within one byte before the shift.
    const uint32_t a = static_cast<uint32_t>(std::lround(alpha * 255.0f)) & 0xFFu;
    GetKivtanHudPainter().Stretched("cmn_white.hip", x, y, D(w), D(4.0f), depth, layer, (a << 24) | kRunDivider);
}

// Replaces the whole row of key hints: old entries are cleared first, and the layout runs once
// after the last one is added. A null footer is allowed and simply means no hints.
void SetGuides(game_MenuFooter* guide, std::initializer_list<std::pair<const char*, int32_t>> list)
{
    if (guide == nullptr)
        return;
    guide->ClearGuides();
    for (const auto& [name, action] : list)
        guide->AddGuide(name, action);
    guide->LayoutGuides();
}

} // namespace

// ---- TechniqueDetailPopup ------------------------------------------------------------------

void TechniqueDetailPopup::UpdateContent()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    // The popup only shows text, so decide and cancel do the same thing.
    if (world.IsKeyTrigger(kRunDecide) || world.IsKeyTrigger(kRunCancel)) {
        Close();
        world.PlaySe(kRunDecideSe);
    }
}

void TechniqueDetailPopup::DrawContent(float x, float y, float depth, int32_t layer, float alpha)
{
    PopupSizedText("Common_String_Value", &text, kRunNoNumber, x, y, depth, layer, PopupWithAlpha(kWhite, alpha), 40.0f, 1, 1,
                   32);
}

// ---- ConfirmRetirePopup --------------------------------------------------------------------

void ConfirmRetirePopup::UpdateContent()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    // Once an answer is decided, keys are ignored until the blink has played, so the answer cannot
    // change while the popup is closing.
    if (cursorAnim.mode == PopupCursorAnim::kDoubleBlink) {
        if (cursorAnim.counter > kBlinkFrames - 1)
            Close();
    } else if (world.IsKeyRepeat(kRunUp) || world.IsKeyRepeat(kRunDown)) {
        // With two rows, up and down both move to the other one. The value stays 0 or 1.
        answer = 1 - answer;
        cursorAnim.SetMode(PopupCursorAnim::kFadeIn);
        world.PlaySe(kRunCursorSe);
    } else if (world.IsKeyTrigger(kRunDecide)) {
        cursorAnim.SetMode(PopupCursorAnim::kDoubleBlink);
        world.PlaySe(kRunDecideSe);
    } else if (world.IsKeyTrigger(kRunCancel)) {
        // Cancelling must reset the answer, because `PausePopupContent::IsFinished` takes a closed
        // popup with answer 1 as a retirement.
        answer = 0;
        Close();
        world.PlaySe(kRunDecideSe);
    }
    // Advanced after the keys are read, so the blink test above sees the counter as the previous
    // frame left it.
    cursorAnim.Update();
}

void ConfirmRetirePopup::DrawContent(float x, float y, float depth, int32_t layer, float alpha)
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    const uint32_t blink = ModulateColor(cursorAnim.colour, white);
    // Rows stay plain white while the player is choosing; only the chosen row takes the blink
    // colour, and only after the decision. Answer 1 is the upper row.
    const bool decided = cursorAnim.mode == PopupCursorAnim::kDoubleBlink;
    PopupSizedText("DUNEX_YNPOPUP_ReturnTitle", nullptr, kRunNoNumber, x, y + D(-100.0f), depth, layer, white, 40.0f, 1, 1,
                   32);
    PopupSizedText("DUNEX_Myset_lis_004", nullptr, kRunNoNumber, x, y + D(59.0f), depth, layer,
                   decided && answer == 1 ? blink : white, 40.0f, 1, 1, 0);
    PopupSizedText("DUNEX_Myset_lis_005", nullptr, kRunNoNumber, x, y + D(139.0f), depth, layer,
                   decided && answer == 0 ? blink : white, 40.0f, 1, 1, 0);
    PopupImage("Survival_MoveIcon.hip", x + D(-110.0f), y + D(answer == 1 ? 59.0f : 139.0f), depth, layer,
               Scaled(cursorAnim.colour, alpha), 1.0f);
}

// ---- PausePopupContent ---------------------------------------------------------------------

PausePopupContent::PausePopupContent(game_MenuFooter* guide)
    : keyGuide(guide),
      techniques(std::make_unique<TechniqueListView>(D(kListRect[0]), D(kListRect[1]), D(kListRect[2]),
                                                     D(kListRect[3]), kListRows, D(kListMarks))),
      detail(std::make_unique<TechniqueDetailPopup>()),
      confirm(std::make_unique<ConfirmRetirePopup>())
{
}

// Defined here because destroying the `std::unique_ptr` members needs their complete types, and
// `TechniqueListView` is included above.
PausePopupContent::~PausePopupContent() = default;

void PausePopupContent::Open()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    selection = 0;
    cursorAnim.SetMode(PopupCursorAnim::kFadeIn);
    // `Update` accepts keys only while this is `kNone`, so a reopened menu would stay frozen
    // without the reset.
    result = kNone;
    page = kMain;
    world.PlaySe(kRunOpenSe);
    int32_t v[5] = {};
    world.GetRunStats(v);
    // Shown in this order: speed, power, stamina, guts (the fifth is kept, not shown).
    const int32_t order[5] = {v[0], v[2], v[1], v[3], v[4]};
    // Swaps the second and third stat: values 10, 20, 30, 40, 50 from the world are stored as 10,
    // 30, 20, 40, 50. The labels in `DrawMainPage` depend on this order.
    std::copy(order, order + 5, stats);
    // The callback captures `this` and is run from `techniques->Update()`, so this object must
    // stay at the same address while the list can call it.
    techniques->OpenForPlayer(
        0, [this](uint8_t technique, uint8_t level) { OpenTechniqueDetail(technique, level); }, nullptr);
    techniques->SetCursorVisible(true);
    // Clears an answer left from an earlier use. With the popup closed and the answer still 1,
    // `IsFinished` would be true as soon as the menu opened.
    confirm->answer = 0;
}

void PausePopupContent::Close() { techniques->Close(); }

// Hints for the main and technique pages; only the entry for action 0 differs between them.
void PausePopupContent::Guides(const char* third)
{
    SetGuides(keyGuide, {{"GB_SwitchPage", 18}, {"GB_Close", 2}, {third, 0}});
}

// Reached through the technique list's callback, in the middle of the `kTechniques` step of
// `Update`. Changing `page` here is how that step learns that a description was opened.
void PausePopupContent::OpenTechniqueDetail(uint8_t technique, uint8_t level)
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    page = kDetail;
    SetGuides(keyGuide, {{"GB_Return", 2}, {"GB_Close", 0}});
    // Cleared before the lookups, so a missing table or row opens an empty description and not the
    // previous technique's text.
    detail->text.clear();
    const game_EquipmentData* table = world.GetEquipment();
    detailLevel = level;
    if (const TechniqueParam* row = table != nullptr ? table->GetTechniqueRow(technique) : nullptr) {
        // The shown level is limited to the low byte of the row's maximum: level 7 with a maximum
        // of 5 is described as level 5.
        detailLevel = std::min<int32_t>(level, static_cast<int32_t>(row->max_lv & 0xFFu));
        BuildTechniqueText(detail->text, *row, detailLevel);
    }
    detail->Open();
    world.PlaySe(kRunOpenSe);
}

// Steps the overlay first and tests it afterwards, so the frame in which it becomes closed also
// restores the page below and its key hints.
void PausePopupContent::StepOverlay(OverlapPopup& overlay, int32_t back, const char* third)
{
    overlay.Update();
    if (overlay.state == OverlapPopup::kClosed) {
        page = back;
        Guides(third);
    }
}

void PausePopupContent::Update()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    // After a result is chosen, keys are dead but the animation must keep running, since
    // `IsFinished` waits on its counter. Returning without this update would leave the menu open
    // for good.
    if (result != kNone) {
        cursorAnim.Update();
        return;
    }
    // Shared by the main and technique pages. It leaves `page` alone, so the page that was open
    // remains visible during the fade.
    const auto cancel = [this, &world] {
        result = kCancelled;
        cursorAnim.SetMode(PopupCursorAnim::kFadeOut);
        world.PlaySe(kRunDecideSe);
    };
    switch (page) {
    case kMain:
        // The tests form one chain, so a frame performs at most one action and moving the cursor
        // wins over deciding.
        if (world.IsKeyRepeat(kRunUp) || world.IsKeyRepeat(kRunDown)) {
            selection = 1 - selection;
            cursorAnim.SetMode(PopupCursorAnim::kFadeIn);
            world.PlaySe(kRunCursorSe);
        } else if (world.IsKeyTrigger(kRunPage)) {
            page = kTechniques;
            world.PlaySe(kRunDecideSe);
            Guides("GB_Detail");
        } else if (world.IsKeyTrigger(kRunDecide)) {
            // Choosing the lower entry does not set `result`; it hands over to the confirm popup.
            // Retiring is therefore recognised by that popup's answer and not by `result`.
            if (selection == 1) {
                page = kConfirm;
                SetGuides(keyGuide, {{"GB_Return", 2}, {"GB_Decide", 0}});
                confirm->Open();
                world.PlaySe(kRunOpenSe);
            } else {
                result = kContinued;
                cursorAnim.SetMode(PopupCursorAnim::kDoubleBlink);
                world.PlaySe(kRunDecideSe);
            }
        } else if (world.IsKeyTrigger(kRunCancel) || world.IsKeyTrigger(kRunPause)) {
            cancel();
        }
        break;
    case kTechniques:
        techniques->Update();
        // The list may have called `OpenTechniqueDetail` just now. Without leaving here, a page or
        // cancel key in the same frame would also act and undo or end what was opened.
        if (page != kTechniques)
            break;  // a technique was decided: its description opened
        if (world.IsKeyTrigger(kRunPage)) {
            page = kMain;
            world.PlaySe(kRunDecideSe);
            Guides("GB_Decide");
        } else if (world.IsKeyTrigger(kRunCancel) || world.IsKeyTrigger(kRunPause)) {
            cancel();
        }
        break;
    // No menu keys are read on the two overlay pages; the overlay handles its own input until it
    // closes.
    case kDetail:
        StepOverlay(*detail, kTechniques, "GB_Detail");
        break;
    case kConfirm:
        StepOverlay(*confirm, kMain, "GB_Decide");
        break;
    default:
        break;
    }
    cursorAnim.Update();
}

// There are three ways out: continue after 25 counts of blinking, cancel after 10 counts of
// fading, or the confirm popup fully closed with answer 1. The counter belongs to the animation
// started with the result, so `result` has to be tested along with it.
bool PausePopupContent::IsFinished() const
{
    return (result == kContinued && cursorAnim.counter >= kBlinkFrames) ||
           (result == kCancelled && cursorAnim.counter >= kFadeFrames) ||
           (confirm->state == OverlapPopup::kClosed && confirm->answer == 1);
}

void PausePopupContent::DrawMainPage(float x, float y, float depth, int32_t layer, float alpha) const
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    const uint32_t cursor = Scaled(cursorAnim.colour, alpha);
    PopupImage("Survival_Pop_Continu.hip", x, y + D(-220.0f), depth, layer,
               result == kContinued && selection == 0 ? cursor : white, 1.0f);
    PopupImage("Survival_Pop_Retire.hip", x, y + D(-136.0f), depth, layer,
               result == kContinued && selection == 1 ? cursor : white, 1.0f);
    PopupImage("Survival_MoveIcon.hip", x + D(-224.0f), y + D(selection == 0 ? -220.0f : -136.0f), depth, layer, cursor,
               1.0f);
    // Moving the cursor to the lower entry replaces the stats panel with a warning, so the
    // function stops before drawing the panel.
    if (selection == 1) {
        PopupImage("Survival_Alert.hip", x + D(-508.0f), y + D(64.0f), depth, layer, white, 5.0f);
        PopupImage("Survival_Alert.hip", x + D(508.0f), y + D(64.0f), depth, layer, white, 5.0f);
        PopupSizedText("DUNEX_PAUSE_004", nullptr, kRunNoNumber, x, y + D(83.0f), depth, layer, white, 38.0f, 1, 1, 44);
        PopupSizedText("DUNEX_PAUSE_005", nullptr, kRunNoNumber, x, y + D(238.0f), depth, layer, white, 38.0f, 1, 1, 56);
        return;
    }
    PopBackground(x, y + D(148.0f), 1256.0f, 396.0f, depth, layer, white);
    PlatedHeader("DUNEX_Stats_Header", x, y + D(-42.0f), depth, layer, white);
    // Labels are matched to `stats` by position and must follow the order stored by `Open`. Four
    // rows are drawn, at 34, 114, 194 and 274 design units below the centre; the fifth stat has no
    // label.
    constexpr const char* kLabels[4] = {"DUNEX_Stats_005", "DUNEX_Stats_003", "DUNEX_Stats_002", "DUNEX_Stats_004"};
    for (int32_t k = 0; k < 4; ++k) {
        const float rowY = y + D(34.0f + 80.0f * static_cast<float>(k));
        PopupSizedText(kLabels[k], nullptr, kRunNoNumber, x + D(-140.0f), rowY, depth, layer, white, 40.0f, 1, 0, 0);
        PopupSizedText("Common_Numeric_Value", nullptr, stats[k], x + D(440.0f), rowY, depth, layer, white, 40.0f, 1, 2, 0);
    }
    PopupImage("Survival_Spotlight.hip", x + D(-360.0f), y + D(154.0f), depth, layer, white, 2.55f);
    PopupImage("Survival_Chara.hip", x + D(-360.0f), y + D(189.0f), depth, layer, white, 2.55f);
}

void PausePopupContent::DrawTechniquePage(float x, float y, float depth, int32_t layer, float alpha) const
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    PopBackground(x, y + D(8.0f), 1256.0f, 660.0f, depth, layer, white);
    PlatedHeader("DUNEX_Skill_Header", x, y + D(-306.0f), depth, layer, white);
    // The list gets no position here: it uses the rectangle from its construction. Moving `x` or
    // `y` shifts the background and header but not the rows.
    techniques->Draw(depth, layer, alpha);
}

void PausePopupContent::Draw(float x, float y, float depth, int32_t layer, float alpha)
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    PopupTitlePlate("Survival_PopTitle_Pause.hip", 256.0f, x, y, depth, layer, white);
    switch (page) {
    case kMain:
        DrawMainPage(x, y, depth, layer, alpha);
        break;
    case kTechniques:
        DrawTechniquePage(x, y, depth, layer, alpha);
        break;
    case kDetail:
        DrawTechniquePage(x, y, depth, layer, alpha);
        // The overlay is separated from the page by a depth smaller by 0.01, not by call order,
        // which differs between this case and the confirm case. It also receives no `alpha`, so
        // the page's fade is not passed on to it.
        detail->Draw(x, y, depth - 0.01f, layer);
        break;
    case kConfirm:
        confirm->Draw(x, y, depth - 0.01f, layer);
        DrawMainPage(x, y, depth, layer, alpha);
        break;
    default:
        break;
    }
}

// ---- RankUpPopup ---------------------------------------------------------------------------

void RankUpPopup::OnOpen()
{
    const KivtanPopupWorld& world = GetKivtanPopupWorld();
    // Keeps the low 32 bits of the 64-bit total, the width of the number the text drawing takes.
    totalExp = static_cast<int32_t>(world.GetSurvivalExperience() & 0xFFFFFFFFu);
    // Stays 0 when there is no table or when the rank lies beyond its last row; `DrawContent` then
    // prints a fixed text in place of an amount.
    expNeeded = 0;
    const game_EquipmentData* table = world.GetEquipment();
    if (table == nullptr)
        return;
    const auto& rows = table->GetPlayerRankTable();
    // `rankAfter` is used directly as a row index, so it is checked for negative values before the
    // unsigned comparison. A row asking for 5000 with a total of 4200 leaves 800; with a total of
    // 5200 the difference is -200 and becomes 0. The subtraction is done in 64 bits so it cannot
    // overflow.
    if (rankAfter >= 0 && static_cast<size_t>(rankAfter) < rows.size()) {
        // A total that already covers the row needs nothing more (the highest-rank text then).
        const int64_t needed = static_cast<int64_t>(rows[static_cast<size_t>(rankAfter)]->req_exp) - totalExp;
        expNeeded = static_cast<int32_t>(std::max<int64_t>(needed, 0));
    }
}

void RankUpPopup::UpdateContent()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    // Only decide closes this popup; cancel is not read.
    if (world.IsKeyTrigger(kRunDecide)) {
        Close();
        world.PlaySe(kRunDecideSe);
    }
}

void RankUpPopup::DrawContent(float x, float y, float depth, int32_t layer, float alpha)
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha), yellow = PopupWithAlpha(kRunYellow, alpha);
    KivtanHudPainter& painter = GetKivtanHudPainter();
    painter.Stretched("cmn_black.hip", x, y + D(-254.0f), D(330.0f), D(72.0f), depth, layer, white);
    PopupImage("Survival_PopTitle_RankUp.hip", x, y + D(-254.0f), depth, layer, white, 1.0f);
    painter.Image("Survival_Allow.hip", x + D(40.0f), y + D(-150.0f), depth, layer, yellow, 1.0f, true, 90);
    PopupSizedText("Common_Numeric_Value", nullptr, rankBefore, x + D(-20.0f), y + D(-150.0f), depth, layer, white, 40.0f, 1,
                   2, 0);
    // Measures the old rank with the same size and alignment as it was drawn above, so the label
    // can be placed to its left whatever the number of digits. A width of 40 puts the label's
    // anchor at -90, while the number's own anchor stays at -20.
    HudTextParam before;
    before.textId = "Common_Numeric_Value";
    before.size = 40.0f;
    before.verticalAlign = 1;
    before.horizontalAlign = 2;
    before.number = rankBefore;
    float w = 0.0f, h = 0.0f;
    MeasureHudText(before, &w, &h);
    PopupSizedText("DUNEX_Rank", nullptr, kRunNoNumber, x + D(-50.0f - w), y + D(-150.0f), depth, layer, white, 40.0f, 1, 2,
                   0);
    PopupSizedText("Common_Numeric_Value", nullptr, rankAfter, x + D(100.0f), y + D(-150.0f), depth, layer, yellow, 40.0f, 1,
                   0, 0);
    Divider(x, y + D(-60.0f), 740.0f, depth, layer, alpha);
    Divider(x, y + D(80.0f), 740.0f, depth, layer, alpha);
    PopupSizedText("DUNEX_Rank_Total", nullptr, kRunNoNumber, x, y + D(-18.0f), depth, layer, white, 38.0f, 1, 1, 0);
    PopupSizedText("DUNEX_Taxi_010", nullptr, totalExp, x, y + D(40.0f), depth, layer, white, 38.0f, 1, 1, 0);
    PopupSizedText("DUNEX_Rank_Next", nullptr, kRunNoNumber, x, y + D(129.0f), depth, layer, white, 38.0f, 1, 1, 0);
    // Zero means nothing is left to earn, and a text takes the place of the number.
    if (expNeeded != 0)
        PopupSizedText("DUNEX_Taxi_010", nullptr, expNeeded, x, y + D(184.0f), depth, layer, white, 38.0f, 1, 1, 0);
    else
        PopupSizedText("DUNEX_Equipment_Neutral_Stats", nullptr, kRunNoNumber, x, y + D(184.0f), depth, layer, white, 38.0f,
                       1, 1, 0);
}

// ---- ResultPopupContent --------------------------------------------------------------------

ResultPopupContent::ResultPopupContent() : rankUp(std::make_unique<RankUpPopup>()) {}
ResultPopupContent::~ResultPopupContent() = default;

void ResultPopupContent::Open(bool retired)
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    state = retired ? kShownRetired : kShown;
    // Taken once, so the figures shown and the scores submitted later agree even if the run's
    // values change behind the popup.
    outcome = world.GetRunOutcome();
    // A retired run that was not cleared gets the same music as a game over.
    world.PlayModeMusic(outcome.cleared ? 2 : 3);
    // The changes take 0 frames, so slots 4 and 6 are silenced and slot 5 is at full volume as the
    // result opens.
    world.FadeSlotVolume(5, 100, 0);
    world.FadeSlotVolume(4, 0, 0);
    world.FadeSlotVolume(6, 0, 0);
    // Strictly greater: matching a best of 1500 with 1500 is no record. A retired run never
    // counts, whatever its distance.
    newRecord = !retired && outcome.score > world.GetBestRunDistance() ? 1 : 0;
    char line[128];
    // `snprintf` cuts the line to the buffer and always ends it with a null. "retired" is tested
    // first, so it takes precedence over "cleared" in the line.
    std::snprintf(line, sizeof line, "survival run: result %s, distance %d, money %d, experience %d",
                  retired ? "retired" : outcome.cleared ? "cleared" : "game over", outcome.score, outcome.money,
                  outcome.rankExp);
    world.Note(line);
}

void ResultPopupContent::Update()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    const int32_t rankPoints = static_cast<int32_t>(world.GetSecondAmount() & 0xFFFFFFFFu);
    // Remembered so that the closing note is written on the frame the state changes to finished
    // and not on the later ones.
    const int32_t before = state;
    // A normal run submits kind 1, then kind 3, both with the distance score, then kind 0 with the
    // rank points. A retired run goes straight to kind 0, so its distance is not submitted.
    switch (state) {
    case kShown:
        if (world.IsKeyTrigger(kRunDecide)) {
            state = kSubmittingDistance;
            world.SubmitScore(1, outcome.score);
            world.PlaySe(kRunDecideSe);
        }
        break;
    case kShownRetired:
        if (world.IsKeyTrigger(kRunDecide)) {
            state = kSubmittingRankPoints;
            world.SubmitScore(0, rankPoints);
            world.PlaySe(kRunDecideSe);
        }
        break;
    case kSubmittingDistance:
        // The next score is sent only once the last one is done, because `IsScoreSubmitted`
        // reports on the latest submission alone. Each frame handles one state, so every stage
        // takes at least one frame.
        if (world.IsScoreSubmitted()) {
            state = kSubmittingSecondDistance;
            world.SubmitScore(3, outcome.score);
        }
        break;
    case kSubmittingSecondDistance:
        if (world.IsScoreSubmitted()) {
            state = kSubmittingRankPoints;
            world.SubmitScore(0, rankPoints);
        }
        break;
    case kSubmittingRankPoints:
        if (world.IsScoreSubmitted()) {
            // Both ranks must be set before this point. If the rank did not rise, the popup is
            // skipped and the result finishes at once.
            if (rankUp->rankBefore < rankUp->rankAfter) {
                state = kRankUp;
                rankUp->Open();
            } else {
                state = kFinished;
            }
        }
        break;
    case kRankUp:
        // Tested before the popup is stepped, so the result finishes one frame after the step in
        // which the popup closed.
        if (rankUp->state == OverlapPopup::kClosed)
            state = kFinished;
        rankUp->Update();
        break;
    default:
        break;
    }
    if (state == kFinished && before != kFinished)
        world.Note("survival run: result finished");
}

void ResultPopupContent::Draw(float x, float y, float depth, int32_t layer, float alpha)
{
    const KivtanPopupWorld& world = GetKivtanPopupWorld();
    const uint32_t white = PopupWithAlpha(kWhite, alpha), yellow = PopupWithAlpha(kRunYellow, alpha);
    float t[12];
    // Twelve layout offsets, 0 unless tuned. Most are added after the conversion and count in
    // screen units, but those of the stars and dividers go inside `D` and count in design units.
    // Several are shared: `X4`, for example, moves the minutes, the score and the money together.
    for (int32_t i = 0; i < 12; ++i)
        t[i] = static_cast<float>(world.GetTuning(kTuningFirst + i));
    const float X1 = t[0], Y1 = t[1], X2 = t[2], Y2 = t[3], X3 = t[4], Y3 = t[5], X4 = t[6], Y4 = t[7], X5 = t[8],
                Y5 = t[9], X6 = t[10], Y6 = t[11];
    KivtanHudPainter& painter = GetKivtanHudPainter();
    // The title over its plate: cleared in green, game over in white.
    painter.Stretched("cmn_black.hip", x, y + D(-341.0f), D(outcome.cleared ? 256.0f : 397.0f), D(72.0f), depth, layer,
                      white);
    if (outcome.cleared)
        PopupImage("Survival_Pop_Clear.hip", x, y + D(-354.0f), depth, layer, FloatToColor(alpha, 0.059f, 1.0f, 0.0f), 1.0f);
    else
        PopupImage("Survival_PopTitle_GameOver.hip", x, y + D(-354.0f), depth, layer, white, 1.0f);
    PopupText("DUNEX_GAMEOVER_008", nullptr, kRunNoNumber, x + D(-440.0f) + X1, y + D(-270.0f) + Y1, depth, layer, white, 0);
    // The stars: course index S draws S + 1, from their top-left corners.
    const int32_t course = std::max(world.GetSelectedCourse(), 0);
    // Draws from the leftmost star to the rightmost, 62 units apart: course index 2 places them at
    // 262, 324 and 386. The index is raised to at least 0, so one star always appears.
    for (int32_t k = course; k >= 0; --k)
        painter.CornerImage("Survival_Favorite_Star.hip", x + D(386.0f - 62.0f * static_cast<float>(k) + X2),
                            y + D(-296.0f + Y2), depth, layer, white, 1.0f);
    PopupText("DUNEX_GAMEOVER_002", nullptr, kRunNoNumber, x + D(-440.0f) + X3, y + D(-200.0f) + Y3, depth, layer, white, 0);
    // Play time is counted at 60 frames a second: 7530 frames show 2 minutes here and, from the
    // remaining 330 frames, 5 seconds on the next text.
    PopupText("DUNEX_GAMEOVER_010", nullptr, outcome.elapsed / 3600, x + D(283.0f) + X4, y + D(-200.0f) + Y4, depth, layer,
              white, 2);
    PopupText("DUNEX_GAMEOVER_011", nullptr, (outcome.elapsed % 3600) / 60, x + D(440.0f) + X5, y + D(-200.0f) + Y5, depth,
              layer, white, 2);
    PopupImage("Survival_Pop_Score.hip", x, y + D(-93.0f) + Y3, depth, layer, white, 1.0f);
    std::u16string digits;
    // The score is turned into text first and passed as a string, so the call below takes
    // `kRunNoNumber` in place of a number.
    FormatNumber(digits, outcome.score, true);
    PopupSizedText("DUNEX_GAMEOVER_012", &digits, kRunNoNumber, x + X4, y + D(-6.0f) + Y4, depth, layer, white, 55.0f, 1, 1,
                   0);
    Divider(x + D(X5), y + D(-139.0f + Y5), 924.0f, depth, layer, alpha);
    Divider(x + D(X6), y + D(39.0f + Y6), 924.0f, depth, layer, alpha);
    if (newRecord != 0)
        PopupImage("Survival_New_Record.hip", x + D(540.0f), y + D(-47.0f), depth, layer, white, 1.0f);
    PopupText("DUNEX_GAMEOVER_004", nullptr, kRunNoNumber, x + D(-440.0f) + X3, y + D(90.0f) + Y3, depth, layer, white, 0);
    PopupText("DUNEX_GAMEOVER_013", nullptr, outcome.money, x + D(440.0f) + X4, y + D(90.0f) + Y4, depth, layer, white, 2);
    PopupText("DUNEX_GAMEOVER_005", nullptr, kRunNoNumber, x + D(-440.0f) + X5, y + D(160.0f) + Y5, depth, layer, white, 0);
    PopupText("DUNEX_GAMEOVER_014", nullptr, outcome.rankExp, x + D(440.0f) + X4, y + D(160.0f) + Y6, depth, layer, white,
              2);
    PopupText("DUNEX_GAMEOVER_015", nullptr, kRunNoNumber, x + D(-440.0f) + X5, y + D(230.0f) + Y5, depth, layer, white, 0);
    // The cast drops the fraction, so 1234.9 is shown as 1234.
    PopupText("DUNEX_GAMEOVER_014", nullptr, static_cast<int32_t>(outcome.distance), x + D(440.0f) + X4,
              y + D(230.0f) + Y6, depth, layer, white, 2);
    // The extra row depends on `firstClear` alone, and the reward is read from the world at each
    // draw, unlike the figures kept in `outcome`.
    if (firstClear != 0) {
        PopupText("DUNEX_First_Clear", nullptr, kRunNoNumber, x + D(-440.0f) + X5, y + D(300.0f) + Y5, depth, layer, yellow,
                  0);
        PopupText("DUNEX_GAMEOVER_013", nullptr, world.GetCourseClearReward(), x + D(440.0f) + X4, y + D(300.0f) + Y4,
                  depth, layer, yellow, 2);
    }
    if (state == kRankUp)
        rankUp->Draw(x, y, depth - 0.01f, layer);
}

} // namespace Scene::MainGame::Kivtan::ETC
