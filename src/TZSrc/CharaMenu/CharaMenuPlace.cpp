/*
 * Keeps the one CharaMenuPlace of the process; both setters overwrite its two fields together.
 */
#include "TZSrc/CharaMenu/CharaMenuPlace.h"

CharaMenuPlace& GetCharaMenuPlace()
{
    static CharaMenuPlace place;
    return place;
}

void OpenAtTeam(int32_t fromClubRoom, int32_t team) { GetCharaMenuPlace() = CharaMenuPlace{fromClubRoom, team}; }

void SetCharacterMenuOpenMode(int32_t mode, int32_t value) { OpenAtTeam(mode, value); }
