/*
 * Exercises message boxes in headless mode, where a registered responder answers in place of a
 * user. Respond copies what it is handed into the Seen object behind its user pointer and returns
 * the answer stored there, so a test sets the answer before showing a box and reads the record
 * afterwards.
 */
#include "platform/MessageBox.h"

#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Seen {
    std::string text;
    std::string title;
    unsigned flags = 0;
    int calls = 0;
    int answer = 0;
};

int Respond(const char* text, const char* title, unsigned flags, void* user)
{
    auto* s = static_cast<Seen*>(user);
    s->text = text;
    s->title = title;
    s->flags = flags;
    ++s->calls;
    return s->answer;
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::IsHeadless()); }
    // Seen lives on a test's stack, so a responder left registered would keep a pointer to a dead
    // object. TearDown runs even when an ASSERT ends the test early.
    void TearDown() override { plat::SetMessageBoxResponder(nullptr, nullptr); }
};

TEST_F(MessageBoxTest, WithoutResponderNothingIsAnsweredYes)
{
    EXPECT_EQ(plat::ShowMessageBox("ignore?", "Question", plat::kMessageBoxYesNo | plat::kMessageBoxIconError),
              plat::kMessageBoxAnswerNo);
    EXPECT_EQ(plat::ShowMessageBox("note", "Note", plat::kMessageBoxOk), plat::kMessageBoxAnswerOk);
    EXPECT_EQ(plat::ShowMessageBox(nullptr, nullptr, plat::kMessageBoxIconError), plat::kMessageBoxAnswerOk);
}

TEST_F(MessageBoxTest, ResponderSeesTheBoxAndGivesTheAnswer)
{
    struct Case {
        unsigned flags;
        int answer;
    };
    const Case cases[] = {
        {plat::kMessageBoxYesNo | plat::kMessageBoxIconError, plat::kMessageBoxAnswerYes},
        {plat::kMessageBoxYesNo, plat::kMessageBoxAnswerNo},
        {plat::kMessageBoxIconError, plat::kMessageBoxAnswerOk},
    };
    Seen seen;
    plat::SetMessageBoxResponder(&Respond, &seen);
    for (const Case& c : cases) {
        seen.answer = c.answer;
        EXPECT_EQ(plat::ShowMessageBox("テキスト 100%", "Error", c.flags), c.answer);
        EXPECT_EQ(seen.text, "テキスト 100%");
        EXPECT_EQ(seen.title, "Error");
        EXPECT_EQ(seen.flags, c.flags);
    }
    EXPECT_EQ(seen.calls, 3);

    plat::SetMessageBoxResponder(nullptr, nullptr);
    // With the responder removed, this box must leave the count at three.
    plat::ShowMessageBox("after", "T", 0);
    EXPECT_EQ(seen.calls, 3);
}

} // namespace
