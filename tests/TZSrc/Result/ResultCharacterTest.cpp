// The result characters: where the twenty stand and which way they face, their images from
// the result packages (a code without an entry stands without images, reported once), the
// "_ZOLT" motions of character 55, and falling onto the stage mesh until they land.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "support/CharacterFakes.h"
#include "support/ReportFolder.h"
#include "support/ResultCast.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using content_tools::ActionSource;
using Scene::Common::Object::Character::kAttributeAir;
using Scene::Common::Object::Character::kAttributeGround;
using Manager = game_ResultCharacterManager;

// A floor at height 0 reads back one height step up from the collision mesh.
constexpr float kMeshHeightStep = 1.0f / 512.0f;

// A looping motion with a single cell is enough here, as the tests compare motion names and not
// pictures.
ActionSource Motion(const std::string& name)
{
    ActionSource a;
    a.name = name;
    a.loop = true;
    a.cells = {{"_stand", 4}};
    return a;
}

// Builds a small cast and its packages in a temporary folder, then leaves it to each test to
// create the characters, so a test can first hand the manager a stage mesh or an event manager.
class ResultCharacterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The collision result record is shared by the whole process, so it is reset here and
        // again in TearDown.
        GetCollisionResultRecord() = CollisionResultRecord{};
        // The recording factories are installed before the manager is initialised and before any
        // character asks for a texture list.
        SetTextureListFactory(kTextureListDynamic, &lists_);
        SetTextureListFactory(kTextureListStatic, &static_lists_);
        TextureListManager::GetInstance()->Init(128);
        // Player p's members play record (p + s) % 4; player 3's last member is 55.
        const char* const codes[4] = {"amber", "basil", "cobalt", "zzz"};
        cast_ = std::make_unique<test_support::ResultCast>(codes, false);
        std::string error;
        ASSERT_TRUE(content_tools::WriteOutGameCharacterSources(
            folder_.Path().string(), test_support::SourceDir() + "/content/test/src", &error))
            << error;
        // The result packages hold amber, basil and cobalt; "zzz" has no entry.
        Put(Manager::kImageSlot, Package({"amber_img.pac", "basil_img.pac", "cobalt_img.pac"}));
        Put(Manager::kPaletteSlot, Package({"amber_pal.pac", "basil_pal.pac", "cobalt_pal.pac"}));
        // The two documents differ on purpose. "100" is shared and has a "_ZOLT" form among the
        // result motions, "005A" has no such form, and "010A" exists only among the result
        // motions.
        const std::string shared = content_tools::WriteActionDocument({Motion("100"), Motion("005A")});
        const std::string result = content_tools::WriteActionDocument(
            {Motion("012A"), Motion("012A_ZOLT"), Motion("100_ZOLT"), Motion("010A")});
        Put(Manager::kSharedActionSlot, std::vector<uint8_t>(shared.begin(), shared.end()));
        Put(Manager::kResultActionSlot, std::vector<uint8_t>(result.begin(), result.end()));
    }
    // The characters go first, while the cast and the texture lists they were built from still
    // exist. The factories are unhooked because they are members of this fixture and end with it.
    void TearDown() override
    {
        manager_.Release();
        cast_.reset();
        TextureListManager::GetInstance()->Clear();
        SetTextureListFactory(kTextureListDynamic, nullptr);
        SetTextureListFactory(kTextureListStatic, nullptr);
        GetCollisionResultRecord() = CollisionResultRecord{};
    }
    // Packs files that WriteOutGameCharacterSources has put under gen/title, so it can be called
    // only after that step of SetUp. An unreadable file fails the test but packing goes on with
    // the remaining names.
    std::vector<uint8_t> Package(const std::vector<std::string>& names)
    {
        std::vector<content_tools::PackageEntry> entries;
        for (const std::string& name : names) {
            std::vector<uint8_t> bytes;
            std::string error;
            EXPECT_TRUE(content_tools::ReadWholeFile((folder_.Path() / "gen/title" / name).string(), bytes, &error))
                << error;
            entries.push_back({name, bytes});
        }
        std::vector<uint8_t> out;
        EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, nullptr));
        return out;
    }
    void Put(uint32_t slot, const std::vector<uint8_t>& bytes) { cast_->Put(slot, bytes); }
    // A player without a motion gives "(none)", so string comparisons never meet a null pointer.
    static const char* Current(ResultCharacter* c)
    {
        return c->GetPlayer().GetCurrent() ? c->GetPlayer().GetCurrent()->name : "(none)";
    }

    test_support::ReportFolder reports_;
    test_support::TempDir folder_{"fl_result_chara_"};
    // Members are destroyed in reverse order, so the factories outlive the cast and the manager
    // declared below them.
    image_test::RecordingListFactory lists_{kTextureListDynamic};
    image_test::RecordingListFactory static_lists_{kTextureListStatic};
    std::unique_ptr<test_support::ResultCast> cast_;
    Manager manager_;
};

TEST_F(ResultCharacterTest, TheTwentyStandInFourGroupsFromMinus6Point32To6Point34)
{
    manager_.CreateCharacters();
    struct Group {
        float first, last, z;
        bool flipped;
    };
    // Five members stand 0.64 apart, so a group spans 4 * 0.64 = 2.56: -6.32 + 2.56 = -3.76. The
    // two groups on the left are flipped, and the outer two stand at depth -1.
    const Group groups[4] = {{-6.32f, -3.76f, -1.0f, true},
                             {-3.08f, -0.52f, 0.0f, true},
                             {0.54f, 3.10f, 0.0f, false},
                             {3.78f, 6.34f, -1.0f, false}};
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s) {
            ResultCharacter* c = manager_.GetCharacter(p, s);
            ASSERT_NE(c, nullptr) << p << "/" << s;
            EXPECT_NEAR(c->GetPosition()[0], groups[p].first + 0.64f * float(s), 1e-4f) << p << "/" << s;
            EXPECT_FLOAT_EQ(c->GetPosition()[1], -0.015f);
            EXPECT_FLOAT_EQ(c->GetPosition()[2], groups[p].z) << p;
            EXPECT_EQ(c->GetDrawFlip() != 0, groups[p].flipped) << p;
            EXPECT_STREQ(Current(c), "100") << "every character starts with 100";
        }
    EXPECT_NEAR(manager_.GetCharacter(3, 4)->GetPosition()[0], 6.34f, 1e-4f);
    // One past the last player or member gives null, not a neighbour's character.
    EXPECT_EQ(manager_.GetCharacter(4, 0), nullptr);
    EXPECT_EQ(manager_.GetCharacter(0, 5), nullptr);
}

TEST_F(ResultCharacterTest, OnlyCharacter55PlaysTheZoltMotions)
{
    manager_.CreateCharacters();
    ResultCharacter* zolt = manager_.GetCharacter(3, 4);
    ASSERT_EQ(zolt->GetCharacterId(), 55);
    // "100_ZOLT" exists, yet the starting motion is the plain one: the suffix is added by the
    // manager's SetMotion, which creation does not pass through.
    EXPECT_STREQ(Current(zolt), "100") << "the first motion goes through the character itself";
    manager_.SetMotion(3, 4, "012A");
    EXPECT_STREQ(Current(zolt), "012A_ZOLT");
    manager_.SetMotion(3, 4, "100");
    EXPECT_STREQ(Current(zolt), "100_ZOLT");
    // There is no "005A_ZOLT" in either document, so character 55 falls back to the plain name.
    manager_.SetMotion(3, 4, "005A");
    EXPECT_STREQ(Current(zolt), "005A");
    // "012A_ZOLT" is available here too, but this character is not 55 and must get the plain
    // motion.
    manager_.SetMotion(0, 0, "012A");
    EXPECT_STREQ(Current(manager_.GetCharacter(0, 0)), "012A");
    manager_.SetMotion(0, 0, "010A");
    EXPECT_STREQ(Current(manager_.GetCharacter(0, 0)), "010A") << "result motions before shared ones";
}

TEST_F(ResultCharacterTest, ACodeWithoutAnEntryStandsWithoutImagesReportedOnce)
{
    manager_.CreateCharacters();
    // Record 3 ("zzz") plays in three slots; one line names it.
    const std::string log = reports_.Log();
    // The second search starts one position after the first hit, so any further mention of the
    // code in the log fails the test.
    const size_t first = log.find("zzz");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("zzz", first + 1), std::string::npos);
    // The character is still created with its own record number; only its images are absent.
    EXPECT_EQ(manager_.GetCharacter(0, 3)->GetCharacterId(), 3);
    // The drawers' texture lists are read after one update. Character 0/0 plays amber, which is in
    // both packages, and serves as the counterpart to the -1.
    manager_.Update();
    EXPECT_EQ(manager_.GetCharacter(0, 3)->GetDrawer()->GetTextureList(), -1) << "nothing to draw";
    EXPECT_GT(manager_.GetCharacter(0, 0)->GetDrawer()->GetTextureList(), 0) << "amber wears its own cells";
}

TEST_F(ResultCharacterTest, ACharacterAboveTheFloorFallsAndLands)
{
    collision_test::CollisionMeshSource floor;
    // The floor reaches well beyond the cast, whose members stand between -6.32 and 6.34, so the
    // character cannot miss it.
    collision_test::AddFloor(floor, -8, 8, -4, 4, 0);
    CollisionMesh mesh = collision_test::Build(floor);
    manager_.SetStageMesh(&mesh);
    manager_.CreateCharacters();
    ResultCharacter* c = manager_.GetCharacter(2, 1);
    // 1.18 is this member's own place, 0.54 + 0.64, so only its height changes, from -0.015 to 1.
    const float start[3] = {1.18f, 1.0f, 0.0f};
    c->SetPosition(start);
    int32_t frames = 0;
    // The limit of 120 frames ends the loop if the character never lands; the assertion after it
    // then reports the failure.
    while (!c->HasAttribute(kAttributeGround) && frames < 120) {
        manager_.Update();
        ++frames;
        // Checked only while still falling: in the air, and not yet through the floor. On the
        // landing frame the attributes change over.
        if (!c->HasAttribute(kAttributeGround)) {
            EXPECT_TRUE(c->HasAttribute(kAttributeAir)) << "frame " << frames;
            EXPECT_GT(c->GetPosition()[1], 0.0f) << "frame " << frames;
        }
    }
    ASSERT_TRUE(c->HasAttribute(kAttributeGround)) << "landed within two seconds";
    // More than one frame shows that the character fell and was not simply placed on the floor.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(c->HasAttribute(0x81));
    EXPECT_FALSE(c->HasAttribute(kAttributeAir));
    // The segment's contact stands 0.01 above the floor, the character 0.01 below that: on
    // the floor as the mesh stores it (heights in 1/512 steps).
    EXPECT_NEAR(c->GetPosition()[1], kMeshHeightStep, 1e-6f);
    EXPECT_FLOAT_EQ(c->GetVelocity()[1], 0.0f);
    // Further updates must neither sink the resting character nor lift it or push it sideways.
    for (int32_t i = 0; i < 30; ++i)
        manager_.Update();
    EXPECT_NEAR(c->GetPosition()[1], kMeshHeightStep, 1e-6f) << "it stays on the floor";
    EXPECT_NEAR(c->GetPosition()[0], 1.18f, 1e-4f);
}

TEST_F(ResultCharacterTest, EveryCharacterHasItsShadowUnderItUntilRelease)
{
    game_EventManager events;
    // Set before the characters are created, as their shadows are expected to exist directly
    // afterwards.
    manager_.SetEventManager(&events);
    manager_.CreateCharacters();
    // A shadow is found by its owner's address, used purely as a number.
    const auto shadowOf = [&](const ResultCharacter* c) {
        return events.FindEventItemFor(0, reinterpret_cast<intptr_t>(c));
    };
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s) {
            const game_EventItemBase* shadow = shadowOf(manager_.GetCharacter(p, s));
            ASSERT_NE(shadow, nullptr) << p << "/" << s;
            EXPECT_EQ(shadow->GetOwnerKind(), 5) << "the result and title screens' shadows";
        }
    // The shadow follows its character's position wherever it falls.
    ResultCharacter* first = manager_.GetCharacter(0, 0);
    // Height 3 is above the floor, and only the two horizontal coordinates are compared, as the
    // shadow need not share its character's height.
    const float moved[3] = {2.5f, 3.0f, -1.0f};
    first->SetPosition(moved);
    float at[3];
    shadowOf(first)->UpdatePosition(at);
    EXPECT_FLOAT_EQ(at[0], 2.5f);
    EXPECT_FLOAT_EQ(at[2], -1.0f);
    manager_.Release();
    // The character is gone by now, so its old address may serve only as a search key and must not
    // be followed.
    EXPECT_EQ(shadowOf(first), nullptr) << "removed with its character";
    // The event manager is local to this test, while TearDown releases the character manager once
    // more. Detaching it here keeps that later call from reaching a destroyed object.
    manager_.SetEventManager(nullptr);
    events.Release();
}

TEST_F(ResultCharacterTest, ReleaseEmptiesEverySlot)
{
    manager_.CreateCharacters();
    EXPECT_EQ(manager_.Release(), 1);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        for (int32_t s = 0; s < Manager::kMembers; ++s)
            EXPECT_EQ(manager_.GetCharacter(p, s), nullptr);
    // Releasing twice must work, because TearDown calls Release again after tests that have
    // already done so.
    EXPECT_EQ(manager_.Release(), 1) << "a second release finds nothing";
}

} // namespace
