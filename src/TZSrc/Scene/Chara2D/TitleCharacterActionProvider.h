#pragma once
// Actions of a title or UI character: its own actions first, the common ones second.
#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"

class gameCharacterActionManager;

namespace Scene::Common::Object::Character {

class TitleCharacterActionProvider : public ICharacterActionProvider {
public:
    const ActionHeader* FindActionByName(const char* name) override;
    const ActionHeader* FindActionByNumber(int32_t number) override;
    void SetManagers(const gameCharacterActionManager* first, const gameCharacterActionManager* second)
    {
        m_first = first;
        m_second = second;
    }
    void SetFirst(const gameCharacterActionManager* first) { m_first = first; }
    void SetSecond(const gameCharacterActionManager* second) { m_second = second; }

private:
    const gameCharacterActionManager* m_second = nullptr;
    const gameCharacterActionManager* m_first = nullptr;
};

} // namespace Scene::Common::Object::Character
