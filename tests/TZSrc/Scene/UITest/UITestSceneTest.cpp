// The UI test scene: its body's class commands on a made-up script, and its pages driven by
// pad 0 on the headless back end through the game's key controllers, with the common popups
// on the popup tests' window host.
#include "TZSrc/System/WiringTestSupport.h"

#include <string>

#include "TZSrc/Debug/DummyMainMenu_CBase.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/Scene/UITest/SCENE_CUITest.h"
#include "TZSrc/Scene/UITest/UITestPages.h"
#include "TZSrc/Scene/UITest/UITestWork.h"
#include "TZSrc/Scene/UITest/UITest_CBase.h"
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"
#include "TZSrc/Title/game_LicenseUI.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"
#include "scene/ScriptCompiler.h"

namespace {

using Scene::UITest::UITestWork;
using Obj = GAME_CETCObjParam;

// ---- The body ------------------------------------------------------------------------

class UITestBodyTest : public scene_test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        InstallUITestScene();
        GetGameState()->sceneId = kSceneUITest;
    }
    void Script(const std::string& source)
    {
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript("command SetUILayer 10293\ncommand CreateChildWithWork 10294\n" + source,
                                               "uitest.fls", script, &why))
            << why;
        AttachScript(0, script);
    }
};

TEST_F(UITestBodyTest, BothBodiesKnowTheTwoClassCommandsAndNoOthers)
{
    UITest_CBase uitest;
    DummyMainMenu_CBase dummy;
    for (GAME_CETCObjectBase* body : {static_cast<GAME_CETCObjectBase*>(&uitest), static_cast<GAME_CETCObjectBase*>(&dummy)}) {
        Obj o;
        o.Reset();
        o.renderLayer = 7;
        body->current = &o;
        const int32_t none[7] = {};
        EXPECT_EQ(body->ExecCommand(10293, none), 1);
        EXPECT_EQ(o.renderLayer, DummyMainMenu_CBase::kUILayer);
        EXPECT_EQ(body->ExecCommand(10292, none), 0);
        EXPECT_EQ(body->ExecCommand(10295, none), 0);
        body->current = nullptr;
    }
    EXPECT_EQ(CETCSceneBodySet::GetInstance().GetSceneBody(kSceneUITest).GetNumbering().bodyName,
              std::string("UITest_CBase"));
}

// The child made by 10294 gets `count` work words from `first` and the creator's position;
// a count of 0 copies only the position, words outside 0..7 are never touched.
TEST_F(UITestBodyTest, CreateChildWithWorkCopiesTheAskedWordsAndThePosition)
{
    Script(R"(
entry Root
  SetXY 120 -40
  SetParamWord 0 11
  SetParamWord 1 22
  SetParamWord 2 33
  SetParamWord 7 77
  SetUILayer
  CreateChildWithWork @Kid 0 0
  CreateChildWithWork @Kid 1 2
  CreateChildWithWork @Kid 6 5
  CreateChildWithWork @Kid -2 3
  CreateChildWithWork @Kid 0 -3
  CreateChildWithWork 99 0 8
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Kid
  SetLabel 0
  Wait 60
  GotoLabel 0
)");
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    Obj* root = objects.CreateObjectByName("Root", 0, 0);
    ASSERT_NE(root, nullptr);
    objects.UpdateObjects(0);
    EXPECT_EQ(root->renderLayer, DummyMainMenu_CBase::kUILayer);
    const struct {
        const char* what;
        int32_t words[8];
    } cases[] = {
        {"count 0: the position only", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"words 1 and 2", {0, 22, 33, 0, 0, 0, 0, 0}},
        {"from 6, cut at the last word", {0, 0, 0, 0, 0, 0, 0, 77}},
        {"from -2: only word 0 lies inside", {11, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative count copies nothing", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(root->childCount, int32_t(std::size(cases))) << "an unknown entry makes no child";
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i) {
        const Obj* child = root->children[i];
        ASSERT_NE(child, nullptr) << cases[i].what;
        EXPECT_EQ(child->position[0], 120.0f) << cases[i].what;
        EXPECT_EQ(child->position[1], -40.0f) << cases[i].what;
        for (int32_t w = 0; w < 8; ++w)
            EXPECT_EQ(child->paramWords[w], cases[i].words[w]) << cases[i].what << ", word " << w;
    }
}

// ---- The pages -----------------------------------------------------------------------

namespace pi = plat::input;

class UITestPageTest : public wiring_test::WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        Scene::Common::UI::ResetPopupWindowPool();
        work_ = std::make_unique<UITestWork>();
        work_->Build();
        Step();   // page 0: no fade runs, so the main menu comes at once
        ASSERT_EQ(work_->GetPage(), UITestWork::kPageMain);
    }
    void TearDown() override
    {
        work_.reset();
        Scene::Common::UI::ResetPopupWindowPool();
        WiredGameTest::TearDown();
    }
    // One frame with these pad buttons held: input, the page logic, the window host.
    void Step(uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        work_->Update();
        popuptest::StepHost();
    }
    // A press: down for a frame, then released until the page reads keys again.
    void Press(uint16_t button)
    {
        Step(button);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 40 && (work_->GetInputDelay() > 0 || i == 0); ++i)
            Step();
    }
    // Moves the current page's cursor to `item` with down presses.
    void CursorTo(int32_t item)
    {
        for (int i = 0; i < 20 && work_->GetCursor(work_->GetPage()) != item; ++i)
            Press(pi::kPadDpadDown);
        ASSERT_EQ(work_->GetCursor(work_->GetPage()), item);
    }
    void Open(int32_t mainItem)
    {
        CursorTo(mainItem);
        Press(pi::kPadA);
    }

    std::unique_ptr<UITestWork> work_;
};

TEST_F(UITestPageTest, UpFromTheFirstMainItemSelectsTheLastAndDownWrapsBack)
{
    EXPECT_EQ(work_->GetCursor(UITestWork::kPageMain), 0);
    Press(pi::kPadDpadUp);
    EXPECT_EQ(work_->GetCursor(UITestWork::kPageMain), UITestWork::kMainLicense);
    EXPECT_STREQ(UITestWork::kMainItems[UITestWork::kMainLicense], "Start LicenseUI");
    EXPECT_STREQ(UITestWork::kMainItems[UITestWork::kMainNews], "Start NewsUI");
    Press(pi::kPadDpadDown);
    EXPECT_EQ(work_->GetCursor(UITestWork::kPageMain), 0);
    // "Test Reward Calculate" does nothing and cancel keeps the main menu.
    Press(pi::kPadDpadUp);
    Press(pi::kPadDpadUp);
    Press(pi::kPadDpadUp);
    EXPECT_EQ(work_->GetCursor(UITestWork::kPageMain), UITestWork::kMainRewardCalculate);
    EXPECT_STREQ(UITestWork::kMainItems[UITestWork::kMainRewardCalculate], "Test Reward Calculate");
    Press(pi::kPadA);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    Press(pi::kPadB);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
}

// A move or decision holds the keys 3 frames (read again on the third), a cancel 10.
TEST_F(UITestPageTest, InputWaitsThreeFramesAfterAMoveAndTenAfterACancel)
{
    const auto cursor = [&] { return work_->GetCursor(work_->GetPage()); };
    Step(pi::kPadDpadDown);
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(work_->GetInputDelay(), UITestWork::kMoveDelay);
    Step();
    Step(pi::kPadDpadDown);
    EXPECT_EQ(cursor(), 1) << "a press on the second frame is not read";
    Settle();
    Step(pi::kPadDpadDown);
    EXPECT_EQ(cursor(), 2);
    Step();
    Step();
    Step(pi::kPadDpadDown);
    EXPECT_EQ(cursor(), 3) << "a press on the third frame is read";
    Settle();

    CursorTo(UITestWork::kMainPopups);
    Press(pi::kPadA);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPagePopupMenu);
    Step(pi::kPadB);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    EXPECT_EQ(work_->GetInputDelay(), UITestWork::kCancelDelay);
    for (int frame = 1; frame < UITestWork::kCancelDelay; ++frame) {
        Step(frame % 2 && frame < 8 ? pi::kPadDpadDown : 0);
        EXPECT_EQ(cursor(), UITestWork::kMainPopups) << "frame " << frame;
    }
    Step(pi::kPadDpadDown);
    EXPECT_EQ(cursor(), UITestWork::kMainPopups + 1) << "a press on the tenth frame is read";
}

TEST_F(UITestPageTest, TheFadeIntervalAndCurveScalarStayInTheirRanges)
{
    Open(UITestWork::kMainLoading);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageLoading);
    const struct {
        int32_t item;
        uint16_t key;
        int32_t (UITestWork::*value)() const;
        int32_t expected;
    } cases[] = {
        {UITestWork::kLoadingInterval, pi::kPadDpadRight, &UITestWork::GetFadeInterval, UITestWork::kMaxInterval},
        {UITestWork::kLoadingInterval, pi::kPadDpadLeft, &UITestWork::GetFadeInterval, UITestWork::kMinInterval},
        {UITestWork::kLoadingCurveScalar, pi::kPadDpadRight, &UITestWork::GetCurveScalar, UITestWork::kMaxCurveScalar},
        {UITestWork::kLoadingCurveScalar, pi::kPadDpadLeft, &UITestWork::GetCurveScalar, UITestWork::kMinCurveScalar},
    };
    for (const auto& c : cases) {
        CursorTo(c.item);
        // Pressed again and again, and held for a long repeat.
        for (int i = 0; i < 12; ++i)
            Press(c.key);
        for (int i = 0; i < 120; ++i)
            Step(c.key);
        Settle();
        EXPECT_EQ((work_.get()->*c.value)(), c.expected) << "item " << c.item << " key " << c.key;
    }
    // Left and right on the mode line choose the mode.
    CursorTo(UITestWork::kLoadingMode);
    Press(pi::kPadDpadRight);
    EXPECT_EQ(work_->GetLoadingMode(), 1);
    Press(pi::kPadDpadLeft);
    EXPECT_EQ(work_->GetLoadingMode(), 0);
    Press(pi::kPadB);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
}

// The page does not read cancel while a popup shows: the popup takes it (a yes/no answers
// no and closes), and the popup menu returns only once the popup has closed.
TEST_F(UITestPageTest, WhileAPopupShowsCancelIsThePopupsAndThePageWaitsForItToClose)
{
    Open(UITestWork::kMainPopups);
    CursorTo(UITestWork::kPopupYesNo);
    Step(pi::kPadA);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPagePopup);
    EXPECT_EQ(work_->GetShownPopup(), UITestWork::kPopupYesNo);
    EXPECT_EQ(work_->GetInputDelay(), UITestWork::kPopupOpenDelay);
    Scene::UITest::UITestPages& pages = work_->Pages();
    for (int i = 0; i < 30; ++i)
        Step();
    ASSERT_TRUE(pages.IsPopupUp(UITestWork::kPopupYesNo));
    EXPECT_EQ(work_->GetPage(), UITestWork::kPagePopup);

    Step(pi::kPadB);
    int frames = 0;
    for (; pages.IsPopupUp(UITestWork::kPopupYesNo) && frames < 100; ++frames) {
        EXPECT_EQ(work_->GetPage(), UITestWork::kPagePopup) << "frame " << frames;
        Step(frames % 2 ? pi::kPadB : 0);
    }
    EXPECT_GT(frames, 0) << "the popup closes over frames of its own";
    EXPECT_EQ(work_->GetPage(), UITestWork::kPagePopupMenu);
    EXPECT_EQ(work_->GetShownPopup(), -1);
    EXPECT_EQ(work_->GetCursor(UITestWork::kPagePopupMenu), UITestWork::kPopupYesNo);
}

// Items whose screens belong to subsystems not built yet say so and stay where they are;
// the reward popup opens like the others.
TEST_F(UITestPageTest, UnbuiltScreensSayTheyAreNotBuiltAndStayOnTheirPage)
{
    CursorTo(UITestWork::kMainSurvivalNotice);
    Press(pi::kPadA);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    Open(UITestWork::kMainPopups);
    CursorTo(UITestWork::kPopupReward);
    Press(pi::kPadA);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPagePopup);
    EXPECT_TRUE(work_->Pages().IsPopupUp(UITestWork::kPopupReward));
}

// The policy sequence runs with the mock parts: both documents, declined once, then agreed;
// the save record is not touched and the next visit shows the documents again.
TEST_F(UITestPageTest, ThePolicyPageRunsBothDocumentsWithTheMockParts)
{
    const int32_t agreedBefore = GetSystemData()->agreementLevel;
    Open(UITestWork::kMainPrivacyPolicy);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPagePrivacyPolicy);
    Scene::Title::game_PrivacyPolicySequence* sequence = work_->Pages().GetPrivacyPolicy();
    ASSERT_NE(sequence, nullptr);
    const auto runUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
    };
    for (int document = 0; document < 2; ++document) {
        runUntil([&] { return sequence->GetStep() == Scene::Title::game_PrivacyPolicySequence::kStepInput; }, 200);
        ASSERT_EQ(sequence->GetStep(), Scene::Title::game_PrivacyPolicySequence::kStepInput) << document;
        EXPECT_EQ(sequence->GetState(), Scene::Title::game_PrivacyPolicySequence::kStateUserAgreement + document);
        // Start agrees from anywhere on the page.
        Step(pi::kPadStart);
        runUntil([&] { return sequence->GetStep() == Scene::Title::game_PrivacyPolicySequence::kStepEnter ||
                              !sequence->IsActive(); },
                 200);
    }
    runUntil([&] { return work_->GetPage() == UITestWork::kPageMain; }, 20);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(GetSystemData()->agreementLevel, agreedBefore) << "the mock parts never store";
    Settle();
    Open(UITestWork::kMainPrivacyPolicy);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPagePrivacyPolicy) << "a new visit shows the documents again";
}

// Without a news package the showing ends with the failure popup; answered, the page
// returns to the main menu.
TEST_F(UITestPageTest, TheNewsPageShowsTheFailureWithoutANewsPackage)
{
    Scene::VantoMainMenu::ForgetCachedNews();
    Open(UITestWork::kMainNews);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageNews);
    Scene::VantoMainMenu::NewsController* news = work_->Pages().GetNews();
    ASSERT_NE(news, nullptr);
    int frames = 0;
    for (; frames < 300 && news->GetState() != Scene::VantoMainMenu::NewsController::kStateFailure; ++frames)
        Step();
    ASSERT_EQ(news->GetState(), Scene::VantoMainMenu::NewsController::kStateFailure);
    for (frames = 0; frames < 300 && work_->GetPage() == UITestWork::kPageNews; ++frames)
        Step(frames % 4 == 0 ? pi::kPadA : 0);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    EXPECT_FALSE(news->IsNewsActive());
}

// The licence window opens from its item and cancel closes it, also while on the text.
TEST_F(UITestPageTest, TheLicencePageOpensAndCancelClosesIt)
{
    Open(UITestWork::kMainLicense);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageLicense);
    Scene::Title::game_LicenseUI* licence = work_->Pages().GetLicense();
    ASSERT_NE(licence, nullptr);
    for (int i = 0; i < 100 && licence->GetState() != Scene::Title::game_LicenseUI::kStateShowing; ++i)
        Step();
    ASSERT_EQ(licence->GetState(), Scene::Title::game_LicenseUI::kStateShowing);
    Step(pi::kPadB);
    for (int i = 0; i < 100 && work_->GetPage() == UITestWork::kPageLicense; ++i)
        Step();
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
    EXPECT_FALSE(licence->IsActive());
}

TEST_F(UITestPageTest, TheGuideMessageWalksItsListAndWraps)
{
    for (int32_t i = 1; i <= UITestWork::kGuideMessageCount; ++i) {
        Press(pi::kPadA);
        EXPECT_EQ(work_->GetGuideMessage(), i % UITestWork::kGuideMessageCount);
    }
    EXPECT_STREQ(UITestWork::kGuideMessages[3], "TS_Save_Pop_6");
}

TEST_F(UITestPageTest, TutorialAndMoviePagesOpenAndClose)
{
    Open(UITestWork::kMainTutorial);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageTutorialMenu);
    CursorTo(3);
    Press(pi::kPadA);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageTutorial);
    EXPECT_EQ(work_->Pages().GetTutorial(), 3);
    Press(pi::kPadB);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageTutorial) << "only decide closes a tutorial";
    Press(pi::kPadA);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageTutorialMenu);
    EXPECT_EQ(work_->Pages().GetTutorial(), -1);
    Press(pi::kPadB);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageMain);

    Open(UITestWork::kMainMovie);
    ASSERT_EQ(work_->GetPage(), UITestWork::kPageMovie);
    EXPECT_EQ(work_->GetMovie(), 0);
    Press(pi::kPadDpadUp);
    EXPECT_EQ(work_->GetMovie(), UITestWork::kMovieCount - 1);
    Press(pi::kPadB);
    EXPECT_EQ(work_->GetPage(), UITestWork::kPageMain);
}

} // namespace
