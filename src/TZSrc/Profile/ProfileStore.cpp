#include "TZSrc/Profile/ProfileStore.h"

#include <ctime>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

namespace Scene::Profile {

void PlayerNamePopup::UpdateObject(GAME_CETCObjParam*) {}

void Store::MakeDefaultPlayerName()
{
    std::u16string storage;
    int32_t status = 0;
    const std::u16string_view text =
        cons_LocalizeText::GetInstance().ResolveText("Common_DefaultName_Player", false, &status, &storage);
    // The name field holds 32 units: the text is cut so that the letter and the
    // terminator always fit.
    std::u16string name(text.substr(0, CSaveDataManager::kProfileNameUnits - 2));
    name.push_back(static_cast<char16_t>(u'A' + GetRandRange(0, 5, 0)));
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    save.SetProfileName(name.c_str());
    save.SetRegistrationTime(static_cast<int64_t>(std::time(nullptr)));
}

} // namespace Scene::Profile
