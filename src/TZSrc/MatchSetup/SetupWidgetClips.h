#pragma once
// The built-in clip tables of the match set-up widgets: the custom-rule arrow of the local
// match menu and the team-select widgets. Each widget hands its table to its root with
// game_UIObject::SetAnimationList and plays the clips by name. The tables are constant data
// for the whole run.
//
// Paths, from the playing node:
//   custom-rule arrow      "root/base/left", "root/base/right"       loop, left, right
//   character arrow        "root/base", "root/base/left", "root/base/right"
//                                             loop, left, right, wide_loop, wide_left, wide_right
//   level button           "root", "root/frame"                     in, out, pick
//   match-setting popup,   "root/ItemList/Bg", "root/ItemList/Bg/Contents",
//   player-notice popup    "root/ItemList/Mask"                     open, close
//   skill button           "root/off", "root/on", "root/frame"      in, out, pick
//   team button frame      "root/off", "root/on", "root/on/frame"   in, out, pick
//   leader status plate    "root/bg"                                loop
// "left"/"right" hand over to "loop" (and the wide ones to "wide_loop"), "in" to "pick".
#include "TZSrc/UI/UIClip.h"

namespace Scene::MatchSetup {

using Scene::Common::UI::UIClipTable;

UIClipTable CustomRuleArrowClips();
UIClipTable CharacterArrowClips();
UIClipTable LevelButtonClips();
UIClipTable MatchSettingPopUpClips();
UIClipTable PlayerNoticePopUpClips();
UIClipTable SkillButtonClips();
UIClipTable TeamButtonFrameClips();
UIClipTable TeamLeaderStatusBgClips();

} // namespace Scene::MatchSetup
