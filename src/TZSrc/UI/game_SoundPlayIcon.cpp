/*
 * Shows an icon made of two sprites that pops in and then sways, driven by keyframe tables.
 * Construction attaches the sprites under the names the key paths refer to and hands over the clip
 * table. Setup then loads the images, sizes the widget and plays idle, which holds the icon
 * invisible; after that PlayClip picks a clip by index.
 */
#include "TZSrc/UI/game_SoundPlayIcon.h"

#include <algorithm>
#include <iterator>

#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

constexpr const char* kRoot = "root";
// Paths must end in the names given to AttachNamed in Initialize, or the keys have no sprite to
// act on.
constexpr const char* kWatch = "root/IconWatch";
constexpr const char* kNotes = "root/IconWatchNotes";
constexpr int32_t A = kPropColorA, PX = kPropPositionX, PY = kPropPositionY, SX = kPropScaleX, SY = kPropScaleY,
                  ROT = kPropRotation, R = kValueRelative;

constexpr UIClipKey kIdle[] = {UIValueKey(kRoot, A, 0, 0)};
// Both sprites drop to 0.8 of their size at frame 1 and grow back to 1 while shifted by -10 and
// returned. The first ends its shift at frame 12 and the second at 16, so they settle one after
// the other.
constexpr UIClipKey kStart[] = {
    UIValueKey(kRoot, A, 0, 1),
    UIValueKey(kWatch, A, 0, 0),          UIValueKey(kWatch, A, 1, 1),
    UIValueKey(kWatch, PY, 0, 0, R),      UIValueKey(kWatch, PY, 5, -10, R),  UIValueKey(kWatch, PY, 6, -10, R),
    UIValueKey(kWatch, PY, 12, 0, R),
    UIValueKey(kWatch, SX, 0, 1),         UIValueKey(kWatch, SX, 1, 0.8f),    UIValueKey(kWatch, SX, 6, 0.9828f),
    UIValueKey(kWatch, SX, 10, 1),
    UIValueKey(kWatch, SY, 0, 1),         UIValueKey(kWatch, SY, 1, 0.8f),    UIValueKey(kWatch, SY, 6, 0.9828f),
    UIValueKey(kWatch, SY, 10, 1),
    UIValueKey(kNotes, A, 0, 0),          UIValueKey(kNotes, A, 1, 1),
    UIValueKey(kNotes, PY, 0, 0, R),      UIValueKey(kNotes, PY, 5, -10, R),  UIValueKey(kNotes, PY, 7, -10, R),
    UIValueKey(kNotes, PY, 16, 0, R),
    UIValueKey(kNotes, SX, 0, 1),         UIValueKey(kNotes, SX, 1, 0.8f),    UIValueKey(kNotes, SX, 7, 1),
    UIValueKey(kNotes, SY, 0, 1),         UIValueKey(kNotes, SY, 1, 0.8f),    UIValueKey(kNotes, SY, 7, 1),
};
// The sway does not quite return to its start in 277 frames; the small last values carry
// it into the next round.
constexpr UIClipKey kLoop[] = {
    UIValueKey(kRoot, A, 0, 1),
    UIValueKey(kRoot, PX, 0, 0, R),        UIValueKey(kRoot, PX, 34, 8, R),        UIValueKey(kRoot, PX, 68, 0, R),
    UIValueKey(kRoot, PX, 103, -6.6667f, R), UIValueKey(kRoot, PX, 138, 0, R),     UIValueKey(kRoot, PX, 173, 8, R),
    UIValueKey(kRoot, PX, 208, 0, R),      UIValueKey(kRoot, PX, 243, -6.6667f, R), UIValueKey(kRoot, PX, 277, -0.2133f, R),
    UIValueKey(kRoot, ROT, 0, 0),          UIValueKey(kRoot, ROT, 34, 12),         UIValueKey(kRoot, ROT, 68, 0),
    UIValueKey(kRoot, ROT, 103, -12),      UIValueKey(kRoot, ROT, 138, 0),         UIValueKey(kRoot, ROT, 173, 12),
    UIValueKey(kRoot, ROT, 208, 0),        UIValueKey(kRoot, ROT, 243, -12),       UIValueKey(kRoot, ROT, 277, -0.3524f),
};
// Order matters: PlayClip uses the position as the index, and Setup relies on kClipIdle selecting
// the entry that hides the icon.
constexpr UIClipDef kClips[] = {
    MakeUIClip("idle", "", false, kIdle),
    MakeUIClip("start", "loop", false, kStart),
    MakeUIClip("loop", "", true, kLoop),
};

void SetupImage(game_Sprite& sprite, const char* image, float marginX, float marginY)
{
    SetImageOrBlank(sprite, image);
    sprite.SetMargins(marginX, marginX, marginY, marginY);
    sprite.ApplyMarginsToUV();
    sprite.FitToImage(false);
}

} // namespace

// A derived override is never reached while this constructor runs, and the qualified name makes
// that plain.
game_SoundPlayIcon::game_SoundPlayIcon() { game_SoundPlayIcon::Initialize(true); }

void game_SoundPlayIcon::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_watch, "IconWatch");
    AttachNamed(*this, m_notes, "IconWatchNotes");
    SetAnimationTable(kClips, uint32_t(std::size(kClips)));
}

void game_SoundPlayIcon::Setup()
{
    SetupImage(m_watch, "Common_BgmIcon_00.hip", 28.0f, 33.0f);
    SetupImage(m_notes, "Common_BgmIcon_02.hip", 31.0f, 40.0f);
    // Takes the larger sprite on each axis, never below 0: widths 40 and 52 give 52.
    SetSize(std::max(std::max(m_watch.GetWidth(), 0.0f), m_notes.GetWidth()),
            std::max(std::max(m_watch.GetHeight(), 0.0f), m_notes.GetHeight()));
    SaveState(true);
    PlayClip(kClipIdle, false);
}

void game_SoundPlayIcon::PlayClip(int32_t index, bool immediate)
{
    // The cast turns a negative index into a huge one, so -1 fails the same test as 3 does and is
    // ignored.
    if (uint32_t(index) < std::size(kClips))
        PlayUIClip(*this, &kClips[index], immediate);
}

void game_SoundPlayIcon::SetDrawMode(uint32_t word)
{
    m_watch.SetDrawModeWord(word);
    m_notes.SetDrawModeWord(word);
}

} // namespace Scene::Common::UI
