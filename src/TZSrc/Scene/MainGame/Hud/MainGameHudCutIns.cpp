// The skill cut-ins: three queues (the skill queue of every game type, the dodgeball's shoot
// queue and the eating race's eater queue), each showing one player's cut-in at a time in
// player order for a fixed number of frames.
#include "TZSrc/Character/CharacterCutin.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"

namespace {

// The duration is set before the object is made: a missing entry still holds the queue for
// the cut-in's frames.
void Start(int32_t* remaining, HudObjectSlot* slot, int32_t frames, const char* name, int32_t layout)
{
    *remaining = frames;
    slot->request = 1;
    slot->Sync(name);
    if (layout >= 0)
        SetETCObjTreeParam(slot->Live(), 4, 1, layout);
}

void SkillCutinStarter(int32_t* remaining, HudObjectSlot* slot)
{
    switch (GetGameType()) {
    case kGameTypeRun: Start(remaining, slot, 50, "VANTO_MainGameSkillCutin", 0); break;
    case kGameTypeRedorore: Start(remaining, slot, 111, "VANTO_MainGameSkillCutin", 2); break;
    case kGameTypeBasket: Start(remaining, slot, 50, "VANTO_MainGameSkillCutin_Basket", 1); break;
    case kGameTypeDidaz: Start(remaining, slot, 50, "VANTO_MainGameSkillCutin_DidazS", 3); break;
    case kGameTypeKivtan: Start(remaining, slot, 111, "VANTO_MainGameSkillCutin", 0); break;
    default: break;
    }
}

void DodgeShootCutinStarter(int32_t* remaining, HudObjectSlot* slot)
{
    if (GetGameType() == kGameTypeRedorore)
        Start(remaining, slot, 111, "VANTO_MainGameShootCutin_Dodge", -1);
}

void DidazEaterCutinStarter(int32_t* remaining, HudObjectSlot* slot)
{
    Start(remaining, slot, 50, "VANTO_MainGameSkillCutin_DidazE", 4);
}

// A raised request of that character joins the queue while the match runs (outside play it
// is dropped); a player whose own cut-in is running keeps the request for the next one.
void Feed(MainGameHud::HudCutinQueue& queue, gameCharacter* c, int32_t player, bool playing)
{
    if (c == nullptr || !IsCutinRequested(*c))
        return;
    if (!playing) {
        ClearCutinRequest(*c);
        return;
    }
    if (queue.current == player)
        return;
    queue.pending[player] = 1;
    ClearCutinRequest(*c);
}

} // namespace

void MainGameHud::HudCutinQueue::Update(Starter starter)
{
    if (remaining == 0) {
        for (int32_t p = 0; p < GameState::kPlayerCount && remaining == 0; ++p) {
            if (pending[p] != 1)
                continue;
            pending[p] = 0;
            current = static_cast<uint8_t>(p);
            starter(&remaining, &slot);
            SetETCObjTreeParam(slot.Live(), 4, 0, p);
        }
        // A starter that sets no duration (another game type) consumed the request.
        if (remaining == 0 && slot.object == nullptr)
            current = 0xFF;
        return;
    }
    remaining = remaining > 1 ? remaining - 1 : 0;
    if (remaining == 0) {
        slot.request = 0;
        slot.Sync(nullptr);
        slot.Forget();
        current = 0xFF;
    }
}

void MainGameHud::HudCutinQueue::Reset()
{
    for (int32_t& p : pending)
        p = 0;
    current = 0xFF;
    if (remaining != 0) {
        slot.request = 0;
        slot.Sync(nullptr);
    }
    slot.Forget();
    slot.request = 0;
    remaining = 0;
}

void MainGameHud::ResetCutinQueues()
{
    for (HudCutinQueue* q : {&skillCutins, &didazEaterCutins, &dodgeShootCutins})
        q->Reset();
}

void MainGameHud::ClearCutinPending()
{
    for (HudCutinQueue* q : {&skillCutins, &didazEaterCutins, &dodgeShootCutins})
        for (int32_t& p : q->pending)
            p = 0;
}

void MainGameHud::UpdateSkillCutins()
{
    const bool playing = hud_access::InSubPhase(kSubPlay);
    HudCutinQueue& target = GetGameType() == kGameTypeRedorore ? dodgeShootCutins : skillCutins;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        Feed(target, hud_access::CharacterOf(p), p, playing);
    skillCutins.Update(SkillCutinStarter);
    dodgeShootCutins.Update(DodgeShootCutinStarter);
}

void MainGameHud::UpdateDidazEaterCutins()
{
    const bool playing = hud_access::InSubPhase(kSubPlay);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        Feed(didazEaterCutins, hud_access::SecondCharacterOf(p), p, playing);
    didazEaterCutins.Update(DidazEaterCutinStarter);
}
