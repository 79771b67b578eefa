#pragma once
// The hub scope that installs the fakes of the services the match characters call for one
// test and takes them back. Sounds, voices and effects are logged as text lines so a test
// (and the rig's trace) can compare what was asked. Each fake has its own header; a test that
// needs the items, stage objects, background or survival run fakes includes theirs.
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/FakeCamera.h"
#include "support/FakeCollision.h"
#include "support/FakeDidaz.h"
#include "support/FakeEffects.h"
#include "support/FakeEvents.h"
#include "support/FakeHud.h"
#include "support/FakeKeys.h"
#include "support/FakeSequence.h"
#include "support/FakeSound.h"

namespace chara_test {

// Hands the fakes to the hub (and the HUD), with the match states of a match's start.
inline void InstallHubFakes(MainGameSequenceManager* sequence, game_SoundManager* sound, game_EffectManager* effects,
                            game_EventManager* events, game_MainCameraManager* camera,
                            gameCollisionManager* collision, MainGameKeyManager* keys, InGameHudServices* hud)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetSequenceManager(sequence);
    hub->SetSoundManager(sound);
    hub->SetEffectManager(effects);
    hub->SetEventManager(events);
    hub->SetMainCameraManager(camera);
    hub->SetCollisionManager(collision);
    hub->SetKeyManager(keys);
    hub->ResetMatchStates();
    SetInGameHudServices(hud);
}

// Takes every match service back from the hub (and the HUD), the characters' too.
inline void RemoveHubFakes()
{
    InstallHubFakes(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    game_MainGameCommon::GetInstance()->SetCharacterManager(nullptr);
    game_MainGameCommon::GetInstance()->SetDidazManager(nullptr);
}

// Installs the fakes into the hub (and the HUD) for one scope, and takes them back.
class HubScope {
public:
    HubScope()
    {
        InstallHubFakes(&sequence, &sound, &effects, &events, &camera, &collision, &keys, &hud);
        game_MainGameCommon::GetInstance()->SetLiveManager(&live);
        game_MainGameCommon::GetInstance()->SetDidazManager(&didaz);
    }
    ~HubScope()
    {
        game_MainGameCommon::GetInstance()->SetLiveManager(nullptr);
        RemoveHubFakes();
    }
    HubScope(const HubScope&) = delete;
    HubScope& operator=(const HubScope&) = delete;

    FakeSequence sequence;
    FakeSound sound;
    FakeLive live{sound.lines};
    FakeEffects effects;
    FakeEvents events;
    FakeCamera camera;
    FakeCollision collision;
    FakeKeys keys;
    FakeHud hud;
    FakeDidaz didaz;
    CharacterStepsScope steps;
};

} // namespace chara_test
