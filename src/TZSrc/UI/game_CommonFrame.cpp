/*
 * Builds a selection outline out of one stretchable sprite and three constant clips that address
 * it by node path. Construction attaches the sprite and hands over the clip table; Setup then
 * gives it an image and a size and saves that layout, which the clips' relative size keys build
 * on, so it comes before PlayClip.
 */
#include "TZSrc/UI/game_CommonFrame.h"

#include <iterator>

#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

constexpr const char* kRoot = "root";
constexpr const char* kFrame = "root/frame";
constexpr int32_t A = kPropColorA, W = kPropWidth, H = kPropHeight, R = kValueRelative;
// 16 authored pixels in UI units.
constexpr float kGrow = 10.666672f;

constexpr UIClipKey kIn[] = {
    UIValueKey(kRoot, A, 0, 0),          UIValueKey(kFrame, W, 0, kGrow, R), UIValueKey(kFrame, H, 0, kGrow, R),
    UIValueKey(kRoot, A, 1, 1),          UIValueKey(kFrame, W, 7, 0, R),     UIValueKey(kFrame, H, 7, 0, R),
};
constexpr UIClipKey kOut[] = {UIValueKey(kRoot, A, 0, 0)};
constexpr UIClipKey kPick[] = {
    UIValueKey(kRoot, A, 0, 1),           UIValueKey(kFrame, W, 0, 0, R),      UIValueKey(kFrame, W, 20, kGrow, R),
    UIValueKey(kFrame, W, 22, kGrow, R),  UIValueKey(kFrame, W, 40, 0, R),     UIValueKey(kFrame, W, 50, 0, R),
    UIValueKey(kFrame, H, 0, 0, R),       UIValueKey(kFrame, H, 20, kGrow, R), UIValueKey(kFrame, H, 22, kGrow, R),
    UIValueKey(kFrame, H, 40, 0, R),      UIValueKey(kFrame, H, 50, 0, R),
};
// The order must match the Clip enum, since PlayClip indexes this array directly; "in" runs on
// into the looping "pick".
constexpr UIClipDef kClips[] = {
    MakeUIClip("in", "pick", false, kIn),
    MakeUIClip("out", "", false, kOut),
    MakeUIClip("pick", "", true, kPick),
};

} // namespace

game_CommonFrame::game_CommonFrame() { game_CommonFrame::Initialize(true); }

void game_CommonFrame::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_frame.Initialize(true);
    m_frame.SetName("frame", 0);
    AddChild(&m_frame);
    SetAnimationTable(kClips, uint32_t(std::size(kClips)));
}

void game_CommonFrame::Setup(float width, float height)
{
    m_frame.SetImage("Common_SelectFrame.hip");
    m_frame.SetStretchRegion(42.0f, 46.0f, 44.0f, 36.0f);
    m_frame.SetSize(width, height);
    SetSize(width, height);
    SaveState(true);
}

void game_CommonFrame::PlayClip(int32_t index, bool immediate)
{
    // The unsigned cast turns -1 into 4294967295, so one comparison refuses negative and too large
    // indices alike.
    if (uint32_t(index) < std::size(kClips))
        PlayUIClip(*this, &kClips[index], immediate);
}

} // namespace Scene::Common::UI
