/*
 * Checks how typed text and input method compositions become queued messages, along with the
 * caret, clipboard and key helpers around them. Text enters as UTF-8, through the Inject calls,
 * SDL events or SDL's own queue, and Drain collects what comes out, with finished text split into
 * UTF-16 units. The queue and the text state are shared by the process, so the fixture resets both
 * before and after each test. Text arrives only after Start. The pump test switches headless mode
 * off and has to switch it back on itself.
 */
#include "platform/TextInput.h"
#include "platform/Messages.h"
#include "platform/Runtime.h"
#include "platform/TextInputSdl.h"
#include "platform/detail/Pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace ti = plat::text_input;

// Every character 10 pixels wide, except characters outside ASCII, which are 20.
int32_t FixedWidth(std::u16string_view piece)
{
    int32_t w = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        // The second half of a surrogate pair adds nothing, so a pair is 20 wide through its first
        // half and not 40.
        if (piece[i] >= 0xDC00 && piece[i] <= 0xDFFF)
            continue;
        w += piece[i] < 0x80 ? 10 : 20;
    }
    return w;
}

// Empties the queue in order. Some tests call it only to throw away messages they do not want to
// count.
std::vector<plat::Message> Drain()
{
    std::vector<plat::Message> out;
    plat::Message m;
    while (plat::PeekMessage(m))
        out.push_back(m);
    return out;
}

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetMessagesForTests();
        ti::ResetForTests();
        plat::WindowDesc d;
        d.title = "text input test";
        window_ = plat::CreateAppWindow(d);
        // A fatal failure in SetUp keeps the test body from running without a window.
        ASSERT_NE(window_, 0u);
        ti::Initialize(window_);
        ti::Start();
    }
    void TearDown() override
    {
        ti::ResetForTests();
        plat::ResetMessagesForTests();
    }

    plat::WindowHandle window_ = 0;
};

TEST(TextInputKeys, ControlCharactersOfKeys)
{
    struct Case {
        uint32_t vk;
        uint32_t mods;
        uint16_t ch;
    };
    // Ctrl with a letter gives the letter's place in the alphabet: 'V' is the 22nd, so 22. Zero
    // means that the key has no control character. Plain and shifted letters are zero, and so is
    // Ctrl together with Alt.
    const Case cases[] = {
        {ti::kVkBack, 0, 8},      {ti::kVkBack, ti::kModCtrl, 0x7F}, {ti::kVkTab, 0, 9},
        {ti::kVkReturn, 0, 13},   {ti::kVkReturn, ti::kModCtrl, 10}, {ti::kVkEscape, 0, 27},
        {ti::kVkEscape, ti::kModCtrl, 27}, {'A', ti::kModCtrl, 1},     {'C', ti::kModCtrl | ti::kModShift, 3},
        {'V', ti::kModCtrl, 22},  {'X', ti::kModCtrl, 24},           {'Z', ti::kModCtrl, 26},
        {'A', 0, 0},              {'A', ti::kModShift, 0},           {'A', ti::kModCtrl | ti::kModAlt, 0},
        {ti::kVkReturn, ti::kModAlt, 0}, {ti::kVkLeft, ti::kModCtrl, 0}, {'5', ti::kModCtrl, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ti::ControlCharForKey(c.vk, c.mods), c.ch) << std::hex << c.vk << " mods " << c.mods;
}

TEST(TextInputCaret, PositionsShareTheLeadingEdgeOfAPair)
{
    const std::u16string text = u"ab\U00020BB7\u65E5c";   // a b (pair) 日 c
    // One position per UTF-16 unit and one for the end: six units give seven entries. Both halves
    // of the pair at units 2 and 3 stand at 20, so a caret cannot land inside it.
    const std::vector<int32_t> x = ti::CaretPositions(text, FixedWidth);
    const std::vector<int32_t> expect = {0, 10, 20, 20, 40, 60, 70};
    EXPECT_EQ(x, expect);
    EXPECT_EQ(ti::TrailingX(x, text, 0), 10);
    EXPECT_EQ(ti::TrailingX(x, text, 2), 40) << "the pair's right edge";
    // Asking for the second half gives the same right edge as asking for the first.
    EXPECT_EQ(ti::TrailingX(x, text, 3), 40);
    EXPECT_EQ(ti::TrailingX(x, text, 4), 60);
    // The index one past the last unit is allowed and gives the full width.
    EXPECT_EQ(ti::TrailingX(x, text, 6), 70) << "the end";

    struct Case {
        int32_t x;
        int32_t unit;
        bool trailing;
    };
    // A character is split at its middle. The "a" covers 0 to 10, so 4 is leading and 5 trailing.
    // The pair covers 20 to 40, so 29 is leading and 30 trailing, and both name its first unit.
    // Left of the text gives unit 0, and from 70 on the end position 6, neither of them trailing.
    const Case cases[] = {{-5, 0, false}, {0, 0, false}, {4, 0, false}, {5, 0, true},  {19, 1, true},
                          {20, 2, false}, {29, 2, false}, {30, 2, true}, {45, 4, false}, {69, 5, true},
                          {70, 6, false}, {500, 6, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves it unset fails.
        bool trailing = !c.trailing;
        EXPECT_EQ(ti::UnitFromX(x, text, c.x, &trailing), c.unit) << c.x;
        EXPECT_EQ(trailing, c.trailing) << c.x;
    }
}

TEST(TextInputCaret, WithoutAMeasureEveryPositionIsZero)
{
    // A null measure is accepted, and the result keeps its length of one more than the units.
    const std::vector<int32_t> x = ti::CaretPositions(u"abc", nullptr);
    EXPECT_EQ(x, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(TextInputCaret, WordStopsAndWhiteSpace)
{
    struct Case {
        std::u16string text;
        std::vector<int> stops;   // units with a word stop
        std::vector<int> spaces;  // units that are white space
    };
    // Letters, digits and underscores form one word, and a run of the same punctuation mark is one
    // stop, as the dots in "foo...bar" at 3. Different neighbours stop separately, as in "a.b,c".
    // White space is never a stop, so "  two  words " stops only at 2 and 7.
    const Case cases[] = {
        {u"hello world", {0, 6}, {5}},
        {u"  two  words ", {2, 7}, {0, 1, 5, 6, 12}},
        {u"a.b,c", {0, 1, 2, 3, 4}, {}},
        {u"x1_y", {0}, {}},
        {u"foo...bar", {0, 3, 6}, {}},
        {u"\u65E5\u672C\u8A9E", {0, 1, 2}, {}},   // each ideograph
        {u"ab\u3042\u3044", {0, 2, 3}, {}},         // letters, then kana one by one
        {u"\U00020BB7z", {0, 2}, {}},               // a pair is one ideograph
        {u"caf\u00E9 ok", {0, 5}, {4}},
        {u"a\u3000b", {0, 2}, {1}},                 // ideographic space
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> a = ti::LogicalAttributes(c.text);
        // Fatal, because the loop and the comparisons rely on one attribute byte per unit.
        ASSERT_EQ(a.size(), c.text.size());
        std::vector<int> stops, spaces;
        for (size_t i = 0; i < a.size(); ++i) {
            // The attributes are bits that can occur together, so each is tested by mask.
            if (a[i] & ti::kAttrWordStop)
                stops.push_back(static_cast<int>(i));
            if (a[i] & ti::kAttrWhiteSpace)
                spaces.push_back(static_cast<int>(i));
        }
        // The text is narrowed only for the failure message; characters outside ASCII do not
        // survive that.
        EXPECT_EQ(stops, c.stops) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(spaces, c.spaces);
    }
    const std::vector<uint8_t> pair = ti::LogicalAttributes(u"\U00020BB7");
    EXPECT_TRUE(pair[0] & ti::kAttrCharStop);
    EXPECT_FALSE(pair[1] & ti::kAttrCharStop) << "no caret between the halves of a pair";
}

TEST_F(TextInputTest, CompositionStartChangeAndResult)
{
    ti::InjectTextEditing("\xE3\x81\x8B", 1);   // か
    ti::InjectTextEditing("\xF0\xA0\xAE\xB7\xE3\x81\x8B", 1);   // 𠮷か, cursor after the pair
    // The cursor goes in as a count of characters. One character is the pair here, which makes two
    // units.
    EXPECT_TRUE(ti::GetComposition().active);
    EXPECT_EQ(ti::GetComposition().text, u"\U00020BB7\u304B");
    EXPECT_EQ(ti::GetComposition().cursor, 2) << "the cursor counts UTF-16 units";
    // Finished text ends the composition by itself, without an empty edit first.
    ti::InjectTextInput("\xF0\xA0\xAE\xB7\xE3\x81\x8B");
    EXPECT_FALSE(ti::GetComposition().active);

    const std::vector<plat::Message> m = Drain();
    // One start, one change for each edit, then the end before the result. The result follows as
    // three units: two for the pair and one for the kana.
    const std::vector<uint32_t> kinds = {ti::kMsgImeStartComposition, ti::kMsgImeComposition, ti::kMsgImeComposition,
                                         ti::kMsgImeEndComposition,   ti::kMsgImeResultUnit,  ti::kMsgImeResultUnit,
                                         ti::kMsgImeResultUnit};
    ASSERT_EQ(m.size(), kinds.size());
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].message, kinds[i]) << i;
        EXPECT_EQ(m[i].window, window_);
    }
    // 0x20BB7 less 0x10000 is 0x10BB7. Its upper bits, 0x42, give 0xD842, and its lower ten bits,
    // 0x3B7, give 0xDFB7.
    EXPECT_EQ(m[4].wparam, 0xD842u);
    EXPECT_EQ(m[5].wparam, 0xDFB7u);
    EXPECT_EQ(m[6].wparam, 0x304Bu);
    // Only the last unit carries 1, so a receiver can gather units until the result is whole.
    EXPECT_EQ(m[4].lparam, 0);
    EXPECT_EQ(m[5].lparam, 0);
    EXPECT_EQ(m[6].lparam, 1) << "the last unit of the result";
}

TEST_F(TextInputTest, EmptyCompositionEndsIt)
{
    ti::InjectTextEditing("ab", 0);
    ti::InjectTextEditing("", 0);
    ti::InjectTextEditing("", 0);   // nothing more to end
    const std::vector<plat::Message> m = Drain();
    // Start, change and end. The second empty edit finds no composition and queues nothing.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].message, ti::kMsgImeEndComposition);
    EXPECT_FALSE(ti::GetComposition().active);
    EXPECT_TRUE(ti::GetComposition().text.empty());
}

TEST_F(TextInputTest, WithTheInputMethodDisabledTextComesAsCharacters)
{
    ti::SetImeEnabled(false);
    ti::InjectTextEditing("\xE3\x81\x8B", 1);
    EXPECT_FALSE(ti::GetComposition().active) << "compositions are ignored";
    ti::InjectTextInput("a\xF0\x9F\x98\x80");   // a, U+1F600
    const std::vector<plat::Message> m = Drain();
    // One message for the letter and two for the emoji, which lies outside the basic plane and
    // needs a surrogate pair.
    ASSERT_EQ(m.size(), 3u);
    for (const plat::Message& x : m)
        EXPECT_EQ(x.message, plat::kMsgChar);
    EXPECT_EQ(m[0].wparam, u'a');
    EXPECT_EQ(m[1].wparam, 0xD83Du);
    EXPECT_EQ(m[2].wparam, 0xDE00u);
}

TEST_F(TextInputTest, DisablingEndsARunningComposition)
{
    ti::InjectTextEditing("ab", 1);
    // Drops the start and change messages, so only what disabling causes is counted.
    Drain();
    ti::SetImeEnabled(false);
    const std::vector<plat::Message> m = Drain();
    // The end comes alone: the unfinished text is not delivered as a result.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, ti::kMsgImeEndComposition);
    EXPECT_FALSE(ti::GetComposition().active);
}

TEST_F(TextInputTest, NothingArrivesWhileStopped)
{
    ti::Stop();
    // Injected text is dropped while stopped, so neither a composition nor a result is queued.
    ti::InjectTextEditing("ab", 1);
    ti::InjectTextInput("ab");
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(ti::IsStarted());
}

TEST_F(TextInputTest, InvalidUtf8IsReplaced)
{
    ti::InjectTextInput("a\xFF\xC3");   // a stray byte and a cut sequence
    const std::vector<plat::Message> m = Drain();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].wparam, u'a');
    // The stray byte and the cut sequence each become one replacement character.
    EXPECT_EQ(m[1].wparam, 0xFFFDu);
    EXPECT_EQ(m[2].wparam, 0xFFFDu);
    // Two bytes of a three-byte sequence become one replacement character, not two, so the cursor
    // of 5 is held at 1.
    ti::InjectTextEditing("\xE3\x81", 5);
    EXPECT_EQ(ti::GetComposition().text, u"\uFFFD");
    EXPECT_EQ(ti::GetComposition().cursor, 1) << "a cursor beyond the text stays at its end";
}

TEST_F(TextInputTest, FinalizeHandsTheCompositionOver)
{
    ti::InjectTextEditing("\xE3\x81\x8B\xE3\x81\xAA", 2);
    // The unfinished text goes to the caller as the return value and the composition is over, so a
    // second call has nothing to give.
    EXPECT_EQ(ti::FinalizeComposition(), u"\u304B\u306A");
    EXPECT_FALSE(ti::GetComposition().active);
    EXPECT_EQ(ti::FinalizeComposition(), u"");
}

TEST_F(TextInputTest, ClipboardRoundTripAndBadContent)
{
    EXPECT_TRUE(ti::SetClipboardText(u"x\u65E5"));
    EXPECT_EQ(ti::GetHeadlessClipboard(), "x\xE6\x97\xA5");
    std::u16string out;
    ASSERT_TRUE(ti::GetClipboardText(out));
    EXPECT_EQ(out, u"x\u65E5");

    ti::SetHeadlessClipboard(std::string("o\xC0\x80k\xED\xA0\x80", 7));   // overlong NUL, encoded surrogate
    ASSERT_TRUE(ti::GetClipboardText(out));
    // How many replacement characters the bad bytes become is left open. Only the good letters and
    // the absence of surrogates are required.
    EXPECT_EQ(out.front(), u'o');
    EXPECT_NE(out.find(u'k'), std::u16string::npos);
    for (char16_t u : out)
        EXPECT_FALSE(u >= 0xD800 && u <= 0xDFFF) << "no lone surrogate comes out";

    ti::SetHeadlessClipboardAvailable(false);
    out = u"stale";
    EXPECT_FALSE(ti::GetClipboardText(out));
    // A failed read clears the output, so old text cannot be pasted by mistake.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ti::SetClipboardText(u"y"));
}

TEST_F(TextInputTest, KeyDownQueuesItsControlCharacter)
{
    // OnKeyDown gets no modifiers as an argument; it takes them from this shared state, which
    // therefore has to be set before the call.
    ti::SetHeadlessModifiers(ti::kModCtrl);
    ti::detail::OnKeyDown(window_, 'V');
    ti::detail::OnKeyDown(window_, ti::kVkLeft);
    ti::SetHeadlessModifiers(0);
    ti::detail::OnKeyDown(window_, ti::kVkBack);
    const std::vector<plat::Message> m = Drain();
    // Ctrl+V and backspace queue one character each; the arrow key has none and queues nothing.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].message, plat::kMsgChar);
    EXPECT_EQ(m[0].wparam, 22u);
    EXPECT_EQ(m[1].wparam, 8u);
}

TEST_F(TextInputTest, SdlTextEventsFollowTheSamePath)
{
    SDL_Event e;
    // SDL_Event is a union, so it is cleared before each use as another event type.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "\xE3\x81\x8B");
    e.edit.start = 1;
    EXPECT_TRUE(ti::detail::OnSdlEvent(e));
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xE3\x81\x8B");
    EXPECT_TRUE(ti::detail::OnSdlEvent(e));
    e.type = SDL_MOUSEMOTION;
    // False tells that the event was not a text event.
    EXPECT_FALSE(ti::detail::OnSdlEvent(e));
    const std::vector<plat::Message> m = Drain();
    // Start, change, end and one result unit, just as through the Inject calls.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].message, ti::kMsgImeStartComposition);
    EXPECT_EQ(m[3].message, ti::kMsgImeResultUnit);
    EXPECT_EQ(m[3].wparam, 0x304Bu);
}

// The real message pump: key events carry their virtual-key code and are followed by
// their control character; text events arrive as characters.
TEST(TextInputSdlPump, KeysAndTextBecomeMessages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "SDL video keeps allocations to process exit";
#endif
    plat::ResetMessagesForTests();
    ti::ResetForTests();
    plat::SetHeadless(false);
    // SDL reads this variable when its video part starts, so it has to be set before the window is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    plat::WindowDesc desc;
    desc.title = "text input pump";
    desc.clientWidth = 32;
    desc.clientHeight = 32;
    const plat::WindowHandle w = plat::CreateAppWindow(desc);
    if (w == 0) {
        // Restored before the skip, which leaves the test at once.
        plat::SetHeadless(true);
        GTEST_SKIP() << "no SDL video driver";
    }
    ti::Initialize(w);
    // With the input method off, the "q" arrives as a plain character message.
    ti::SetImeEnabled(false);
    ti::Start();
    // Drops whatever creating the window may have queued, so the count below holds only the two
    // pushed events.
    Drain();

    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(plat::detail::SdlWindowOf(w));
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    e.key.keysym.sym = SDLK_BACKSPACE;
    // SDL copies the event into its queue, so e can be reused at once.
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "q");
    SDL_PushEvent(&e);

    const std::vector<plat::Message> m = Drain();
    // All cleanup comes before the assertions, because a fatal one returns and would leave later
    // tests out of headless mode.
    ti::ResetForTests();
    plat::DestroyWindow(w);
    plat::SetHeadless(true);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].message, plat::kMsgKeyDown);
    EXPECT_EQ(m[0].wparam, ti::kVkBack);
    EXPECT_EQ(m[1].message, plat::kMsgChar);
    EXPECT_EQ(m[1].wparam, 8u);
    EXPECT_EQ(m[2].message, plat::kMsgChar);
    EXPECT_EQ(m[2].wparam, u'q');
}

} // namespace
