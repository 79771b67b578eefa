// The story engine on the game's own services: its scripts from the built test content set
// read through the game's file reader, the game-state words and save block it reaches, and
// the story slot summary of a suspend.
#include "TZSrc/Legacy/StoryEngineServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/AdvScriptPackage.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Save/SaveFakes.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuController.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/FixedClock.h"

namespace {

// The game's services installed for the test's lifetime.
class InstalledServices {
public:
    // Registers the story engine's game services for as long as the object lives, and the
    // destructor takes them away again. The fixture holds one as a member, so the services are in
    // place before SetUp creates the engine and stay until after TearDown has destroyed it.
    InstalledServices() { advlib::SetAdvGameServices(&GetStoryEngineServices()); }
    ~InstalledServices() { advlib::SetAdvGameServices(nullptr); }
};

// Reads a stored file of the built content through the game's file reader.
std::vector<uint8_t> ReadThroughTheReader(const std::string& path)
{
    // Read directly from the built content first. This gives the size the request needs and the
    // bytes to compare with; an empty result means the file isn't there, and no request is made.
    const std::vector<uint8_t> expected = menutest::Content().Read(path);
    if (expected.empty())
        return {};
    // The content folder and the key are global settings, so the old values are kept and put back
    // before the checks below.
    const std::string previousFolder = GetContentFolder();
    const QX_ScrambleKey previousKey = GetScrambleKey();
    SetContentFolder(menutest::Content().Asset());
    SetScrambleKey(menutest::Content().key);
    std::vector<uint8_t> bytes(expected.size());
    QX_FileRequest request;
    request.buffer = bytes.data();
    std::strncpy(request.path, path.c_str(), sizeof request.path - 1);
    request.size = uint32_t(bytes.size());
    // Serves the request right here in the calling thread, without a queue or a wait, so the error
    // and the buffer can be read on return.
    QXWin_CFileReader_Thread::ServeRequest(request);
    SetContentFolder(previousFolder);
    SetScrambleKey(previousKey);
    EXPECT_EQ(request.error, QX_FILEERR_NONE) << path;
    EXPECT_EQ(bytes, expected) << path;
    // A read error gives the caller an empty vector. Bytes that differ from the direct read are
    // recorded as a failure, but are still returned.
    return request.error == QX_FILEERR_NONE ? bytes : std::vector<uint8_t>{};
}

// Gives each test a fresh story engine on top of the save fixture, which supplies `manager`.
// StartOnTheContent loads the script packages and starts the engine. After that a test moves it on
// with Reset, which lets it continue once a load was requested, and Update, which runs one frame.
class StoryEngineContentTest : public save_test::SaveFixture {
protected:
    void SetUp() override
    {
        save_test::SaveFixture::SetUp();
        // The queue is one shared object, so it is emptied on both sides of a test.
        CPlaySceneQueue::GetInstance().Reset();
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
    }
    void TearDown() override
    {
        // The engine goes first, while the queue and the save fixture below it still exist.
        // `engine` must not be used after this.
        advlib::DestroyAdvEngine();
        CPlaySceneQueue::GetInstance().Reset();
        save_test::SaveFixture::TearDown();
    }
    // The shared package and the test scenes' package, as the scene player hands them over.
    bool StartOnTheContent()
    {
        // Kept in members, not locals, so that the package bytes stay alive while the engine runs
        // the scenes after this method has returned.
        common = ReadThroughTheReader("data/adv/script/common.pac");
        scenes = ReadThroughTheReader("data/adv/script/storytest.pac");
        // One record collects both packages, the shared one first. If that one is refused, the
        // second is not tried and the engine is not started.
        advlib::AdvStartRecord record;
        record.entryLabel = "EntryMain";
        if (!advlib::AddScriptPackage(common.data(), common.size(), "adv/script/common.pac", record) ||
            !advlib::AddScriptPackage(scenes.data(), scenes.size(), "adv/script/storytest.pac", record))
            return false;
        return engine->Start(record);
    }
    std::vector<std::pair<int32_t, std::string>> Loads() const
    {
        // Pairs of file type and name in the order the scene asked for them, so a comparison also
        // checks the order.
        std::vector<std::pair<int32_t, std::string>> out;
        for (int32_t i = 0; i < engine->GetLoadFileCount(); ++i)
            out.emplace_back(engine->GetLoadFile(i)->type, engine->GetLoadFile(i)->name);
        return out;
    }

    InstalledServices installed;
    advlib::CAdvEngine* engine = nullptr;
    std::vector<uint8_t> common, scenes;
};

TEST_F(StoryEngineContentTest, TheTestScenesRunFromTheEntryThroughTheirJumpToTheEnd)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    ASSERT_TRUE(StartOnTheContent());
    EXPECT_EQ(engine->GetState(), advlib::CAdvEngine::kStateLoadRequested);
    EXPECT_EQ(engine->GetLoadFileCount(), 0) << "the entry scene needs nothing";
    // The scene player names the chosen scene and resets once it has loaded.
    engine->SetJumpTarget("sceneFlow");
    engine->Reset(nullptr);
    engine->Update();
    ASSERT_EQ(engine->GetState(), advlib::CAdvEngine::kStateLoadRequested);
    // The files sceneFlow asks for, as type and name. The engine stops in the load-requested state
    // until the next Reset, so no scene code that needs them has run yet.
    const std::vector<std::pair<int32_t, std::string>> flow = {
        {12, "bgtest"}, {9, "bgm000"}, {14, "storytest_props"}, {13, "rich"},
        {7, "storytest_cg"}, {8, "storytest_sprite"}, {15, "storytest_roll"}};
    EXPECT_EQ(Loads(), flow);
    EXPECT_STREQ(engine->GetCurrentSceneName(), "sceneFlow");

    int32_t frames = 0;
    // Lets the engine go on from a finished load and updates it until it leaves the running state.
    // `frames` also counts the update that causes the change. The limit of 50 keeps a scene that
    // doesn't end from hanging the test; the state check after the call then fails.
    auto runUntilNotRunning = [&] {
        engine->Reset(nullptr);
        for (int32_t i = 0; i < 50 && engine->GetState() == advlib::CAdvEngine::kStateRunning; ++i, ++frames)
            engine->Update();
    };
    runUntilNotRunning();
    // The goto skipped the long wait; the common sub waited its two frames.
    ASSERT_EQ(engine->GetState(), advlib::CAdvEngine::kStateLoadRequested) << "jumped to sceneEnd";
    // Three updates in all: far fewer than the long wait would take, which shows that it was
    // jumped over.
    EXPECT_EQ(frames, 3);
    EXPECT_STREQ(engine->GetCurrentSceneName(), "sceneEnd");
    EXPECT_EQ(engine->GetLoadFileCount(), 0);
    // The lambda adds to `frames` and does not clear it, so the second scene's count has to start
    // from 0 here.
    frames = 0;
    runUntilNotRunning();
    EXPECT_EQ(engine->GetState(), advlib::CAdvEngine::kStateEnded);
    EXPECT_EQ(frames, 4);
}

TEST_F(StoryEngineContentTest, ABrokenScriptPackageIsNamedAndLoadsNothing)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    std::vector<uint8_t> broken = ReadThroughTheReader("data/adv/script/storytest.pac");
    // Makes sure there is a real package to cut; an empty read would be refused too and prove
    // nothing about a damaged one.
    ASSERT_GT(broken.size(), 16u);
    broken.resize(broken.size() / 2);
    advlib::AdvStartRecord record;
    testing::internal::CaptureStderr();
    // A plain EXPECT, because leaving the test at this point would leave the capture of stderr
    // switched on.
    EXPECT_FALSE(advlib::AddScriptPackage(broken.data(), broken.size(), "adv/script/storytest.pac", record));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("adv/script/storytest.pac"), std::string::npos) << said;
    // A refused package must leave no entry behind, so a record that already held good packages
    // would not gain a half-read one.
    EXPECT_TRUE(record.files.empty());
}

TEST_F(StoryEngineContentTest, ASuspendedStoryShowsItsDateInTheSlotSummary)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    ASSERT_TRUE(StartOnTheContent());
    CPlaySceneQueue::GetInstance().saveSlotValue = 0;
    {
        // The clock is fixed just while the suspend is written. The date checked below must
        // therefore come from the stored block and not from the time at which it is formatted.
        test_support::FixedClock clock;
        CPlaySceneQueue::GetInstance().SaveStorySuspend();
    }
    const uint8_t* block = manager->GetStoryBlock();
    // The suspend block carries the label the story was started with, at byte 88 of the story
    // block.
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 88), "EntryMain");
    // The slot summary is a separate copy. Without this step slot 2 would know nothing of the
    // suspend, and its date and value could not be read.
    manager->CopyStoryHeaderToSlot(2);
    EXPECT_EQ(manager->FormatStorySlotDate(2), "29-DEC-'26");
    EXPECT_EQ(manager->GetStorySlotValue(2), 0);
}

TEST_F(StoryEngineContentTest, TheGameStateWordsAreTheEnginesStoryWords)
{
    advlib::AdvGameServices& services = GetStoryEngineServices();
    GameState* game = GetGameState();
    game->StorySkipMode = 1;
    game->PopupPadNumber = 2;
    EXPECT_EQ(services.GetStorySkipMode(), 1);
    EXPECT_EQ(services.GetPopupPadNumber(), 2);
    // Both start at 1 so that the zeros written through the services are visible in the game
    // state.
    game->StoryGuideMenuShown = 1;
    game->StoryChapterSkipEnabled = 1;
    services.SetStoryGuideMenuShown(0);
    services.SetStoryChapterSkipEnabled(0);
    EXPECT_EQ(game->StoryGuideMenuShown, 0);
    EXPECT_EQ(game->StoryChapterSkipEnabled, 0);
    std::size_t size = 0;
    // The same address, not a copy: what the engine writes through this pointer lands directly in
    // the save manager's story block.
    EXPECT_EQ(services.GetStorySuspendBlock(&size), manager->GetStoryBlock());
    EXPECT_EQ(size, CSaveDataManager::kStoryBlockSize);
    game->Init();
    EXPECT_EQ(game->StorySkipMode, 0);
    EXPECT_EQ(game->PopupPadNumber, 0);
}

TEST_F(StoryEngineContentTest, PopupsNamesAndReportsAreTheGames)
{
    advlib::AdvGameServices& services = GetStoryEngineServices();
    const std::unique_ptr<advlib::AdvPopup> question = services.CreatePopup(advlib::AdvGameServices::kPopupYesNo);
    const std::unique_ptr<advlib::AdvPopup> menu = services.CreatePopup(advlib::AdvGameServices::kPopupSelection);
    question->SetMessage("Story_Skip_WinConfirm", "GB_Yes", "GB_No");
    question->AddText("Story_Skip_NoReward");
    EXPECT_FALSE(question->IsOpen());
    // The two kinds differ before an answer is given: a yes/no popup reads 0, a selection popup
    // -1. Code that polls them can't use one test for both.
    EXPECT_EQ(question->GetAnswer(), 0);
    menu->AddItem("Story_Skip_Talk", "Story_Skip_TalkText");
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->GetAnswer(), -1);

    // The exclusive names are a shared stack. It is emptied before the push, so that the pop has
    // to leave an empty top, and again afterwards for the tests that follow.
    ResetUIExclusiveNames();
    services.PushExclusiveName("AdvSkipSelectWindow");
    EXPECT_STREQ(GetTopUIExclusiveName(), "AdvSkipSelectWindow");
    services.PopExclusiveName();
    EXPECT_STREQ(GetTopUIExclusiveName(), "");
    ResetUIExclusiveNames();

    // Reporting returns to the caller instead of ending the program, and the text is added to
    // assert.txt in the working directory.
    services.ReportGameAssert("AddLoadFile Over 513");
    std::ifstream in("assert.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("TZ_Assert"), std::string::npos) << log;
    EXPECT_NE(log.find("AddLoadFile Over 513"), std::string::npos) << log;
    // Comes after the file has been read, because the checks need the report that was just
    // written.
    QX_ResetReportLogForTests();
}

// The pictures scene's looping sound effect on the headless sound output: it plays from the
// effects slot, which the start-up fills with the content's effects bank, starts again each
// time its tone has ended, and "stop_se" ends it for good.
TEST_F(StoryEngineContentTest, ThePicturesScenesLoopingEffectPlaysFromTheEffectsSlotUntilStopped)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    sound_test::HeadlessSoundEngine output;
    // Clears the slot table and then stops the output on any way out of the test, including a
    // failed ASSERT in the middle. The table goes first, while the output is still running.
    struct Silence {
        sound_test::HeadlessSoundEngine& engine;
        ~Silence()
        {
            GetSoundSlotTable() = SoundSlotTable{};
            engine.Stop();
        }
    } silence{output};
    ASSERT_TRUE(output.Start(8));
    GetSoundSlotTable() = SoundSlotTable{};
    const std::vector<uint8_t> effects = menutest::Content().Read("data/sound/SE/se00.pac");
    QX_CPackage package;
    ASSERT_TRUE(package.Open(effects.data(), effects.size(), "se00.pac", nullptr));
    // Puts the bank where the story's effects are played from. With nothing in this slot the
    // scene's effect would have no sound to start.
    ASSERT_EQ(SetupSoundSlot(GetSoundSlotIndex(4, 2), &package, 1, 0), 1);

    ASSERT_TRUE(StartOnTheContent());
    engine->SetJumpTarget("scenePictures");
    engine->Reset(nullptr);
    engine->Update();
    ASSERT_EQ(engine->GetState(), advlib::CAdvEngine::kStateLoadRequested);
    engine->Reset(nullptr);
    // From here on the log holds just what the scene itself causes, which the exact counts below
    // depend on.
    output.control->ClearCalls();
    // A reference into the engine, so the loops below see the count change as the updates run.
    const advlib::AdvSuspendBlock& block = engine->GetSuspendBlock();
    for (int32_t frame = 0; frame < 10 && block.seCount == 0; ++frame)
        engine->Update();
    ASSERT_EQ(block.seCount, 1) << "the scene's effect is remembered as looping";
    EXPECT_STREQ(block.seNames[0], "storytest_loop");
    // Looks at the log afresh each time it is called. Calls that begin with this text are starts
    // of a cue from the effects bank.
    const auto plays = [&] { return output.CallsStartingWith("Play se00 "); };
    ASSERT_EQ(plays().size(), 1u) << ::testing::PrintToString(output.control->Calls());
    const std::string cue = plays()[0];

    // Each time its tone (about half a second) has ended, the cue starts again.
    for (int32_t pass = 0; pass < 3; ++pass) {
        output.control->Advance(1000000);
        QX_CSoundBankManager::GetInstance().UpdateAll();
    }
    EXPECT_EQ(plays(), std::vector<std::string>(4, cue));

    // The scene's end stops it, and nothing starts it again.
    output.control->ClearCalls();
    // Runs until the script has taken the effect off its list; the limit of 2000 frames turns a
    // missing stop into a failure instead of an endless loop.
    for (int32_t frame = 0; frame < 2000 && block.seCount != 0; ++frame)
        engine->Update();
    ASSERT_EQ(block.seCount, 0) << "stopped by the scene's stop_se";
    // Drops the four letters of "Play" and puts "Stop" in their place, so the rest of the line,
    // bank and cue, has to match the start exactly.
    const std::string stop = "Stop" + cue.substr(4);
    EXPECT_EQ(output.CallsStartingWith(stop).size(), 1u) << ::testing::PrintToString(output.control->Calls());
    EXPECT_TRUE(plays().empty()) << ::testing::PrintToString(output.control->Calls());
    output.control->ClearCalls();
    // One more end of the tone, the moment at which a looping effect would have started again.
    output.control->Advance(1000000);
    QX_CSoundBankManager::GetInstance().UpdateAll();
    EXPECT_TRUE(plays().empty());
}

}  // namespace

// The made-up story as the story menu hands it to the scene player: each chapter list's
// package holds the three scenes of every chapter and the scenario's staff roll scene, and
// each of those scenes has its voice package and the package its texts in every language.
TEST(StoryContent, EveryChapterListsScenesTextsAndVoicesAreInTheContent)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    // Used for its staff roll scene names, so the content is checked against the names the menu
    // itself would use.
    const StoryMenuController controller;
    const char* languages[] = {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"};
    // A script is built on an engine, so one is created for the whole loop although no scene is
    // run here.
    advlib::CreateAdvEngine();
    for (int32_t slot = 0; slot < Scene::Adv::kStoryChapterListCount; ++slot) {
        const std::string listPath = Scene::Adv::ChapterListFilePath(slot);
        const std::vector<uint8_t> listBytes = menutest::Content().Read("data/" + listPath);
        Scene::Adv::StoryChapterListSet lists;
        ASSERT_TRUE(lists.Load(slot, listBytes.data(), listBytes.size(), listPath.c_str())) << listPath;
        const Scene::Adv::StoryChapterList& list = *lists.GetList(slot);
        const std::string package = list.packageFileName;
        const std::vector<uint8_t> bytes = menutest::Content().Read("data/adv/script/" + package + ".pac");
        // A new record for each list, so a scene is found only if this list's own package holds
        // it, and not by way of a package added earlier.
        advlib::AdvScriptLoadRecord record;
        ASSERT_TRUE(advlib::AddScriptPackage(bytes.data(), bytes.size(), package.c_str(), record)) << package;
        advlib::CAdvScript script(*advlib::GetAdvEngine());
        ASSERT_TRUE(script.Load(record)) << package;
        // Starts with the staff roll scene and then gets three per chapter, so a list of two
        // chapters would give 1 + 2 * 3 = 7 scenes.
        std::vector<std::string> scenes = {controller.GetStaffrollName(slot)};
        for (const Scene::Adv::StoryChapterEntry& e : list.entries)
            for (const auto* part : {&e.partA, &e.partB, &e.partC})
                scenes.push_back(part->scriptScene);
        for (const std::string& scene : scenes) {
            // Looked up in the loaded script, so a name that is in the chapter list but missing
            // from the package is reported with both names.
            EXPECT_NE(script.FindScene(scene.c_str()), nullptr) << package << "/" << scene;
            // Voices are one file per scene in a folder named after the package, so each scene is
            // checked separately.
            EXPECT_FALSE(menutest::Content().Read("data/adv/sound/voice/" + package + "/voice_" + scene + ".pac").empty())
                << package << "/" << scene;
        }
        // Texts are one file per package and language, so they are checked once per list and not
        // per scene.
        for (const char* language : languages)
            EXPECT_FALSE(
                menutest::Content().Read("data/adv/text/" + std::string(language) + "/text_" + package + ".pac").empty())
                << package << " " << language;
    }
    advlib::DestroyAdvEngine();
}
