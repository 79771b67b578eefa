#pragma once
// The part of the story scene's stage that the camera, character and stage commands (and
// the message command's lip sync) reach:
// the scene reference's camera controller, characters, background and stage objects. A
// manager the reference does not hold (no scene playing) finds and changes nothing.
#include <vector>

#include "TZSrc/Adv/AdvStageEffectsAndUI.h"

namespace Scene::Adv {

class AdvCharacter;

class AdvStageCast : public AdvStageEffectsAndUI {
public:
    advlib::AdvStageCamera* GetCamera() override;
    advlib::AdvStageCharacter* FindCharacter(const char* handle) override;
    // The code is looked up in the character table (-1, which no slot holds, when none has it).
    bool CreateCharacter(const char* code, const char* handle) override;
    int32_t GetCharacterCount() override;
    advlib::AdvStageCharacter* GetCharacter(int32_t index) override;
    advlib::AdvStageProp* FindStageObject(const char* handle) override;
    void SetStagePlacement(const char* placement) override;
    void ChangeBackground(const char* name) override;
    // The message command's lip sync: the character of the handle takes the action as its
    // next one when its action set has it; with no character of the handle, the stage
    // object of that name plays the animation.
    void PlayLipSyncAction(const char* handle, const char* action) override;

private:
    // The characters in handle order, read afresh.
    void ReadCharacters();
    std::vector<AdvCharacter*> m_characters;
};

} // namespace Scene::Adv
