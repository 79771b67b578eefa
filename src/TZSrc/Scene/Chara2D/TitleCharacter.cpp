/*
 * Moves a character by a fixed step each update and keeps an item at the attachment point of its
 * shown cell. Actions come from a manager owned here, backed by a borrowed common one; Setup
 * creates the own manager and LoadCharacter replaces and fills it. SetItemTextures must come
 * before SetItem or SetFood, which show nothing without the item drawer. The position slot is read
 * when OnSetup places the character and when PlayActionNumber sets the step, so a slot changed
 * later has no effect until those run again.
 */
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Item/ItemNameTable.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

namespace Scene::Common::Object::Character {

namespace {

constexpr int32_t kActionCarry = 183;
constexpr int32_t kActionHop = 13;
constexpr int32_t kFoodPaletteBack = 54;   // food palettes start this far from the end

bool IsTitleId(int32_t id)
{
    return std::find(std::begin(TitleCharacter::kTitleIds), std::end(TitleCharacter::kTitleIds), id) !=
           std::end(TitleCharacter::kTitleIds);
}

// Loads the character's title document of the archive in the title action slot, when the
// archive holds one.
void LoadTitleDocument(gameCharacterActionManager& manager, int32_t characterId)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(characterId);
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(TitleCharacter::kActionArchiveSlot));
    const int32_t size = buffers.GetSize(uint32_t(TitleCharacter::kActionArchiveSlot));
    QX_CPackage archive;
    // Any missing piece ends quietly with the manager unfilled: no table row, an empty code, or an
    // archive that is not in its buffer slot or does not open. The archive must therefore be
    // loaded before the character.
    if (!record || record->code[0] == 0 || !bytes || size <= 0 ||
        !archive.Open(bytes, size_t(size), GetTitleCharaDocumentsArchivePath(), nullptr))
        return;
    const std::string entry = "char_" + std::string(record->code, strnlen(record->code, sizeof record->code)) +
                              "_anim_title.json";
    const QX_CPackage::SearchResult found = archive.SearchFile(entry.c_str());
    if (!found.found)
        return;
    // The entry's bytes carry no terminating NUL.
    const std::string text(reinterpret_cast<const char*>(archive.GetFileData(found.index)),
                           archive.GetFileSize(found.index));
    // An exception from the load becomes a report here, where the entry name is known, instead of
    // escaping through LoadCharacter.
    try {
        manager.Load(text.c_str(), nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception& e) {
        ReportFatalError("%s:%s: %s\n", GetTitleCharaDocumentsArchivePath(), entry.c_str(), e.what());
    }
}

} // namespace

TitleCharacter::TitleCharacter() = default;

TitleCharacter::~TitleCharacter() = default;

void TitleCharacter::Setup(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures,
                           const gameCharacterActionManager* common)
{
    // A second set-up replaces the own actions: stop anything still playing from them.
    GetPlayer().StartAction(nullptr);
    // No title document is read here; LoadCharacter does that.
    m_own = std::make_unique<gameCharacterActionManager>();
    // Filled before the base receives the provider, so any lookup from then on reaches both
    // managers.
    m_provider.SetManagers(m_own.get(), common);
    Character2DBase::Setup(characterId, textures, &m_provider);
    SetCameras(0, 1);
}

void TitleCharacter::LoadCharacter(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures)
{
    if (!IsTitleId(characterId))
        return;
    // The player may be playing an action of the manager about to go: stop it first.
    GetPlayer().StartAction(nullptr);
    // The provider lets go of the old manager before the next line destroys it, and gets the new
    // one once its document has been read. The common manager stays in place throughout.
    m_provider.SetFirst(nullptr);
    m_own = std::make_unique<gameCharacterActionManager>();
    LoadTitleDocument(*m_own, characterId);
    m_provider.SetFirst(m_own.get());
    SetCharacter(characterId, textures);
    SetPalette(0);
}

void TitleCharacter::SetItemTextures(const TextureHandleList* list)
{
    m_itemDrawer = std::make_unique<ObjectDraw::TitleItemDrawer>(list);
    SetPalette(0);
    m_itemDrawer->SetCamera(0);
    m_itemDrawer->SetScaleCamera(1);
}

// All checks come before the drawer is touched, so a failed call leaves the previous item and its
// visibility as they were. The list is handed over on each successful call, so an item may come
// from another registry than the one given to SetItemTextures.
bool TitleCharacter::ShowItem(const TextureHandleList* list, const char* name, int32_t palette)
{
    if (!list || !name || !m_itemDrawer)
        return false;
    int32_t index = 0;
    const int32_t handle = list->GetTextureHandle(name, &index);
    if (handle == 0)
        return false;
    m_itemDrawer->SetList(list);
    m_itemDrawer->SetTexture(handle);
    m_itemDrawer->SetPalette(palette);
    m_itemVisible = 1;
    return true;
}

void TitleCharacter::SetItem(const TextureHandleList* list, int32_t kind)
{
    const char* name = GetItemImageName(kind);
    // Kind 5, for example, uses palette 4. A kind without a name changes nothing.
    if (name)
        ShowItem(list, (std::string(name) + ".hip").c_str(), kind - 1);
}

void TitleCharacter::SetFood(const TextureHandleList* list, int32_t food)
{
    // With 100 palettes in the list, food 0 takes 100 - 54 = 46 and food 3 takes 49. A null image
    // name is turned away by ShowItem.
    if (list)
        ShowItem(list, GetFoodImageName(food), list->GetPaletteCount() - kFoodPaletteBack + food);
}

void TitleCharacter::PlayActionNumber(int32_t number)
{
    // Hidden first, so an item for the new action has to be set after this call.
    m_itemVisible = 0;
    PlayActionByNumber(number);
    m_action = number;
    const float rate = number == 1 || number == kActionCarry ? 0.052f : number == 2 ? 0.078f : kWalkStep;
    // Each slot adds 5% to the rate: action 1 on slot 2 steps 1.1 * 0.052 = 0.0572, and an action
    // with the default rate on slot 4 steps 1.2 * 0.065 = 0.078.
    m_walkStep[0] = (1.0f + 0.05f * float(m_slot)) * rate;
    m_walkStep[1] = m_walkStep[2] = 0.0f;
    if (number == kActionHop) {
        // The lift is relative to the current height, so asking for this action again raises the
        // character by a further 0.8.
        const float* p = GetPosition();
        const float raised[3] = {p[0], p[1] + 0.8f, p[2]};
        SetPosition(raised);
    }
}

void TitleCharacter::OnSetup()
{
    SetDrawFlip(ObjectDraw::kFacingRight);
    const float slot = float(m_slot);
    // Slot 0 starts at (17.5, 0, -2.3) and slot 2 at (13.9, 0, 0.3): higher slots start further
    // left.
    const float start[3] = {17.5f - 1.8f * slot, 0.0f, 1.3f * slot - 2.3f};
    SetPosition(start);
    SetGravityScale(0.0f);
}

void TitleCharacter::OnUpdate()
{
    const float* p = GetPosition();
    const float moved[3] = {p[0] + m_walkStep[0], p[1] + m_walkStep[1], p[2] + m_walkStep[2]};
    SetPosition(moved);
    const float* a = GetAttachmentA();
    // Built from the position just set, so the item does not trail the character by one update. It
    // is kept current while hidden too.
    for (int i = 0; i < 3; ++i)
        m_itemPosition[i] = moved[i] + a[i];
    // With the attachment point at (-0.1, 0.3, 0), the carry action puts the item at (-0.06, 0.29,
    // -0.01) from the character, counting the z offset below.
    if (m_action == kActionCarry) {
        m_itemPosition[0] += 0.04f;
        m_itemPosition[1] -= 0.01f;
    }
    m_itemPosition[2] -= 0.01f;
}

void TitleCharacter::OnDraw()
{
    if (m_itemVisible && m_itemDrawer)
        m_itemDrawer->Draw(m_itemPosition, ObjectDraw::kFacingLeft);
}

void TitleCharacter::OnRelease()
{
    // The provider is emptied before the own manager goes, so it never holds a pointer to a
    // destroyed one.
    m_provider.SetManagers(nullptr, nullptr);
    if (m_own)
        m_own->Release();
    m_own.reset();
    m_itemDrawer.reset();
}

} // namespace Scene::Common::Object::Character
