/*
 * Resolves each lookup by asking the first manager and, when that is unset or has no match, the
 * second, so an own action hides a common one of the same name or number.
 */
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"

#include "TZSrc/Character/gameCharacterActionManager.h"

namespace Scene::Common::Object::Character {

const ActionHeader* TitleCharacterActionProvider::FindActionByName(const char* name)
{
    const ActionHeader* a = m_first ? m_first->FindAction(name) : nullptr;
    return a ? a : m_second ? m_second->FindAction(name) : nullptr;
}

const ActionHeader* TitleCharacterActionProvider::FindActionByNumber(int32_t number)
{
    const ActionHeader* a = m_first ? m_first->FindActionByNo(number) : nullptr;
    return a ? a : m_second ? m_second->FindActionByNo(number) : nullptr;
}

} // namespace Scene::Common::Object::Character
