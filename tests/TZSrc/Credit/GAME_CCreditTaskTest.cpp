// The credit task: blinking, the continue countdown, name entry and the consumer hooks.
#include "TZSrc/System/WiringTestSupport.h"

#include <cstring>
#include <string>

#include "TZSrc/Credit/GAMECons_DummyCreditTask.h"
#include "TZSrc/GameState/PlayRecordData.h"

namespace {

using wiring_test::WiredGameTest;
namespace pi = plat::input;

// Walks player 2 through the states: 0 is none, 1 an entry requested, 2 entered, 3 a continue
// requested. A request or accept that doesn't fit the present state answers 0 and leaves the state
// as it was, such as a continue request in state 2. A successful accept answers 2, the state it
// reaches.
TEST(DummyCreditTask, EntryStatesFollowTheirRequestsAndAcceptances)
{
    struct Call {
        const char* op;
        int32_t answer;
        int32_t state;
    };
    const Call sequence[] = {
        {"accept", 0, 0},   {"request", 1, 1},  {"request", 1, 1},     {"accept", 2, 2},  {"request", 0, 2},
        {"continue", 0, 2}, {"clear", 1, 0},    {"acceptContinue", 0, 0}, {"continue", 1, 3}, {"accept", 0, 3},
        {"acceptContinue", 2, 2}, {"clear", 1, 0},
    };
    GAMECons_DummyCreditTask task;
    for (const Call& c : sequence) {
        SCOPED_TRACE(c.op);
        const std::string op = c.op;
        // The last arm takes whatever is left, so a misspelt op in the table would run as
        // AcceptContinue without notice.
        const int32_t answer = op == "request"    ? task.RequestEntry(2)
                               : op == "accept"   ? task.AcceptEntry(2)
                               : op == "continue" ? task.RequestContinue(2)
                               : op == "clear"    ? task.ClearPlayer(2)
                                                  : task.AcceptContinue(2);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(task.GetEntryState(2), c.state);
    }
    // Other players keep theirs; players outside 0-3 have none.
    EXPECT_EQ(task.GetEntryState(1), 0);
    EXPECT_EQ(task.RequestEntry(4), 0);
    EXPECT_EQ(task.IsActive(), 1);
    EXPECT_EQ(task.IsCoinInserted(), 0);
    EXPECT_EQ(task.IsContinuePressed(0), 0);
}

// Pins the ends of the runs: 0 is the blank, 1-26 the letters, 27-36 the digits, 37-49 the signs,
// then glyph codes from 16. Index 58 gives code 24 and 59 gives 26, so code 25 is skipped.
TEST(CreditAlphabet, HoldsLettersDigitsSignsAndFontGlyphs)
{
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(0), ' ');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(1), 'A');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(26), 'Z');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(27), '0');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(36), '9');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(37), '!');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(49), ')');
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(50), char(16));
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(58), char(24));
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(59), char(26));
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(62), char(29));
    EXPECT_EQ(GAME_CCreditTask::AlphabetCode(64), ' ');
}

TEST(CreditNames, BannedNamesAreRecognisedWithOrWithoutTrailingBlanks)
{
    for (const char* name : {"ASS", "AAA", "XXX", "IN "})
        EXPECT_TRUE(GAME_CCreditTask::IsBannedName(name)) << name;
    // A leading blank counts as a letter: " IN" passes although "IN " is refused, and so does the
    // longer "INN".
    for (const char* name : {"ABC", "QRV", "INN", " IN"})
        EXPECT_FALSE(GAME_CCreditTask::IsBannedName(name)) << name;
}

class CreditTaskTest : public WiredGameTest {
protected:
    // The base set-up must come first, as it provides the task list used here. The play records
    // are reset so that a test can expect its score at the top of a list.
    void SetUp() override
    {
        WiredGameTest::SetUp();
        GetPlayRecordData()->Init();
        GAMECons_DummyCreditTaskFactory factory;
        task_ = static_cast<GAMECons_DummyCreditTask*>(tasks_->AddTask(&factory, QX_TASKPRI_CREDIT));
        GetGameState()->flags = 1; // the continue clock runs
        GetGameState()->matchMode = 1;
    }
    GamePlayer& Player(int i) { return *GetGameState()->GetPlayer(i); }

    // The pad-0 bit that reads as the button on player 0's controller.
    uint16_t PadBitFor(int32_t button)
    {
        const int bits[] = {pi::kPadA,      pi::kPadB,        pi::kPadX,        pi::kPadY,
                            pi::kPadDpadUp, pi::kPadDpadDown, pi::kPadDpadLeft, pi::kPadDpadRight,
                            pi::kPadStart,  pi::kPadBack,     pi::kPadLeftShoulder, pi::kPadRightShoulder};
        // Tries one pad bit at a time, down for a frame and up for a frame, so a call can use 24
        // frames. Call it before setting a countdown or a player type the probing could disturb.
        for (const int b : bits) {
            Pad(0, uint16_t(b));
            Frame();
            GAME_KeyControler* keys = GetGameState()->GetPlayerKeyControler(0);
            const bool hit = keys && keys->IsPress(button);
            // Releases the bit before returning, so that the caller's first press of it counts as
            // a new one.
            Pad(0, 0);
            Frame();
            if (hit)
                return uint16_t(b);
        }
        ADD_FAILURE() << "no pad button reads as button " << button;
        return 0;
    }
    uint16_t DecideBit()
    {
        // The first of these buttons that some pad bit triggers wins. In the worst case 5 buttons
        // times 5 bits take 50 frames.
        for (int32_t button : {12, 13, 14, 15, 24}) {
            GAME_KeyControler* keys = GetGameState()->GetPlayerKeyControler(0);
            if (!keys)
                break;
            const int bits[] = {pi::kPadA, pi::kPadB, pi::kPadX, pi::kPadY, pi::kPadStart};
            for (const int b : bits) {
                Pad(0, uint16_t(b));
                Frame();
                const bool hit = keys->IsPress(button);
                Pad(0, 0);
                Frame();
                if (hit)
                    return uint16_t(b);
            }
        }
        ADD_FAILURE() << "no pad button reads as a decide button";
        return 0;
    }

    GAMECons_DummyCreditTask* task_ = nullptr;
};

TEST_F(CreditTaskTest, WithoutPlayersOnlyTheDisplayCountersMove)
{
    GetGameState()->flags = 0;
    static GamePlayer before[GameState::kPlayerRecords + 1];
    // Copies the raw bytes of the whole array, so the memcmp at the end notices a change in
    // whatever field of whatever record.
    std::memcpy(before, GetGameState()->players, sizeof before);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(task_->blinkFlag, 1);
    EXPECT_EQ(task_->blinkCounter, 0);
    for (int i = 0; i < 90; ++i)
        Frame();
    EXPECT_EQ(task_->shown, 0); // hidden after 150 frames
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(task_->shown, 1); // shown again 30 frames later
    EXPECT_EQ(std::memcmp(before, GetGameState()->players, sizeof before), 0);
}

TEST_F(CreditTaskTest, TheContinueCountdownRunsOnlyWhileTheClockDoes)
{
    Player(0).type = GAME_CCreditTask::kTypeContinue;
    Player(0).continueCountdown = GAME_CCreditTask::kContinueFrames;
    // The digit is the countdown divided by 120, plus 1: 1199 / 120 is 9, which shows 10. One
    // frame then takes it to 1198.
    EXPECT_EQ(Player(0).continueCountdown / 120 + 1, 10); // shows the digit 10
    Frame();
    EXPECT_EQ(Player(0).continueCountdown, 1198);
    // Bit 0x10000 holds the clock although bit 1 is set, and flags of 0 hold it too, so two more
    // frames leave 1198.
    GetGameState()->flags = 1 | 0x10000;
    Frame();
    GetGameState()->flags = 0;
    Frame();
    EXPECT_EQ(Player(0).continueCountdown, 1198);
}

TEST_F(CreditTaskTest, BelowTheDigitEightAButtonDropsToTheNextDigit)
{
    const uint16_t decide = DecideBit();
    Player(0).type = GAME_CCreditTask::kTypeContinue;
    // The credit task runs before the pads' controllers, so it sees a press in the frame
    // after the one that read it.
    const auto press = [&] {
        Pad(0, decide);
        Frame();
        Pad(0, 0);
        Frame();
    };
    Player(0).continueCountdown = 962; // digit 8 at the second step: no jump
    press();
    EXPECT_EQ(Player(0).continueCountdown, 960);
    // The two frames alone would give 698. With the press it lands on 599, the highest value that
    // shows 5, since 599 / 120 + 1 is 5.
    Player(0).continueCountdown = 700; // digit 6 at the second step
    press();
    EXPECT_EQ(Player(0).continueCountdown, 6 * 120 - 121);
}

TEST_F(CreditTaskTest, WhenTheContinueRunsOutTheDefaultNameIsRegisteredAndThePlayEnds)
{
    GetGameState()->SetPlayerCharaId(0, 1);
    Player(0).type = GAME_CCreditTask::kTypeContinue;
    // One frame uses this up. In that same frame the pending score moves to the total and name
    // entry begins.
    Player(0).continueCountdown = 1;
    Player(0).pendingCount = 5000; // the score the lists take
    Frame();
    EXPECT_EQ(Player(0).countTotal, 5000);
    EXPECT_EQ(Player(0).pendingCount, 0);
    ASSERT_EQ(Player(0).type, GAME_CCreditTask::kTypeNameEntry);
    // The entry countdown starts at 0: the name is registered at once.
    Frame();
    EXPECT_EQ(std::string(Player(0).name), "QRV");
    EXPECT_EQ(task_->entries[0].registered, 1);
    EXPECT_EQ(std::string(GetPlayRecordData()->top[0][0].initials), "QRV");
    EXPECT_EQ(GetPlayRecordData()->top[0][0].score, 5000);
    // The registered name stays up for a while: 179 frames after the registration the type is
    // still name entry, and the 180th ends the play.
    for (int i = 0; i < 179; ++i)
        Frame();
    EXPECT_EQ(Player(0).type, GAME_CCreditTask::kTypeNameEntry);
    Frame();
    EXPECT_EQ(Player(0).type, GAME_CCreditTask::kTypeFinished);
}

TEST_F(CreditTaskTest, AScoreOutsideTheListsEndsThePlayAtOnce)
{
    GetGameState()->SetPlayerCharaId(0, -1); // no character: no list takes it
    Player(0).type = GAME_CCreditTask::kTypeContinue;
    Player(0).continueCountdown = 1;
    Frame();
    EXPECT_EQ(Player(0).type, GAME_CCreditTask::kTypeFinished);
    EXPECT_EQ(task_->entries[0].countdown, GAME_CCreditTask::kFinishedFrames);
}

TEST_F(CreditTaskTest, AnEnteredBannedNameIsReplacedByTheDefaultName)
{
    // Both bits are looked up before name entry begins; the probing presses would otherwise type
    // letters into the name.
    const uint16_t decide = DecideBit();
    const uint16_t forward = PadBitFor(2);
    GetGameState()->SetPlayerCharaId(0, 1);
    Player(0).type = GAME_CCreditTask::kTypeNameEntry;
    Player(0).countTotal = 10;
    std::memcpy(Player(0).name, "   ", 4);
    // Must be well above 0: a countdown of 0 registers the default name at once, and the test
    // would pass without typing anything.
    task_->entries[0].countdown = 1700;
    task_->entries[0].currentLetter = 1; // "A"
    const auto press = [&](uint16_t bit) {
        Pad(0, bit);
        Frame();
        Pad(0, 0);
        Frame();
    };
    press(decide); // A
    // From letter 1 to letter 19 takes 18 presses. The limit of 64 makes a cursor that never gets
    // there fail the assertion below instead of looping forever.
    for (int i = 0; i < 64 && task_->entries[0].currentLetter != 19; ++i) // "S"
        press(forward);
    ASSERT_EQ(task_->entries[0].currentLetter, 19);
    press(decide);
    // The letter cursor stays on S after a decide, so a second press adds it again and completes a
    // name from the banned list.
    press(decide);
    EXPECT_EQ(std::string(Player(0).name), "QRV");
    EXPECT_EQ(task_->entries[0].registered, 1);
}

TEST_F(CreditTaskTest, AFinishedPlayerIsClearedOnSceneFive)
{
    // Outside scene 5 the finished player keeps its type; on scene 5 one frame clears both the
    // player's type and the entry state requested here.
    Player(0).type = GAME_CCreditTask::kTypeFinished;
    task_->RequestEntry(0);
    Frame();
    EXPECT_EQ(Player(0).type, GAME_CCreditTask::kTypeFinished);
    GetGameState()->sceneId = 5;
    Frame();
    EXPECT_EQ(Player(0).type, 0);
    EXPECT_EQ(task_->GetEntryState(0), 0);
}

} // namespace
