// The match as the survival pick-ups see it: the hub's sequence, player 0, the camera, the
// run's manager and the event items.
#include "TZSrc/Survival/SurvivalPickupPool.h"

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemKinds.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/SequencePhases.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

constexpr int32_t kPickupRunner = 0;
constexpr int32_t kAchievementEquipment = 28;
constexpr int32_t kAchievementEquipmentTotal = 29;

// Keeps no state and asks the hub for its managers at each call, so it follows whatever match is
// running. A missing manager gives a neutral answer or drops the call, but the hub itself must
// exist.
class HubPickupWorld final : public SurvivalPickupWorld {
public:
    bool IsPlayHeld() const override { return Hub()->IsSequenceRunning(); }
    bool IsPlayPhase() const override
    {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        // Without a sequence manager this counts as outside play, and landed items stay where they
        // are.
        return sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
    }
    bool GetPlayerPosition(float out[3]) const override
    {
        const gameCharacter* c = Runner();
        if (c == nullptr)
            return false;
        const CharacterVec3* p = c->GetPosition();
        out[0] = p->x, out[1] = p->y, out[2] = p->z;
        return true;
    }
    bool GetTechnique(int32_t k, int32_t* value) const override
    {
        const gameCharacter* c = Runner();
        int32_t level = 0;
        // The level is required by the character's call but discarded here. Without a runner
        // `value` is not written, so callers may read it only after true.
        return c != nullptr && c->GetTechnique(k, &level, value);
    }
    float GetCameraX() const override
    {
        const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
        // The fallback of 0 makes items drop out below x -15.
        return camera != nullptr ? camera->GetCameraPosX() : 0.0f;
    }
    float GetSectionLength() const override
    {
        const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
        // The run's view distance serves as the section's end line. Without a run the fallback of
        // 250 puts the pick-ups' limit at 259.4.
        return run != nullptr ? run->GetViewDistance() : 250.0f;
    }
    int32_t GetWord(int32_t n) const override
    {
        const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
        // A missing run reads as 0, so an experience or clock item is still used up but adds
        // nothing.
        return run != nullptr ? run->GetWordAt(n) : 0;
    }
    void AddExperience(int32_t amount) override
    {
        if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            run->AddExperience(amount);
    }
    void PushOverheadText(int32_t kind, int32_t value) override
    {
        game_EventManager* events = Hub()->GetEventManager();
        const gameCharacter* c = Runner();
        // The text is placed at the runner, so it needs both the event manager and a character;
        // otherwise it is dropped without affecting the collection.
        if (events == nullptr || c == nullptr)
            return;
        const CharacterVec3* p = c->GetPosition();
        const float at[3] = {p->x, p->y, p->z};
        // Creation can yield null, in which case there is no text to fill. The position is the
        // runner's at the moment of collection.
        if (game_EventBase* text = events->CreateEventItem(kEventItemOverheadText, kPickupRunner, at, 0, 1))
            text->PushText(kind, value);
    }
    void FlashExpGauge() override
    {
        if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            run->FlashExpGauge();
    }
    void PushTimeBonus(int32_t frames) override
    {
        if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            run->ShowTimeBonus(frames);
    }
    void PlaySound(int32_t number) override { PlaySe(number, 0); }
    void ObtainEquipment(int32_t id) override
    {
        if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
            sequence->AddObtainedEquipment(id);
        // Both achievements advance by one for each item collected, whatever its id, and even when
        // no sequence manager was there to record the equipment.
        CSaveDataManager::GetInstance()->AddAchievementProgress(kAchievementEquipment, 1);
        CSaveDataManager::GetInstance()->AddAchievementProgress(kAchievementEquipmentTotal, 1);
    }
    void AddTime(int32_t frames) override
    {
        // The frames arrive with any clock bonus already added by Collect.
        if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
            sequence->AddKivtanTime(frames);
    }

private:
    static game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
    static gameCharacter* Runner()
    {
        gameCharacterManager* characters = Hub()->GetCharacterManager();
        // Null while there is no character manager, so each user of the runner checks the result
        // before reading a position or technique.
        return characters != nullptr ? characters->GetCharacter(kPickupRunner) : nullptr;
    }
};

}  // namespace

SurvivalPickupWorld& MatchPickupWorld()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for pools that have no world of their own installed.
    static HubPickupWorld world;
    return world;
}
