/*
 * Runs the two characters that cross the title screen and the smaller UI characters, together with
 * the textures, actions and shadows they use. Create makes the objects, ConnectManagers hands in
 * the camera and effects, LoadAssets reads the shared data from the file buffers, and
 * SetupCharacter(0) followed by SetupCharacter(1) binds the characters to it. From then on Update
 * moves them until both have left on the right, pauses, and calls m_rechoose for the next round.
 * The characters hold plain pointers into the lists and the action manager owned here, which fixes
 * the order in Release.
 */
#include "TZSrc/Title/TitleCharacterSet.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "TZSrc/Title/TitleEffectManager.h"

using Scene::Common::Object::Character::TitleCharacter;
using Scene::Common::Object::Character::UICharacter;
using Scene::Common::ObjectDraw::RegistryProvider;

namespace {

constexpr const char* kActionDocument = "default_anim_title.json";
// Names the package and the error report only; the bytes come from the buffer in kTitleActionSlot.
constexpr const char* kActionArchive = "data/title/character/char_title_json.pac";
// Held items of the action types (the item-name table's kinds).
constexpr int32_t kItemBasketball = 12;
constexpr int32_t kItemBall = 11;
constexpr float kUIOffsetX = 103.68f;
constexpr float kUIOffsetY = 103.68f + 12.0f;
constexpr float kUIScale = 3.0f;
// How far past the right edge a character must be before Update counts it as gone.
constexpr float kOffscreenMargin = 1.0f;
// The plain shadow's event-item type.
constexpr int32_t kShadowKind = 0;

// False for an empty slot or a package that does not open, so callers skip that part of the setup.
bool OpenSlot(uint32_t slot, const char* name, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    return bytes != nullptr && size > 0 && out->Open(bytes, size_t(size), name, nullptr);
}

// Position of the id in kCandidates, which is also its index in m_candidates and m_providers; -1
// for an id that is not a candidate.
int32_t CandidateIndex(int32_t id)
{
    for (int32_t i = 0; i < TitleCharacterSet::kCandidateCount; ++i)
        if (TitleCharacterSet::kCandidates[i] == id)
            return i;
    return -1;
}

std::string CodeOf(int32_t id)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    if (!record)
        return {};
    // Takes at most 15 characters, so a code that fills the field without a terminator is not read
    // past that point.
    return std::string(record->code, strnlen(record->code, 15));
}

// The inner archive of that name in the slot's archive, into the list with the filler.
void FillFromInner(uint32_t slot, const std::string& entry, TextureHandleList* list,
                   bool (*fill)(TextureHandleList*, const void*, uint32_t))
{
    QX_CPackage archive;
    if (!OpenSlot(slot, "title character archive", &archive))
        return;
    const QX_CPackage::SearchResult found = archive.SearchFile(entry.c_str());
    if (!found.found)
        return;
    fill(list, archive.GetFileData(found.index), archive.GetFileSize(found.index));
}

} // namespace

TitleCharacterSet::TitleCharacterSet() = default;

TitleCharacterSet::~TitleCharacterSet() { Release(); }

// The providers keep a pointer to their candidate's list, so each list is made before its
// provider.
void TitleCharacterSet::Create()
{
    for (auto& character : m_titleCharacters)
        character = std::make_unique<TitleCharacter>();
    for (auto& character : m_uiCharacters)
        character = std::make_unique<UICharacter>();
    m_actions = std::make_unique<gameCharacterActionManager>();
    for (int32_t i = 0; i < kCandidateCount; ++i) {
        m_candidates[i] = std::make_unique<TextureHandleList>();
        m_providers[i] = std::make_unique<RegistryProvider>(m_candidates[i].get());
    }
    m_shared = std::make_unique<TextureHandleList>();
    m_events = std::make_unique<game_EventManager>();
}

// Needs Create first, and ConnectManagers too if the effects are to be set up, since m_effects and
// m_camera are used as they stand now.
void TitleCharacterSet::LoadAssets()
{
    // The shared images, and the shared palettes the items and dishes are drawn with.
    namespace rm = Scene::Common::ResourceManagement;
    if (m_shared) {
        rm::CreateTextureListFromHeap(m_shared.get(), int32_t(kSharedImageSlot));
        rm::CreatePaletteListFromHeap(m_shared.get(), int32_t(kSharedPaletteSlot));
    }
    QX_CPackage documents;
    if (m_actions && OpenSlot(kTitleActionSlot, kActionArchive, &documents)) {
        const QX_CPackage::SearchResult found = documents.SearchFile(kActionDocument);
        if (found.found) {
            // Load takes a C string, while the archive gives bytes and a size; the copy adds the
            // terminator.
            const std::string text(reinterpret_cast<const char*>(documents.GetFileData(found.index)),
                                   documents.GetFileSize(found.index));
            try {
                m_actions->Load(text.c_str(), nullptr, nullptr, nullptr, nullptr);
            } catch (const std::exception& e) {
                ReportFatalError("%s:%s: %s\n", kActionArchive, kActionDocument, e.what());
            }
        }
    }
    if (m_effects) {
        m_effects->Setup(m_shared.get(), m_camera);
        m_effects->SetCelebration(1);
    }
}

void TitleCharacterSet::SetupCharacter(int32_t n)
{
    if (n < 0 || n > 1 || !m_titleCharacters[n])
        return;
    // The work common to both characters is done with the first one only, so character 0 must be
    // set up before character 1, which draws from the same candidate lists.
    if (n == 0) {
        namespace rm = Scene::Common::ResourceManagement;
        for (int32_t i = 0; i < kCandidateCount; ++i) {
            const std::string code = CodeOf(kCandidates[i]);
            if (code.empty() || !m_candidates[i])
                continue;
            // Images and palettes of a candidate go into the same list, from inner archives named
            // by its code: a code "abc" would look for "abc_img.pac" and "abc_pal.pac". A missing
            // entry adds nothing.
            FillFromInner(kTitleImageSlot, code + "_img.pac", m_candidates[i].get(), &rm::CreateTextureListFromPac);
            FillFromInner(kTitlePaletteSlot, code + "_pal.pac", m_candidates[i].get(), &rm::CreatePaletteListFromPac);
        }
    }
    TitleCharacter& character = *m_titleCharacters[n];
    character.SetPositionSlot(n);
    // Both characters start as the first candidate; SetCharacter swaps in another one later.
    character.Setup(kCandidates[0], m_providers[0].get(), m_actions.get());
    character.SetItemTextures(m_shared.get());
    if (n == 0)
        for (int32_t i = 0; i < kUICharacterCount; ++i)
            if (m_uiCharacters[i])
                m_uiCharacters[i]->Setup(kUICharacterIds[i], m_candidates[kUICharacterCandidates[i]].get(),
                                         m_actions.get());
    // The shadow is given the character's address and position pointer, so the character has to
    // outlive m_events.
    if (m_events)
        m_events->CreateEventItemFor(kShadowKind, reinterpret_cast<intptr_t>(&character), character.GetPosition(), 1,
                                     kEventOwnerSceneCharacter);
}

void TitleCharacterSet::SetCharacter(int32_t n, int32_t id)
{
    if (n < 0 || n > 1 || !m_titleCharacters[n])
        return;
    const int32_t index = CandidateIndex(id);
    // An id outside the candidates is still loaded, but with no texture provider.
    m_titleCharacters[n]->LoadCharacter(id, index >= 0 ? m_providers[index].get() : nullptr);
}

// Turns a number into an action by cumulative limits. For r drawn evenly from 0 to 99 that is 50%
// walk, 15% each for basket, ball and food, and 5% hop: 49 walks, 50 is basket, 94 is food, 95
// hops. Values below 0 walk and values above 99 hop.
int32_t TitleCharacterSet::PickActionType(int32_t r)
{
    if (r < 50)
        return kActionWalk;
    if (r < 65)
        return kActionBasket;
    if (r < 80)
        return kActionBall;
    if (r < 95)
        return kActionFood;
    return kActionHop;
}

// Starts the action and then gives the character what it holds, drawn from the shared list. The
// food argument matters for kActionFood alone.
void TitleCharacterSet::PlayActionType(int32_t n, int32_t type, int32_t food)
{
    if (n < 0 || n > 1 || !m_titleCharacters[n])
        return;
    TitleCharacter& character = *m_titleCharacters[n];
    switch (type) {
    case kActionBasket:
        character.PlayActionNumber(116);
        character.SetItem(m_shared.get(), kItemBasketball);
        break;
    case kActionBall:
        character.PlayActionNumber(183);
        character.SetItem(m_shared.get(), kItemBall);
        break;
    case kActionFood:
        character.PlayActionNumber(1);
        character.SetFood(m_shared.get(), food);
        break;
    case kActionHop:
        character.PlayActionNumber(13);
        break;
    // Walking, and any type not listed above.
    default:
        character.PlayActionNumber(2);
        break;
    }
}

void TitleCharacterSet::SetCharacterVisible(int32_t n, int32_t on)
{
    if (n >= 0 && n <= 1 && m_titleCharacters[n])
        m_titleCharacters[n]->SetShown(on);
}

bool TitleCharacterSet::IsCharacterShown(int32_t n) const
{
    return n >= 0 && n <= 1 && m_titleCharacters[n] && m_titleCharacters[n]->IsShown() != 0;
}

// The pointers are borrowed and never deleted here. The event manager gets them only if Create has
// already made it.
void TitleCharacterSet::ConnectManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera,
                                        TitleEffectManager* effects)
{
    m_resources = resources;
    m_camera = camera;
    m_effects = effects;
    if (m_events)
        m_events->SetManagers(resources, camera);
}

// Shifts the position by the fixed offsets and triples the scale: position (200, 300) with scale
// (-1, 1) gives (96.32, 184.32) and (3, 3). The sign of the horizontal scale is dropped because
// facing comes from the index, 0 for even n and 1 for odd.
void TitleCharacterSet::PlaceUICharacter(int32_t n, const float position[3], const float scale[3], int32_t layer,
                                         float depth)
{
    if (n < 0 || n >= kUICharacterCount || !m_uiCharacters[n])
        return;
    UICharacter& character = *m_uiCharacters[n];
    character.SetPosition(position[0] - kUIOffsetX, position[1] - kUIOffsetY, position[2]);
    const float drawScale[3] = {std::abs(scale[0]) * kUIScale, scale[1] * kUIScale, 1.0f};
    character.SetDrawScale(drawScale);
    character.SetDrawLayer(layer);
    character.SetDepth(depth);
    character.SetFacing(n & 1);
}

// The right screen edge at the point's place: from the m_rightEdge callback if one is set,
// otherwise from the camera.
float TitleCharacterSet::RightEdgeAt(const float point[3]) const
{
    if (m_rightEdge)
        return m_rightEdge(point);
    if (m_camera) {
        float edge[3] = {point[0], point[1], point[2]};
        m_camera->GetScreenEdgeX(point, edge, 0);
        return edge[0];
    }
    // Without a camera nothing is ever off the screen.
    return point[0] + kOffscreenMargin + 1.0f;
}

void TitleCharacterSet::Update()
{
    // Zero means the characters are running; any other value counts the pause after both have
    // left. The count starts at 1, so the pause takes kOffscreenFrames further calls, during which
    // neither characters nor events are updated. The last of them calls m_rechoose and still
    // returns, so movement resumes on the next call.
    if (m_offscreenCount != 0) {
        if (++m_offscreenCount > kOffscreenFrames) {
            if (m_rechoose)
                m_rechoose();
            m_offscreenCount = 0;
        }
        return;
    }
    bool allOff = true;
    for (auto& character : m_titleCharacters) {
        if (!character)
            continue;
        character->Update();
        const float* p = character->GetPosition();
        // With the edge at 10, x = 11 still counts as on screen and 11.5 as gone. Position alone
        // decides, so a hidden character that is still inside holds the pause back.
        if (p[0] <= RightEdgeAt(p) + kOffscreenMargin)
            allOff = false;
    }
    if (allOff)
        m_offscreenCount = 1;
    for (auto& character : m_uiCharacters)
        if (character)
            character->Update();
    if (m_events)
        m_events->Update();
}

// Draws the crossing characters, then the event items with their shadows; nothing appears during
// the pause. The UI characters are drawn one by one through DrawUICharacter.
void TitleCharacterSet::Draw()
{
    if (m_offscreenCount != 0 || !m_visible)
        return;
    for (auto& character : m_titleCharacters)
        if (character && character->IsShown())
            character->Draw();
    if (m_events)
        m_events->Draw();
}

void TitleCharacterSet::DrawUICharacter(int32_t n)
{
    // The pause is not checked here, so the UI characters stay visible while the others are away.
    if (n >= 0 && n < kUICharacterCount && m_uiCharacters[n] && m_visible)
        m_uiCharacters[n]->Draw();
}

// Can run ahead of Release: the emptied pointers make the later update, placing and drawing calls
// skip these characters.
void TitleCharacterSet::ReleaseUICharacters()
{
    for (auto& character : m_uiCharacters)
        if (character) {
            character->Release();
            character.reset();
        }
}

// Can be called again, as the destructor does, because each pointer is emptied once its object is
// gone.
void TitleCharacterSet::Release()
{
    // The shadows follow the characters' positions: they go first.
    if (m_events) {
        m_events->Release();
        m_events->SetManagers(nullptr, nullptr);
        m_events->Update();
        m_events.reset();
    }
    // The characters were handed the providers, the actions and the shared list, so they go before
    // all of these.
    for (auto& character : m_titleCharacters)
        if (character) {
            character->Release();
            character.reset();
        }
    ReleaseUICharacters();
    if (m_actions) {
        m_actions->Release();
        m_actions.reset();
    }
    for (int32_t i = 0; i < kCandidateCount; ++i) {
        // The provider points at the list, so it goes first.
        m_providers[i].reset();
        m_candidates[i].reset();
    }
    m_shared.reset();
}

// Null for an index other than 0 or 1, before Create and after Release; the set keeps ownership.
TitleCharacter* TitleCharacterSet::GetTitleCharacter(int32_t n) const
{
    return n >= 0 && n <= 1 ? m_titleCharacters[n].get() : nullptr;
}

UICharacter* TitleCharacterSet::GetUICharacter(int32_t n) const
{
    return n >= 0 && n < kUICharacterCount ? m_uiCharacters[n].get() : nullptr;
}
