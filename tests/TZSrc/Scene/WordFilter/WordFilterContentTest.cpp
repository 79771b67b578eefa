// The name entry's two notices against the test content set: both texts and their item
// are in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Scene/WordFilter/VerifyVirtualKeyboard.h"
#include "TZSrc/UI/BuiltTestContent.h"

namespace {

using Scene::Common::UI::VerifyVirtualKeyboard;

TEST(WordFilterContent, TheNoticeTextsAreInEveryLanguage)
{
    // Stops at once if the content was not built, and shows the builder's error.
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const char* ids[] = {VerifyVirtualKeyboard::kNameLengthMessage, VerifyVirtualKeyboard::kRefusedMessage,
                         VerifyVirtualKeyboard::kNoticeItem};
    for (const char* language : {"jpn", "eng", "fre", "ita", "ger", "spa", "kor", "chi", "sim"}) {
        const std::vector<uint8_t> list =
            menutest::Content().Read(std::string("data/localize/") + language + "_idlist.txt");
        ASSERT_FALSE(list.empty()) << language;
        const std::string bytes(list.begin(), list.end());
        for (const char* id : ids) {
            std::string wide;
            // Widens the ASCII id to UTF-16LE, the form searched for: 'A' becomes the bytes 41 00.
            for (const char* c = id; *c; ++c)
                wide += std::string(1, *c) + '\0';
            // The length 2 keeps the zero byte, which a plain C string would lose. The carriage
            // return ties the match to a line's end, so a longer id that starts with this one does
            // not count.
            wide += std::string("\r\0", 2);
            EXPECT_NE(bytes.find(wide), std::string::npos) << language << ": " << id;
        }
    }
}

} // namespace
