// The character manager: which slots get characters, the order of updates and draws, the
// placing queries and the end of play, with the match's services faked.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterFakes.h"
#include "support/TestFolders.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "content/PackageWriter.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"
#include "formats3d/Samples.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// Builds character managers over a small made-up match and checks loading, drawing, updating,
// queries and release. SetUp saves the shared game state, fills one character record and the
// action documents of every player and partner, and installs a recording renderer; TearDown puts
// it all back. A test then chooses the game type and the present players before it calls Init,
// because that call decides which characters exist. The last test needs no manager and reads the
// special-shot documents through a static call.
constexpr int32_t kRow = 40;  // a character record the test fills

// Replaces the sprite renderer and draws nothing. The three entry points leave different prefixes,
// so a test can see which drawing path the manager chose as well as the order.
class RecordingRenderer : public game_CharacterSpriteRenderer {
public:
    // Draws in the order they arrived. It grows across frames, so a test that draws twice clears
    // it in between.
    std::vector<std::string> calls;
    void DrawCharacterSprite(gameCharacter* c, TextureHandleList*, game_MainCameraManager*) override
    {
        Note("std", c);
    }
    void DrawCharacterSpriteKivtan(gameCharacter* c, TextureHandleList*, game_MainCameraManager*) override
    {
        Note("kivtan", c);
    }
    void DrawCharacterScreenSprite(gameCharacter* c, TextureHandleList*, game_MainCameraManager*) override
    {
        Note("alt", c);
    }

private:
    // Builds lines such as "std partner 1" from the entry point, the role and the player index.
    void Note(const char* kind, gameCharacter* c)
    {
        calls.push_back(std::string(kind) + (c->IsPartner() ? " partner " : " main ") +
                        std::to_string(c->GetPlayerIndex()));
    }
};

// The game state, the character table, the file buffers and the hub are shared with other tests,
// so whatever this fixture changes there it must also undo.
class CharacterManagerTest : public chara_test::CharacterDataTest {
protected:
    void SetUp() override
    {
        chara_test::CharacterDataTest::SetUp();
        GameState* state = GetGameState();
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            // The old values are kept before the first write, as the loop further down overwrites
            // the ids of all players.
            savedPlayers_[i] = state->matchPlayers[i];
            savedIds_[i] = state->GetPlayerCharaId(i);
            savedMembers_[i] = state->GetTeamMemberId(i);
        }
        savedRecord_ = GetCharaDataTable()->records[kRow];
        CharaRecord& record = GetCharaDataTable()->records[kRow];
        std::strcpy(record.code, "amber");
        record.filled = 1;
        // Runs after the record is filled, and once more in TearDown after the old record is back,
        // so the table is set up from the records as they then stand.
        GetCharaDataTable()->Init();
        // One entry with a single Nop step is enough for a character to load, and the same text
        // serves all the slots.
        const std::string text = Document(json::array({Entry("100", json::array({{{"Action", "Nop"}, {"Frame", 5}}}))}));
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            for (int32_t partner = 0; partner < 2; ++partner) {
                // A slot number is the base plus the player's step, the partner's offset and the
                // place of the action document. Partners get theirs in every test, though few game
                // types create them.
                const int32_t slot = gameCharacterManager::kSlotBase + i * gameCharacterManager::kSlotStep +
                                     partner * gameCharacterManager::kPartnerSlotOffset +
                                     gameCharacterManager::kSlotActions;
                // The size is the text's length without a terminator, and the copy below brings
                // none, so a reader has to go by the buffer's size.
                FileBufferTable::GetInstance().Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(text.size()));
                std::memcpy(FileBufferTable::GetInstance().GetBuffer(static_cast<uint32_t>(slot)), text.data(),
                            text.size());
                slots_.push_back(slot);
            }
            // Absent players get the valid id too; the match entries written by Present decide who
            // takes part.
            state->SetPlayerCharaId(i, kRow);
            state->SetTeamMemberId(i, kRow);
        }
        game_MainGameCommon::GetInstance()->SetSpriteRenderer(&renderer_);
    }
    void TearDown() override
    {
        // The renderer is a member of the fixture, so the hub lets go of it before the fixture is
        // destroyed.
        game_MainGameCommon::GetInstance()->SetSpriteRenderer(nullptr);
        // Covers the slots filled here and those a test added through Fill.
        for (int32_t slot : slots_)
            FileBufferTable::GetInstance().Free(static_cast<uint32_t>(slot));
        GameState* state = GetGameState();
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            state->matchPlayers[i] = savedPlayers_[i];
            state->SetPlayerCharaId(i, savedIds_[i]);
            state->SetTeamMemberId(i, savedMembers_[i]);
        }
        // The record goes back before the table is initialised again, since the other order would
        // leave the table set up from the test's record.
        GetCharaDataTable()->records[kRow] = savedRecord_;
        GetCharaDataTable()->Init();
        chara_test::CharacterDataTest::TearDown();
    }
    // Copies bytes into a file-buffer slot for the test.
    void Fill(int32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& table = FileBufferTable::GetInstance();
        // The slot may already hold a buffer, so it is emptied before one of the new size is
        // allocated.
        table.Free(static_cast<uint32_t>(slot));
        table.Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(bytes.size()));
        std::memcpy(table.GetBuffer(static_cast<uint32_t>(slot)), bytes.data(), bytes.size());
        // Listed so that TearDown frees it, which means a test never frees such a slot itself.
        slots_.push_back(slot);
    }
    // Marks all players absent first and then the listed ones present, so a call gives exactly
    // that set whatever the match held before.
    void Present(std::initializer_list<int32_t> players)
    {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            GetGameState()->matchPlayers[i] = GameMatchPlayer{1, 0};
        for (int32_t i : players)
            GetGameState()->matchPlayers[i] = GameMatchPlayer{0, 1};
    }

    RecordingRenderer renderer_;
    std::vector<int32_t> slots_;
    GameMatchPlayer savedPlayers_[GameState::kPlayerCount];
    int32_t savedIds_[GameState::kPlayerCount];
    int32_t savedMembers_[GameState::kPlayerCount];
    CharaRecord savedRecord_;
};

TEST_F(CharacterManagerTest, TwoPlayersInSlotsZeroAndTwo)
{
    // The gap at player 1 separates the two numberings: characters are fetched by player slot, 0
    // and 2, while their ordinals run 0 and 1 without a hole.
    Present({0, 2});
    gameCharacterManager manager(false);
    ASSERT_EQ(manager.Init(), 1);
    EXPECT_EQ(manager.GetCharacterCount(), 2);
    EXPECT_EQ(manager.GetCharacter(1), nullptr);
    EXPECT_EQ(manager.GetCharacter(4), nullptr);
    EXPECT_EQ(manager.GetCharacter(-1), nullptr);
    EXPECT_EQ(manager.GetPartnerCharacter(0), nullptr);  // no partners outside the eating race
    EXPECT_EQ(manager.GetPartnerCharacter(4), nullptr);
    ASSERT_NE(manager.GetCharacter(2), nullptr);
    EXPECT_EQ(manager.GetCharacter(0)->GetWork()->secondOrdinal, 0);
    EXPECT_EQ(manager.GetCharacter(2)->GetWork()->secondOrdinal, 1);
    // Placings count from 0, so placing 1 is the second of the two characters, player 2. Placing 3
    // belongs to nobody and gives the no-player value.
    EXPECT_EQ(manager.FindByPlacing(1), 2);
    EXPECT_EQ(manager.FindByPlacing(3), gameCharacterManager::kNoPlayer);
    EXPECT_TRUE(manager.IsLastPlacing(2));
    EXPECT_FALSE(manager.IsLastPlacing(0));
    EXPECT_EQ(manager.CountFirstEntrants(), 1);
    // Release is final for a manager: its characters are gone and a later Init answers 0, so a new
    // match needs a new manager.
    manager.Release();
    EXPECT_EQ(manager.GetCharacter(0), nullptr);
    EXPECT_EQ(manager.Init(), 0);  // a released manager does not load again
}

TEST_F(CharacterManagerTest, AnUnfilledCharacterIdLeavesTheSlotEmpty)
{
    test_support::TempDir dir;
    // The report is written to assert.txt in the current folder, so the test works in a temporary
    // one where it can read the text back.
    test_support::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    Present({0, 1});
    // Id 41 is the neighbour of the filled record 40, and 500 lies far beyond it. Both are refused
    // with the same message.
    GetGameState()->SetPlayerCharaId(1, kRow + 1);
    GetGameState()->SetPlayerCharaId(0, 500);
    gameCharacterManager manager(false);
    manager.Init();
    EXPECT_EQ(manager.GetCharacterCount(), 0);
    std::ifstream log(dir.File("assert.txt"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Both messages are in the log, so the refusal of player 0 did not stop the loading of the
    // next player.
    EXPECT_NE(text.find("player 0: character 500 is not in the character table"), std::string::npos) << text;
    EXPECT_NE(text.find("player 1: character 41 is not in the character table"), std::string::npos) << text;
    QX_ResetReportLogForTests();
}

TEST_F(CharacterManagerTest, PartnersDrawFirstAndUpdateAfter)
{
    // Partners need this game type, which must be in force before Init, and the test also builds
    // its manager with true.
    chara_test::GameTypeScope didaz(kGameTypeDidaz);
    Present({0, 1});
    gameCharacterManager manager(true);
    manager.Init();
    ASSERT_NE(manager.GetPartnerCharacter(1), nullptr);
    EXPECT_TRUE(manager.GetPartnerCharacter(1)->IsPartner());
    manager.Draw();
    // The partners are drawn as a group before the first main character, not pair by pair.
    const std::vector<std::string> expected = {"std partner 0", "std partner 1", "std main 0", "std main 1"};
    EXPECT_EQ(renderer_.calls, expected);

    manager.Update();
    // Both counters go from 0 to 1, so one manager update steps a character and its partner once
    // each.
    EXPECT_EQ(manager.GetCharacter(0)->GetWork()->frameCounter, 1);
    EXPECT_EQ(manager.GetPartnerCharacter(0)->GetWork()->frameCounter, 1);

    renderer_.calls.clear();
    // One flag moves player 1 to the other drawing path and the next line hides player 0. Neither
    // reaches the partners, so three draws remain of the four.
    manager.GetCharacter(1)->GetLogic()->altDraw = 1;
    manager.GetCharacter(0)->GetLogic()->blinkShown = 0;
    manager.Draw();
    const std::vector<std::string> second = {"std partner 0", "std partner 1", "alt main 1"};
    EXPECT_EQ(renderer_.calls, second);
}

TEST_F(CharacterManagerTest, FinishTwoCleansWithoutReporting)
{
    Present({0, 1});
    gameCharacterManager manager(false);
    manager.Init();
    gameCharacter* character = manager.GetCharacter(0);
    // A buff, a debuff, a tint and a disabled logic are planted, so each check below sees a value
    // that the finish had to change.
    character->GetData()->AddBuffEntry(kBuffSlipstream, 30, 0, 0, 0);
    character->GetData()->AddDebuffEntry(kDebuffMud, 30, 0, 0);
    character->GetWork()->tintColour = 5;
    character->GetLogic()->enabled = 0;
    manager.FinishCharacters(2);
    EXPECT_EQ(character->GetData()->CountBuffs(), 0);
    EXPECT_EQ(character->GetData()->CountDebuffs(), 0);
    EXPECT_EQ(character->GetWork()->tintColour, 0xffffffffu);
    EXPECT_EQ(character->GetLogic()->enabled, 1);
}

TEST_F(CharacterManagerTest, BallAndSequenceQueriesFollowTheGameType)
{
    chara_test::GameTypeScope basket(kGameTypeBasket);
    Present({0, 1, 3});
    // A local fake that the hub only points to, so it is taken out again at the end of the test.
    chara_test::FakeSequence sequence;
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    gameCharacterManager manager(false);
    ASSERT_EQ(manager.Init(), 1);
    // The answer comes from the first character's parameters; 12 differs from the 30 expected
    // under Redorore below, so the two sources cannot be confused.
    manager.GetCharacter(0)->GetData()->GetParams()->basketShootBlockYUpFrame = 12;
    EXPECT_EQ(manager.GetFirstBlockRiseFrames(), 12);

    // Someone else holding the ball gives the holder's position; the asker's own hold and
    // absent players do not count.
    float out[3] = {9.0f, 9.0f, 9.0f};
    EXPECT_EQ(manager.GetBallHolderPosition(0, out), 0) << "no holder, no ball position";
    EXPECT_EQ(manager.GetBallHolderPosition(2, out), 0) << "player 2 takes no part";
    // Player 3 is the holder, so the asker, player 0, gets this position back with an answer of 1.
    manager.GetCharacter(3)->GetWork()->position = {4.0f, 0.5f, -1.0f};
    manager.GetCharacter(3)->SetStatus(kStatusHolding);
    ASSERT_EQ(manager.GetBallHolderPosition(0, out), 1);
    EXPECT_FLOAT_EQ(out[0], 4.0f);
    EXPECT_FLOAT_EQ(out[2], -1.0f);
    // The fake now knows a ball position of its own. Player 3 asks next, and since its own hold
    // does not count it gets the ball's x of -3 and not its own 4.
    sequence.ballKnown = true;
    sequence.ballPosition[0] = -3.0f;
    ASSERT_EQ(manager.GetBallHolderPosition(3, out), 1) << "the holder itself reads the ball";
    EXPECT_FLOAT_EQ(out[0], -3.0f);
    EXPECT_EQ(manager.FindDodgeMarkedCharacter(), nullptr);

    // The starting values differ from the expected ones, so the first call must write both
    // outputs.
    int32_t inPlay = -1, known = 0;
    sequence.subPhase = 4;
    manager.GetSequenceFlag(&inPlay, &known);
    EXPECT_EQ(inPlay, 1);
    EXPECT_EQ(known, 1);
    sequence.subPhase = 8;
    manager.GetSequenceFlag(&inPlay, &known);
    EXPECT_EQ(inPlay, 0);

    // The type changes under a loaded manager, which shows that the queries read it on every call
    // and not once in Init.
    basket.Set(kGameTypeRedorore);
    EXPECT_EQ(manager.GetFirstBlockRiseFrames(), 30);
    // Player 3 still holds and the ball position is still known, so the game type alone makes this
    // 0.
    EXPECT_EQ(manager.GetBallHolderPosition(0, out), 0);
    manager.GetCharacter(1)->SetStatus(kStatusModeMark);
    EXPECT_EQ(manager.FindDodgeMarkedCharacter(), manager.GetCharacter(1));
    basket.Set(kGameTypeKivtan);
    EXPECT_EQ(manager.GetSequenceValue(), -1);
    // The characters are released while the sequence manager is still installed, and the hub drops
    // its pointer to the local fake afterwards.
    manager.Release();
    game_MainGameCommon::GetInstance()->SetSequenceManager(nullptr);
}

}  // namespace

namespace {

TEST_F(CharacterManagerTest, TheCharacters3DPackJoinsTheMatchResourcesAndBrokenPacksAreLeftOut)
{
    Present({1});
    object3d_test::ResourceTables tables;
    using namespace formats3d_tools;
    // The slot block of player 1, the one present player, so the packs below land where Init looks
    // for that character.
    const int32_t base = gameCharacterManager::kSlotBase + 1 * gameCharacterManager::kSlotStep;
    // The pack is nested: the outer package holds one package for models and one for motions, and
    // the files themselves lie inside those. The images go into a slot of their own.
    Fill(base + gameCharacterManager::kSlotModelPack,
         object3d_test::Package({{"mdl.pac", object3d_test::Package({{"prop.mua", WriteMua(SampleModel())}})},
                                 {"mot.pac", object3d_test::Package({{"spin_000.mot", WriteMmot(SampleMotion())}})}}));
    Fill(base + gameCharacterManager::kSlotModelImages, object3d_test::Package({{"body.dds", object3d_test::WhiteDds()}}));
    // Particle and voice slots holding bytes that are no package.
    const std::vector<uint8_t> junk(64, 0x5a);
    Fill(base + gameCharacterManager::kSlotParticleData, junk);
    Fill(base + gameCharacterManager::kSlotParticleImages, junk);
    Fill(base + gameCharacterManager::kSlotVoices, junk);

    // Declared before the manager, which keeps a pointer to it, so it is destroyed after the
    // manager.
    game_3DObjectResourceManager resources;
    gameCharacterManager manager(false);
    // Set before Init, because the character's pack is put into these resources while the
    // characters load.
    manager.Set3DResourceManager(&resources);
    ASSERT_EQ(manager.Init(), 1);
    ASSERT_NE(manager.GetCharacter(1), nullptr) << "the character loads without its broken media";
    // Starts as the no-resource value, so a lookup that finds nothing cannot be taken for a hit.
    int32_t id = game_3DObjectResourceManager::kNoResource;
    resources.FindResourceID(&id, gameCharacterManager::kMatchResourceName);
    ASSERT_NE(id, game_3DObjectResourceManager::kNoResource);
    const game_3DObjectResource* resource = resources.FindResource(&id);
    ASSERT_NE(resource, nullptr);
    // Models and motions are found by their file names without the extension: prop.mua becomes
    // "prop" and spin_000.mot becomes "spin_000".
    EXPECT_NE(resource->FindModel("prop"), nullptr);
    EXPECT_NE(resource->FindMotion("spin_000"), nullptr);
    // The manager goes first, while the resources it was given still exist.
    manager.Release();
    resources.ReleaseAll();
}

}  // namespace

namespace {

// Redorore's special shots come from its mode-data pack when the pack holds the document;
// the "char/" file otherwise, and always in the other game types.
TEST(CharacterSpecialShotDocuments, RedororeReadsTheModeDataPackBeforeTheCharFile)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Frees the slot first so that it can be filled again, as 2798 is further down. The lambda
    // returns nothing, which the fatal assertion inside it requires.
    const auto put = [&](int32_t slot, const std::vector<uint8_t>& bytes) {
        buffers.Free(uint32_t(slot));
        ASSERT_EQ(buffers.Alloc(uint32_t(slot), int32_t(bytes.size())), 1);
        std::memcpy(buffers.GetBuffer(uint32_t(slot)), bytes.data(), bytes.size());
    };
    // The two documents differ in one value, so the text returned tells which source was read.
    const std::string file = "{\"from\": \"char\"}", packed = "{\"from\": \"pack\"}";
    std::vector<uint8_t> pack;
    std::string error;
    // The pack holds the special-shot document and nothing else, which leaves the normal-shot name
    // to miss in it.
    ASSERT_TRUE(content_tools::BuildPackage({{"dodge_sp_shot_anim.json", {packed.begin(), packed.end()}}},
                                            content_tools::PackageOptions{}, pack, &error))
        << error;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t savedType = hub->GetMatchGameType();
    put(gameCharacterManager::kSlotSpecialShots, {file.begin(), file.end()});
    put(gameCharacterManager::kSlotNormalSpecialShots, {file.begin(), file.end()});
    // The slot Redorore reads its pack from. It stays filled during the basketball case, so that
    // case shows the pack being passed over.
    put(2798, pack);
    const struct {
        int32_t type;
        int32_t slot;
        const char* name;
        // A reference to one of the two strings above, which outlive the table.
        const std::string& expected;
    } cases[] = {
        {kGameTypeRedorore, gameCharacterManager::kSlotSpecialShots, "dodge_sp_shot_anim.json", packed},
        // The pack has no normal-shot document: the file's.
        {kGameTypeRedorore, gameCharacterManager::kSlotNormalSpecialShots, "dodge_normalsp_shot_anim.json", file},
        {kGameTypeBasket, gameCharacterManager::kSlotSpecialShots, "dodge_sp_shot_anim.json", file},
    };
    for (const auto& c : cases) {
        hub->SetGameType(c.type);
        EXPECT_EQ(gameCharacterManager::ReadSpecialShotDocument(c.slot, c.name), c.expected) << c.type << " " << c.name;
    }
    // Without the pack (or with bytes that are no package) Redorore reads the file.
    hub->SetGameType(kGameTypeRedorore);
    // Three bytes that form no package replace the pack, and the read falls back to the file's
    // text instead of failing.
    put(2798, {'x', 'y', 'z'});
    EXPECT_EQ(gameCharacterManager::ReadSpecialShotDocument(gameCharacterManager::kSlotSpecialShots,
                                                            "dodge_sp_shot_anim.json"),
              file);
    for (const int32_t slot : {gameCharacterManager::kSlotSpecialShots, gameCharacterManager::kSlotNormalSpecialShots, 2798})
        buffers.Free(uint32_t(slot));
    // The hub keeps the game type beyond this test, and no fixture restores it here.
    hub->SetGameType(savedType);
}

} // namespace
