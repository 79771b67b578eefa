/*
 * Keeps the roll's shared record and decides once per frame how fast the roll runs and whether it
 * has ended. Pads and script objects are reached through a replaceable service interface, so these
 * rules do not depend on the engine. Start must run before the first Update, whose speed the scene
 * uses straight afterwards.
 */
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

constexpr uint32_t kStartKeyBit = 0x1000000;
constexpr int32_t kMenuCancel = 2;
// Every button a player may hold to speed the roll up.
constexpr uint32_t kAnyButton = 0xFFFFFFFFu;

class EngineServices final : public IStaffRollServices {
public:
    bool IsSkipPressed(int32_t player) override
    {
        GAME_KeyControler* keys = GetGameState()->GetPlayerKeyControler(player);
        return keys && keys->IsTriggerMask(kStartKeyBit);
    }
    bool IsPlayerHolding(int32_t player) override
    {
        GameState* game = GetGameState();
        const GamePlayer* record = game->GetPlayer(player);
        GAME_KeyControler* keys = game->GetPlayerKeyControler(player);
        return record && record->type == GamePlayer::kTypePlaying && keys && keys->IsPressMask(kAnyButton);
    }
    bool IsCancelPressed() override { return IsKeyTrigger(GAME_MENU_PAD, kMenuCancel, ""); }
    int32_t CreateObject(const char* entry) override
    {
        const GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName(entry, 0, 0);
        return o ? o->id : -1;
    }
    bool IsObjectAlive(int32_t id) override
    {
        // Ids of 0 and below mean no object, so the -1 of a failed creation counts as not alive.
        return id > 0 && GAME_CETCManager::GetInstance().FindObjectByID(id, 0) != nullptr;
    }
    void DeleteObject(int32_t id) override
    {
        if (id > 0)
            GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    }
};

IStaffRollServices* g_services = nullptr;

} // namespace

IStaffRollServices& GetStaffRollServices()
{
    static EngineServices engine;
    return g_services ? *g_services : engine;
}

void SetStaffRollServices(IStaffRollServices* services) { g_services = services; }

void StaffRollWork::Start()
{
    // Tables and variant are not reset here, because they are set before the roll starts.
    mainObject = GetStaffRollServices().CreateObject(kMainObject);
    spare[0] = spare[1] = 0;
    endRequested = skipLatched = speedUpDisabled = 0;
    speed = 1;
}

int32_t StaffRollWork::Update(int32_t mode)
{
    IStaffRollServices& s = GetStaffRollServices();
    // The speed is worked out anew each frame: a held button gives 20 only while held, a start
    // press latches it until the next Start, and the script's ban overrides both.
    speed = 1;
    bool wanted = false;
    for (int32_t player = 0; player < 4; ++player) {
        if (s.IsSkipPressed(player))
            skipLatched = 1;
        wanted = wanted || s.IsPlayerHolding(player);
    }
    wanted = wanted || skipLatched;
    if (wanted && !speedUpDisabled)
        speed = kFastSpeed;
    // A main object that was never made or has finished ends the roll just as the script's request
    // does.
    bool ended = endRequested != 0 || !s.IsObjectAlive(mainObject);
    if (mode == kModeGallery && s.IsCancelPressed()) {
        s.DeleteObject(mainObject);
        ended = true;
    }
    if (ended)
        s.DeleteObject(mainObject);
    return ended ? 1 : 0;
}

StaffRollWork& GetStaffRollWork()
{
    static StaffRollWork work;
    return work;
}
