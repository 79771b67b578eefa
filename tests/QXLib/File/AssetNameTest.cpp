/*
 * Checks how a logical path becomes a stored name: ASCII letters are lowered, backslashes become
 * slashes, and the MD5 of the result is written as hex between "asset/" and ".bin". A start index
 * is then derived from that name, and the name is resolved against the folder last given to
 * SetContentFolder, which replaces the "asset/" part.
 */
#include "QXLib/File/QX_AssetName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Md5.h"

namespace {

std::string Md5Hex(const std::string& text)
{
    // There is no room for a terminating zero, hence the explicit length below.
    char hex[32];
    plat::md5::ToHex(plat::md5::Compute(text.data(), text.size()), hex);
    return std::string(hex, sizeof hex);
}

TEST(AssetName, EmptyPathIsTheDigestOfTheEmptyText)
{
    EXPECT_EQ(AssetNameOf(""), "asset/d41d8cd98f00b204e9800998ecf8427e.bin");
}

TEST(AssetName, IsAssetHexOfTheFoldedPathDotBin)
{
    const std::string name = AssetNameOf("data/sound/BGM/title.xwb");
    // 6 for "asset/", 32 digits and 4 for ".bin".
    EXPECT_EQ(name.size(), 42u);
    EXPECT_EQ(name, "asset/" + Md5Hex("data/sound/bgm/title.xwb") + ".bin");
}

TEST(AssetName, CaseAndSeparatorsNameTheSameFile)
{
    const std::string canonical = AssetNameOf("data/system/font.pac");
    const char* variants[] = {"DATA/System/Font.PAC", "data\\system\\font.pac", "Data\\SYSTEM/font.pac"};
    for (const char* v : variants)
        EXPECT_EQ(AssetNameOf(v), canonical) << v;
    // Only ASCII letters fold; other bytes, and a differing path, stay distinct.
    EXPECT_NE(AssetNameOf("data/system/font.pac "), canonical);
    // C3 89 is a capital É in UTF-8; a Unicode fold would change the digest.
    EXPECT_EQ(AssetNameOf("data/\xC3\x89t\xC3\xA9"), "asset/" + Md5Hex("data/\xC3\x89t\xC3\xA9") + ".bin");
}

TEST(AssetName, StartIndexIsByte7OfTheDigestOfTheHexDigits)
{
    for (const char* path : {"", "data/a.pac", "data/sound/BGM/title.xwb"}) {
        const std::string stored = AssetNameOf(path);
        // The second digest runs over the 32 digits as text, not over the 16 raw bytes.
        const std::string digits = stored.substr(6, 32);
        const plat::md5::Digest d = plat::md5::Compute(digits.data(), digits.size());
        EXPECT_EQ(AssetStartIndex(stored), uint32_t(d[7])) << path;
    }
}

TEST(AssetName, StoredNamesResolveInsideTheContentFolder)
{
    SetContentFolder("/srv/content");
    EXPECT_EQ(ResolveStoredName("asset/0123.bin"), "/srv/content/0123.bin");
    SetContentFolder("rel/dir/");
    EXPECT_EQ(ResolveStoredName("asset/0123.bin"), "rel/dir/0123.bin");
    SetContentFolder("asset");
    EXPECT_EQ(ResolveStoredName(AssetNameOf("")), "asset/d41d8cd98f00b204e9800998ecf8427e.bin");
}

} // namespace
