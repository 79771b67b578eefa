/*
 * Holds the animation clips of the set-up screens' small widgets as constant data. Each widget has
 * a namespace with its node paths, its key lists and a clip array, and a function at the end hands
 * that array out as a UIClipTable. The clips are tied together by their values: an entry clip ends
 * on the numbers its loop begins with, and a loop ends on its own first values, so playback passes
 * from one to the next without a jump. A change to one of these numbers therefore has to be made
 * in its partner too.
 */
#include "TZSrc/MatchSetup/SetupWidgetClips.h"

#include <array>
#include <cstddef>

namespace Scene::MatchSetup {

namespace {

using namespace Scene::Common::UI;

// Short names for the properties, so that the key lists below stay readable as tables.
constexpr int32_t X = kPropPositionX, Y = kPropPositionY, SX = kPropScaleX, SY = kPropScaleY, A = kPropColorA,
                  W = kPropWidth, H = kPropHeight;

template <size_t N>
constexpr UIClipTable TableOf(const UIClipDef (&clips)[N])
{
    // The length is deduced from the array, so adding a clip needs no second edit. The table
    // refers to the array and does not contain it, so the array must have static storage.
    return {clips, uint32_t(N)};
}

// ---- Custom-rule arrow ------------------------------------------------------------------
namespace rule_arrow {
constexpr const char* kLeft = "root/base/left";
constexpr const char* kRight = "root/base/right";
// Both arrows move outward together, from 173.333 to 178.667 at 20, wait until 25, are back at 40
// and rest until 50. Left and right differ only in sign.
constexpr UIClipKey kLoop[] = {
    UIValueKey(kLeft, X, 0, -173.333f),  UIValueKey(kRight, X, 0, 173.333f),
    UIValueKey(kLeft, X, 20, -178.667f), UIValueKey(kRight, X, 20, 178.667f),
    UIValueKey(kLeft, X, 25, -178.667f), UIValueKey(kRight, X, 25, 178.667f),
    UIValueKey(kLeft, X, 40, -173.333f), UIValueKey(kRight, X, 40, 173.333f),
    UIValueKey(kLeft, X, 50, -173.333f), UIValueKey(kRight, X, 50, 173.333f),
};
// The pressed arrow alone has keys: out to 184 at 6, held until 9 and back at 12 on 173.333, the
// value at which "loop" starts.
constexpr UIClipKey kLeftKeys[] = {
    UIValueKey(kLeft, X, 0, -173.333f), UIValueKey(kLeft, X, 6, -184.0f),
    UIValueKey(kLeft, X, 9, -184.0f),   UIValueKey(kLeft, X, 12, -173.333f),
};
constexpr UIClipKey kRightKeys[] = {
    UIValueKey(kRight, X, 0, 173.333f), UIValueKey(kRight, X, 6, 184.0f),
    UIValueKey(kRight, X, 9, 184.0f),   UIValueKey(kRight, X, 12, 173.333f),
};
constexpr UIClipDef kClips[] = {
    MakeUIClip("loop", "", true, kLoop),
    MakeUIClip("left", "loop", false, kLeftKeys),
    MakeUIClip("right", "loop", false, kRightKeys),
};
} // namespace rule_arrow

// ---- Character arrow (normal and wide spacing) ------------------------------------------
namespace character_arrow {
constexpr const char* kBase = "root/base";
constexpr const char* kLeft = "root/base/left";
constexpr const char* kRight = "root/base/right";

// rest: the arrows' x at rest; pulse: the loop's swing; push: the press's reach.
constexpr std::array<UIClipKey, 11> ArrowLoop(float rest, float pulse)
{
    // One alpha key and five positions for each arrow make the 11 entries of the return type. The
    // alpha key makes the base visible as soon as the clip starts.
    return {UIValueKey(kBase, A, 0, 1.0f),     UIValueKey(kLeft, X, 0, -rest),    UIValueKey(kRight, X, 0, rest),
            UIValueKey(kLeft, X, 20, -pulse),  UIValueKey(kRight, X, 20, pulse),  UIValueKey(kLeft, X, 25, -pulse),
            UIValueKey(kRight, X, 25, pulse),  UIValueKey(kLeft, X, 40, -rest),   UIValueKey(kRight, X, 40, rest),
            UIValueKey(kLeft, X, 50, -rest),   UIValueKey(kRight, X, 50, rest)};
}
// sign -1 pushes the left arrow out, +1 the right one.
constexpr std::array<UIClipKey, 6> ArrowPress(float sign, float rest, float push)
{
    // With sign -1, rest 226.667 and push 234.667, the left arrow gets -234.667 at 6 and 9 and
    // -226.667 at 12. Both arrows have a key at 0, so the one not pressed is also put back to rest
    // if the loop was in mid-swing.
    const char* side = sign < 0 ? kLeft : kRight;
    return {UIValueKey(kBase, A, 0, 1.0f),        UIValueKey(kLeft, X, 0, -rest),
            UIValueKey(kRight, X, 0, rest),       UIValueKey(side, X, 6, sign * push),
            UIValueKey(side, X, 9, sign * push),  UIValueKey(side, X, 12, sign * rest)};
}
// The two spacings share their motion: the loop swings 4 beyond rest and a press reaches 8 beyond
// it. The wide set only rests further out, at 240 instead of 226.667, so a new spacing should keep
// these distances.
constexpr auto kLoop = ArrowLoop(226.667f, 230.667f);
constexpr auto kLeftKeys = ArrowPress(-1.0f, 226.667f, 234.667f);
constexpr auto kRightKeys = ArrowPress(1.0f, 226.667f, 234.667f);
constexpr auto kWideLoop = ArrowLoop(240.0f, 244.0f);
constexpr auto kWideLeft = ArrowPress(-1.0f, 240.0f, 248.0f);
constexpr auto kWideRight = ArrowPress(1.0f, 240.0f, 248.0f);
// Both spacings live in one table, hence the "wide_" names; a wide press must name "wide_loop", or
// the arrows would drop back to the narrow position.
constexpr UIClipDef kClips[] = {
    MakeUIClip("loop", "", true, kLoop),
    MakeUIClip("left", "loop", false, kLeftKeys),
    MakeUIClip("right", "loop", false, kRightKeys),
    MakeUIClip("wide_loop", "", true, kWideLoop),
    MakeUIClip("wide_left", "wide_loop", false, kWideLeft),
    MakeUIClip("wide_right", "wide_loop", false, kWideRight),
};
} // namespace character_arrow

// ---- Level button -----------------------------------------------------------------------
namespace level_button {
constexpr const char* kRoot = "root";
constexpr const char* kFrame = "root/frame";
// The frame is hidden at 0, visible at 1, and shrinks by 10.667 in both directions until 7. It
// ends at 276 by 39.333, the size "pick" starts with.
constexpr UIClipKey kIn[] = {
    UIValueKey(kRoot, A, 0, 1.0f),        UIValueKey(kFrame, A, 0, 0.0f),     UIValueKey(kFrame, W, 0, 286.667f),
    UIValueKey(kFrame, H, 0, 50.0f),      UIValueKey(kRoot, A, 1, 1.0f),      UIValueKey(kFrame, A, 1, 1.0f),
    UIValueKey(kFrame, W, 7, 276.0f),     UIValueKey(kFrame, H, 7, 39.333f),
};
// Only alpha is keyed: the frame stays until 1 and is gone at 2. Its size can be left as it is
// because "in" sets width and height again at 0.
constexpr UIClipKey kOut[] = {
    UIValueKey(kRoot, A, 0, 1.0f), UIValueKey(kFrame, A, 0, 1.0f), UIValueKey(kFrame, A, 1, 1.0f),
    UIValueKey(kFrame, A, 2, 0.0f),
};
// The frame grows by about 5.33 in width and height up to 20, holds until 22, is back at 40 and
// rests until 50, where the loop closes.
constexpr UIClipKey kPick[] = {
    UIValueKey(kRoot, A, 0, 1.0f),       UIValueKey(kFrame, A, 0, 1.0f),
    UIValueKey(kFrame, W, 0, 276.0f),    UIValueKey(kFrame, W, 20, 281.333f), UIValueKey(kFrame, W, 22, 281.333f),
    UIValueKey(kFrame, W, 40, 276.0f),   UIValueKey(kFrame, W, 50, 276.0f),
    UIValueKey(kFrame, H, 0, 39.333f),   UIValueKey(kFrame, H, 20, 44.667f),  UIValueKey(kFrame, H, 22, 44.667f),
    UIValueKey(kFrame, H, 40, 39.333f),  UIValueKey(kFrame, H, 50, 39.333f),
};
constexpr UIClipDef kClips[] = {
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "", false, kOut),
    MakeUIClip("pick", "", true, kPick),
};
} // namespace level_button

// ---- The two list popups of team select (one table each, the same keys) -----------------
namespace list_popup {
constexpr const char* kBg = "root/ItemList/Bg";
constexpr const char* kContents = "root/ItemList/Bg/Contents";
constexpr const char* kMask = "root/ItemList/Mask";
// The background jumps to half size at 1, overshoots to 1.02 at 7 and settles at 1 at 8. The
// contents stay invisible until 6, when the panel is nearly full size, and then fade in while
// sliding up to offset 0; all parts finish at 8.
constexpr UIClipKey kOpen[] = {
    UIValueKey(kBg, SX, 0, 0.0f),         UIValueKey(kBg, SY, 0, 0.0f),        UIValueKey(kContents, A, 0, 0.0f),
    UIValueKey(kContents, Y, 0, -10.667f), UIValueKey(kMask, A, 0, 0.0f),
    UIValueKey(kBg, SX, 1, 0.5f),         UIValueKey(kBg, SY, 1, 0.5f),
    UIValueKey(kContents, A, 6, 0.0f),    UIValueKey(kContents, Y, 6, -5.333f),
    UIValueKey(kBg, SX, 7, 1.02f),        UIValueKey(kBg, SY, 7, 1.02f),
    UIValueKey(kBg, SX, 8, 1.0f),         UIValueKey(kBg, SY, 8, 1.0f),        UIValueKey(kContents, A, 8, 1.0f),
    UIValueKey(kContents, Y, 8, 0.0f),    UIValueKey(kMask, A, 8, 1.0f),
};
// No scaling here: the background fades out while its Y moves by 53.333, and the mask fades over
// the same span, so both end at 7.
constexpr UIClipKey kClose[] = {
    UIValueKey(kBg, A, 0, 1.0f), UIValueKey(kBg, Y, 0, 0.0f),     UIValueKey(kMask, A, 0, 1.0f),
    UIValueKey(kBg, A, 7, 0.0f), UIValueKey(kBg, Y, 7, 53.333f),  UIValueKey(kMask, A, 7, 0.0f),
};
// The two popups have separate clip arrays but use the same key lists, so a change to kOpen or
// kClose alters both popups.
constexpr UIClipDef kMatchSettingClips[] = {
    MakeUIClip("open", "", false, kOpen),
    MakeUIClip("close", "", false, kClose),
};
constexpr UIClipDef kPlayerNoticeClips[] = {
    MakeUIClip("open", "", false, kOpen),
    MakeUIClip("close", "", false, kClose),
};
} // namespace list_popup

// ---- Skill button -----------------------------------------------------------------------
namespace skill_button {
constexpr const char* kOff = "root/off";
constexpr const char* kOn = "root/on";
constexpr const char* kFrame = "root/frame";
// The off and on images are swapped at once at 0; only the frame is animated, shrinking from
// 54.667 by 52.667 to the 52 by 50 that "pick" begins with.
constexpr UIClipKey kIn[] = {
    UIValueKey(kOff, A, 0, 0.0f),      UIValueKey(kOn, A, 0, 1.0f),       UIValueKey(kFrame, A, 0, 1.0f),
    UIValueKey(kFrame, W, 0, 54.667f), UIValueKey(kFrame, H, 0, 52.667f), UIValueKey(kFrame, W, 7, 52.0f),
    UIValueKey(kFrame, H, 7, 50.0f),
};
// All keys lie at 0, so the button returns to its unselected look without a transition.
constexpr UIClipKey kOut[] = {
    UIValueKey(kOff, A, 0, 1.0f), UIValueKey(kOn, A, 0, 0.0f), UIValueKey(kFrame, A, 0, 0.0f),
};
// The visibility keys of "in" are repeated at 0, so the selected look is also right when this clip
// is started directly.
constexpr UIClipKey kPick[] = {
    UIValueKey(kOff, A, 0, 0.0f),       UIValueKey(kOn, A, 0, 1.0f),        UIValueKey(kFrame, A, 0, 1.0f),
    UIValueKey(kFrame, W, 0, 52.0f),    UIValueKey(kFrame, W, 20, 54.667f), UIValueKey(kFrame, W, 22, 54.667f),
    UIValueKey(kFrame, W, 40, 52.0f),   UIValueKey(kFrame, W, 50, 52.0f),
    UIValueKey(kFrame, H, 0, 50.0f),    UIValueKey(kFrame, H, 20, 52.667f), UIValueKey(kFrame, H, 22, 52.667f),
    UIValueKey(kFrame, H, 40, 50.0f),   UIValueKey(kFrame, H, 50, 50.0f),
};
constexpr UIClipDef kClips[] = {
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "", false, kOut),
    MakeUIClip("pick", "", true, kPick),
};
} // namespace skill_button

// ---- Team button frame ------------------------------------------------------------------
namespace team_button_frame {
constexpr const char* kOff = "root/off";
constexpr const char* kOn = "root/on";
constexpr const char* kFrame = "root/on/frame";
// The frame's path lies below root/on, and it has no alpha key of its own; what is switched here
// are the two parents, off and on.
constexpr UIClipKey kIn[] = {
    UIValueKey(kOff, A, 0, 0.0f),      UIValueKey(kOn, A, 0, 1.0f),       UIValueKey(kFrame, W, 0, 89.333f),
    UIValueKey(kFrame, H, 0, 80.0f),   UIValueKey(kFrame, W, 7, 82.667f), UIValueKey(kFrame, H, 7, 74.667f),
};
constexpr UIClipKey kOut[] = {UIValueKey(kOff, A, 0, 1.0f), UIValueKey(kOn, A, 0, 0.0f)};
// The swing goes back to exactly the size "in" starts from, 89.333 by 80, and returns to 82.667 by
// 74.667 at 40.
constexpr UIClipKey kPick[] = {
    UIValueKey(kOn, A, 0, 1.0f),
    UIValueKey(kFrame, W, 0, 82.667f),  UIValueKey(kFrame, W, 20, 89.333f), UIValueKey(kFrame, W, 22, 89.333f),
    UIValueKey(kFrame, W, 40, 82.667f), UIValueKey(kFrame, W, 50, 82.667f),
    UIValueKey(kFrame, H, 0, 74.667f),  UIValueKey(kFrame, H, 20, 80.0f),   UIValueKey(kFrame, H, 22, 80.0f),
    UIValueKey(kFrame, H, 40, 74.667f), UIValueKey(kFrame, H, 50, 74.667f),
};
constexpr UIClipDef kClips[] = {
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "", false, kOut),
    MakeUIClip("pick", "", true, kPick),
};
} // namespace team_button_frame

// ---- Team leader's status plate ---------------------------------------------------------
namespace leader_status {
constexpr const char* kBg = "root/bg";
// Alpha falls from 1 to 0.5 between 10 and 80 and rises again between 100 and 170. The dim hold
// lasts 20; the bright one does too, as the 10 at the end joins the 10 at the start when the loop
// repeats.
constexpr UIClipKey kLoop[] = {
    UIValueKey(kBg, A, 0, 1.0f),   UIValueKey(kBg, A, 10, 1.0f),  UIValueKey(kBg, A, 80, 0.5f),
    UIValueKey(kBg, A, 100, 0.5f), UIValueKey(kBg, A, 170, 1.0f), UIValueKey(kBg, A, 180, 1.0f),
};
constexpr UIClipDef kClips[] = {MakeUIClip("loop", "", true, kLoop)};
} // namespace leader_status

} // namespace

// The tables handed out here refer to constants of this file, so callers may keep them for as long
// as the program runs.
UIClipTable CustomRuleArrowClips() { return TableOf(rule_arrow::kClips); }
UIClipTable CharacterArrowClips() { return TableOf(character_arrow::kClips); }
UIClipTable LevelButtonClips() { return TableOf(level_button::kClips); }
UIClipTable MatchSettingPopUpClips() { return TableOf(list_popup::kMatchSettingClips); }
UIClipTable PlayerNoticePopUpClips() { return TableOf(list_popup::kPlayerNoticeClips); }
UIClipTable SkillButtonClips() { return TableOf(skill_button::kClips); }
UIClipTable TeamButtonFrameClips() { return TableOf(team_button_frame::kClips); }
UIClipTable TeamLeaderStatusBgClips() { return TableOf(leader_status::kClips); }

} // namespace Scene::MatchSetup
