// The gallery scene: what each exit code leaves for the next scene and for the next visit,
// the tab keys with their sound and animation, and the question before going back to the
// main menu (never while a picture or a movie shows; no keeps the gallery; yes leaves
// through the veil with both tabs' places saved).
#include "GalleryTestSupport.h"

#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Gallery/GalleryVisualTask.h"
#include "TZSrc/Scene/Gallery/SCENE_CGallery.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"

namespace {

using Gallery::GalleryTaskState;
using Gallery::VisualTask;
using gallery_test::GallerySuite;
using gallery_test::ReadList;

// A message window that only takes notes. Open records the text id, the button count and the
// default cursor, and GetResultForText gives back whatever the test has put in answer. While
// answer is 0 the question stays open, so a test decides in which frame the player replies.
class AnsweringWindow : public MessageWindow {
public:
    int32_t Open(const MessageWindowParam& param) override
    {
        opened.push_back(param.textId);
        buttons = param.buttonCount;
        cursor = param.defaultCursor;
        return 1;
    }
    int32_t GetResultForText(const char* textId) const override
    {
        // The left side is a std::string, so the ids are compared by their characters and not by
        // address. Only the text opened last gets the answer; before the first Open the result is
        // 0.
        return !opened.empty() && opened.back() == textId ? answer : 0;
    }
    std::vector<std::string> opened;
    int32_t buttons = 0, cursor = -1, answer = 0;
};

// Works on records that outlive a scene: both tabs' states, the saved tab, the next scene and the
// staff roll's variant. They are cleared or put back around each test, so that no test starts from
// the places another one left.
class GallerySceneTest : public GallerySuite {
protected:
    void SetUp() override
    {
        GallerySuite::SetUp();
        MarkSceneResourceLevel();
        MessageWindow::Install(0, &window);
        GameState* game = GetGameState();
        savedNext = game->nextScene;
        savedMainPlayer = game->mainPlayer;
        // ExitScene keeps a next scene that is already set, so the tests start with none and see
        // the scene's own choice.
        game->nextScene = GameState::kNoScene;
        ResetRecords();
    }
    void TearDown() override
    {
        // The scene goes first, while the window and the base suite's set-up still exist. Left to
        // the fixture's destructor, it would outlive GallerySuite::TearDown.
        scene.reset();
        MessageWindow::Install(0, nullptr);
        GameState* game = GetGameState();
        game->nextScene = savedNext;
        game->mainPlayer = savedMainPlayer;
        GetStaffRollWork().variant = 0;
        ResetRecords();
        GallerySuite::TearDown();
    }
    static void ResetRecords()
    {
        GetGalleryTaskState(0) = GalleryTaskState();
        GetGalleryTaskState(1) = GalleryTaskState();
        GetGallerySavedTab() = 0;
    }
    // A scene with both tabs' tasks on small lists, as its initialisation leaves it.
    void MakeScene()
    {
        GalleryItemList::GetInstance().Allocate();   // a scene's end releases the lists
        // The title and its three fillers take cells 0 to 3, so p, q and roll are cells 4, 5 and
        // 6. The closing filler is the record before the end marker and is not counted, which
        // leaves seven cells.
        ASSERT_TRUE(ReadList(0, {"title", "dummy", "dummy", "dummy", "p:0", "q:0", "roll:4", "dummy"},
                             kGalleryModeGallery));
        ASSERT_TRUE(ReadList(1, {"title", "dummy", "dummy", "dummy", "m:3", "dummy"}, kGalleryModeGallery));
        // Only p gets a package, so p is the one picture the tests open.
        fake.files["data/gallery/p.pac"] = gallery_test::PicturePackage(1);
        scene = std::make_unique<SCENE_CGallery>();
        scene->CreateTasks();
        ASSERT_NE(scene->GetTask(0), nullptr);
        ASSERT_NE(scene->GetTask(1), nullptr);
    }
    // One frame of the scene's logic with these keys pressed.
    void Frame(std::initializer_list<int32_t> keys = {})
    {
        // The tasks run before the scene's own steps, so an item that ends the visit is seen by
        // UpdateLeave in the same frame: one call with the decide key is enough to set leaving.
        fake.Press(keys);
        scene->UpdateTasks();
        scene->UpdateTabKeys();
        scene->UpdateTabAnimation();
        scene->UpdateLeave();
        // A pressed key counts for one frame only. Keys set with Hold are not dropped here and
        // stay down until fake.Clear().
        fake.triggered.clear();
    }

    AnsweringWindow window;
    std::unique_ptr<SCENE_CGallery> scene;
    int32_t savedNext = 0, savedMainPlayer = 0;
};

TEST_F(GallerySceneTest, ExitCodesChooseTheNextSceneAndWhatTheNextVisitFinds)
{
    GameState* game = GetGameState();
    const struct {
        int32_t code;
        int32_t presetNext;
        int32_t next, variant;
        bool kept;
    } cases[] = {
        {Gallery::kExitStaffRoll, GameState::kNoScene, kSceneStaffRoll, 0, true},
        {Gallery::kExitOtherStaffRoll, GameState::kNoScene, kSceneStaffRoll, 1, true},
        {Gallery::kExitNone, GameState::kNoScene, kSceneVantoMainMenu, 0, false},
        {Gallery::kExitNone, kSceneTitleLoop, kSceneTitleLoop, 0, false},
    };
    for (const auto& c : cases) {
        // The exit code goes into tab 1's record, and tab 1 is also the saved tab, so the new
        // scene has it as its current one.
        GetGallerySavedTab() = 1;
        GetGalleryTaskState(0).cursorCell = 5;
        GetGalleryTaskState(0).topRow = 2;
        GetGalleryTaskState(1).cursorCell = 6;
        GetGalleryTaskState(1).exitCode = c.code;
        game->nextScene = c.presetNext;
        game->matchMode = 11;
        game->mainPlayer = 2;
        game->players[0].continueCountdown = 9;
        // Starts from the opposite variant, so each case proves that ExitScene writes it. An
        // ordinary leave, for example, has to turn 1 into 0.
        GetStaffRollWork().variant = 1 - c.variant;
        scene = std::make_unique<SCENE_CGallery>();
        EXPECT_EQ(scene->currentTab, 1) << "the saved tab";
        scene->ExitScene();
        EXPECT_EQ(scene->state, QX_TaskNode::STATE_KILL);
        EXPECT_EQ(game->nextScene, c.next) << c.code;
        EXPECT_EQ(GetStaffRollWork().variant, c.variant) << c.code;
        if (c.code != Gallery::kExitNone) {
            EXPECT_EQ(game->matchMode, kGalleryModeGallery) << "the roll returns to the gallery in mode 9";
            EXPECT_EQ(game->mainPlayer, 0);
            EXPECT_EQ(game->players[0].continueCountdown, 0);
        } else {
            EXPECT_EQ(game->matchMode, 11);
        }
        // Tab 0 had no exit code of its own, yet its place is kept or cleared together with tab
        // 1's: 5 and 2 stay after a staff roll and become 0 otherwise.
        EXPECT_EQ(GetGalleryTaskState(0).cursorCell, c.kept ? 5 : 0) << c.code;
        EXPECT_EQ(GetGalleryTaskState(0).topRow, c.kept ? 2 : 0) << c.code;
        EXPECT_EQ(GetGalleryTaskState(1).cursorCell, c.kept ? 6 : 0) << c.code;
        // Without this, the next make_unique would build the new scene before the old one is
        // destroyed.
        scene.reset();
    }
}

TEST_F(GallerySceneTest, TheShoulderKeysFlipTheTabWithASoundAndASevenFrameSwitch)
{
    MakeScene();
    Frame();
    EXPECT_EQ(scene->GetTask(0)->GetState(), VisualTask::kBrowse);
    EXPECT_FALSE(scene->GetTask(1)->IsActive());
    // The order matters: the scene starts on tab 0, so right leads to 1 and left back to 0, and 1
    // - tab is the tab just left. The loop ends on tab 0, where the picture check below begins.
    for (const auto& [key, tab] : {std::pair{SCENE_CGallery::kKeyTabRight, 1}, std::pair{SCENE_CGallery::kKeyTabLeft, 0}}) {
        Frame({key});
        EXPECT_EQ(scene->currentTab, tab);
        EXPECT_EQ(fake.sounds.back(), SCENE_CGallery::kTabSound);
        EXPECT_EQ(scene->switchTimer, SCENE_CGallery::kSwitchFrames);
        EXPECT_EQ(scene->oldTab, 1 - tab);
        EXPECT_FALSE(scene->GetTask(1 - tab)->IsActive());
        EXPECT_TRUE(scene->GetTask(tab)->IsActive());
        // Ten frames are more than the switch takes, so this also shows that the timer stops at 0
        // and does not run below it.
        for (int32_t i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(scene->switchTimer, 0);
    }
    // No switch while the tab shows a picture.
    Frame({VisualTask::kKeyDecide});
    ASSERT_EQ(scene->GetTask(0)->GetState(), VisualTask::kImageView);
    Frame({SCENE_CGallery::kKeyTabRight});
    EXPECT_EQ(scene->currentTab, 0);
}

TEST_F(GallerySceneTest, TheBackQuestionWaitsForTheGridAndYesLeavesThroughTheVeil)
{
    MakeScene();
    Frame();
    // While a picture shows, the back key asks nothing.
    Frame({VisualTask::kKeyDecide});
    ASSERT_TRUE(scene->GetTask(0)->IsShowingPictureOrMovie());
    Frame({SCENE_CGallery::kKeyBack});
    EXPECT_TRUE(window.opened.empty());
    fake.Hold({VisualTask::kKeyCancel});
    Frame();
    fake.Clear();
    Frame();
    ASSERT_EQ(scene->GetTask(0)->GetState(), VisualTask::kBrowse);
    // Asked: yes and no, the cursor on no. No keeps the gallery.
    Frame({SCENE_CGallery::kKeyBack});
    // The window never forgets a text, so exactly one entry also proves that the key pressed over
    // the picture opened nothing.
    ASSERT_EQ(window.opened, (std::vector<std::string>{SCENE_CGallery::kBackQuestion}));
    EXPECT_EQ(window.buttons, 2);
    EXPECT_EQ(window.cursor, 1);
    EXPECT_EQ(scene->questionOpen, 1);
    window.answer = MessageWindowParam::kResultNg;
    Frame();
    EXPECT_EQ(scene->questionOpen, 0);
    EXPECT_EQ(scene->leaving, 0);
    // Yes: both places saved, the saved tab, the veil over 20 frames, then the exit phase.
    window.answer = 0;
    // The answer is back at 0 first, because both questions have the same text and an old no would
    // answer the new one. The step to the right moves from cell 4 to 5, a place that differs from
    // both the starting cell and a cleared record.
    Frame({VisualTask::kKeyRight});
    Frame({SCENE_CGallery::kKeyBack});
    window.answer = MessageWindowParam::kResultOk;
    const int32_t phase = scene->GetPhase();
    Frame();
    EXPECT_EQ(scene->leaving, 1);
    EXPECT_EQ(GetGalleryTaskState(0).cursorCell, 5);
    EXPECT_EQ(fake.musicFades.back(), (std::pair<int32_t, int32_t>{0, SCENE_CGallery::kLeaveFrames}));
    // The level is i after the i-th frame following the answer. The phase moves on one frame after
    // the level has reached kLeaveFrames, not in the frame that reaches it.
    for (int32_t i = 1; i <= SCENE_CGallery::kLeaveFrames; ++i) {
        Frame();
        EXPECT_EQ(scene->fadeLevel, i);
    }
    EXPECT_EQ(scene->GetPhase(), phase);
    Frame();
    EXPECT_EQ(scene->GetPhase(), phase + 1);
    // The cell 5 saved with the answer is still in the record here; ExitScene clears it because no
    // staff roll was chosen.
    scene->ExitScene();
    EXPECT_EQ(GetGameState()->nextScene, kSceneVantoMainMenu);
    EXPECT_EQ(GetGalleryTaskState(0).cursorCell, 0) << "an ordinary leave clears the places";
}

TEST_F(GallerySceneTest, AStaffRollItemLeavesAndTheNextVisitComesBackToItsCell)
{
    MakeScene();
    Frame();
    Frame({VisualTask::kKeyRight});
    Frame({VisualTask::kKeyRight});
    ASSERT_EQ(scene->GetTask(0)->ItemUnderCursor(), 6);
    Frame({VisualTask::kKeyDecide});
    EXPECT_EQ(scene->leaving, 1);
    // One frame more than kLeaveFrames: the extra one, after the veil is full, moves the phase on.
    for (int32_t i = 0; i <= SCENE_CGallery::kLeaveFrames; ++i)
        Frame();
    scene->ExitScene();
    EXPECT_EQ(GetGameState()->nextScene, kSceneStaffRoll);
    EXPECT_EQ(GetStaffRollWork().variant, 1);
    // The old scene must be gone before MakeScene runs again, since its end would otherwise
    // release the lists just read. The records are left alone, as the next visit reads its place
    // from them.
    scene.reset();
    // Back from the roll: the same tab and cell.
    GetGameState()->nextScene = GameState::kNoScene;
    MakeScene();
    // A cleared record would put the cursor on cell 4, the first item, so 6 can only come from the
    // saved place.
    EXPECT_EQ(scene->GetTask(0)->ItemUnderCursor(), 6);
    EXPECT_EQ(scene->currentTab, 0);
}

// The initialisation reads its loaded slots: a text package of two files leaves the gallery
// without its text table (said on stderr), the lists come from their packages.
TEST_F(GallerySceneTest, AShortTextPackageLeavesTheGalleryWithoutItsTexts)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Puts a built package straight into a file buffer slot, where InitializeScene expects its
    // loaded files, so no file is read. An ASSERT in here leaves the lambda alone, not the test.
    auto fill = [&](int32_t slot, const std::vector<content_tools::PackageEntry>& entries) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), bytes, &error)) << error;
        buffers.Alloc(uint32_t(slot), int32_t(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), buffers.GetBuffer(uint32_t(slot)));
    };
    fill(SCENE_CGallery::kTextSlot, {{"font.hip", {1, 2, 3}}, {"font.abc", {4, 5}}});
    fill(SCENE_CGallery::kListSlots[0],
         {{"list.bin", gallery_test::RecordBytes({"title", "dummy", "dummy", "dummy", "a", "b", "dummy"})}});
    fill(SCENE_CGallery::kListSlots[1], {{"list.bin", gallery_test::RecordBytes({"a:3", "dummy"})}});
    const int32_t flags = GetGameState()->flags;
    scene = std::make_unique<SCENE_CGallery>();
    const int32_t phase = scene->GetPhase();
    // GoogleTest allows one capture of stderr at a time, so nothing that could return early may
    // stand between this line and GetCapturedStderr.
    testing::internal::CaptureStderr();
    scene->InitializeScene();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("holds 2 files, not the font picture, glyph data and text table; the gallery runs without its "
                       "texts"),
              std::string::npos)
        << err;
    EXPECT_EQ(GalleryItemList::GetInstance().textTable, -1);
    EXPECT_EQ(GalleryItemList::GetInstance().GetCount(0), 6);
    EXPECT_EQ(GalleryItemList::GetInstance().GetCount(1), 1);
    ASSERT_NE(scene->GetTask(0), nullptr);
    // Cells 0 to 3 are the title and its fillers; the cursor starts on a, the first real item.
    EXPECT_EQ(scene->GetTask(0)->ItemUnderCursor(), 4);
    EXPECT_EQ(scene->GetPhase(), phase + 1);
    scene.reset();
    GetImageSet("gr_gallery").ResetLoadState();
    GetGameState()->flags = flags;
}

// The paths come from static functions, so no scene or fixture is needed. Mode 9 gets the
// gallery's names, while 0, 4 and 10 get the item shop's. The language is part of the text
// package's path only.
TEST(GalleryScenePaths, TheModeWordChoosesTheFolderAndTheListPackages)
{
    EXPECT_EQ(SCENE_CGallery::TextPackagePath(kGalleryModeGallery, "eng"), "data/gallery/gallery_data/eng/gallery_text.pac");
    EXPECT_EQ(SCENE_CGallery::ListPackagePath(kGalleryModeGallery, 0), "data/gallery/gallery_data/gallery_illust_data.pac");
    EXPECT_EQ(SCENE_CGallery::ListPackagePath(kGalleryModeGallery, 1), "data/gallery/gallery_data/gallery_movie_data.pac");
    EXPECT_EQ(SCENE_CGallery::TextPackagePath(0, "jpn"), "data/itemshop/itemshop_data/jpn/itemshop_text.pac");
    EXPECT_EQ(SCENE_CGallery::ListPackagePath(10, 0), "data/itemshop/itemshop_data/itemshop_sound_data.pac");
    EXPECT_EQ(SCENE_CGallery::ListPackagePath(10, 1), "data/itemshop/itemshop_data/itemshop_color_data.pac");
    // Compares addresses: both calls must give the same shared set, not an equal copy.
    EXPECT_EQ(&GetGalleryImageSet(kGalleryModeGallery), &GetImageSet("gr_gallery"));
    EXPECT_EQ(&GetGalleryImageSet(4), &GetImageSet("gr_itemshop"));
}

} // namespace
