/*
 * Checks how the font manager queues text: each accepted string is copied into one shared buffer
 * and its request points at the copy. The manager is a single object for the process, so the
 * fixture runs Init before each test to start with an empty queue. Adding returns the new number
 * of queued texts, or 0 when refused. The file also tests which characters may start a line.
 */
#include "QXLib/Text/FontManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

FontDrawRequest Params(uint32_t flags = 0, int32_t font = 0)
{
    FontDrawRequest r;
    r.Init();
    r.textFlags = flags;
    r.fontHandle = font;
    return r;
}

class FontManagerTest : public ::testing::Test {
protected:
    void SetUp() override { fm->Init(1024, 20); }
    FontManager* fm = FontManager::GetInstance();
    // Where a queued string starts, counted in bytes from the start of the string buffer.
    uint32_t Offset(int32_t i) { return uint32_t(static_cast<const uint8_t*>(fm->GetRequest(i)->text) - fm->GetStringBuffer()); }
};

TEST_F(FontManagerTest, InitSizesTheQueueAndBuffer)
{
    EXPECT_EQ(fm->GetCapacity(), 1024);
    // 1024 bytes for each of the 1024 requests.
    EXPECT_EQ(fm->GetStringBufferSize(), 1024u * 1024u);
    EXPECT_EQ(fm->GetFontTable().GetCapacity(), 20);
    EXPECT_EQ(fm->GetQueuedCount(), 0);
    EXPECT_EQ(fm->GetFont(-1), nullptr);
}

TEST_F(FontManagerTest, StringsStartAtEvenOffsets)
{
    // The result is the count after adding, so text 1 is request 0.
    EXPECT_EQ(fm->AddText(1, 2, 3, "abc", Params()), 1);
    EXPECT_EQ(fm->AddText2D(0, 0, "defg", Params()), 2);
    EXPECT_EQ(fm->AddText2D(0, 0, "h", Params()), 3);
    EXPECT_EQ(Offset(0), 0u);
    // "abc" and its terminator take 4 bytes. "defg" takes 5, from 4 to 9, and is rounded up to 10.
    // Even starts keep 16-bit text aligned.
    EXPECT_EQ(Offset(1), 4u);
    EXPECT_EQ(Offset(2), 10u);
    EXPECT_STREQ(static_cast<const char*>(fm->GetRequest(1)->text), "defg");
    EXPECT_EQ(fm->GetRequest(0)->z, 3.0f);
    const char16_t wide[] = u"\u3042\u3044";
    // The flag 0x20000 marks 16-bit text: two units and a terminator, 6 bytes.
    EXPECT_EQ(fm->AddText2D(0, 0, wide, Params(0x20000)), 4);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(fm->GetRequest(3)->text)), u"\u3042\u3044");
    EXPECT_EQ(fm->GetStringBytesUsed(), 12u + 6u);
}

TEST_F(FontManagerTest, FullQueueAndMissingStringAreRefused)
{
    EXPECT_EQ(fm->AddText2D(0, 0, nullptr, Params()), 0);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(fm->AddText2D(0, 0, "x", Params()), i + 1);
    // Refused for the number of requests: 1024 strings of 2 bytes fill just 2048 bytes of the
    // buffer.
    EXPECT_EQ(fm->AddText2D(0, 0, "x", Params()), 0);
    fm->ClearText();
    EXPECT_EQ(fm->GetQueuedCount(), 0);
    EXPECT_EQ(fm->GetStringBytesUsed(), 0u);
    EXPECT_EQ(fm->AddText2D(0, 0, "x", Params()), 1);
}

TEST_F(FontManagerTest, NearlyFullBufferCutsTheString)
{
    const uint32_t size = fm->GetStringBufferSize();
    struct Case {
        uint32_t freeBytes;
        uint32_t flags;
        std::u16string wide;
        int32_t result;
        std::string stored;   // 8-bit text
        uint32_t usedAfter;   // bytes used afterwards, from the end
    } cases[] = {
        {10, 0, u"", 1, "ABCDEFGH", 0},
        {4, 0, u"", 1, "AB", 0},
        {4, 0x20000, u"\u3042\u3044", 1, "", 0},
        {2, 0, u"", 0, "", 2},
        {1, 0, u"", 0, "", 1},
    };
    // Two bytes are kept for the terminator whatever the character width: 10 free bytes hold 8
    // characters, 4 hold "AB" or one wide unit. With 2 or fewer nothing of the text would fit, so
    // the call is refused and uses no space.
    for (const Case& c : cases) {
        fm->ClearText();
        fm->SetStringBytesUsedForTests(size - c.freeBytes);
        const std::u16string wide = c.wide.empty() ? u"" : c.wide;
        const void* text = (c.flags & 0x20000) ? static_cast<const void*>(wide.c_str())
                                                : static_cast<const void*>("ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(fm->AddText2D(0, 0, text, Params(c.flags)), c.result) << c.freeBytes;
        // Size minus bytes used is what is still free: 0 after a cut string, unchanged after a
        // refusal.
        EXPECT_EQ(size - fm->GetStringBytesUsed(), c.usedAfter) << c.freeBytes;
        if (c.result && !(c.flags & 0x20000)) {
            EXPECT_STREQ(static_cast<const char*>(fm->GetRequest(0)->text), c.stored.c_str());
        }
        if (c.result && (c.flags & 0x20000)) {
            EXPECT_EQ(std::u16string(static_cast<const char16_t*>(fm->GetRequest(0)->text)), u"\u3042");
        }
        EXPECT_EQ(fm->AddText2D(0, 0, "x", Params()), 0);   // the buffer is full now
    }
}

TEST_F(FontManagerTest, CutNeverSplitsASurrogatePair)
{
    const uint32_t size = fm->GetStringBufferSize();
    // Six bytes less the terminator leave two units. Keeping the lone first half would store
    // invalid UTF-16, so one unit stays unused.
    fm->SetStringBytesUsedForTests(size - 6);
    // Room for two units: 'a' and the first half of the pair; the half is dropped.
    const char16_t text[] = u"a\U0001F600b";
    ASSERT_EQ(fm->AddText2D(0, 0, text, Params(0x20000)), 1);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(fm->GetRequest(0)->text)), u"a");
}

TEST_F(FontManagerTest, ReadCursorWalksTheQueue)
{
    fm->AddText2D(0, 0, "a", Params());
    fm->AddText2D(0, 0, "b", Params());
    int seen = 0;
    for (fm->RewindText(); fm->HasMoreText(); fm->NextText())
        ++seen;
    EXPECT_EQ(seen, 2);
    // Walking does not consume the queue; after a rewind the same texts are there again.
    fm->RewindText();
    EXPECT_TRUE(fm->HasMoreText());
}

TEST(LineStart, ForbiddenCharacters)
{
    // Closing punctuation, the long vowel mark and small kana must not begin a line.
    for (char16_t c : std::u16string(u"\u3001\u3002\uFF1F\uFF01\u30FC\uFF5E\u300F\u300D.,?!\u3041\u3043\u3045\u3047\u3049"
                                     u"\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7"))
        EXPECT_EQ(IsLineStartAllowed(c), 0) << int(c);
    // Full-size kana, letters and opening brackets may.
    for (char16_t c : std::u16string(u"\u30A2a\u3042\u300C("))
        EXPECT_EQ(IsLineStartAllowed(c), 1) << int(c);
}

} // namespace
