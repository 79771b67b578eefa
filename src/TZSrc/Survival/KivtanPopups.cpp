/*
 * Runs the popups of a survival run: picking a level-up reward, revealing a treasure's contents,
 * and hosting both beside the pause and the result. PopupHost holds one kind at a time; Open
 * prepares that content and its key guides, Update steps it until IsFinished, and Close settles it
 * and sets the kind back to none. The two reward popups give at different moments: the level-up's
 * choice reaches the run at Close, the treasure's money and rewards already at Open, so what
 * follows there is presentation. Both draw their rows through RewardRow, and the Popup functions
 * pass images and texts to the shared HUD painter.
 */
#include "TZSrc/Survival/KivtanPopups.h"

#include <algorithm>
#include <cstdio>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/Survival/KivtanRunPopups.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace Scene::MainGame::Kivtan::ETC {

uint32_t PopupWithAlpha(uint32_t colour, float alpha)
{
    // The added 0.5 rounds to the nearest step instead of cutting down: an alpha of 0.5 gives 128,
    // and 0.667 gives 170. The clamp keeps the result within 0..255, so the shift below cannot
    // lose bits.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    // The colour's own alpha byte is dropped, so constants such as kYellow may carry any value
    // there.
    return (a << 24) | (colour & 0x00FFFFFFu);
}

void PopupImage(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float scale)
{
    if (name != nullptr)
        GetKivtanHudPainter().Image(name, x, y, depth, layer, colour, scale, false, 0);
}

void PopupSizedText(const char* id, const std::u16string* value, int32_t number, float x, float y, float depth,
                    int32_t layer, uint32_t colour, float size, int32_t verticalAlign, int32_t horizontalAlign, int32_t wrap)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = id;
    // Only the pointer is taken here, so the caller's string has to stay alive until the Text call
    // below returns.
    p.replacement = value != nullptr ? value->c_str() : nullptr;
    p.size = size;
    p.colour = colour;
    p.verticalAlign = verticalAlign;
    p.horizontalAlign = horizontalAlign;
    p.number = number;
    p.wrapWidth = wrap;
    GetKivtanHudPainter().Text(p);
}

void PopupText(const char* id, const std::u16string* value, int32_t number, float x, float y, float depth, int32_t layer,
               uint32_t colour, int32_t horizontalAlign, int32_t wrap)
{
    PopupSizedText(id, value, number, x, y, depth, layer, colour, 40.0f, 1, horizontalAlign, wrap);
}

void PopupTitlePlate(const char* title, float width, float x, float y, float depth, int32_t layer, uint32_t white)
{
    GetKivtanHudPainter().Stretched("cmn_black.hip", x, y - 341.0f * kDesign, width * kDesign, 72.0f * kDesign, depth,
                                    layer, white);
    PopupImage(title, x, y - 354.0f * kDesign, depth, layer, white, 1.0f);
}

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr int32_t kMainMusicSlot = 5, kJingleSlot = 4, kSubMusicSlot = 6;
constexpr int32_t kBuffMusic = 10, kBuffMusicFrames = 60;
constexpr int32_t kWrap = 47;
constexpr const char* kDecideSe = "se400.wav";
constexpr const char* kCursorSe = "se401.wav";
constexpr const char* kRefusalSe = "se416.wav";
constexpr const char* kJingle = "bgm046";

// Where a reward row's pieces stand (design y of the row's first line), the level-up's and
// the treasure's.
struct RowLayout {
    // Every field is an offset from the popup's origin, to which RewardRow adds the row's `r`
    // before scaling. The third level-up row has r = 380, so its name stands at -232 + 380 = 148
    // design pixels below the origin.
    float name, icon, description, allow, max, level, fraction;
};
constexpr RowLayout kLevelUpRow{-232.0f, -182.0f, -148.0f, -231.0f, -225.0f, -229.0f, -234.0f};
constexpr RowLayout kTreasureRow{-302.0f, -262.0f, -235.0f, -299.0f, -293.0f, -297.0f, -302.0f};

// One reward row, `r` design pixels down. `reached` is the level the weapon has after the
// reward; `number` the description's number (none for the treasure's weapons).
void RewardRow(const RewardChoice& c, const RowLayout& at, float r, int32_t reached, int32_t maxLevel, int32_t number,
               float x, float y, float depth, int32_t layer, float alpha)
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha), yellow = PopupWithAlpha(kYellow, alpha);
    // From level 11 a reward takes its high icon if its kind has one, and otherwise keeps the
    // ordinary icon. The text colour below changes at the same level, with or without a high icon.
    const char* icon = c.level >= 11 && RewardHighIconOf(c.kind) != nullptr ? RewardHighIconOf(c.kind)
                                                                             : RewardIconOf(c.kind);
    PopupImage(icon, x - 512.0f * kDesign, y + (at.icon + r) * kDesign, depth, layer, white, 5.0f);
    const uint32_t colour = c.level > 10 ? yellow : white;
    PopupText(c.name, nullptr, 0x7FFFFFFF, x - 448.0f * kDesign, y + (at.name + r) * kDesign, depth, layer, colour, 0);
    PopupText(c.description, nullptr, number, x - 430.0f * kDesign, y + (at.description + r) * kDesign, depth, layer, colour,
              0, kWrap);
    // Items have no level, so their row ends with the texts; the callers pass 0 as their maximum
    // and it is not looked at.
    if (!IsWeaponReward(c.kind))
        return;
    if (maxLevel > 10)
        PopupImage("Survival_Allow.hip", x + 578.0f * kDesign, y + (at.allow + r) * kDesign, depth, layer, yellow, 1.0f);
    // A weapon that arrives at its maximum shows the Max image in place of the level label and the
    // fraction, hence the early return.
    if (reached == maxLevel) {
        PopupImage("Survival_Footer_Max.hip", x + 448.0f * kDesign, y + (at.max + r) * kDesign, depth, layer, yellow, 5.0f);
        return;
    }
    PopupImage("Survival_Footer_Level.hip", x + 331.0f * kDesign, y + (at.level + r) * kDesign, depth, layer, white, 5.0f);
    std::u16string fraction;
    // The pair goes into a string first because the text entry takes it as its replacement; the
    // entry's own number stays at the value used for none.
    FormatNumberPair(fraction, reached, maxLevel, false);
    PopupText("Common_String_Value", &fraction, 0x7FFFFFFF, x + 534.0f * kDesign, y + (at.fraction + r) * kDesign, depth,
              layer, white, 2);
}

// The description's number of an item: its value, in seconds for the clocks.
int32_t ItemNumber(const RewardChoice& c) { return IsClockReward(c.kind) ? c.value / 60 : c.value; }

const SurvivalWeaponData* RunWeapons() { return GetKivtanPopupWorld().GetWeapons(); }

// Gives 0 when the run has no weapon data, which RewardRow takes as a maximum of 10 or less and so
// draws no arrow.
int32_t MaxLevelOf(int32_t kind)
{
    const SurvivalWeaponData* w = RunWeapons();
    return w != nullptr ? w->GetMaxWeaponLevel(kind) : 0;
}

// Has the signature of ChoiceListCursor's change callback and needs neither index. SetIndex does
// not call it, so code that places the cursor that way plays the sound itself.
void CursorSound(int32_t, int32_t) { GetKivtanPopupWorld().PlaySe(kCursorSe); }

void AppendRewards(std::string& out, const char* label, const std::vector<RewardChoice>& list)
{
    out += label;
    char buffer[32];
    for (const RewardChoice& c : list) {
        const int n = std::snprintf(buffer, sizeof buffer, " %d/%d/%d", c.kind, c.level, c.value);
        out.append(buffer, static_cast<size_t>(n));
    }
}

// The match trace's note of a reward given to the run.
void NoteApplied(const RewardChoice& c)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "reward:%d/%d/%d", c.kind, c.level, c.value);
    MainGameHud::NoteEvent('*', buffer);
}

} // namespace

// ---- OverlapPopup --------------------------------------------------------------------------

void OverlapPopup::Open()
{
    windowScale = dim = contentAlpha = 0.0f;
    state = kDimmingIn;
    counter = 0;
    // Called last, so a derived popup finds the animation values already reset and may change
    // them.
    OnOpen();
}

// Only the state and counter change here; the content alpha, window scale and dimming are written
// by the closing states, each in its turn, as Update runs.
void OverlapPopup::Close()
{
    state = kFadingOut;
    counter = 0;
}

// Starts the next state at 1, not 0, because its value at 0 equals the one the previous state
// ended on and would hold the picture for a frame. The increment relies on the State values
// following each other in playing order.
void OverlapPopup::Next()
{
    counter = 1;
    ++state;
}

// Each state derives its value from the counter and moves on after drawing level with its end
// value. Opening takes 11 updates of dimming (counter 0 to 10), 5 of growing and 5 of fading in (1
// to 5 each), so UpdateContent first runs on the 22nd update after Open. Closing mirrors this with
// 6, 5 and 10 updates.
void OverlapPopup::Update()
{
    const float c = static_cast<float>(counter);
    switch (state) {
    case kDimmingIn:
        dim = 0.667f * c / 10.0f;
        counter == 10 ? Next() : void(++counter);
        break;
    case kGrowing:
        windowScale = c / 5.0f;
        counter == 5 ? Next() : void(++counter);
        break;
    case kFadingIn:
        contentAlpha = c / 5.0f;
        counter == 5 ? Next() : void(++counter);
        break;
    case kOpen:
        // The content may call Close from here. The increment that follows then leaves the counter
        // at 1, so the fade-out begins at alpha 0.8 on the next update.
        UpdateContent();
        ++counter;
        break;
    case kFadingOut:
        contentAlpha = 1.0f - c / 5.0f;
        counter == 5 ? Next() : void(++counter);
        break;
    case kShrinking:
        windowScale = 1.0f - c / 5.0f;
        counter == 5 ? Next() : void(++counter);
        break;
    case kDimmingOut:
        dim = 0.667f * (1.0f - c / 10.0f);
        // The last state cannot use Next, since no state follows it; it returns to kClosed, where
        // further updates change nothing.
        if (counter == 10)
            state = kClosed, counter = 0;
        ++counter;
        break;
    default:
        break;
    }
}

void OverlapPopup::Draw(float x, float y, float depth, int32_t layer)
{
    KivtanHudPainter& painter = GetKivtanHudPainter();
    // The dimming is centred on the screen and ignores x and y, which place the window and
    // content. At 1928 x 1088 it reaches 4 design pixels past each edge of the 1920 x 1080 layout.
    painter.Stretched("cmn_black.hip", 960.0f * kDesign, 540.0f * kDesign, 1928.0f * kDesign, 1088.0f * kDesign, depth,
                      layer, PopupWithAlpha(0xFF000000u, dim));
    // The scale moves in steps of 0.2, and the first step already gives 108 design pixels, so of
    // the animation's values only 0 leaves the window out.
    if (windowScale * 540.0f >= 64.0f) {
        const float rect[4] = {x, y, windowScale * 904.0f * kDesign, windowScale * 540.0f * kDesign};
        const float centre[4] = {28.0f, 28.0f, 8.0f, 8.0f};
        painter.NineSlice("Survival_PopBg.hip", rect, centre, depth, layer, kWhite);
    }
    DrawContent(x, y, depth, layer, contentAlpha);
}

// ---- PopupCursorAnim -----------------------------------------------------------------------

void PopupCursorAnim::SetMode(int32_t m)
{
    mode = m;
    counter = 0;
    colour = 0;
}

// The counter keeps running past the end of a mode, and alpha then holds its last value until
// SetMode is called. The double blink falls from 1 to 0 over counts 0 to 5, is back at 1 at 10,
// rests until 15, reaches 0 again at 20 and ends at 1 at 25. The colour is white with this alpha.
void PopupCursorAnim::Update()
{
    const int32_t c = counter;
    const float f = static_cast<float>(c);
    switch (mode) {
    case kFadeIn:
        if (c <= 5)
            alpha = f / 5.0f;
        break;
    case kFadeOut:
        if (c <= 5)
            alpha = 1.0f - f / 5.0f;
        break;
    case kDoubleBlink:
        if (c < 5)
            alpha = (5.0f - f) / 5.0f;
        else if (c < 11)
            alpha = (f - 5.0f) / 5.0f;
        else if (c >= 15 && c < 20)
            alpha = (20.0f - f) / 5.0f;
        else if (c >= 20 && c <= 25)
            alpha = (f - 20.0f) / 5.0f;
        break;
    default:
        break;
    }
    ++counter;
    colour = FloatToColor(alpha, 1.0f, 1.0f, 1.0f);
}

// ---- ChoiceListCursor ----------------------------------------------------------------------

int32_t ChoiceListCursor::Fit(int32_t i) const
{
    // An empty list yields 0, which avoids a division by zero below and a clamp whose upper bound
    // would lie under its lower one.
    const int32_t n = GetCount();
    if (n == 0)
        return 0;
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: with three entries, -1 becomes 2 and 3 becomes 0.
    return wrap != 0 ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
}

void ChoiceListCursor::SetIndex(int32_t i) { index = Fit(i); }

// The callback runs after the index is stored. A move that ends where it began, as at the end of a
// clamped list or in a list of one, is silent.
void ChoiceListCursor::Move(int32_t delta)
{
    const int32_t old = index;
    index = Fit(index + delta);
    if (index != old && onChange != nullptr)
        onChange(old, index);
}

// One direction is handled per call, backward before forward before the page keys. A held key
// stops at the first or last entry; going past it takes a fresh press, and then Fit decides
// between wrapping and staying.
bool ChoiceListCursor::HandleInput()
{
    const KivtanPopupWorld& world = GetKivtanPopupWorld();
    const int32_t old = index, last = GetCount() - 1;
    const int32_t back = orientation == 0 ? kKeyUp : kKeyLeft, forth = orientation == 0 ? kKeyDown : kKeyRight;
    if (world.IsKeyRepeat(back)) {
        if (index != 0 || world.IsKeyTrigger(back))
            Move(-1);
    } else if (world.IsKeyRepeat(forth)) {
        if (index != last || world.IsKeyTrigger(forth))
            Move(+1);
    } else if (orientation == 0 && pageJump != 0 && world.IsKeyRepeat(kKeyLeft)) {
        // A page step is cut to the entries left, so it lands on the end and does not wrap: with a
        // step of 5, index 3 moves by -3. Only a fresh press made at the end itself asks for one
        // entry more.
        Move(index == 0 && world.IsKeyTrigger(kKeyLeft) ? -1 : -std::min(index, pageStep));
    } else if (orientation == 0 && pageJump != 0 && world.IsKeyRepeat(kKeyRight)) {
        Move(index == last && world.IsKeyTrigger(kKeyRight) ? +1 : std::min(last - index, pageStep));
    }
    return index != old;
}

// ---- LevelUpPopupContent -------------------------------------------------------------------

void LevelUpPopupContent::Open()
{
    // The number of skips left is not reset here, because it counts for the whole run.
    decided = skipped = skipFocus = 0;
    cursor.index = 0;
    cursor.list.clear();
    cursor.onChange = CursorSound;
    std::vector<int32_t> candidates;
    // The candidates stay empty without weapon data, and the loop below then fills the list with
    // items. That is also why it may dereference RunWeapons(): an index below the candidates' size
    // means the data exists.
    if (const SurvivalWeaponData* weapons = RunWeapons())
        ListShuffledWeaponChoices(*weapons, candidates, false);
    for (size_t k = 0; k < kChoices; ++k)
        cursor.list.push_back(k < candidates.size() ? MakeWeaponChoice(*RunWeapons(), candidates[k]) : RollItemReward());
    cursor.wrap = 1;
    cursor.orientation = 0;
    // With page jumps off and a vertical list, the left and right keys do nothing here.
    cursor.pageJump = 0;
}

// With no skips left the popup only plays the refusal sound and stays open. Otherwise `skipped`
// makes IsFinished true, and Apply then gives nothing.
void LevelUpPopupContent::Skip()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    if (skipsLeft < 1) {
        world.PlaySe(kRefusalSe);
        return;
    }
    skipped = 1;
    --skipsLeft;
    world.PlaySe(kDecideSe);
}

// Skip acts as a fourth stop after the choices, making the ring 0, 1, 2, Skip, 0. A held Down runs
// to Skip and rests there, since leaving it downward needs a fresh press; a held Up runs to choice
// 0 and rests there for the same reason. The skip key is tested first, so it wins over Decide when
// both are pressed in one frame.
void LevelUpPopupContent::Update()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    if (world.IsKeyTrigger(kKeySkip) || (skipFocus != 0 && world.IsKeyTrigger(kKeyDecide))) {
        Skip();
        return;
    }
    if (world.IsKeyTrigger(kKeyDecide)) {
        decided = 1;
        world.PlaySe(kDecideSe);
        return;
    }
    const int32_t last = cursor.GetCount() - 1;
    if (skipFocus != 0) {
        // On Skip the choices' cursor is hidden: only down and up leave it.
        if (world.IsKeyTrigger(kKeyDown)) {
            skipFocus = 0;
            // SetIndex makes no callback, so the cursor sound is played by hand; the same holds
            // for the way up.
            cursor.SetIndex(0);
            world.PlaySe(kCursorSe);
        } else if (world.IsKeyRepeat(kKeyUp)) {
            skipFocus = 0;
            cursor.SetIndex(last);
            world.PlaySe(kCursorSe);
        }
        return;
    }
    // The two edge tests come before HandleInput because the cursor has wrapping on and would
    // otherwise jump between the first and last choice, passing over Skip. The return on a held
    // key keeps it from getting there as well.
    if (cursor.index == 0 && world.IsKeyRepeat(kKeyUp)) {
        if (world.IsKeyTrigger(kKeyUp)) {
            skipFocus = 1;
            world.PlaySe(kCursorSe);
        }
        return;
    }
    if (cursor.index == last && world.IsKeyRepeat(kKeyDown)) {
        skipFocus = 1;
        world.PlaySe(kCursorSe);
        return;
    }
    cursor.HandleInput();
}

// Called by PopupHost::Close, so the reward is given when the popup closes and not when Decide is
// pressed. The controller is passed along, so the reward's HUD effects can show at once, unlike
// the treasure's.
void LevelUpPopupContent::Apply(game_KivtanETCController* ui)
{
    if (skipped != 0)
        return;
    if (cursor.index < 0 || cursor.index >= cursor.GetCount()) {
        // The list always holds three choices and the cursor stays within it.
        ReportFatalError("survival level-up: choice %d of %d", cursor.index, cursor.GetCount());
        return;
    }
    const RewardChoice& c = cursor.list[static_cast<size_t>(cursor.index)];
    NoteApplied(c);
    ApplyReward(c, ui);
}

void LevelUpPopupContent::Draw(float x, float y, float depth, int32_t layer, float alpha) const
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    KivtanHudPainter& painter = GetKivtanHudPainter();
    PopupTitlePlate("Survival_PopTitle_LevelUp.hip", 374.0f, x, y, depth, layer, white);
    const SurvivalWeaponData* weapons = RunWeapons();
    for (int32_t i = 0; i < cursor.GetCount(); ++i) {
        const RewardChoice& c = cursor.list[static_cast<size_t>(i)];
        const float r = 190.0f * static_cast<float>(i);
        // The marker stands either at a choice or, further down, at Skip, depending on skipFocus,
        // so it never shows twice.
        if (skipFocus == 0 && i == cursor.index)
            painter.CornerImage("Survival_MoveIcon.hip", x - 616.0f * kDesign, y + (-214.0f + r) * kDesign, depth,
                                layer, white, 1.0f);
        // The reward is not given yet, so the row shows the level it would lead to: a weapon held
        // at 3 is shown as 4, one not held as 1.
        const int32_t held = IsWeaponReward(c.kind) && weapons != nullptr ? weapons->GetWeaponLevel(c.kind) : 0;
        RewardRow(c, kLevelUpRow, r, held + 1, IsWeaponReward(c.kind) ? MaxLevelOf(c.kind) : 0, ItemNumber(c), x, y,
                  depth, layer, alpha);
    }
    const float rect[4] = {x, y + 375.0f * kDesign, 660.0f * kDesign, 110.0f * kDesign};
    const float centre[4] = {16.0f, 16.0f, 32.0f, 32.0f};
    painter.NineSlice("Survival_Footer_Flame.hip", rect, centre, depth, layer, white);
    PopupImage("Survival_Pop_Skip.hip", x - 88.0f * kDesign, y + 375.0f * kDesign, depth, layer, white, 1.0f);
    std::u16string count;
    FormatNumberPair(count, skipsLeft, skipsTotal, false);
    PopupText("Common_String_Value", &count, 0x7FFFFFFF, x + 195.0f * kDesign, y + 374.0f * kDesign, depth, layer, white, 2);
    if (skipFocus != 0)
        painter.CornerImage("Survival_MoveIcon.hip", x - 224.0f * kDesign, y + 345.0f * kDesign, depth, layer, white,
                            1.0f);
}

// ---- TreasurePopupContent ------------------------------------------------------------------

void TreasurePopupContent::Open(int32_t treasureLevel)
{
    // Leaves the previous treasure's values untouched; PopupHost::Open makes the same test before
    // it changes its kind or guides.
    if (treasureLevel < 1 || treasureLevel > 3)
        return;
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    level = treasureLevel;
    frame = revealed = skippedThisFrame = 0;
    // The master words hold a lower and an upper bound for each level, side by side: level 1 reads
    // offsets 0 and 1 from the first word, level 3 offsets 4 and 5.
    const int32_t low = kMasterTreasureLv1TpMin + 2 * (level - 1);
    money = world.GetRandRange(world.GetMasterWord(low), world.GetMasterWord(low + 1));
    // The whole prize is credited now; the rising number in Draw is display only.
    world.AddMoney(money);
    progress = 0.0f;
    rewards.clear();
    std::vector<int32_t> candidates;
    // Gives 1, 3 or 5 rewards for levels 1 to 3. The candidates are listed anew on each pass
    // because the reward just applied may have changed the weapons' levels; a list made once could
    // offer a level that no longer fits.
    for (int32_t k = 0; k < 2 * level - 1; ++k) {
        candidates.clear();
        const SurvivalWeaponData* weapons = RunWeapons();
        if (weapons != nullptr)
            ListShuffledWeaponChoices(*weapons, candidates, true);
        // The list is shuffled, so its first entry is a random pick. Entries exist only if there
        // is weapon data, which is what allows the dereference.
        const RewardChoice r = candidates.empty() ? RollItemReward() : MakeWeaponChoice(*weapons, candidates[0]);
        // The HUD's effects of the rewards (a time bonus text, the heal flash) show once, when
        // the popup closes: the HUD stands still while it shows.
        NoteApplied(r);
        ApplyReward(r, nullptr);
        rewards.push_back(r);
    }
    world.FadeSlotVolume(kMainMusicSlot, 0, 0);
    world.FadeSlotVolume(kJingleSlot, 100, 0);
    world.FadeSlotVolume(kSubMusicSlot, 0, 0);
}

// Update counts frames but does not move the progress; whoever presents the treasure drives it
// through here. The clamp keeps the shown amount from passing the prize.
void TreasurePopupContent::AddProgress(float step) { progress = std::clamp(progress + step, 0.0f, 1.0f); }

// Frame 0 is the first update after Open, and the skip key is ignored on it, so a press still
// active from before cannot end the reveal at once. The jingle starts on frame 15. The reveal
// happens once, by the skip key or by itself on frame 690, and swaps the guide to the closing key.
void TreasurePopupContent::Update()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    skippedThisFrame = 0;
    if (frame == 1) {
        world.FadeSlotVolume(kMainMusicSlot, 0, 0);
        world.FadeSlotVolume(kJingleSlot, 100, 0);
        world.FadeSlotVolume(kSubMusicSlot, 0, 0);
    }
    if (frame == kJingleFrame)
        world.PlayJingle(kJingle);
    if (revealed == 0 && ((world.IsKeyTrigger(kKeySkip) && frame != 0) || frame == kRevealFrame)) {
        // Set for the timed reveal as well as for the key, and cleared at the start of the next
        // update, so a reader has to look at it in the same frame.
        skippedThisFrame = 1;
        revealed = 1;
        if (keyGuide != nullptr) {
            keyGuide->ClearGuides();
            keyGuide->AddGuide("GB_Close", 0);
            keyGuide->LayoutGuides();
        }
        world.FadeSlotVolume(kJingleSlot, 0, 60);
    }
    ++frame;
}

// Unlike the level-up's stored flags, this asks for the key press itself, so it is true only while
// that press counts as a trigger. The owner has to check it every frame and act on it then. Decide
// does nothing before the reveal.
bool TreasurePopupContent::IsFinished() const
{
    return revealed != 0 && GetKivtanPopupWorld().IsKeyTrigger(kKeyDecide);
}

// The rewards themselves were given in Open, so only their display is left. Without a controller
// the effects are left out, but the music is still restored.
void TreasurePopupContent::Close(game_KivtanETCController* ui)
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    for (const RewardChoice& r : rewards) {
        if (ui == nullptr)
            break;
        if (IsClockReward(r.kind))
            ui->PushTimeBonus(r.value);
        else if (r.kind == kRewardCarrot)
            ui->FlashHpHeal();
    }
    world.StopJingle();
    // With more than 60 frames left on the buff its sub music is brought back and the main music
    // stays silent; with 60 or fewer the main music returns.
    if (world.GetBuffFrames(kBuffMusic) > kBuffMusicFrames) {
        world.FadeSlotVolume(kMainMusicSlot, 0, 0);
        world.FadeSubMusic(100, 0);
    } else {
        world.FadeSlotVolume(kMainMusicSlot, 100, 0);
        world.FadeSlotVolume(kSubMusicSlot, 0, 0);
    }
}

// Shows the rising prize until the reveal and the reward rows after it, never both.
void TreasurePopupContent::Draw(float x, float y, float depth, int32_t layer, float alpha) const
{
    const uint32_t white = PopupWithAlpha(kWhite, alpha);
    PopupTitlePlate("Survival_PopTitle_TreGet.hip", 408.0f, x, y, depth, layer, white);
    if (revealed == 0) {
        const uint32_t orange = PopupWithAlpha(0xFFFF9200u, alpha);
        PopupText("DUNEX_GAMEOVER_004", nullptr, 0x7FFFFFFF, x - 104.0f * kDesign, y + 268.0f * kDesign, depth, layer,
                  orange, 1);
        // Four full-width digits at least; a prize of five or more shows whole.
        std::u16string prize;
        // The fraction is cut off: a prize of 1234 at progress 0.5 shows 617, which the padding
        // below turns into 0617 in full-width digits.
        FormatNumber(prize, std::max(0, static_cast<int32_t>(static_cast<float>(money) * progress)), true);
        if (prize.size() < 4)
            prize.insert(0, 4 - prize.size(), u'\uFF10');
        PopupText("Common_String_Value", &prize, 0x7FFFFFFF, x + 190.0f * kDesign, y + 268.0f * kDesign, depth, layer,
                  orange, 1);
        return;
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardChoice& c = rewards[i];
        const float r = 135.0f * static_cast<float>(i);
        // The level comes from the stored reward and not from the weapon data, which already
        // includes all of them. If one weapon came up twice, asking the data would show its final
        // level in both rows.
        RewardRow(c, kTreasureRow, r, c.level, IsWeaponReward(c.kind) ? MaxLevelOf(c.kind) : 0,
                  IsWeaponReward(c.kind) ? 0x7FFFFFFF : ItemNumber(c), x, y, depth, layer, alpha);
    }
}

// ---- PopupHost -----------------------------------------------------------------------------

PopupHost::PopupHost(game_KivtanETCController* ui) : keyGuide(std::make_unique<game_MenuFooter>()), m_ui(ui)
{
    // The guide bar is set up before the contents, because the treasure and pause contents receive
    // a plain pointer to it and do not own it.
    keyGuide->Initialize(0, nullptr, nullptr);
    keyGuide->SetGuideCharacterVisible(false);
    levelUp = std::make_unique<LevelUpPopupContent>();
    treasure = std::make_unique<TreasurePopupContent>(keyGuide.get());
    pause = std::make_unique<PausePopupContent>(keyGuide.get());
    result = std::make_unique<ResultPopupContent>();
}

PopupHost::~PopupHost()
{
    keyGuide->Reset();
    // The contents go before the guide bar they point to. Left to the declaration order, the bar
    // would be destroyed ahead of the treasure content.
    levelUp.reset();
    treasure.reset();
    pause.reset();
    result.reset();
    keyGuide.reset();
}

void PopupHost::Open(int32_t k, int32_t argument)
{
    // A treasure of no level opens nothing (no kind, no guides).
    if (k == kPopupTreasure && (argument < 1 || argument > 3))
        return;
    keyGuide->ClearGuides();
    kind = k;
    if (k == kPopupLevelUp) {
        levelUp->Open();
        // The skip guide appears only while a skip is left, though the key still answers with the
        // refusal sound without one.
        if (levelUp->skipsLeft > 0)
            keyGuide->AddGuide("GB_Skip_Japanese", 12);
        keyGuide->AddGuide("GB_Select", 0);
    } else if (k == kPopupTreasure) {
        treasure->Open(argument);
        keyGuide->AddGuide("GB_Skip_Japanese", 12);
    } else if (k == kPopupPause) {
        pause->Open();
        keyGuide->AddGuide("GB_SwitchPage", 18);
        keyGuide->AddGuide("GB_Close", 2);
        keyGuide->AddGuide("GB_Decide", 0);
    } else if (k == kPopupResult) {
        // The result asks the pause content whether retiring was confirmed, so that object has to
        // outlive its own popup; the host keeps it until its destructor.
        result->Open(pause->IsRetireConfirmed());
        keyGuide->AddGuide("GB_Advance", 0);
    }
    // Laid out once after all guides are added; the treasure repeats clearing, adding and laying
    // out when it swaps its guide.
    keyGuide->LayoutGuides();
}

bool PopupHost::IsFinished() const
{
    switch (kind) {
    case kPopupLevelUp:
        return levelUp->IsFinished();
    case kPopupTreasure:
        return treasure->IsFinished();
    case kPopupPause:
        return pause->IsFinished();
    case kPopupResult:
        return result->IsFinished();
    default:
        // With no popup open the host counts as finished, so Update does nothing.
        return true;
    }
}

void PopupHost::Update()
{
    // A finished content is not stepped again, which leaves its choice as it was until Close reads
    // it.
    if (IsFinished())
        return;
    if (kind == kPopupLevelUp)
        levelUp->Update();
    else if (kind == kPopupTreasure)
        treasure->Update();
    else if (kind == kPopupPause)
        pause->Update();
    else if (kind == kPopupResult)
        result->Update();
    keyGuide->Update();
}

// The content is settled while `kind` still names it. Setting the kind to none afterwards means a
// second Close gives no reward again. The result needs no closing step.
void PopupHost::Close()
{
    if (kind == kPopupLevelUp)
        levelUp->Apply(m_ui);
    else if (kind == kPopupTreasure)
        treasure->Close(m_ui);
    else if (kind == kPopupPause)
        pause->Close();
    kind = kPopupNone;
    keyGuide->ClearGuides();
}

void PopupHost::Draw(float x, float y, float depth, int32_t layer, float alpha)
{
    if (kind == kPopupLevelUp)
        levelUp->Draw(x, y, depth, layer, alpha);
    else if (kind == kPopupTreasure)
        treasure->Draw(x, y, depth, layer, alpha);
    else if (kind == kPopupPause)
        pause->Draw(x, y, depth, layer, alpha);
    else if (kind == kPopupResult)
        result->Draw(x, y, depth, layer, alpha);
    keyGuide->Draw(alpha, depth - 0.01f, layer);
}

bool PopupHost::IsRetireConfirmed() const { return pause->IsRetireConfirmed(); }
void PopupHost::SetResultFirstClear() { result->firstClear = 1; }
void PopupHost::SetResultRankUp(int32_t before, int32_t after)
{
    // Written straight into the result's rank-up part, whichever popup is showing at the time.
    result->rankUp->rankBefore = before;
    result->rankUp->rankAfter = after;
}

void PopupHost::AppendTrace(std::string& out) const
{
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, " | popup %d", kind);
    out.append(buffer, static_cast<size_t>(n));
    if (kind == kPopupLevelUp) {
        AppendRewards(out, " offered", levelUp->cursor.list);
        // An "S" after the index means the focus is on Skip: " at 2S" is Skip focused with the
        // cursor last on the third choice.
        n = std::snprintf(buffer, sizeof buffer, " at %d%s", levelUp->cursor.index, levelUp->skipFocus ? "S" : "");
        out.append(buffer, static_cast<size_t>(n));
    } else if (kind == kPopupTreasure) {
        n = std::snprintf(buffer, sizeof buffer, " prize %d", treasure->money);
        out.append(buffer, static_cast<size_t>(n));
        AppendRewards(out, " rewards", treasure->rewards);
    } else if (kind == kPopupPause) {
        n = std::snprintf(buffer, sizeof buffer, " page %d selection %d result %d", pause->page, pause->selection,
                          pause->result);
        out.append(buffer, static_cast<size_t>(n));
    } else if (kind == kPopupResult) {
        n = std::snprintf(buffer, sizeof buffer, " state %d", result->state);
        out.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace Scene::MainGame::Kivtan::ETC
