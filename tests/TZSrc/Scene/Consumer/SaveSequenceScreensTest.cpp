// The save sequence's screens as real common popups on the popup tests' fake host, with
// scripted keys: what each request kind opens and answers, the wait popup kept between
// checking and loading, and the boot flows run through the popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SaveSequenceTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI_CmnPopup.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI_Saving.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/Fade/FadeTestSupport.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"

namespace {

using namespace Scene::Common::UI;
using Ctl = CmnPopupController;
using Seq = SaveSequenceState;
using Request = SaveSequenceRequest;

// Scripted keys that also keep who asked: the popups must read the owner's pad under the
// owner's exclusive name.
class OwnerKeys final : public popuptest::ScriptedKeys {
public:
    // Records each question before forwarding it, as pad, space and name, so pad 2 under
    // "SaveSequence" is kept as "2 SaveSequence". A null name is kept as an empty one. Because
    // repeats collapse in the set, a set with exactly one entry proves that no key was read under
    // another pad or name.
    bool IsTrigger(int32_t pad, int32_t button, const char* name) override
    {
        askers.insert(std::to_string(pad) + " " + (name ? name : ""));
        return ScriptedKeys::IsTrigger(pad, button, name);
    }
    std::set<std::string> askers;
};

class SaveSequenceScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sequence, exclusive names, window pool and the installed pointers are process-wide, so
        // what an earlier test left is cleared before the fakes go in. The slide message is copied
        // here because it has to be put back afterwards.
        Seq::ResetForTests();
        ResetUIExclusiveNames();
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
        SetFadeSceneObjects(&objects);
        CSaveSequenceUI::SetMaker(&MakeSaveSequencePopup);
        SetSaveSequenceService(&service);
        savedSlide = SlideMessage::GetInstance();
    }
    void TearDown() override
    {
        // The screens go first, while the keys, the service and the scene objects are still
        // installed. The pointers to those members are then cleared, since they would dangle once
        // the fixture is destroyed.
        holder.Reset();
        Seq::ResetForTests();
        SetSaveSequenceService(nullptr);
        CSaveSequenceUI::SetMaker(nullptr);
        SetFadeSceneObjects(nullptr);
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        ResetUIExclusiveNames();
        SlideMessage::GetInstance() = savedSlide;
    }

    // Takes the request by value, so the caller's request stays without an owner. The value 2
    // comes back as the popup's pad and the name as its exclusive name.
    static Request Owned(Request r)
    {
        r.ownerValue = 2;
        CopySaveSequenceText(r.ownerName, "SaveSequence");
        return r;
    }
    // One frame of a screen shown by the test: the holder's poll, then the host.
    void Frame()
    {
        // The screen is polled before the host steps, the same order in which SeqFrame runs the
        // whole sequence.
        holder.Poll();
        popuptest::StepHost();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // The key is down for exactly one frame. Left set, it could trigger again in a later window.
    void Press(int32_t button)
    {
        keys.Press(button);
        Frame();
        keys.Clear();
    }
    // Frames until the holder answers (at most `limit`); the answer.
    int32_t RunToAnswer(int32_t limit = 64)
    {
        // An answer of 0 means none yet. When the limit runs out, 0 is returned, so a screen that
        // never answers fails the caller's comparison instead of hanging the test.
        for (int32_t i = 0; i < limit && holder.GetAnswer() == 0; ++i)
            Frame();
        return holder.GetAnswer();
    }
    // Needs a shown screen that is a common popup. The cast is to a reference, so it throws for
    // the saving indicator, which has no popup.
    Ctl& Popup() { return dynamic_cast<SaveSequenceUI_CmnPopup&>(*holder.GetCurrent()).GetPopup(); }
    // Counts over the whole test: nothing clears the recorded calls between cases, so a later
    // check sees the sum of all screens shown so far.
    int32_t GroupOneUpdates() const { return int32_t(std::count(objects.calls.begin(), objects.calls.end(), "update 1")); }

    // The sequence's frame as the game runs it: the layer's update, then the host.
    void SeqFrame()
    {
        Seq::GetInstance().Update();
        popuptest::StepHost();
    }
    // Sequence frames while the state stays `state` (at most `limit`); the frames it took.
    int32_t SeqWhile(int32_t state, int32_t limit = 400)
    {
        // Gives 0 when the state was already another one, and the limit when the state never
        // changed. Callers that depend on the change therefore check the state afterwards.
        int32_t frames = 0;
        for (; Seq::GetInstance().state == state && frames < limit; ++frames)
            SeqFrame();
        return frames;
    }
    // The window of the sequence's popup on `layout` once it takes keys (null when none
    // comes within `limit` frames).
    CmnPopupWindow* ActiveWindow(const char* layout, int32_t limit = 20)
    {
        for (int32_t i = 0; i < limit; ++i) {
            // Between screens there may be no current one, and the saving indicator is not a
            // popup. The pointer cast gives null for both, and the loop just runs another frame.
            auto* screen = dynamic_cast<SaveSequenceUI_CmnPopup*>(Seq::GetInstance().ui.GetCurrent());
            CmnPopupWindow* window = screen ? screen->GetPopup().GetWindow() : nullptr;
            // A window that is still opening does not count. SeqPress holds a key for a single
            // frame, so a press made before the popup is active would be lost.
            if (window && screen->GetPopup().IsActive() && std::string(window->GetLayoutName()) == layout)
                return window;
            SeqFrame();
        }
        return nullptr;
    }
    // The counterpart of Press for popups that the sequence owns: the frame runs through the
    // sequence instead of the test's holder.
    void SeqPress(int32_t button)
    {
        keys.Press(button);
        SeqFrame();
        keys.Clear();
    }

    OwnerKeys keys;
    fadetest::FakeSceneObjects objects;
    savetest::FakeService service;
    SaveSequenceUIHolder holder;
    SlideMessage savedSlide;
};

TEST_F(SaveSequenceScreensTest, EachKindOpensItsPopupUnderTheOwner)
{
    Request wait, question, select, notice;
    wait.MakeWait("Common_Process", "", "SVSQ_Checking");
    question.MakeYesNo("SVSQ_AskRetry", "", "");
    select.MakeSelect("SVSQ_Pick");
    select.AddItem("MSG_A", 5);
    notice.MakeNotice("SVSQ_AskNewDataCreate", "");
    const struct {
        const Request& request;
        const char* layout;
    } cases[] = {
        {wait, "Connecting1"},   // the extra line is the wait popup's button
        {question, "Common"},
        {select, "TwoButton"},
        {notice, "NoticePopup"},
    };
    for (const auto& c : cases) {
        // Each case starts with all windows free and no recorded askers, so the check below speaks
        // for this popup alone.
        ResetPopupWindowPool();
        keys.askers.clear();
        ASSERT_TRUE(holder.Show(Owned(c.request))) << c.layout;
        ASSERT_NE(Popup().GetWindow(), nullptr) << c.layout;
        EXPECT_STREQ(Popup().GetWindow()->GetLayoutName(), c.layout);
        EXPECT_EQ(Popup().GetPad(), 2) << c.layout;
        EXPECT_STREQ(Popup().GetExclusiveName(), "SaveSequence") << c.layout;
        // One frame more than the opening takes, so that the popup is active and has read its keys
        // at least once. Otherwise the set of askers would be empty.
        Frames(Ctl::kOpenFrames + 1);
        EXPECT_TRUE(Popup().IsActive()) << c.layout;
        EXPECT_EQ(keys.askers, (std::set<std::string>{"2 SaveSequence"})) << c.layout;
        holder.Reset();
    }
    EXPECT_EQ(GroupOneUpdates(), 1) << "only a new wait popup runs the static group once";
    Request saving;
    saving.MakeSaving();
    // The saving request makes an indicator and no popup, so Popup() cannot be used from here on.
    EXPECT_TRUE(holder.Show(Owned(saving)));
    const auto* indicator = dynamic_cast<const SaveSequenceUI_Saving*>(holder.GetCurrent());
    ASSERT_NE(indicator, nullptr) << "the saving indicator";
    EXPECT_EQ(indicator->GetIndicator().IsVisible(), 1) << "opened saving";
    EXPECT_EQ(indicator->GetIndicator().GetState(), SaveIndicator::kOpening);
    // The host is not stepped here. The counter goes 1, 2, 3 from the polls alone.
    for (int32_t update = 1; update <= 3; ++update) {
        holder.Poll();
        EXPECT_EQ(indicator->GetIndicator().GetCounter(), update) << "each update runs it";
        EXPECT_EQ(holder.GetAnswer(), 0) << "the saving indicator never answers";
    }
    EXPECT_FALSE(holder.Show(Request{})) << "kind 0 is refused";
}

TEST_F(SaveSequenceScreensTest, AWaitOverAShownWaitKeepsItsPopupAndExtraLine)
{
    Request checking, loading;
    checking.MakeWait("Common_Process", "", "SVSQ_Checking");
    loading.MakeWait("Common_Process", "SVSQ_Busy", "SVSQ_Loading");
    holder.Show(Owned(checking));
    // Kept to compare addresses: the second Show must leave this same screen in place.
    CSaveSequenceUI::UIController* first = holder.GetCurrent();
    Frames(Ctl::kOpenFrames + 1);
    CmnPopupWindow* window = Popup().GetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetItemCount(), 1);
    holder.Show(Owned(loading));
    EXPECT_EQ(holder.GetCurrent(), first);
    EXPECT_EQ(Popup().GetWindow(), window);
    EXPECT_TRUE(Popup().IsActive()) << "not closed and opened again";
    // The second request carries "SVSQ_Loading" as its extra line, but the button keeps the first
    // label. Only the message is exchanged.
    EXPECT_STREQ(window->GetItem(0).label, "SVSQ_Checking");
    // The refreshed message text shows the new id.
    bool messageShown = false;
    // The ids are compared as strings, not as pointers. One matching text item is enough,
    // whichever position the layout gives the message.
    for (int32_t i = 0; i < window->PopupInfo().GetTextCount(); ++i)
        messageShown |= window->GetTextItem(i)->Text().GetTextID() == std::string("SVSQ_Busy");
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(GroupOneUpdates(), 1);
    EXPECT_EQ(holder.GetAnswer(), 0);
}

TEST_F(SaveSequenceScreensTest, QuestionsAnswerOnceTheirWindowHasGone)
{
    Request defaults;
    // Filled by hand because MakeYesNo would put in the default labels itself. Without items, the
    // screen has to supply the labels, which is checked at the end of the test.
    defaults.kind = Request::kYesNo;
    CopySaveSequenceText(defaults.message, "SVSQ_AskCancel");
    Request named;
    named.MakeYesNo("SVSQ_AskCancel", "MSG_Yes", "MSG_No");
    Request select;
    select.MakeSelect("SVSQ_Pick");
    select.AddItem("MSG_Keep", 7);
    select.AddItem("MSG_Back", 2);
    select.AddItem("MSG_Other", 9);
    Request notice;
    notice.MakeNotice("SVSQ_AskNewDataCreate", "");
    // On a yes/no window cursor 1 is OK and 0 is NG, and the answers are 1 and 2. A select answers
    // with the value of the chosen item: cursor 2 is "MSG_Other", so deciding gives 9. Cancelling
    // on the same cursor gives 2, the value of "MSG_Back", and not that of the item under the
    // cursor.
    const struct {
        const char* what;
        const Request& request;
        int32_t cursor;   // -1: leave it where the popup put it
        int32_t key;
        int32_t answer;
    } cases[] = {
        {"yes/no decided on OK", named, 1, Ctl::kButtonDecide, 1},
        {"yes/no decided on NG", named, 0, Ctl::kButtonDecide, 2},
        {"yes/no cancelled on OK", named, 1, Ctl::kButtonCancel, 2},
        {"select decided on its first choice", select, 0, Ctl::kButtonDecide, 7},
        {"select decided on its third choice", select, 2, Ctl::kButtonDecide, 9},
        {"select cancelled: the choice of value 2", select, 2, Ctl::kButtonCancel, 2},
        {"notice decided", notice, -1, Ctl::kButtonDecide, 1},
    };
    for (const auto& c : cases) {
        ResetPopupWindowPool();
        holder.Reset();
        holder.Show(Owned(c.request));
        // Show has already opened the popup, so it is opened again after the cursor is set. The
        // notice has a single button and keeps its own cursor.
        if (c.cursor >= 0)
            Popup().SetInitialCursor(c.cursor), Popup().Open();
        Frames(Ctl::kOpenFrames + 1);
        ASSERT_TRUE(Popup().IsActive()) << c.what;
        Press(c.key);
        // Cancelling also ends in the decided state. Which way it went shows only in the answer.
        EXPECT_EQ(Popup().GetState(), Ctl::kStateDecided) << c.what;
        EXPECT_EQ(holder.GetAnswer(), 0) << c.what << ": no answer while the window closes";
        EXPECT_EQ(RunToAnswer(), c.answer) << c.what;
        // By the time the answer can be read, the popup no longer holds a window.
        EXPECT_EQ(Popup().GetWindow(), nullptr) << c.what;
    }

    holder.Show(Owned(defaults));
    auto& yesNo = dynamic_cast<YesNoPopupController&>(Popup());
    EXPECT_STREQ(yesNo.GetOkId(), "MSGW_OK");
    EXPECT_STREQ(yesNo.GetNgId(), "MSGW_NG");
    holder.Show(Owned(named));
    // Fetched anew instead of reusing yesNo, because the second Show may have replaced the screen
    // behind that reference.
    auto& labelled = dynamic_cast<YesNoPopupController&>(Popup());
    EXPECT_STREQ(labelled.GetOkId(), "MSG_Yes");
    EXPECT_STREQ(labelled.GetNgId(), "MSG_No");
}

TEST_F(SaveSequenceScreensTest, WithoutAFreeWindowAQuestionAnswersAtOnce)
{
    // One open controller per pool window, so the requests below find none free.
    YesNoPopupController others[kPopupWindowCount];
    for (YesNoPopupController& other : others)
        other.Open();
    Request question, notice;
    question.MakeYesNo("SVSQ_AskRetry", "", "");
    notice.MakeNotice("SVSQ_AskNewDataCreate", "");
    holder.Show(Owned(question));
    // A single poll has to be enough. The question gives 2, the same as NG, while the notice gives
    // 1, the same as its only button.
    holder.Poll();
    EXPECT_EQ(holder.GetAnswer(), 2) << "a question nobody can see is declined, never waited on";
    holder.Show(Owned(notice));
    holder.Poll();
    EXPECT_EQ(holder.GetAnswer(), 1);
}

TEST_F(SaveSequenceScreensTest, BootWithoutAFileShowsCheckingThenTheNoticeAnsweredByDecide)
{
    // Each list scripts the status the service reports for that kind of request, here one check
    // and one write.
    service.exists = {Seq::kStatusAbsent};
    service.save = {Seq::kStatusDone};
    service.busyFrames = 20;   // long enough for the checking popup to come up
    Seq& seq = Seq::GetInstance();
    seq.StartLoad();
    CmnPopupWindow* checking = ActiveWindow("Connecting1");
    ASSERT_NE(checking, nullptr);
    EXPECT_STREQ(checking->GetItem(0).label, "SVSQ_Checking");
    SeqWhile(Seq::kChecking);
    ASSERT_EQ(seq.state, Seq::kAskNewDataCreate);
    ASSERT_NE(ActiveWindow("NoticePopup"), nullptr);
    // Far more frames than a popup needs to open, with no key down. Nothing but the player may
    // move the sequence on.
    for (int32_t i = 0; i < 30; ++i)
        SeqFrame();
    EXPECT_EQ(seq.state, Seq::kAskNewDataCreate) << "the notice waits for the player";
    SeqPress(Ctl::kButtonDecide);
    // The state lasts past the key press, because the answer arrives only after the window has
    // closed.
    SeqWhile(Seq::kAskNewDataCreate);
    ASSERT_EQ(seq.state, Seq::kSaving);
    // The service is busy for just 20 frames, so the longer stay comes from the sequence, which
    // keeps the saving indicator up for a minimum time.
    EXPECT_GE(SeqWhile(Seq::kSaving), 61);
    for (int32_t i = 0; i < 10; ++i)
        SeqFrame();
    EXPECT_FALSE(seq.IsRunning());
    EXPECT_EQ(service.requests, (std::vector<std::string>{"exists 0 -1", "save 0 -1"}));
    for (int32_t i = 0; i < kPopupWindowCount; ++i)
        EXPECT_TRUE(GetPopupWindow(i)->IsFree()) << "window " << i << " was handed back";
}

TEST_F(SaveSequenceScreensTest, ABrokenFileAsksAndOnlyAnOkWritesIt)
{
    service.exists = {Seq::kStatusPresent};
    service.load = {Seq::kStatusDone};
    service.save = {Seq::kStatusDone};
    // The load itself succeeds. It is the failed check of the contents that leads to the question.
    service.valid = false;
    Seq& seq = Seq::GetInstance();
    seq.StartLoad();
    SeqWhile(Seq::kChecking);
    SeqWhile(Seq::kLoading);
    ASSERT_EQ(seq.state, Seq::kDataIsBroken);
    ASSERT_NE(ActiveWindow("Common"), nullptr);
    SeqPress(Ctl::kButtonCancel);   // NG: are you sure?
    SeqWhile(Seq::kDataIsBroken);
    ASSERT_EQ(seq.state, Seq::kAskCancel);
    ASSERT_NE(ActiveWindow("Common"), nullptr);
    SeqPress(Ctl::kButtonCancel);   // NG again: back to the question
    SeqWhile(Seq::kAskCancel);
    ASSERT_EQ(seq.state, Seq::kDataIsBroken);
    // The two requests are the existence check and the load.
    EXPECT_EQ(service.requests.size(), 2u) << "nothing written without an OK";
    ASSERT_NE(ActiveWindow("Common"), nullptr);
    // The question comes up on NG, so a bare decide would decline. The move to OK has to finish
    // its delay before the decide key counts.
    SeqPress(Ctl::kButtonRight);   // to OK
    for (int32_t i = 0; i < Ctl::kMoveDelay; ++i)
        SeqFrame();
    SeqPress(Ctl::kButtonDecide);
    SeqWhile(Seq::kDataIsBroken);
    EXPECT_EQ(seq.state, Seq::kSaving);
    // The broken contents were never applied, even though the player agreed to write a new file.
    EXPECT_EQ(service.applied, 0);
}

} // namespace
