/*
 * Fills a fixed row of character slots from packages already in the file buffers, then steps,
 * draws and queries whoever stands in them. AddCharacter turns the package numbers into bytes,
 * loads them into the slot's textures and actions, and hands the character bare pointers to both.
 * A slot's resources therefore have to outlive its character, and RemoveCharacter destroys the two
 * in that order. The shared action set is one object that providers and characters point at, so
 * LoadCommonActions refills it in place, and Release removes the characters before emptying it.
 */
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"

#include <exception>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

namespace {

// Not an owner: the first constructor to run sets it, and Release or the destructor of that same
// manager clears it. Init does not set it again.
CClubRoomCharacterManager* g_instance = nullptr;

// The action reader's checks: a file it refuses is reported and leaves the set empty.
void LoadClubRoomActions(gameCharacterActionManager& set, const char* text, size_t size, bool shared, const char* what)
{
    // Empty text returns without touching the set, so a caller that wants old actions gone has to
    // release them first.
    if (text == nullptr || size == 0)
        return;
    // The buffer comes with a length and no promised terminator; the copy supplies the zero that
    // c_str() needs.
    const std::string document(text, size);
    try {
        if (shared)
            set.Load(nullptr, document.c_str(), nullptr, nullptr, nullptr);
        else
            set.Load(document.c_str(), nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception& e) {
        set.Release();
        ReportContinueError("club room: the actions of %s are refused: %s", what, e.what());
    }
}

// A borrowed view into the file-buffer table; null with size 0 stands for "no file".
struct Buffer {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};
Buffer SlotBuffer(int32_t slot)
{
    // Checked before the cast, where -1 would turn into 4294967295.
    if (slot < 0)
        return {};
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    const int32_t size = buffers.GetSize(uint32_t(slot));
    return bytes != nullptr && size > 0 ? Buffer{bytes, size_t(size)} : Buffer{};
}

} // namespace

void ClubRoomCharaTextureHandleProvider::Load(const uint8_t* images, size_t imageSize, const uint8_t* palettes,
                                              size_t paletteSize)
{
    // Replaces the list object itself, so a pointer taken earlier from GetList no longer holds
    // after a second Load.
    Clear();
    if (images != nullptr && imageSize > 0)
        Scene::Common::ResourceManagement::CreateTextureListFromPac(m_list.get(), images, uint32_t(imageSize));
    if (palettes != nullptr && paletteSize > 0)
        Scene::Common::ResourceManagement::CreatePaletteListFromPac(m_list.get(), palettes, uint32_t(paletteSize));
}

ClubRoomCharaActionProvider::ClubRoomCharaActionProvider() : m_own(std::make_unique<gameCharacterActionManager>()) {}

ClubRoomCharaActionProvider::~ClubRoomCharaActionProvider()
{
    if (m_own)
        m_own->Release();
}

void ClubRoomCharaActionProvider::Load(const char* text, size_t size, const gameCharacterActionManager* common,
                                       const char* what)
{
    // The managers are set even when the text was empty or refused, which keeps the shared actions
    // attached.
    LoadClubRoomActions(*m_own, text, size, false, what);
    SetManagers(m_own.get(), common);
}

CClubRoomCharacterManager* CClubRoomCharacterManager::GetInstance() { return g_instance; }

CClubRoomCharacterManager::CClubRoomCharacterManager()
    : commonActions(std::make_unique<gameCharacterActionManager>()),
      resourceManager(std::make_unique<game_3DObjectResourceManager>())
{
    if (g_instance == nullptr)
        g_instance = this;
}

CClubRoomCharacterManager::~CClubRoomCharacterManager()
{
    Release();
    if (g_instance == this)
        g_instance = nullptr;
}

int CClubRoomCharacterManager::Init()
{
    resourceManager = std::make_unique<game_3DObjectResourceManager>();
    return 1;
}

int CClubRoomCharacterManager::Update()
{
    // Holds back the stepping alone: Draw has no such test, so visible characters are still drawn
    // during a fade.
    if (!IsFadeFinished())
        return 1;
    for (const auto& c : characters)
        if (c && c->HasCharacter())
            c->Update();
    return 1;
}

void CClubRoomCharacterManager::Draw()
{
    for (const auto& c : characters)
        if (c && c->HasCharacter() && c->IsVisible())
            c->Draw();
}

int CClubRoomCharacterManager::Release()
{
    // Goes first because the characters and their providers hold bare pointers to commonActions,
    // which is emptied below.
    RemoveAllCharacters();
    resourceManager.reset();
    if (commonActions)
        commonActions->Release();
    if (g_instance == this)
        g_instance = nullptr;
    return 1;
}

void CClubRoomCharacterManager::LoadCommonActions(const char* text, size_t size)
{
    if (!commonActions)
        commonActions = std::make_unique<gameCharacterActionManager>();
    // Emptied before reading, so an empty or refused file leaves no shared actions rather than the
    // previous ones. The object stays, and with it the pointers given out in AddCharacter.
    commonActions->Release();
    LoadClubRoomActions(*commonActions, text, size, true, "default_anim_clubroom.json");
}

void CClubRoomCharacterManager::LoadCommonActions(int32_t package)
{
    const Buffer text = SlotBuffer(package);
    LoadCommonActions(reinterpret_cast<const char*>(text.bytes), text.size);
}

CClubRoomCharacter* CClubRoomCharacterManager::AddCharacter(int32_t charaId, int32_t texturePackage,
                                                            int32_t palettePackage, int32_t actionPackage,
                                                            int32_t slot, ClubRoomCharacterRoom* room)
{
    int32_t at = slot;
    // With count 2, slot -1 fills index 2 and raises count to 3, while slot 3 fills index 3 and
    // leaves count at 2. At count 5 an append returns null before anything is changed.
    if (slot < 0 || slot >= kSlots) {
        if (count >= kSlots)
            return nullptr;
        at = count;
    }
    // Frees the slot's present occupant before the new files are read; count is not lowered by
    // this.
    RemoveCharacter(at);
    auto resources = std::make_unique<SlotResources>();
    resources->charaId = charaId;
    resources->textures = std::make_unique<ClubRoomCharaTextureHandleProvider>();
    const Buffer images = SlotBuffer(texturePackage), palettes = SlotBuffer(palettePackage);
    resources->textures->Load(images.bytes, images.size, palettes.bytes, palettes.size);
    resources->actions = std::make_unique<ClubRoomCharaActionProvider>();
    const Buffer actions = SlotBuffer(actionPackage);
    // The text only names the file in a refusal report. A negative package has no table entry to
    // describe.
    const std::string what = actionPackage >= 0 ? FileBufferTable::GetInstance().DescribeSource(uint32_t(actionPackage))
                                                : std::string("no file");
    resources->actions->Load(reinterpret_cast<const char*>(actions.bytes), actions.size, commonActions.get(),
                             what.c_str());
    auto character = std::make_unique<CClubRoomCharacter>();
    character->SetRoom(room);
    character->SetSecondManager(commonActions.get());
    // Comes after the loads and the two setters, as it takes pointers into the finished textures
    // and actions.
    character->Setup(charaId, resources->textures->GetList(), resources->actions->GetOwn());
    // Moving the unique_ptr leaves the objects where they are, so the pointers given to Setup stay
    // good.
    slotResources[at] = std::move(resources);
    characters[at] = std::move(character);
    // Tests the requested slot, not the index used, because "at" is in range by now in both cases.
    if (slot < 0 || slot >= kSlots)
        ++count;
    return characters[at].get();
}

void CClubRoomCharacterManager::RemoveCharacter(int32_t slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    // The character goes before the textures and actions it points to.
    if (characters[slot]) {
        characters[slot]->Release();
        characters[slot].reset();
    }
    if (slotResources[slot]) {
        slotResources[slot]->textures->Clear();
        slotResources[slot].reset();
    }
}

void CClubRoomCharacterManager::RemoveAllCharacters()
{
    for (int32_t i = 0; i < kSlots; ++i)
        RemoveCharacter(i);
    count = 0;
}

CClubRoomCharacter* CClubRoomCharacterManager::GetCharacter(int32_t slot) const
{
    return slot >= 0 && slot < kSlots ? characters[slot].get() : nullptr;
}

void CClubRoomCharacterManager::SetControlledCharacter(int32_t slot)
{
    // A slot that matches nobody, such as -1, puts every character into mode 3.
    for (int32_t i = 0; i < kSlots; ++i)
        if (characters[i])
            characters[i]->controlMode = i == slot ? 1 : 3;
}

void CClubRoomCharacterManager::SetPadControlEnabled(bool enabled)
{
    // Only modes 1 and 2 trade places: modes 1, 3, 3 become 2, 3, 3 when disabled and 1, 3, 3 when
    // enabled again.
    for (const auto& c : characters) {
        if (!c)
            continue;
        if (enabled && c->controlMode == 2)
            c->controlMode = 1;
        else if (!enabled && c->controlMode == 1)
            c->controlMode = 2;
    }
}

bool CClubRoomCharacterManager::AreAllReady() const
{
    // Empty slots are passed over, so a room without characters counts as ready.
    for (const auto& c : characters)
        if (c && !c->IsVisible())
            return false;
    return true;
}

CClubRoomCharacter* CClubRoomCharacterManager::FindHighlighted(int32_t* out) const
{
    // The lowest slot wins, and *out keeps its old value when nobody is highlighted.
    for (int32_t i = 0; i < kSlots; ++i)
        if (characters[i] && characters[i]->highlighted) {
            if (out != nullptr)
                *out = i;
            return characters[i].get();
        }
    return nullptr;
}

bool CClubRoomCharacterManager::IsAnyoneSpeaking() const
{
    for (const auto& c : characters)
        if (c && c->IsSpeaking())
            return true;
    return false;
}

bool CClubRoomCharacterManager::IsCellTaken(int32_t x, int32_t y, const CClubRoomCharacter* except) const
{
    // The exception lets a character ask about a cell without finding itself there; null excepts
    // nobody.
    for (const auto& c : characters)
        if (c && c.get() != except && c->cellX == x && c->cellY == y)
            return true;
    return false;
}

bool CClubRoomCharacterManager::IsAnyoneInExternalWalk() const
{
    for (const auto& c : characters)
        if (c && c->state == CClubRoomCharacter::kExternalWalk)
            return true;
    return false;
}

bool CClubRoomCharacterManager::IsFurnitureTaken(int32_t charaId, int32_t kind, int32_t index) const
{
    // The asker is left out by character id, not by slot, and the others are matched on
    // furnitureCandidate rather than furnitureTarget.
    for (const auto& c : characters)
        if (c && c->GetCharacterId() != charaId && c->furnitureKind == kind && c->furnitureCandidate == index)
            return true;
    return false;
}

void CClubRoomCharacterManager::CloseAllSpeech()
{
    for (const auto& c : characters)
        if (c)
            c->CloseSpeech();
}
