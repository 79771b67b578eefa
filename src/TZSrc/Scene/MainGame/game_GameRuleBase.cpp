/*
 * Supplies the shared half of every match rule and the factory that makes one. Initialize copies
 * the hub's manager pointers into the rule before handing over to the derived Start, so it has to
 * run before UpdateHeldItems or ClearParticlesAndEffects can do their full work. The sequence is
 * not cached but fetched from the hub at each use, and may be null. UpdateHeldItems compares each
 * player's active word with the one stored in heldActive on an earlier call, which makes it depend
 * on being run repeatedly through the match.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"

#include "QXLib/Particle/ParticleManager.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_GameRuleDidaz.h"
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRedorore.h"
#include "TZSrc/Scene/MainGame/game_GameRuleRun.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"

namespace {

// The character holds an item (its held-item id names it).
constexpr int32_t kDebugSinglePlayerResult = 502;
// Redorore: a role-4 character throwing (193) or catching (204) keeps its item's word.
constexpr int32_t kRoleKeeper = 4;

GameRuleMaker g_ruleMaker = nullptr;

}  // namespace

MainGameSequenceManager* game_GameRuleBase::Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

void game_GameRuleBase::SetStartPosition()
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        // The order is x, z, heading; slot 2, for example, gets (2.0, 1.5, 0).
        const float pose[3] = {kDefaultPoses[i][0], kDefaultPoses[i][1], 0.0f};
        sequence->SetPlayerPose(i, pose);
        sequence->RequestPlayerAction(i, 0);
    }
}

// The qualified call bypasses virtual dispatch, so a rule that overrides only SetStartPosition
// still gets the default table here.
void game_GameRuleBase::SetReadyPosition() { game_GameRuleBase::SetStartPosition(); }

void game_GameRuleBase::Initialize()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    characters = hub->GetCharacterManager();
    background = hub->GetBGManager();
    events = hub->GetEventManager();
    camera = hub->GetMainCameraManager();
    items = hub->GetItemManager();
    effects = hub->GetEffectManager();
    Start();
    // Cleared after Start, so the first active word of 1 counts as a change from 0.
    for (int32_t& word : heldActive)
        word = 0;
    // Only ever sets the flag; a zero parameter leaves the match's existing value alone.
    if (GetDebugParam(kDebugSinglePlayerResult) != 0)
        GetGameState()->match.singlePlayerResult = 1;
}

void game_GameRuleBase::CloseFinished()
{
    finished = 0;
    End();
}

void game_GameRuleBase::BeginPlay()
{
    playing = 1;
    // The characters' own play-start step joins here when the characters offer it.
}

void game_GameRuleBase::ClearParticlesAndEffects()
{
    // The effects first: each stops the particles it started, then the rest go.
    if (effects != nullptr)
        effects->ClearAll();
    ParticleManager::GetInstance()->RemoveAll();
}

void game_GameRuleBase::UpdateHeldItems()
{
    if (characters == nullptr)
        return;
    MainGameSequenceManager* sequence = Sequence();
    const bool playPhase = sequence != nullptr && sequence->IsPlayPhase();
    const int32_t type = GetGameType();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // Stays null unless the in-hand status is set and the id is found; the active word is then
        // just the play phase.
        gameItem* item = nullptr;
        if (c->IsStatus(kStatusInHand) && items != nullptr)
            item = items->FindItemById(c->GetHoldItemID());
        const uint16_t action = c->GetActionNo();
        int32_t active;
        // A held item is normally inactive. It follows the play phase instead in the eating game,
        // for a character that is not enabled, or during actions from kActionItemCharge to
        // kActionMagicHandAir, both ends included.
        if (item != nullptr && type != kGameTypeDidaz && c->IsEnabled() != 0 && !(action >= kActionItemCharge && action <= kActionMagicHandAir)) {
            if (type == kGameTypeRedorore) {
                // Skipping the rest keeps both the item's state and heldActive as they were, so
                // the stored word still matches the item.
                if (c->GetRole() == kRoleKeeper && (action == kActionSpShotLeapOut || action == kActionSpShotSlide))
                    continue;
                active = playPhase && c->IsStatus(kStatusHolding) ? 1 : 0;
            } else {
                active = 0;
            }
        } else {
            active = playPhase ? 1 : 0;
        }
        if (item != nullptr)
            item->SetActive(active);
        // Acts only on the change from 0 to 1: words 0, 1, 1 over three calls stop the ball once,
        // on the second.
        if (active == 1 && active != heldActive[i] && item != nullptr && type == kGameTypeBasket &&
            c->IsStatus(kStatusHolding) && sequence != nullptr) {
            if (gameItem* ball = sequence->GetBasketBall()) {
                ball->SetActive(0);
                ball->ResetMotion();
            }
        }
        heldActive[i] = active;
    }
}

void SetGameRuleMaker(GameRuleMaker maker) { g_ruleMaker = maker; }

game_GameRuleBase* CreateGameRule(int32_t gameType)
{
    // An installed maker handles every type, and its null is returned without falling back to the
    // switch.
    if (g_ruleMaker != nullptr)
        return g_ruleMaker(gameType);
    // Each game type's rule joins here as it is built; any value outside the five game
    // types makes the race's rule.
    switch (gameType) {
    case kGameTypeDidaz:
        return new game_GameRuleDidaz;
    case kGameTypeKivtan:
        // The survival run needs its own manager (course plan, data, HUD and popups).
        if (game_MainGameCommon::GetInstance()->GetKivtanManager() == nullptr)
            return nullptr;
        return new game_GameRuleKivtan;
    case kGameTypeRedorore:
        return new game_GameRuleRedorore;
    case kGameTypeBasket:
        return new game_GameRuleBasket;
    default:
        return new game_GameRuleRun;
    }
}

const char* DescribeMissingRule(int32_t gameType)
{
    // Repeats the factory's manager test, so the two conditions must change together.
    if (gameType == kGameTypeKivtan && game_MainGameCommon::GetInstance()->GetKivtanManager() == nullptr)
        return "the survival run";
    return "the rule";
}
