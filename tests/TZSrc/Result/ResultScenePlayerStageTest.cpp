// The final result's player on the test content's result stage, its files standing in the
// slots the scene reads them into: the set-up leaves the show's first look on the stage's
// back objects and stage objects (stage set 0 with the rainbow monitor off, floor set B, the
// audience calm, every light off but the monitor).
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultScenePlayer.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Result/ResultStageControl.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ResultCast.h"
#include "support/ResultStateGuard.h"

namespace {

// Builds the result scene from the test cast, drives one ResultScenePlayer through Start, a single
// Update and Release, and reads the outcome back from the shared ResultSceneReference rather than
// from the player. Hidden finds a back object by its definition's name in that reference's
// background, so it has an answer only between the set-up and Release. The guard goes up before
// the cast, and the cast before the scene is filled; TearDown undoes them in reverse, the player
// first.
class ResultScenePlayerStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        guard_ = std::make_unique<ResultStateGuard>();
        cast_ = std::make_unique<test_support::ResultCast>();
        cast_->FillResultScene();
    }
    void TearDown() override
    {
        // The player goes while the scene it used still stands, and the reference is cleared
        // before the cast is dropped. Leaving this to the members' own destruction would give no
        // place for the Clear in between.
        player_.reset();
        ResultSceneReference::GetInstance().Clear();
        cast_.reset();
        guard_.reset();
    }
    bool Hidden(const char* name) const
    {
        gameOutGameBGManager* background = ResultSceneReference::GetInstance().background;
        game_OutGameBackObjectManager* backs = background ? background->GetBackObjectManager() : nullptr;
        game_OutGameBackObject* found = backs ? backs->FindIf([name](const game_OutGameBackObject& o) {
            return std::strcmp(o.GetDefinition()->objectName, name) == 0;
        })
                                              : nullptr;
        // A name that is not found fails here; without this, the false returned below would read
        // as a visible object.
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr && found->IsHidden();
    }

    std::unique_ptr<ResultStateGuard> guard_;
    std::unique_ptr<test_support::ResultCast> cast_;
    // Made with the fixture, so its constructor runs before SetUp has put up the guard and the
    // cast.
    std::unique_ptr<ResultScenePlayer> player_ = std::make_unique<ResultScenePlayer>();
};

TEST_F(ResultScenePlayerStage, TheSetUpLeavesTheShowsFirstLookOnTheStage)
{
    player_->Start();
    player_->Update();
    ASSERT_NE(player_->GetState(), ResultScenePlayer::kSetUp);
    using Control = ResultStageControl;
    // For k = 0 Hidden must be false, for every later set true. Null entries in a row name no
    // object and are skipped.
    for (int32_t k = 0; k < Control::kStageSets; ++k)
        for (const char* name : Control::kStageSetNames[k]) {
            if (name != nullptr) {
                EXPECT_EQ(Hidden(name), k != 0) << name;
            }
        }
    EXPECT_TRUE(Hidden(Control::kRainbowOn));
    EXPECT_FALSE(Hidden(Control::kRainbowOff));
    // Index 1 is the floor set on show, so index 0 must be hidden.
    for (int32_t k = 0; k < 2; ++k)
        for (const char* name : Control::kFloorSetNames[k])
            EXPECT_EQ(Hidden(name), k == 0) << name;
    gameOutGameBGManager* background = ResultSceneReference::GetInstance().background;
    // Hidden copes with a null background, the calls below do not, so the test stops here.
    ASSERT_NE(background, nullptr);
    game_OutGameStageObjectManager* objects = background->GetStageObjectManager();
    ASSERT_EQ(objects->Count(), Control::kEntries);
    EXPECT_TRUE(objects->GetByOrder(0)->IsObjectActive()) << "the monitor";
    for (int32_t order = 1; order < Control::kEntries; ++order)
        EXPECT_FALSE(objects->GetByOrder(order)->IsObjectActive()) << order;
    game_OutGameBackObjectManager* backs = background->GetBackObjectManager();
    game_OutGameBackObject* audience = backs->FindIf([](const game_OutGameBackObject& o) {
        return std::strcmp(o.GetDefinition()->objectName, ResultStageControl::kAudience) == 0;
    });
    ASSERT_NE(audience, nullptr);
    EXPECT_STREQ(audience->GetAnimationName(), "calm");
    player_->Release();
    // Checked before TearDown, whose own Clear would cover up a Release that left the reference
    // set.
    EXPECT_EQ(ResultSceneReference::GetInstance().background, nullptr);
}

}  // namespace
