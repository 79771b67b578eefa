/*
 * Builds the key tables of three UI clips at compile time and hands them out in two clip tables. A
 * key ties a node path and a property to a frame and a value: "pick" pulses the size of two
 * frames, while "open" and "close" animate a list's background, mask and icons. Where both key the
 * same property, open ends on the value close starts from, so the two join without a jump.
 */
#include "TZSrc/Scene/Roommatch/RoomLobbyClips.h"

#include <array>

namespace Scene::RoomMatch::UI {

namespace {

using Common::UI::UIClipKey;
using Common::UI::UIValueKey;
using Common::UI::kValueRelative;

constexpr const char* kFrame = "root/PlayerInfoBg/Frame";
constexpr const char* kNoneFrame = "root/None/NoneFrame";
constexpr int32_t kW = Common::UI::kPropWidth;
constexpr int32_t kH = Common::UI::kPropHeight;

// Frame by frame, and in a frame (Frame, width), (Frame, height), (NoneFrame, width),
// (NoneFrame, height); every value added to the base size.
constexpr std::array<UIClipKey, 20> MakePickKeys()
{
    // Frames and values pair up by index: 8 is added at frame 20, held to 22, gone by 40 and still
    // gone at 50. The first and last values match, so a repeat starts without a jump.
    constexpr uint32_t frames[5] = {0, 20, 22, 40, 50};
    constexpr float values[5] = {0.0f, 8.0f, 8.0f, 0.0f, 0.0f};
    std::array<UIClipKey, 20> keys{};
    for (size_t f = 0; f < 5; ++f) {
        // Each frame takes four slots: f = 2 fills 8 to 11. A sixth frame needs an array of 24, or
        // the constant evaluation fails to compile.
        keys[4 * f + 0] = UIValueKey(kFrame, kW, frames[f], values[f], kValueRelative);
        keys[4 * f + 1] = UIValueKey(kFrame, kH, frames[f], values[f], kValueRelative);
        keys[4 * f + 2] = UIValueKey(kNoneFrame, kW, frames[f], values[f], kValueRelative);
        keys[4 * f + 3] = UIValueKey(kNoneFrame, kH, frames[f], values[f], kValueRelative);
    }
    return keys;
}
constexpr std::array<UIClipKey, 20> kPickKeys = MakePickKeys();

constexpr const char* kBg = "root/Bg";
constexpr const char* kContents = "root/Bg/Contents";
constexpr const char* kMask = "root/Mask";
constexpr const char* kKickIcon = "root/Bg/GuideKick/GuideKickIcon";
constexpr const char* kInviteIcon = "root/Bg/GuideInvitation/GuideInvitationIcon";
constexpr int32_t kY = Common::UI::kPropPositionY;
constexpr int32_t kSX = Common::UI::kPropScaleX;
constexpr int32_t kSY = Common::UI::kPropScaleY;
constexpr int32_t kA = Common::UI::kPropColorA;

// Bg overshoots to 1.02 at frame 7 and settles at 1 on frame 8. Contents are keyed transparent up
// to frame 6, and the icons come to rest at 0.7, not 1.
constexpr UIClipKey kOpenKeys[] = {
    UIValueKey(kBg, kSX, 0, 0.0f),
    UIValueKey(kBg, kSY, 0, 0.0f),
    UIValueKey(kContents, kA, 0, 0.0f),
    UIValueKey(kContents, kY, 0, -10.666672f),
    UIValueKey(kMask, kA, 0, 0.0f),
    UIValueKey(kKickIcon, kSX, 0, 0.0f),
    UIValueKey(kKickIcon, kSY, 0, 0.0f),
    UIValueKey(kInviteIcon, kSX, 0, 0.0f),
    UIValueKey(kInviteIcon, kSY, 0, 0.0f),
    UIValueKey(kBg, kSX, 1, 0.5f),
    UIValueKey(kBg, kSY, 1, 0.5f),
    UIValueKey(kContents, kA, 6, 0.0f),
    UIValueKey(kContents, kY, 6, -5.333336f),
    UIValueKey(kBg, kSX, 7, 1.02f),
    UIValueKey(kBg, kSY, 7, 1.02f),
    UIValueKey(kBg, kSX, 8, 1.0f),
    UIValueKey(kBg, kSY, 8, 1.0f),
    UIValueKey(kContents, kA, 8, 1.0f),
    UIValueKey(kContents, kY, 8, 0.0f),
    UIValueKey(kMask, kA, 8, 1.0f),
    UIValueKey(kKickIcon, kSX, 8, 0.7f),
    UIValueKey(kKickIcon, kSY, 8, 0.7f),
    UIValueKey(kInviteIcon, kSX, 8, 0.7f),
    UIValueKey(kInviteIcon, kSY, 8, 0.7f),
};

// Bg fades and shifts in Y here instead of shrinking. The open keys set neither its alpha nor its
// Y, so they do not undo this.
constexpr UIClipKey kCloseKeys[] = {
    UIValueKey(kBg, kA, 0, 1.0f),
    UIValueKey(kBg, kY, 0, 0.0f),
    UIValueKey(kMask, kA, 0, 1.0f),
    UIValueKey(kKickIcon, kSX, 0, 0.7f),
    UIValueKey(kKickIcon, kSY, 0, 0.7f),
    UIValueKey(kInviteIcon, kSX, 0, 0.7f),
    UIValueKey(kInviteIcon, kSY, 0, 0.7f),
    UIValueKey(kBg, kA, 7, 0.0f),
    UIValueKey(kBg, kY, 7, 53.333359f),
    UIValueKey(kMask, kA, 7, 0.0f),
    UIValueKey(kKickIcon, kSX, 7, 0.0f),
    UIValueKey(kKickIcon, kSY, 7, 0.0f),
    UIValueKey(kInviteIcon, kSX, 7, 0.0f),
    UIValueKey(kInviteIcon, kSY, 7, 0.0f),
};

constexpr Common::UI::UIClipDef kPlayerInfoClips[] = {
    Common::UI::MakeUIClip("pick", "", true, kPickKeys),
};
constexpr Common::UI::UIClipDef kPlayerListClips[] = {
    Common::UI::MakeUIClip("open", "", false, kOpenKeys),
    Common::UI::MakeUIClip("close", "", false, kCloseKeys),
};

} // namespace

// The counts here are written by hand and must follow the arrays when a clip is added or removed.
Common::UI::UIClipTable PlayerInfoClips() { return {kPlayerInfoClips, 1}; }
Common::UI::UIClipTable PlayerListClips() { return {kPlayerListClips, 2}; }

} // namespace Scene::RoomMatch::UI
