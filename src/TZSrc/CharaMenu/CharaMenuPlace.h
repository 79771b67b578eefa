#pragma once
// Where the character menu opens next (two words of its controller data): from the club
// room (fromClubRoom 1, the team to edit) or from the main menus (0, 0). The main menu
// puts both to 0 when it opens the menu afresh; the club room writes its room's team.
#include <cstdint>

struct CharaMenuPlace {
    int32_t fromClubRoom = 0;
    int32_t team = 0;
};

CharaMenuPlace& GetCharaMenuPlace();

// The callers' ways of writing it: the main menus call OpenAtTeam (0, 0), the club room
// SetCharacterMenuOpenMode (1, its room) before scene 28 is requested.
void OpenAtTeam(int32_t fromClubRoom, int32_t team);
void SetCharacterMenuOpenMode(int32_t mode, int32_t value);
