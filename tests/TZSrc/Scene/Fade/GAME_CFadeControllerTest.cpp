// The fade controller's frame: steps, resident objects, draws, the dark cover; and the
// start-up step that adds it.
#include "FadeTestSupport.h"

#include "QXLib/Core/QX_TaskList.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeController.h"

namespace {

using namespace fadetest;

// Writes what happens to it into the shared call log.
class LoggingFade : public GAME_CFadeTask {
public:
    // The log is held by bare pointer and belongs to the fixture, so the fade must not be stepped
    // or drawn after the fixture is gone.
    LoggingFade(int32_t kind, std::vector<std::string>* log) : m_kind(kind), m_log(log) {}
    int32_t Step() override
    {
        m_log->push_back("step " + std::to_string(m_kind));
        // The base step still runs, so the counter moves and a fade can end in the middle of a
        // frame.
        return GAME_CFadeTask::Step();
    }
    int32_t Draw() override
    {
        // The word "fade" keeps these lines apart from the manager's "draw" lines in the same
        // list. No render command is pushed, so any command a test finds comes from the
        // controller.
        m_log->push_back("fade " + std::to_string(m_kind));
        return 1;
    }

private:
    int32_t m_kind;
    std::vector<std::string>* m_log;
};

class LoggingFactory : public GAME_CFadeTaskFactory {
public:
    LoggingFactory(int32_t kind, std::vector<std::string>* log) : m_kind(kind), m_log(log) {}
    GAME_CFadeTask* Create() override { return new LoggingFade(m_kind, m_log); }

private:
    int32_t m_kind;
    std::vector<std::string>* m_log;
};

// Fills the twelve slots with logging fades that write into the list the fake manager also uses.
// One list therefore shows how steps, object calls and draws follow each other in a frame.
class FadeControllerTest : public FadeFixture {
protected:
    void SetUp() override
    {
        FadeFixture::SetUp();
        for (int32_t k = 0; k < 12; ++k) {
            LoggingFactory f(k, &objects.calls);
            FadeTaskTable::GetInstance()->SetFadeTask(&f, k);
        }
    }
    // Sets the fields directly and not through the start functions, so no older counter is scaled
    // into the new state.
    void Start(int32_t kind, int32_t duration, int32_t direction, int32_t counter = 0)
    {
        GAME_CFadeTask* t = Fade(kind);
        t->active = 1;
        t->duration = duration;
        t->direction = direction;
        t->counter = counter;
    }
    GAME_CFadeController controller;
};

TEST_F(FadeControllerTest, StepsThenResidentObjectsThenDrawsInKindOrder)
{
    Start(11, 10, 0);
    Start(2, 10, 0);
    Start(7, 10, 1, 1);   // ends in this frame's step: not drawn
    EXPECT_EQ(controller.Update(), 0);
    // The fades were started in the order 11, 2, 7, but the log follows the kind number. All steps
    // come before the update of group 1, and that group is drawn after the last fade.
    const std::vector<std::string> want = {"step 2", "step 7", "step 11", "update 1", "fade 2", "fade 11", "draw 1"};
    EXPECT_EQ(objects.calls, want);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(FadeControllerTest, DisabledTableStopsFadesAndResidentObjects)
{
    Start(0, 10, 0);
    // With enable at 0 the frame does nothing at all, and the dark cover asked for below is held
    // back too. The counter does not move, so the fade goes on from the same place once enabled.
    FadeTaskTable::GetInstance()->enable = 0;
    FadeTaskTable::GetInstance()->darkCover = 1;
    controller.Update();
    EXPECT_TRUE(objects.calls.empty());
    EXPECT_EQ(Fade(0)->counter, 0);
    EXPECT_TRUE(TakeCommands().empty());
    FadeTaskTable::GetInstance()->enable = 1;
    controller.Update();
    EXPECT_EQ(Fade(0)->counter, 1);
}

TEST_F(FadeControllerTest, DarkCoverLastsOneFramePerRequest)
{
    FadeTaskTable::GetInstance()->darkCover = 1;
    controller.Update();
    std::vector<Command> c = TakeCommands();
    // No fade is active here, so the cover is the only command in the buffer.
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].id, uint32_t(QX_RC_RECT));
    const RC_Rect r = c[0].As<RC_Rect>();
    EXPECT_EQ(r.layer, 294u);
    EXPECT_EQ(r.stencil, 0u);
    EXPECT_EQ(r.xy[0], 0.0f);
    EXPECT_EQ(r.xy[1], 0.0f);
    EXPECT_EQ(r.size[0], 1280.0f);
    EXPECT_EQ(r.size[1], 768.0f);
    EXPECT_EQ(r.z, 1.0f);
    // Alpha 0xE5 is 229 of 255, a black of about 90 percent.
    EXPECT_EQ(r.colour, 0xE5000000u);
    for (uint32_t w : r.cornerColours)
        EXPECT_EQ(w, 0xFFFFFFFFu);
    EXPECT_EQ(r.blend, 1u);
    EXPECT_EQ(r.flags, 13u);
    // The controller clears the request as it draws, so a caller has to set it again for each
    // frame that needs the cover.
    EXPECT_EQ(FadeTaskTable::GetInstance()->darkCover, 0);
    controller.Update();
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(FadeControllerTest, InitFadeMakesTheTwelveFadesAndAddsTheControllerAtItsPriority)
{
    QX_TaskList tasks;
    // The slots already hold logging fades from SetUp; the cast to the loading class below shows
    // that InitFade replaced them.
    EXPECT_EQ(InitFade(tasks), 1);
    for (int32_t k = 0; k < 12; ++k)
        EXPECT_NE(Fade(k), nullptr) << k;
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskLoading*>(Fade(11)), nullptr);
    // The search goes by priority alone, so finding the controller this way proves the priority it
    // was added with.
    QX_TaskSerchEngine_PriorityEqual fade(QX_TASKPRI_FADE);
    QX_TaskNode* node = tasks.SearchTask(&fade);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(dynamic_cast<GAME_CFadeController*>(node), nullptr);
    EXPECT_EQ(tasks.list.GetCount(), 1);

    // One frame of the task list runs the controller: a white fade over one frame (as
    // the preload task starts it) covers the screen at once.
    FadeOutSub(1);
    tasks.Run();
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].As<RC_Rect>().colour, 0xFFFFFFFFu);
    EXPECT_EQ(IsFadeEnd(1), 1);
}

} // namespace
