// The message windows on the headless pads and the resident image set the content tool
// builds: opening, the quiet frames, cursor and answers, tickets, the timeout, the names
// they take, and what a window does while its images are missing.
#include "TZSrc/Legacy/MessageWindow.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

#include "QXLib/Sound/SoundTestSupport.h"

#include <cstring>

namespace {

namespace pi = plat::input;

// Drives the three message windows frame by frame on a headless pad, image set and sound output,
// and checks what each answer, sound, cursor move and exclusive name turns out to be. A test
// builds its parameters with Param, opens a window and advances it with Step. PastQuietFrames
// carries it to the point where input counts, and Sounds drains the menu sounds logged so far. The
// windows are shared objects fetched by kind, so state left by one test would reach the next
// unless SetUp and TearDown reset it.
class MessageWindowTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        GetGameState()->Init();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(200);
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        // A failed build ends SetUp here. GoogleTest then skips the test body but still runs
        // TearDown, so Remove and Stop there can run without a matching Install and Start.
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
        for (int32_t k = 0; k < 3; ++k)
            MessageWindow::GetInstance(k)->ResetState();
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        // Cleared last, so that calls logged while the menu sound bank was installed don't show up
        // in the first Sounds() of a test.
        sound_.control->ClearCalls();
    }
    void TearDown() override
    {
        menuSounds_.Remove();
        sound_.Stop();
        // Each kind is closed before its state is reset, since several tests end with a window
        // still open.
        for (int32_t k = 0; k < 3; ++k) {
            MessageWindow::GetInstance(k)->Close();
            MessageWindow::GetInstance(k)->ResetState();
        }
        // The text-entry test ends with the keyboard open, so it is reset here to keep it from the
        // tests that follow.
        GAMESTEAM_VirtualKeyboard::GetInstance().ResetForTests();
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        GetGameState()->Init();
        KeyControlerTest::TearDown();
    }
    // One frame: the pad reads `buttons` on pad 0, then the window runs.
    void Step(MessageWindow* w, uint16_t buttons = 0)
    {
        // The pad state has to be in place before Frame() reads it, and Frame() has to run before
        // the window looks at the input. Leaving out `buttons` releases the pad for that frame.
        Pad(0, buttons);
        Frame();
        w->Update();
        RenderCommandBuffer::GetInstance()->Reset();
    }
    // Runs quiet frames until the window takes input (past the fifth frame).
    void PastQuietFrames(MessageWindow* w)
    {
        // Ends only if the window's frame count moves. It stays at 0 while the images are missing,
        // so calling this in that state would loop forever.
        while (w->GetFramesOpen() < MessageWindow::kQuietFrames)
            Step(w);
    }
    static MessageWindowParam Param(void (MessageWindowParam::*buttons)())
    {
        // The caller picks the button preset by member pointer. The text id is the one
        // GetResultForText is later asked about, and pad 0 is the pad that Step presses.
        MessageWindowParam p;
        (p.*buttons)();
        p.SetTextId("MSG_TEST");
        p.answeringPads[0] = 1;
        return p;
    }

    // The menu sounds played since the last call.
    std::vector<std::string> Sounds() { return sound_test::MenuSoundBank::TakePlayed(*sound_.control); }

    consdraw::ResidentImages images_;
    texture_test::ListGenerator generator_;
    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
};

using Played = std::vector<std::string>;

TEST_F(MessageWindowTest, OkNgOpensOnNoAndAnswersByCancelOrByDecideOnYes)
{
    MessageWindow* w = MessageWindow::GetInstance(0);
    w->Open(Param(&MessageWindowParam::SetOkNgButtons));
    // Each look at Sounds() also empties the log, so the next expectation sees just what was
    // played after this one.
    EXPECT_EQ(Sounds(), Played{"se004"}) << "the window-open sound";
    EXPECT_EQ(w->GetCursor(), 1) << "on \"MSGW_NG\"";
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindow");
    // Input in the first five frames is ignored.
    Step(w);
    // This cancel falls inside the quiet frames and must have no effect. PastQuietFrames then
    // releases the pad, so the next cancel is a fresh press and not this one held down.
    Step(w, pi::kPadB);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kOpen);
    PastQuietFrames(w);
    EXPECT_EQ(Sounds(), Played{});
    Step(w, pi::kPadB);
    // Results count from 1: the first button gives 1 and the second gives 2. 0 means there is no
    // answer this frame.
    EXPECT_EQ(w->GetResult(), 2);
    EXPECT_EQ(Sounds(), Played{"se001"}) << "cancel answers NG with the decide sound";
    EXPECT_EQ(w->IsOpen(), MessageWindow::kClosed);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    Step(w);
    EXPECT_EQ(w->GetResult(), 0) << "the result lasts one frame";

    w->Open(Param(&MessageWindowParam::SetOkNgButtons));
    PastQuietFrames(w);
    // Drops the window-open sound, so that the next check sees the cursor sound alone.
    Sounds();
    Step(w, pi::kPadDpadUp);
    EXPECT_EQ(w->GetCursor(), 0);
    EXPECT_EQ(Sounds(), Played{"se002"}) << "the cursor sound";
    Step(w, pi::kPadDpadUp);
    EXPECT_EQ(w->GetCursor(), 0) << "stays on the first";
    EXPECT_EQ(Sounds(), Played{}) << "no move, no sound";
    Step(w, pi::kPadA);
    EXPECT_EQ(w->GetResult(), 1);
    EXPECT_EQ(Sounds(), Played{"se000"}) << "deciding OK confirms";
    // The result is handed out by text id: the window's own id gets the 1, and another id gets 0
    // although the window has just answered.
    EXPECT_EQ(w->GetResultForText("MSG_TEST"), 1);
    EXPECT_EQ(w->GetResultForText("OTHER"), 0);

    // Deciding on NG sounds like the cancel.
    w->Open(Param(&MessageWindowParam::SetOkNgButtons));
    PastQuietFrames(w);
    Sounds();
    // The cursor has not been moved since opening, so it is still on the second button and
    // deciding gives 2.
    Step(w, pi::kPadA);
    EXPECT_EQ(w->GetResult(), 2);
    EXPECT_EQ(Sounds(), Played{"se001"});
}

TEST_F(MessageWindowTest, WithoutButtonsOnlyAnAllowedCancelCloses)
{
    for (int32_t allowed : {0, 1}) {
        MessageWindow* w = MessageWindow::GetInstance(0);
        MessageWindowParam p = Param(&MessageWindowParam::SetNoButtons);
        p.cancelAllowed = allowed;
        w->Open(p);
        PastQuietFrames(w);
        // Deciding must do nothing here. If it closed the window, the first pass would find it
        // closed, and the second would find the result already back at 0, because a result lasts
        // one frame.
        Step(w, pi::kPadA);
        Step(w);
        Step(w, pi::kPadB);
        EXPECT_EQ(w->IsOpen(), allowed ? MessageWindow::kClosed : MessageWindow::kOpen) << allowed;
        EXPECT_EQ(w->GetResult(), allowed ? 2 : 0) << allowed;
        // Open on a window that is still open would keep the old parameters, so the pass that
        // leaves it open has to close it before the next one.
        w->Close();
    }
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
}

TEST_F(MessageWindowTest, ASecondOpenOnlyCountsItsTicket)
{
    MessageWindow* w = MessageWindow::GetInstance(0);
    const int32_t first = w->Open(Param(&MessageWindowParam::SetOkNgButtons));
    PastQuietFrames(w);
    // Moves the cursor from its starting 1 to 0, which makes a second Open that started the window
    // afresh noticeable.
    Step(w, pi::kPadDpadUp);
    const int32_t second = w->Open(Param(&MessageWindowParam::SetOkButton));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(w->GetCursor(), 0) << "the window stays as it was";
    // The second call asked for the single OK button; a count of 2 shows that its parameters were
    // not taken over.
    EXPECT_EQ(w->GetParam().buttonCount, 2);
    EXPECT_EQ(GetUIExclusiveNameCount(), 1) << "pushed once";
    Step(w, pi::kPadA);
    EXPECT_EQ(w->GetResult(), 1);
    // The answer belongs to the latest ticket. The first caller reads 0, so a caller whose window
    // was asked for again gets no result of its own.
    EXPECT_EQ(w->GetResultForTicket(first), 0);
    EXPECT_EQ(w->GetResultForTicket(second), 1);
}

TEST_F(MessageWindowTest, TheTimeoutClosesAsACancelAfterSixHundredFrames)
{
    MessageWindow* w = MessageWindow::GetInstance(0);
    MessageWindowParam p = Param(&MessageWindowParam::SetOkNgButtons);
    p.flags |= MessageWindowParam::kFlagTimeout;
    w->Open(p);
    // Stops with the count equal to kTimeoutFrames and the window still open. It takes one more
    // frame to close it, so the limit itself is still inside the open time.
    while (w->GetFramesOpen() < MessageWindow::kTimeoutFrames)
        Step(w);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kOpen);
    Step(w);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kClosed);
    EXPECT_EQ(w->GetResult(), 2);
}

TEST_F(MessageWindowTest, KindsAndTheNamesTheyTake)
{
    MessageWindow* invite = MessageWindow::GetInstance(1);
    invite->Open(Param(&MessageWindowParam::SetOkButton));
    EXPECT_EQ(GetUIExclusiveNameCount(), 0) << "only kind 0 pushes its name";
    MessageWindow::GetInstance(2)->TakeUIExclusive();
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindowForRank");
    // Kind 0 does not hold the name at this point, and its release must leave the name of kind 2
    // on top.
    MessageWindow::GetInstance(0)->ReleaseUIExclusive();
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindowForRank");
    // The invitation window answers only while its name is on top.
    PastQuietFrames(invite);
    Step(invite, pi::kPadA);
    EXPECT_EQ(invite->IsOpen(), MessageWindow::kOpen);
    MessageWindow::GetInstance(2)->ReleaseUIExclusive();
    EXPECT_FALSE(IsUIExclusiveOverrideSet());
    invite->TakeUIExclusive();
    // A frame without buttons releases the decide button from the earlier refused press, so that
    // the next one counts as new.
    Step(invite);
    Step(invite, pi::kPadA);
    EXPECT_EQ(invite->GetResult(), 1);
    invite->ReleaseUIExclusive();
    // Kinds run from 0 to 2; an index outside that range gives null, not a clamped window.
    EXPECT_EQ(MessageWindow::GetInstance(3), nullptr);
    EXPECT_EQ(MessageWindow::GetInstance(-1), nullptr);
}

TEST_F(MessageWindowTest, ButtonCountsAreClampedAndATextEntryButtonNeedsABuffer)
{
    MessageWindow* w = MessageWindow::GetInstance(0);
    MessageWindowParam p = Param(&MessageWindowParam::SetOkButton);
    p.buttonCount = 7;
    w->Open(p);
    EXPECT_EQ(w->GetParam().buttonCount, 6);
    // Needed between the cases: Open on an open window keeps its parameters, and the clamp of -3
    // would not be seen.
    w->Close();
    p.buttonCount = -3;
    w->Open(p);
    EXPECT_EQ(w->GetParam().buttonCount, 0);
    w->Close();

    p = Param(&MessageWindowParam::SetOkButton);
    // Replaces the OK button in slot 0 with one whose result asks for text entry, so deciding on
    // it goes to the keyboard instead of closing the window.
    p.SetButton(0, "ENTRY", MessageWindowParam::kResultTextEntry);
    w->Open(p);
    PastQuietFrames(w);
    Step(w, pi::kPadA);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kOpen) << "no buffer: no keyboard, and the window stays";
    EXPECT_EQ(GAMESTEAM_VirtualKeyboard::GetInstance().IsOpen(), 0);
    w->Close();

    char16_t buffer[16] = u"abc";
    p.entryBuffer = buffer;
    // The length is that of the whole array, 16 units, of which "abc" and its terminator take 4.
    p.entryLength = 16;
    w->Open(p);
    PastQuietFrames(w);
    Step(w, pi::kPadA);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kKeyboard);
    EXPECT_EQ(GAMESTEAM_VirtualKeyboard::GetInstance().IsOpen(), 1);
    EXPECT_EQ(std::u16string(buffer), u"abc") << "the buffer's text is the keyboard's starting text";
}

TEST_F(MessageWindowTest, WithoutItsImagesAWindowStaysInvisibleAndDeaf)
{
    // Undoes the loading done by SetUp, so the window opens with no images to draw.
    GetResidentImageSet().ResetLoadState();
    MessageWindow* w = MessageWindow::GetInstance(0);
    w->Open(Param(&MessageWindowParam::SetOkButton));
    // Ten steps are more than the quiet frames would cover, so the five decide presses are ignored
    // because of the missing images. The frame count stays at 0 as well, which means the quiet
    // frames have not even begun.
    for (int i = 0; i < 10; ++i)
        Step(w, i % 2 ? pi::kPadA : 0);
    EXPECT_EQ(w->IsOpen(), MessageWindow::kOpen);
    EXPECT_EQ(w->GetFramesOpen(), 0);
    EXPECT_EQ(w->GetWidth(), MessageWindow::kClosedSize);
    EXPECT_TRUE(fltest::TakeCommands().empty());
}

} // namespace
