/*
 * Builds, moves and draws the twenty characters of the result stage. CreateCharacters parses two
 * action files from the file buffers, then makes each member from its team entry with its own
 * texture list and a provider over both action managers. Update moves all characters first and
 * then tests each move against the stage mesh, which decides between ground and air state. The
 * event manager has to be set before CreateCharacters, or no event items are made, and has to
 * outlive Release, which deletes them.
 */
#include "TZSrc/Result/ResultCharacter.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <algorithm>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

namespace {

using Scene::Common::Object::Character::kAttributeAir;
using Scene::Common::Object::Character::kAttributeGround;

constexpr const char* kFirstMotion = "100";
constexpr const char* kMotionSuffix = "_ZOLT";
constexpr const char* kImagePackage = "char/char_result_img.pac";
constexpr const char* kPalettePackage = "char/char_result_pal.pac";
constexpr const char* kSharedActions = "char/default_anim.json";
constexpr const char* kResultActions = "char/char_result_anim.json";

// Members stand 0.64 apart in ten columns; the groups are pushed apart from the middle and
// the outer two stand one unit back.
constexpr float kColumnStep = 0.64f;
constexpr float kColumnStart = -2.87f;
constexpr float kGroupShift[4] = {-3.45f, -0.21f, 0.21f, 3.45f};
constexpr float kStandY = -0.015f;
constexpr float kOuterZ = -1.0f;

constexpr int32_t kShadowKind = 0;
// A probe from just above the character when the move itself crossed nothing.
constexpr float kProbeHeight = 0.1f;
// A landed character is put this far below the contact. With the floor at y 0 it rests at -0.01,
// so when it stays put the next frame's probe runs from 0.09 down to -0.01 and crosses the floor
// again.
constexpr float kFloorSink = 0.01f;
constexpr uint32_t kHitFloor = 0x1;
// Bits 1 to 4. A hit with one of these and no floor bit moves the character to the contact but
// leaves its ground and air state alone.
constexpr uint32_t kHitWalls = 0x1E;
// Landed: ground and the "stood" bit; airborne: the air bit.
constexpr uint32_t kStateGrounded = 0x81;
constexpr uint32_t kStateStood = 0x80;

// Copies the buffer into a string so that the parser gets a terminated text; a missing or empty
// buffer gives an empty string.
std::string Text(uint32_t slot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    return bytes != nullptr && size > 0 ? std::string(reinterpret_cast<const char*>(bytes), size_t(size))
                                        : std::string();
}

// The shared file goes in as Load's second argument and the result file as its first. An empty
// text leaves the manager as it was, and a parse error ends in a fatal report naming the file.
void LoadActions(gameCharacterActionManager& manager, uint32_t slot, const char* file, bool shared)
{
    const std::string text = Text(slot);
    if (text.empty())
        return;
    try {
        if (shared)
            manager.Load(nullptr, text.c_str(), nullptr, nullptr, nullptr);
        else
            manager.Load(text.c_str(), nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception& e) {
        ReportFatalError("%s: %s\n", file, e.what());
    }
}

// The inner archive named `name` of the package in `slot`; false when it is not there.
bool FindInner(uint32_t slot, const char* package, const std::string& name, const uint8_t** data, uint32_t* size)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t total = buffers.GetSize(slot);
    QX_CPackage archive;
    if (bytes == nullptr || total <= 0 || !archive.Open(bytes, size_t(total), package, nullptr))
        return false;
    const QX_CPackage::SearchResult found = archive.SearchFile(name.c_str());
    if (!found.found)
        return false;
    *data = archive.GetFileData(found.index);
    *size = archive.GetFileSize(found.index);
    return true;
}

} // namespace

void ResultCharacter::OnSetup()
{
    SetPalette(0);
    PlayAction(kFirstMotion);
    SetCameras(0, 1);
}

game_ResultCharacterManager::game_ResultCharacterManager()
    : m_shared(std::make_unique<gameCharacterActionManager>()), m_result(std::make_unique<gameCharacterActionManager>())
{
}

game_ResultCharacterManager::~game_ResultCharacterManager() { Release(); }

// Players 0 and 1 both count columns 0 to 4, players 2 and 3 columns 5 to 9; only the group shift
// separates the two groups of a half. Player 0's first member gets x = 0 - 2.87 - 3.45 = -6.32,
// player 3's last one 9 * 0.64 - 2.87 + 3.45 = 6.34.
void game_ResultCharacterManager::GetStandPosition(int32_t player, int32_t slot, float out[3])
{
    const int32_t column = player <= 1 ? slot : slot + kMembers;
    out[0] = static_cast<float>(column) * kColumnStep + kColumnStart + kGroupShift[player & 3];
    out[1] = kStandY;
    out[2] = player == 0 || player == 3 ? kOuterZ : 0.0f;
}

void game_ResultCharacterManager::CreateCharacters()
{
    LoadActions(*m_shared, kSharedActionSlot, kSharedActions, true);
    LoadActions(*m_result, kResultActionSlot, kResultActions, false);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < kMembers; ++s)
            CreateMember(p, s);
}

void game_ResultCharacterManager::CreateMember(int32_t player, int32_t slot)
{
    // Members lie player by player, so player 2, slot 3 is index 13. GetCharacter uses the same
    // formula.
    Member& m = m_members[player * kMembers + slot];
    if (m.character)
        return;
    const GameCharaEntry* entry = GetGameState()->GetTeamMember(player, slot);
    const int32_t id = entry != nullptr ? entry->chara : -1;
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    // strnlen bounds the read to the field, so a code that fills it without a terminating NUL is
    // still read correctly.
    const std::string code = record != nullptr ? std::string(record->code, strnlen(record->code, sizeof record->code))
                                               : std::string();
    m.textures = std::make_unique<ResultCharacterTextureList>();
    const uint8_t* images = nullptr;
    const uint8_t* palettes = nullptr;
    uint32_t imageSize = 0, paletteSize = 0;
    // Both suffixes are eight characters long, so a code of up to seven keeps the inner name
    // within 15. Images and palettes count only together: when either is absent, neither list is
    // built.
    const bool found = !code.empty() && code.size() <= 15 - 8 &&
                       FindInner(kImageSlot, kImagePackage, code + "_img.pac", &images, &imageSize) &&
                       FindInner(kPaletteSlot, kPalettePackage, code + "_pal.pac", &palettes, &paletteSize);
    if (found) {
        Scene::Common::ResourceManagement::CreateTextureListFromPac(&m.textures->List(), images, imageSize);
        Scene::Common::ResourceManagement::CreatePaletteListFromPac(&m.textures->List(), palettes, paletteSize);
    } else if (const std::string key = code.empty() ? "#" + std::to_string(id) : code;
               std::find(m_reported.begin(), m_reported.end(), key) == m_reported.end()) {
        // Remembered for the manager's lifetime, as Release does not clear the list. Five members
        // sharing a missing code give one log line; a member without a code is keyed by its id,
        // such as "#12".
        m_reported.push_back(key);
        WriteAssertLog("result character %d (%s): no entry in the result packages; it stands without images\n", id,
                       code.c_str());
    }
    m.actions = std::make_unique<ResultCharacterActionDataManager>(m_result.get(), m_shared.get());
    m.character = std::make_unique<ResultCharacter>();
    // The character is handed plain pointers to the texture list and the action provider, so both
    // have to stay alive as long as it does.
    m.character->Setup(id, m.textures.get(), m.actions.get());
    float at[3];
    GetStandPosition(player, slot, at);
    m.character->SetPosition(at);
    m.character->SetDrawFlip(IsFlipped(player) ? 1 : 0);
    // The character's address identifies the item, and Release passes the same address to remove
    // it.
    if (m_events != nullptr)
        m_events->CreateEventItemFor(kShadowKind, reinterpret_cast<intptr_t>(m.character.get()),
                                     m.character->GetPosition(), 1, kEventOwnerSceneCharacter);
}

// Null for indices out of range and also for members not created yet or already released, so
// callers have to check.
ResultCharacter* game_ResultCharacterManager::GetCharacter(int32_t player, int32_t slot) const
{
    if (player < 0 || player >= GameState::kPlayerCount || slot < 0 || slot >= kMembers)
        return nullptr;
    return m_members[player * kMembers + slot].character.get();
}

void game_ResultCharacterManager::SetMotion(int32_t player, int32_t slot, const char* name)
{
    ResultCharacter* c = GetCharacter(player, slot);
    if (c == nullptr)
        return;
    // Room for 31 characters and the NUL; longer names are cut. A null name leaves the buffer
    // empty and PlayAction is still called.
    char motion[32] = {};
    if (name != nullptr)
        std::snprintf(motion, sizeof motion, "%.31s", name);
    if (c->GetCharacterId() == kSuffixCharacter)
        for (const char* suffixed : ResultMotionSuffixNames)
            if (std::strcmp(motion, suffixed) == 0) {
                // The limit is the space left after the name and the NUL: for "100" that is 32 - 1
                // - 3 = 28, enough for the whole suffix, giving "100_ZOLT".
                std::strncat(motion, kMotionSuffix, sizeof motion - 1 - std::strlen(motion));
                break;
            }
    c->PlayAction(motion);
}

int game_ResultCharacterManager::Update()
{
    // Positions from before the move, kept so that the whole path of the frame can be tested.
    // Testing the end point alone would let a fast fall pass through the floor.
    float before[GameState::kPlayerCount * kMembers][3] = {};
    for (int32_t i = 0; i < GameState::kPlayerCount * kMembers; ++i)
        if (ResultCharacter* c = m_members[i].character.get()) {
            std::memcpy(before[i], c->GetPosition(), sizeof before[i]);
            c->Update();
        }
    for (int32_t i = 0; i < GameState::kPlayerCount * kMembers; ++i) {
        ResultCharacter* c = m_members[i].character.get();
        // Without a mesh the move stands uncorrected and the ground and air bits are left alone.
        if (c == nullptr || m_mesh == nullptr)
            continue;
        const float* p = c->GetPosition();
        const plat::math::Vec3 now{p[0], p[1], p[2]};
        plat::math::Vec3 contact{};
        uint32_t flags = 0;
        bool hit = TestSegment({before[i][0], before[i][1], before[i][2]}, now, *m_mesh, &contact, &flags, 0) != 0;
        if (!hit) {
            // Cleared so that nothing the first test may have written is taken for a result of the
            // probe.
            flags = 0;
            hit = TestSegment({now.x, now.y + kProbeHeight, now.z}, now, *m_mesh, &contact, &flags, 0) != 0;
        }
        if (hit && (flags & kHitFloor))
            contact.y -= kFloorSink;
        // A hit whose flags hold neither floor nor wall bits changes nothing: it skips this
        // branch, and the one below needs a miss.
        if (hit && (flags & (kHitFloor | kHitWalls))) {
            const float at[3] = {contact.x, contact.y, contact.z};
            c->SetPosition(at);
            if (flags & kHitFloor) {
                // Called on every frame with floor contact, while the attribute bits are only
                // rewritten when the character did not already count as standing.
                c->StopFalling();
                if (!c->HasAttribute(kAttributeGround | kStateStood)) {
                    c->SetAttribute(kStateGrounded);
                    c->ClearAttribute(kAttributeAir);
                }
            }
        } else if (!hit && !c->HasAttribute(kAttributeAir)) {
            // Neither the move nor the probe met the mesh, so the character has left the floor.
            // The change is made once, as the air bit then keeps this branch shut until the next
            // landing.
            c->ClearAttribute(kStateGrounded);
            c->SetAttribute(kAttributeAir);
        }
    }
    return 1;
}

// Draw() is empty, so the characters appear only when this is called. They are drawn in array
// order, player 0's first member first.
void game_ResultCharacterManager::DrawCharacters()
{
    for (Member& m : m_members)
        if (m.character)
            m.character->Draw();
}

// Can be called again, as the destructor does: members already freed are skipped, and the two
// action managers stay allocated although their contents are released.
int game_ResultCharacterManager::Release()
{
    for (Member& m : m_members) {
        if (m.character) {
            // The items go first, while the address they are known by still belongs to a living
            // character.
            if (m_events != nullptr)
                m_events->DeleteEventItemsOf(m.character.get());
            m.character->Release();
        }
        // Drops the provider's pointers to the two managers before those are released below.
        if (m.actions)
            m.actions->Clear();
        // The character goes before the textures and actions it points to.
        m.character.reset();
        m.textures.reset();
        m.actions.reset();
    }
    if (m_result)
        m_result->Release();
    if (m_shared)
        m_shared->Release();
    return 1;
}
