// The tutorial controller: loading both archives through the ring, the fades, paging by
// the pad, the topic bit, and every way the load can fail.
#include "TutorialTestSupport.h"

#include <ostream>

#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace tutorialtest {

// Reads the text ids of the footer's active guide buttons, in their order, so a test can compare
// the whole footer with one vector. A button without an id gives an empty string and still counts.
std::vector<std::string> TutorialTest::Guides(game_TutorialPageList& list)
{
    std::vector<std::string> out;
    for (game_UIObject* object : list.GetFooter().GetGuideButtons().GetActive()) {
        const char* id = static_cast<game_GuideButton*>(object)->GetLabel().GetTextID();
        out.push_back(id ? id : "");
    }
    return out;
}

namespace {

// A controller with `n` counting pages and the topic bit 64.
class TestTopic : public game_TutorialBase {
public:
    explicit TestTopic(int32_t n) : m_n(n) {}
    void Setup() override
    {
        // A host may call Setup again before reopening, as the closing test does. Without this
        // guard the pages would be added a second time.
        if (built)
            return;
        // The base runs first, so the topic's own flag and scene name are set on top of whatever
        // it prepares.
        game_TutorialBase::Setup();
        topicFlag = 64;
        sceneName = "test";
        for (int32_t i = 0; i < m_n; ++i)
            pages.AddPage(new CountingPage);
        built = 1;
    }

private:
    int32_t m_n;
};

constexpr int32_t kDecide = 3, kCancel = 4, kLeft = 9, kRight = 10;

TEST_F(TutorialTest, LoadsBothArchivesThenFadesIn)
{
    PutArchives("test");
    TestTopic tutorial(2);
    tutorial.Setup();
    tutorial.Open();
    tutorial.Update();
    // One frame is enough to queue both reads. Index 0 is the shared archive with buffer 2921,
    // index 1 the topic's archive with buffer 2922.
    ASSERT_EQ(tutorial.state, game_TutorialBase::kWaitFiles);
    EXPECT_EQ(std::string(m_world.ring.GetRequest(tutorial.requestIds[1])->path), TopicPath("test"));
    EXPECT_EQ(m_world.ring.GetRequest(tutorial.requestIds[0])->buffer, m_world.buffers.GetBuffer(2921));
    EXPECT_EQ(m_world.ring.GetRequest(tutorial.requestIds[1])->buffer, m_world.buffers.GetBuffer(2922));

    // Only one read served: still waiting, nothing registered.
    Serve(tutorial.requestIds[1]);
    // The second request was served first, on purpose: the order in which reads finish must not
    // matter, and one finished read alone must not register any image.
    Frames(tutorial, 3);
    EXPECT_EQ(tutorial.state, game_TutorialBase::kWaitFiles);
    EXPECT_TRUE(m_world.registered.empty());

    Serve(tutorial.requestIds[0]);
    tutorial.Update();
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeIn);
    EXPECT_TRUE(tutorial.imagesLoaded);
    // Compared as a whole vector, so the order of registration counts as well as the names.
    EXPECT_EQ(m_world.registered,
              (std::vector<std::string>{"Common_BlackBg.hip", "Common_SubWindow.hip", "Topic_Image.hip"}));
    EXPECT_EQ(QueuedRequests(), 0) << "both ring entries released";
    EXPECT_NE(m_world.buffers.GetBuffer(2921), nullptr) << "the buffers stay until Release";

    tutorial.Update();
    // The fade-in adds 1/30 a frame. This update and the 29 that follow make 30, and the state
    // changes on the same frame that alpha reaches 1.
    EXPECT_FLOAT_EQ(tutorial.alpha, 1.0f / 30.0f);
    Frames(tutorial, 29);
    EXPECT_FLOAT_EQ(tutorial.alpha, 1.0f);
    EXPECT_EQ(tutorial.state, game_TutorialBase::kShowPages);

    tutorial.Release();
    EXPECT_EQ(m_world.buffers.GetBuffer(2921), nullptr);
    EXPECT_EQ(m_world.buffers.GetBuffer(2922), nullptr);
    EXPECT_FALSE(tutorial.imagesLoaded);
}

TEST_F(TutorialTest, ClosingMarksTheTopicSeenAndReopensWithoutFileAccess)
{
    PutArchives("test");
    TestTopic tutorial(1);
    tutorial.Setup();
    Load(tutorial);
    Frames(tutorial, 30);
    // A single page is first and last at once, so its footer offers closing and neither turning
    // forward nor back.
    EXPECT_EQ(Guides(tutorial.pages), (std::vector<std::string>{"GB_TutoClose"}));
    Press(tutorial, kDecide);
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeOut);
    EXPECT_EQ(m_world.confirms, 1);
    tutorial.Update();
    // Fading out is faster than fading in: 1/20 a frame, so this update and the next 19 bring it
    // to 0 and end the tutorial.
    EXPECT_FLOAT_EQ(tutorial.alpha, 0.95f);
    Frames(tutorial, 19);
    EXPECT_FALSE(tutorial.active);
    // The bit 64 is the topicFlag set in Setup. It is the only bit expected, and it is looked at
    // after the fade has ended.
    EXPECT_EQ(m_world.flags, 64u);

    // Opened again (a host that ignores the bit): the fade-in at once, pages still held.
    const int32_t queries = m_world.sizeQueries;
    tutorial.Setup();
    tutorial.Open();
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeIn);
    // One frame more than the 30 of the fade-in, so the pages are showing when the key is pressed
    // below.
    Frames(tutorial, 31);
    // An unchanged count of size queries shows that reopening did not go back to the files.
    EXPECT_EQ(m_world.sizeQueries, queries);
    EXPECT_EQ(tutorial.pages.pageCount, 1u);
    Press(tutorial, kRight);
    EXPECT_EQ(tutorial.pages.currentIndex, 0u);
    EXPECT_EQ(tutorial.pages.targetIndex, 0u);
}

TEST_F(TutorialTest, PagingByThePad)
{
    PutArchives("test");
    TestTopic tutorial(3);
    tutorial.Setup();
    Load(tutorial);
    Frames(tutorial, 30);
    EXPECT_EQ(Guides(tutorial.pages), (std::vector<std::string>{"GB_Advance"}));

    // First page: cancel and left do nothing.
    Press(tutorial, kCancel);
    Press(tutorial, kLeft);
    EXPECT_EQ(tutorial.pages.targetIndex, 0u);
    EXPECT_EQ(m_world.confirms, 0);

    // Decide turns; the page changes after the 12-frame arrow kick, and decide pressed
    // meanwhile queues nothing.
    Press(tutorial, kDecide);
    EXPECT_EQ(tutorial.pages.targetIndex, 1u);
    EXPECT_EQ(m_world.confirms, 1);
    Press(tutorial, kDecide);
    EXPECT_EQ(tutorial.pages.targetIndex, 1u);
    EXPECT_EQ(m_world.confirms, 1);
    // Counted from the press that started the turn: the ignored second press took the first frame,
    // these ten make eleven, and the single update below is the twelfth.
    Frames(tutorial, 10);
    EXPECT_EQ(tutorial.pages.currentIndex, 0u) << "the twelfth frame after the press turns";
    tutorial.Update();
    EXPECT_EQ(tutorial.pages.currentIndex, 1u);
    EXPECT_EQ(Guides(tutorial.pages), (std::vector<std::string>{"GB_Previous", "GB_Advance"}));

    // Right to the last page, where right does nothing.
    Press(tutorial, kRight);
    Frames(tutorial, 12);
    EXPECT_EQ(tutorial.pages.currentIndex, 2u);
    EXPECT_EQ(Guides(tutorial.pages), (std::vector<std::string>{"GB_Previous", "GB_TutoClose"}));
    Press(tutorial, kRight);
    EXPECT_EQ(tutorial.pages.targetIndex, 2u);
    EXPECT_EQ(tutorial.state, game_TutorialBase::kShowPages);

    // Turning back from the last page, decide still closes: the check reads the page shown.
    Press(tutorial, kLeft);
    // Only the target has moved to 1; the page on screen is still the last one until the kick has
    // finished. That is why the decide below closes instead of being ignored as during other
    // turns.
    EXPECT_EQ(tutorial.pages.targetIndex, 1u);
    Press(tutorial, kDecide);
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeOut);
}

TEST_F(TutorialTest, PageIndicesStayWithinThePagesHeld)
{
    TestTopic tutorial(2);
    tutorial.Setup();
    game_TutorialPageList& list = tutorial.pages;
    // Past the end: with two pages the target is held at the last index, 1.
    list.GoTo(7);
    EXPECT_EQ(list.targetIndex, 1u);
    list.FinishTurn();
    list.Reset();
    EXPECT_EQ(list.pageCount, 2u);
    // The page count serves as the answer "no turn", since it can never be a valid index.
    EXPECT_EQ(list.RequestTurn(-1), list.pageCount) << "nothing before the first page";
    EXPECT_EQ(list.currentIndex, 0u);

    game_TutorialPageList empty;
    // With no pages the count is 0, so 0 here also means "no turn" and not "page 0".
    EXPECT_EQ(empty.RequestTurn(1), 0u);
    empty.GoTo(3);
    // The last index of an empty list would be 0 - 1, which wraps in an unsigned type; the target
    // must stay 0 instead.
    EXPECT_EQ(empty.targetIndex, 0u);
    // Nothing to compare: the step passes if updating a list without pages returns normally.
    empty.Update();
}

// One way for the load to fail, with the text the log must then contain. The test applies it to a
// complete set of archives, so each case has exactly one thing wrong.
struct LoadFault {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*prepare)(World&);
    bool failRead;            // the ring reports the shared read failed
    const char* logged;       // what assert.txt names
};

// By its name: GoogleTest's fallback prints a record's bytes, its padding too, which
// nothing ever set.
void PrintTo(const LoadFault& c, std::ostream* os) { *os << c.name; }

std::string TopicFile() { return "data/ETC/tutorial_simg_scene/tutorial_simg_test.pac"; }

class TutorialLoadFault : public TutorialTest, public ::testing::WithParamInterface<LoadFault> {};

TEST_P(TutorialLoadFault, FadesOutWithoutMarkingTheTopicSeen)
{
    const LoadFault& fault = GetParam();
    PutArchives("test");
    // Has to come after PutArchives, whose files it removes or damages, and before Open starts the
    // load.
    fault.prepare(m_world);
    TestTopic tutorial(2);
    tutorial.Setup();
    tutorial.Open();
    // The faults show at different times: a missing file before the reads are done, a damaged one
    // only after both are served. The loop therefore serves whatever is queued after each update
    // and stops at the fade-out, with four frames as the limit.
    for (int32_t frame = 0; frame < 4 && tutorial.state != game_TutorialBase::kFadeOut; ++frame) {
        tutorial.Update();
        for (int32_t i = 0; i < 2; ++i) {
            const QX_FileRequest* request = m_world.ring.GetRequest(tutorial.requestIds[i]);
            // An id may no longer have a request, and one already served must not be served again.
            // When the case asks for a failed read, only index 0, the shared archive, fails.
            if (request && request->state == QX_FILEREQ_QUEUED)
                Serve(tutorial.requestIds[i], fault.failRead && i == 0);
        }
    }
    ASSERT_EQ(tutorial.state, game_TutorialBase::kFadeOut);
    EXPECT_NE(Log().find(fault.logged), std::string::npos) << Log();
    EXPECT_EQ(QueuedRequests(), 0) << "no read left in flight";
    EXPECT_EQ(m_world.buffers.GetBuffer(2921), nullptr);
    EXPECT_EQ(m_world.buffers.GetBuffer(2922), nullptr);
    // The fade-out runs its usual 20 frames even though no page was ever shown, and only then is
    // the tutorial inactive.
    tutorial.Update();
    EXPECT_FLOAT_EQ(tutorial.alpha, 0.95f);
    Frames(tutorial, 19);
    EXPECT_FALSE(tutorial.active);
    EXPECT_EQ(m_world.flags, 0u) << "the topic shows again next time";
    EXPECT_FALSE(tutorial.imagesLoaded);
    // Skipped for as long as this tutorial lives: opening it again reads nothing and says
    // nothing more (a host asking at every press would otherwise report it every time).
    EXPECT_TRUE(tutorial.IsSkipped());
    // Taken before reopening, so the comparison at the end catches any text added by the second
    // attempt.
    const std::string reported = Log();
    tutorial.Open();
    Frames(tutorial, 3);
    EXPECT_FALSE(tutorial.active);
    EXPECT_EQ(QueuedRequests(), 0);
    EXPECT_EQ(Log(), reported);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, TutorialLoadFault,
    ::testing::Values(
        LoadFault{"SharedMissing", [](World& w) { w.files.erase(kSharedPath); }, false, "Invalid File Size."},
        LoadFault{"TopicMissing", [](World& w) { w.files.erase(TopicFile()); }, false, "Invalid File Size."},
        LoadFault{"ReadFailed", [](World&) {}, true, "data/ETC/tutorial_simg.pac: the archive could not be read"},
        LoadFault{"Truncated",
                  [](World& w) { w.files[TopicFile()].resize(w.files[TopicFile()].size() / 2); }, false,
                  "tutorial_simg_test.pac: not a package"},
        LoadFault{"NotAPackage", [](World& w) { w.files[kSharedPath] = {'n', 'o', 'p', 'e'}; }, false,
                  "data/ETC/tutorial_simg.pac: not a package"},
        LoadFault{"NoImages",
                  [](World& w) { w.files[TopicFile()] = PackageOf({{"other.pac", "x"}}); }, false,
                  "tutorial_simg_test.pac: holds no \"fhd_ads.pac\""},
        LoadFault{"NotAnImage",
                  [](World& w) { w.files[TopicFile()] = ArchiveOf({{"Broken.hip", "BAD"}}); }, false,
                  "fhd_ads.pac: Broken.hip is not an image"}),
    [](const ::testing::TestParamInfo<LoadFault>& p) { return std::string(p.param.name); });

TEST_F(TutorialTest, SecondArchiveMissingTakesTheFirstReadBackBeforeFreeingItsSlot)
{
    // Only the shared archive exists. Its read is queued before the lookup of the topic's archive
    // fails, all within the single update below.
    m_world.files[kSharedPath] = ArchiveOf({{"Common_BlackBg.hip", "img"}});
    TestTopic tutorial(1);
    tutorial.Setup();
    tutorial.Open();
    tutorial.Update();
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeOut);
    EXPECT_EQ(QueuedRequests(), 0) << "the queued read of the first archive was taken back";
    // The queued read points into this buffer, so it must be gone from the ring before the memory
    // is freed; otherwise a later read would write into a freed slot.
    EXPECT_EQ(m_world.buffers.GetBuffer(2921), nullptr);
}

TEST_F(TutorialTest, ARingClearedDuringTheLoadIsAskedAgain)
{
    PutArchives("test");
    TestTopic tutorial(1);
    tutorial.Setup();
    tutorial.Open();
    tutorial.Update();
    const int32_t first = tutorial.requestIds[0];
    // The tutorial still holds its two ids, but the requests behind them are gone.
    m_world.ring.ClearAll();
    // Another requester takes the freed slot: its read must stay its own.
    int32_t other = -1;
    uint8_t otherBuffer[16] = {};
    // The new request can get an id that the tutorial still remembers. An id alone therefore does
    // not prove ownership, and the tutorial must neither wait on this read nor release it.
    ASSERT_TRUE(m_world.ring.RequestRead(otherBuffer, "data/other.bin", 0, 0, 0, &other));
    tutorial.Update();
    ASSERT_EQ(tutorial.state, game_TutorialBase::kWaitFiles);
    EXPECT_EQ(m_world.ring.GetRequest(other)->buffer, otherBuffer);
    EXPECT_EQ(m_world.ring.GetRequest(other)->state, QX_FILEREQ_QUEUED);
    (void)first;
    // The repeated requests must aim at the same two buffers, which were kept while the ring was
    // cleared.
    for (int32_t i = 0; i < 2; ++i) {
        const QX_FileRequest* request = m_world.ring.GetRequest(tutorial.requestIds[i]);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->buffer, m_world.buffers.GetBuffer(i == 0 ? 2921 : 2922));
        Serve(tutorial.requestIds[i]);
    }
    tutorial.Update();
    EXPECT_EQ(tutorial.state, game_TutorialBase::kFadeIn);
    // Three images, as in an undisturbed load: asking again must not register anything twice.
    EXPECT_EQ(m_world.registered.size(), 3u);
}

TEST_F(TutorialTest, AnInvalidStateEndsWithoutMarkingSeen)
{
    TestTopic tutorial(1);
    tutorial.Setup();
    tutorial.active = 1;
    // Set by hand, without Open, to a value that is none of the states. A single update has to end
    // the tutorial, since no later frame could lead out of such a state.
    tutorial.state = 9;
    tutorial.Update();
    EXPECT_FALSE(tutorial.active);
    EXPECT_EQ(m_world.flags, 0u);
    EXPECT_NE(Log().find("チュートリアル"), std::string::npos);
}

TEST(TutorialPageTest, ArrowKicksAndIdleBob)
{
    CountingPage page;
    page.Initialize();
    // The idle movement reaches 6 units outwards by frame 20 and is still there at frame 25. The
    // two arrows mirror each other.
    for (int32_t f = 1; f <= 25; ++f) {
        page.Update();
        if (f >= 20) {
            EXPECT_FLOAT_EQ(page.leftArrowOffset, -6.0f) << f;
            EXPECT_FLOAT_EQ(page.rightArrowOffset, 6.0f) << f;
        }
    }
    // A forward turn starts from the idle offset of 6. The left arrow must drop to 0 on the very
    // first frame, while the right one kicks out to 12, holds it over frames 6 to 9 and is back at
    // 0 on frame 12.
    page.StartTurn(true);
    for (int32_t f = 1; f <= 12; ++f) {
        page.Update();
        EXPECT_FLOAT_EQ(page.leftArrowOffset, 0.0f) << f;
        if (f >= 6 && f <= 9) {
            EXPECT_FLOAT_EQ(page.rightArrowOffset, 12.0f) << f;
        }
        // The mode returns to idle exactly on the twelfth frame, the one on which the page changes
        // in the paging test.
        EXPECT_EQ(page.animMode, f < 12 ? game_TutorialBasePage::kTurningForward : game_TutorialBasePage::kIdle) << f;
    }
    EXPECT_FLOAT_EQ(page.rightArrowOffset, 0.0f);
    // Backwards the roles swap: the left arrow kicks out to -12 and the right one rests at 0.
    page.StartTurn(false);
    for (int32_t f = 1; f <= 6; ++f)
        page.Update();
    EXPECT_FLOAT_EQ(page.leftArrowOffset, -12.0f);
    EXPECT_FLOAT_EQ(page.rightArrowOffset, 0.0f);
}

} // namespace
} // namespace tutorialtest
