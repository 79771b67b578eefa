#pragma once
// The built-in clip tables of the room lobby's member panel and member list: the panel's
// looping "pick" pulse of its two selection frames (added to their base sizes, so a resized
// frame still pulses by 8 units) and the list's "open" and "close". Constant data, there
// before any scene is made; neither clip of the list has a follower, so each stops on its
// last frame.
#include "TZSrc/UI/UIClip.h"

namespace Scene::RoomMatch::UI {

// {"pick"}, 1 clip.
Common::UI::UIClipTable PlayerInfoClips();
// {"open", "close"}, 2 clips.
Common::UI::UIClipTable PlayerListClips();

} // namespace Scene::RoomMatch::UI
