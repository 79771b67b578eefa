#pragma once
// Small steps the code-built widgets share: attaching a named part, setting an image that
// leaves the part blank when it is not found, and playing a clip or jumping to its end.
#include <cstdint>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {

// Initialises `child`, names it and attaches it to `parent`.
inline void AttachNamed(game_UIObject& parent, game_UIObject& child, const char* name)
{
    child.Initialize(true);
    child.SetName(name, 0);
    parent.AddChild(&child);
}

// The image of `name`; when it is not found the part shows nothing (an earlier image
// included), as a missing image leaves its part blank.
template <class Sprite>
bool SetImageOrBlank(Sprite& sprite, const char* name)
{
    if (sprite.SetImage(name))
        return true;
    sprite.SetImageHandle(-1);
    return false;
}

// Plays the clip, or with `immediate` applies its last frame at once (the play state
// stays as it was).
inline void PlayUIClip(game_UIObject& node, const UIClipDef* clip, bool immediate)
{
    if (immediate)
        node.ApplyAnimationFrame(clip, GetUIAnimationLength(clip));
    else
        node.PlayAnimationEntry(clip);
}

} // namespace Scene::Common::UI
