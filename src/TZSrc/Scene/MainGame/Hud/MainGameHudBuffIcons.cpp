// The buff and debuff icons of a player's HUD group: one icon per active condition that has
// an icon image, in the order the conditions were first seen; the row closes up as icons go.
#include <algorithm>
#include <string>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"

namespace {

constexpr int32_t kBuffKinds = 31;
constexpr int32_t kDebuffKinds = 27;

using hud_display::kBuffNames;
using hud_display::kDebuffNames;

bool TextureExists(const std::string& name)
{
    int32_t handle = 0, image = 0, companion = 0, value = 0;
    return GAME_CETCManager::GetInstance().FindTexture(name.c_str(), &handle, &image, &companion, &value);
}

int32_t KindOf(const MainGameHud::HudBuffIcon& icon)
{
    if (icon.buff != nullptr)
        return icon.buff->kind;
    return icon.debuff != nullptr ? icon.debuff->kind : 0;
}

// One icon's frame: made on its first frame, then fed the condition's remaining value and
// its place in the row; cleared (state 0) when its object or its condition has gone.
void UpdateIcon(MainGameHud::HudBuffIcon& icon, GAME_CETCObjParam* group, int32_t index)
{
    if (icon.state == 0) {
        GAME_CETCObjParam* o = CreateChildCopy(group, icon.buff != nullptr ? "PlayerBuffIcon" : "PlayerDebuffIcon", 0, 1);
        icon.slot.request = 1;
        icon.slot.object = o;
        icon.slot.id = o != nullptr ? o->id : 0;
        icon.state = 1;
    }
    if (icon.state != 1)
        return;
    GAME_CETCObjParam* o = icon.slot.Live();
    const int32_t kind = KindOf(icon);
    if (o == nullptr || o->parentId == 0 || kind == 0) {
        // Word 2 at 0 lets the icon's script fade it out and end it.
        if (o != nullptr)
            o->paramWords[2] = 0;
        icon = MainGameHud::HudBuffIcon{};
        return;
    }
    o->paramWords[1] = kind;
    o->paramWords[2] = icon.buff != nullptr ? icon.buff->remaining : icon.debuff->remaining;
    o->paramWords[3] = index;
}

} // namespace

void MainGameHud::LoadBuffIconTable()
{
    for (int32_t k = 0; k < kBuffKinds; ++k)
        buffIconExists[k] =
            TextureExists(std::string("UI_Buff_") + kBuffNames[k] + (k == 29 ? "_1" : "") + ".hip") ? 1 : 0;
    for (int32_t k = 0; k < kDebuffKinds; ++k)
        debuffIconExists[k] = TextureExists(std::string("UI_Debuff_") + kDebuffNames[k] + ".hip") ? 1 : 0;
}

void MainGameHud::UpdateBuffIcons(int32_t p)
{
    gameCharacter* c = hud_access::CharacterOf(p);
    GAME_CETCObjParam* group = p >= 0 && p < GameState::kPlayerCount ? playerGroup[p] : nullptr;
    if (c == nullptr || entryMain.request == 0 || group == nullptr)
        return;
    // A group the scene has ended makes no new icons; the shown ones end with it.
    if (group->finished != 0)
        group = nullptr;
    std::vector<HudBuffIcon>& icons = buffIcons[p];
    for (int32_t kind = 0; kind < kBuffKinds; ++kind) {
        CharacterBuffEntry* e = buffIconExists[kind] != 0 ? c->FindBuff(kind) : nullptr;
        const bool listed = std::any_of(icons.begin(), icons.end(),
                                        [&](const HudBuffIcon& i) { return i.buff != nullptr && i.buff->kind == kind; });
        if (e != nullptr && !listed)
            icons.push_back(HudBuffIcon{e, nullptr, 0, {}});
    }
    for (int32_t kind = 0; kind < kDebuffKinds; ++kind) {
        CharacterDebuffEntry* e = debuffIconExists[kind] != 0 ? c->FindDebuff(kind) : nullptr;
        const bool listed = std::any_of(icons.begin(), icons.end(), [&](const HudBuffIcon& i) {
            return i.debuff != nullptr && i.debuff->kind == kind;
        });
        if (e != nullptr && !listed)
            icons.push_back(HudBuffIcon{nullptr, e, 0, {}});
    }
    for (size_t i = 0; i < icons.size(); ++i)
        UpdateIcon(icons[i], group, static_cast<int32_t>(i));
    icons.erase(std::remove_if(icons.begin(), icons.end(), [](const HudBuffIcon& i) { return i.state == 0; }),
                icons.end());
}
