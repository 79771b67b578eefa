#pragma once
// The saved team block the character menu edits (4,980 bytes of the save record at
// 191,656): five teams of five members (a character id 0..126, 127 an empty slot), the
// five team names (64 UTF-16 units each), the club-room and scout flag bytes, the
// name-upload word and a block the menu never touches. The menu works on a copy of it and
// writes back only what it edits (CharaMenuController).
#include <cstdint>

#include "QXLib/Save/SystemData.h"

namespace Scene::CharaMenu {

using CharaMenuBlock = SaveUserTeams;

constexpr int32_t kBlockTeams = 5;
constexpr int32_t kBlockMembers = 5;
constexpr int32_t kNoMember = 127;
constexpr int32_t kTeamNameUnits = 64;

// The member id as the menu uses it: 127 for anything outside 0..126.
inline int32_t ShownMember(int32_t id) { return id >= 0 && id < kNoMember ? id : kNoMember; }

} // namespace Scene::CharaMenu
