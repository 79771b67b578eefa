/*
 * Copies the lobby room set's current state onto one scene object per call, keeping nothing
 * between calls.
 */
#include "TZSrc/Scene/ClubRoom/ClubRoomSceneBodies.h"

#include <cstdio>

#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace ClubRoomSceneBodies {

void SetRoomLayer(GAME_CETCObjParam& object) { object.renderLayer = kRoomLayer; }

bool SetRoomModel(GAME_CETCObjParam& object, const char* suffix)
{
    char name[32] = {};
    // Prefix "l3" with "_wall_00" asks for "l3_wall_00"; a null suffix counts as an empty one.
    std::snprintf(name, sizeof name, "%s%s", LobbyRoomSet::GetInstance().GetLayerPrefix(), suffix ? suffix : "");
    return GAME_CETCManager::GetInstance().LoadObjectModel(&object, name, nullptr) != 0;
}

void SetScrollOffset(GAME_CETCObjParam& object)
{
    const LobbyRoomSet& set = LobbyRoomSet::GetInstance();
    object.offset[0] = float(set.GetScrollX());
    object.offset[1] = float(set.GetScrollY());
}

} // namespace ClubRoomSceneBodies
