/*
 * Builds small packages in memory, opens them and compares what the reader answers with the
 * entries that went in. Damaged copies must be refused with a message that names the cause. The
 * later tests wrap a package in a 16-byte checksum header, which OpenPackageInMemory verifies
 * before it looks at the package inside, and send a broken one through OpenLoadedPackage, which
 * reports to the shared request manager and the log. An opened package points into the caller's
 * bytes, so these must outlive it.
 */
#include "QXLib/File/QX_CPackage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "content/PackageWriter.h"

namespace {

using content_tools::BuildPackage;
using content_tools::PackageEntry;
using content_tools::PackageOptions;
using content_tools::PutLE32;
using content_tools::WrapChecked;

// Reports a build failure through the test itself, so callers go straight on with the bytes. The
// check does not stop the test; the builder's error text appears in its output.
std::vector<uint8_t> Build(const std::vector<PackageEntry>& entries, PackageOptions options = {})
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildPackage(entries, options, bytes, &error)) << error;
    return bytes;
}

// The middle entry has no data, so tests using this set also cover a file of size zero between two
// that have content.
std::vector<PackageEntry> ThreeEntries()
{
    return {{"first.bin", file_test::Pattern(10, 1)}, {"second.json", file_test::Pattern(0)},
            {"third.hip", file_test::Pattern(33, 3)}};
}

// Returns the package by value while its data stays in bytes. Callers keep the vector in a named
// local; a temporary would leave the package with dangling pointers.
QX_CPackage OpenOrFail(const std::vector<uint8_t>& bytes)
{
    QX_CPackage package;
    std::string error;
    EXPECT_TRUE(package.Open(bytes.data(), bytes.size(), "test.pac", &error)) << error;
    return package;
}

TEST(Package, EntryTableUsesTheStrideOfTheNameLength)
{
    // The stride is the next multiple of 16 strictly above nameLength + 12. A length of 32 gives
    // 44, so 48; a length of 20 gives exactly 32 and still moves on to 48. The pairs 3 and 4 sit
    // on both sides of such a step: 15 goes to 16, but 16 goes to 32.
    struct Case {
        uint32_t nameLength;
        uint32_t stride;
    } cases[] = {{32, 48}, {20, 48}, {36, 64}, {0, 16}, {3, 16}, {4, 32}};
    for (const Case& c : cases) {
        PackageOptions options;
        options.nameLength = c.nameLength;
        // With a name length of 0 there is no room even for a terminator, so names are switched
        // off for that case.
        options.names = c.nameLength != 0;
        std::vector<PackageEntry> entries = {{"a", {1}}, {"b", {2}}, {"c", {3}}};
        const std::vector<uint8_t> bytes = Build(entries, options);
        const QX_CPackage package = OpenOrFail(bytes);
        for (uint32_t i = 0; i < 3; ++i) {
            // The size field of entry i sits at 32 + i * stride + n + 8.
            uint32_t size = 0;
            std::memcpy(&size, bytes.data() + 32 + i * c.stride + c.nameLength + 8, 4);
            EXPECT_EQ(size, 1u) << c.nameLength << " entry " << i;
            EXPECT_EQ(*package.GetFileData(i), uint8_t(i + 1));
        }
        // Each name opens its entry, so with a stride of 48 the names lie at 32, 32 + 48 = 80 and
        // 32 + 96 = 128. The pointers lead into the loaded bytes, not to copies.
        if (c.nameLength == 32) {
            EXPECT_EQ(package.GetFileName(0) - reinterpret_cast<const char*>(bytes.data()), 32);
            EXPECT_EQ(package.GetFileName(1) - reinterpret_cast<const char*>(bytes.data()), 80);
            EXPECT_EQ(package.GetFileName(2) - reinterpret_cast<const char*>(bytes.data()), 128);
        }
    }
}

TEST(Package, AccessorsAnswerEntriesAndOutOfRangeIndexes)
{
    const std::vector<PackageEntry> entries = ThreeEntries();
    const std::vector<uint8_t> bytes = Build(entries);
    const QX_CPackage package = OpenOrFail(bytes);
    EXPECT_EQ(package.GetFileNum(), 3u);
    EXPECT_EQ(package.GetTotalSize(), bytes.size());
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(package.GetFileName(i), entries[i].name.c_str());
        EXPECT_EQ(reinterpret_cast<const char*>(package.GetFileNameU(i)), package.GetFileName(i));
        // This one has to stop the test: the next check builds a vector from the reported size,
        // and a wrong size would read past the data.
        ASSERT_EQ(package.GetFileSize(i), entries[i].data.size());
        EXPECT_EQ(std::vector<uint8_t>(package.GetFileData(i), package.GetFileData(i) + package.GetFileSize(i)),
                  entries[i].data);
    }
    EXPECT_EQ(package.GetFileName(3), nullptr);
    EXPECT_EQ(package.GetFileData(3), nullptr);
    EXPECT_EQ(package.GetFileSize(3), 0u);
    // The largest index catches a bounds check written as index + 1 <= count, where the sum would
    // wrap to 0 and pass.
    EXPECT_EQ(package.GetFileData(0xFFFFFFFFu), nullptr);
}

TEST(Package, FindFileCannotTellAMissFromEntryZeroButSearchFileCan)
{
    const std::vector<uint8_t> bytes = Build(ThreeEntries());
    const QX_CPackage package = OpenOrFail(bytes);
    EXPECT_EQ(package.FindFile("first.bin"), 0u);
    // A result of 0 means either the first entry or no match. Callers that must know the
    // difference use SearchFile and read found before index.
    EXPECT_EQ(package.FindFile("missing"), 0u);
    EXPECT_EQ(package.FindFile("third.hip"), 2u);

    const QX_CPackage::SearchResult hit = package.SearchFile("first.bin");
    EXPECT_EQ(hit.found, 1);
    EXPECT_EQ(hit.index, 0u);
    const QX_CPackage::SearchResult miss = package.SearchFile("missing");
    EXPECT_EQ(miss.found, 0);
    // Names compare exactly: case and prefixes matter.
    EXPECT_EQ(package.SearchFile("FIRST.BIN").found, 0);
    EXPECT_EQ(package.SearchFile("first").found, 0);
    EXPECT_EQ(package.SearchFile(nullptr).found, 0);
}

TEST(Package, APackageWithoutNamesFindsNothingByName)
{
    PackageOptions options;
    options.names = false;
    const std::vector<uint8_t> bytes = Build(ThreeEntries(), options);
    const QX_CPackage package = OpenOrFail(bytes);
    // Without names, entries can still be reached by index; only lookups by name come back empty.
    EXPECT_EQ(package.GetFileName(0), nullptr);
    EXPECT_EQ(package.GetFileSize(2), 33u);
    EXPECT_NE(package.GetFileData(2), nullptr);
    const QX_CPackage::SearchResult r = package.SearchFile("first.bin");
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.index, 0u);
}

// Broken packages: each case damages a good package in one way.
TEST(Package, TruncatedAndCorruptPackagesAreRefusedWithAReason)
{
    const std::vector<uint8_t> good = Build(ThreeEntries());
    // Entry 0 follows the 32-byte header, and n is the length of the name field. The header fields
    // changed below are the data start at 4, the total size at 8, the entry count at 12 and the
    // name length at 20. Within an entry, the offset is at n + 4 and the size at n + 8.
    const uint32_t entry0 = 32, n = 32;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason; // a word the message must hold
    };
    std::vector<Case> cases;
    // Works on a copy, so good stays intact and every case carries exactly one kind of damage.
    auto damaged = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    cases.push_back({"empty", {}, "shorter"});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), "shorter"});
    cases.push_back({"wrong magic", damaged([](auto& b) { b[0] = 'X'; }), "FPAC"});
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated"});
    cases.push_back({"size below header", damaged([](auto& b) { PutLE32(b, 8, 16); }), "smaller"});
    // This count times the stride of 48 needs more than 32 bits, so the table size must be
    // computed in a wider type.
    cases.push_back({"entry count huge", damaged([](auto& b) { PutLE32(b, 12, 0xFFFFFFFFu); }), "entry table"});
    // This length gives a stride of 0x80000000. Three such entries take 0x180000000 bytes, which
    // also does not fit in 32 bits.
    cases.push_back({"name length huge", damaged([](auto& b) { PutLE32(b, 20, 0x7FFFFFF0u); }), "entry table"});
    cases.push_back({"data start past end", damaged([&](auto& b) { PutLE32(b, 4, uint32_t(good.size()) + 1); }), "data start"});
    cases.push_back({"entry offset past end", damaged([&](auto& b) { PutLE32(b, entry0 + n + 4, 0xFFFFFF00u); }), "entry 0"});
    // Entry 1 starts at 32 + 48 = 80, which puts its size field at 80 + 32 + 8 = 120.
    cases.push_back({"entry size past end", damaged([&](auto& b) { PutLE32(b, entry0 + 48 + n + 8, uint32_t(good.size())); }), "entry 1"});
    // Entry 2 starts at 32 + 96 = 128. All 32 bytes of its name field are filled, so no terminator
    // is left and a string read would run on into the fields behind it.
    cases.push_back({"unterminated name", damaged([&](auto& b) { std::memset(b.data() + entry0 + 96, 'x', n); }), "entry 2"});
    // Only the length drops to 0; the rest of the header still announces names, and the two
    // contradict each other.
    cases.push_back({"named but no name room", damaged([](auto& b) { PutLE32(b, 20, 0); }), "name length"});

    for (const Case& c : cases) {
        QX_CPackage package;
        std::string error;
        EXPECT_FALSE(package.Open(c.bytes.data(), c.bytes.size(), "data/broken.pac", &error)) << c.what;
        EXPECT_FALSE(package.IsOpen()) << c.what;
        EXPECT_NE(error.find("data/broken.pac"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The memory entry point must refuse the same damage, here with no out pointer to fill.
        EXPECT_EQ(OpenPackageInMemory(c.bytes.data(), uint32_t(c.bytes.size()), nullptr), 0) << c.what;
    }
    EXPECT_FALSE(QX_CPackage().Open(nullptr, 100, "x", nullptr));
}

TEST(Package, ALoadedBufferMayBeLargerThanThePackage)
{
    std::vector<uint8_t> bytes = Build(ThreeEntries());
    const size_t size = bytes.size();
    bytes.resize(size + 512, 0); // a buffer sized by the sector rule
    QX_CPackage package;
    EXPECT_TRUE(package.Open(bytes.data(), bytes.size(), "data/a.pac", nullptr));
    // A bare package from outside must be exactly the bytes loaded.
    EXPECT_EQ(OpenPackageInMemory(bytes.data(), uint32_t(bytes.size()), nullptr), 0);
    const void* out = nullptr;
    // A bare package has no wrapper to skip, so the out pointer is the start of the input.
    EXPECT_EQ(OpenPackageInMemory(bytes.data(), uint32_t(size), &out), 1);
    EXPECT_EQ(out, bytes.data());
}

// The checksum rule written out word by word.
uint32_t ReferenceChecksum(std::vector<uint8_t> image)
{
    // The stored checksum counts as zero, since it cannot be part of its own input. The image is a
    // by-value copy, so the caller's bytes stay as they are.
    image[4] = image[5] = image[6] = image[7] = 0;
    // Rounds up to whole words: 26 bytes become (26 + 3) / 4 * 4 = 28.
    image.resize((image.size() + 3) / 4 * 4, 0);
    uint32_t value = 0;
    for (size_t i = 0; i < image.size(); i += 4) {
        const uint32_t word = uint32_t(image[i]) | uint32_t(image[i + 1]) << 8 | uint32_t(image[i + 2]) << 16 |
                              uint32_t(image[i + 3]) << 24;
        value ^= word;
        // Rotates left by one bit, so the order of the words matters: 0x80000000 becomes 1 instead
        // of losing its top bit.
        value = value << 1 | value >> 31;
    }
    return value;
}

TEST(CheckedPackage, ChecksumCoversPartialLastWordWithZeroBytes)
{
    // A payload of 10 bytes: 26 bytes in 7 words, the last holding 2 payload bytes.
    std::vector<uint8_t> image(26, 0);
    std::memcpy(image.data(), "BCSM", 4);
    PutLE32(image, 8, 10);
    for (size_t i = 16; i < 26; ++i)
        image[i] = uint8_t(0xA0 + i);
    EXPECT_EQ(BCSMChecksum(image.data(), image.size()), ReferenceChecksum(image));
    // Bytes of the partial word count; the stored checksum word does not.
    std::vector<uint8_t> changed = image;
    // Byte 25 is the last payload byte and lies in the final word, bytes 24 to 27, of which only
    // two exist.
    changed[25] ^= 1;
    EXPECT_NE(BCSMChecksum(changed.data(), changed.size()), BCSMChecksum(image.data(), image.size()));
    changed = image;
    PutLE32(changed, 4, 0x12345678);
    EXPECT_EQ(BCSMChecksum(changed.data(), changed.size()), BCSMChecksum(image.data(), image.size()));
}

TEST(CheckedPackage, ValidBadAndOneByteTooLongImages)
{
    const std::vector<uint8_t> package = Build(ThreeEntries());
    const std::vector<uint8_t> image = WrapChecked(package);
    ASSERT_EQ(image.size(), package.size() + 16);
    uint32_t stored = 0;
    std::memcpy(&stored, image.data() + 4, 4);
    EXPECT_EQ(stored, ReferenceChecksum(image));

    const void* out = nullptr;
    std::string error;
    ASSERT_EQ(OpenPackageInMemory(image.data(), uint32_t(image.size()), &out, &error), 1) << error;
    EXPECT_EQ(out, image.data() + 16);
    EXPECT_STREQ(QX_CPackage(out).GetFileName(2), "third.hip");

    std::vector<uint8_t> bad = image;
    // Byte 40 is past the 16-byte header, so the damage is in the payload and the stored checksum
    // no longer matches.
    bad[40] ^= 0x10;
    out = nullptr;
    EXPECT_EQ(OpenPackageInMemory(bad.data(), uint32_t(bad.size()), &out, &error), 0);
    EXPECT_EQ(out, nullptr) << "the out package is untouched on refusal";
    EXPECT_NE(error.find("checksum"), std::string::npos);

    // One byte more than payload + 16 is refused although the checksum, which covers the
    // payload + 16 bytes, still matches.
    std::vector<uint8_t> longer = image;
    longer.push_back(0);
    EXPECT_EQ(OpenPackageInMemory(longer.data(), uint32_t(longer.size()), &out, &error), 0);
    EXPECT_NE(error.find("payload size"), std::string::npos);

    // A checked image shorter than its header, and one whose inner package is broken.
    EXPECT_EQ(OpenPackageInMemory(image.data(), 12, &out), 0);
    std::vector<uint8_t> innerBroken = package;
    // The damage is done before wrapping, so the checksum is right and the refusal has to come
    // from checking the inner package: 1000 entries of 48 bytes cannot fit in it.
    PutLE32(innerBroken, 12, 1000);
    std::vector<uint8_t> wrapped = WrapChecked(innerBroken);
    EXPECT_EQ(OpenPackageInMemory(wrapped.data(), uint32_t(wrapped.size()), &out, &error), 0);
    EXPECT_NE(error.find("broken package"), std::string::npos);
    EXPECT_EQ(OpenPackageInMemory(nullptr, 100, &out), 0);
}

TEST(Package, ABadLoadedPackageGoesToTheErrorPathNamingTheFile)
{
    file_test::TempDir dir;
    // Declared after dir and so destroyed before it, while the folder object still exists.
    file_test::ScopedCwd cwd(dir.Path()); // the report log is written to the working directory
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    // The manager is a process-wide instance, so an error left by another test would still be set.
    // It is cleared again further down so that the good package can be shown to raise none.
    ring.SetFileError(QX_FILEERR_NONE);

    std::vector<uint8_t> bytes = Build(ThreeEntries());
    // 40 bytes keep the whole header but cut the entry table after 8 bytes.
    bytes.resize(40);
    QX_CPackage package;
    EXPECT_EQ(OpenLoadedPackage(bytes.data(), bytes.size(), "data/system/Font.pac", &package), 0);
    EXPECT_FALSE(package.IsOpen());
    EXPECT_EQ(ring.GetFileError(), QX_FILEERR_BROKEN);
    std::vector<uint8_t> log = file_test::ReadBytes("assert.txt");
    EXPECT_NE(std::string(log.begin(), log.end()).find("data/system/Font.pac"), std::string::npos);
    ring.SetFileError(QX_FILEERR_NONE);

    const std::vector<uint8_t> good = Build(ThreeEntries());
    EXPECT_EQ(OpenLoadedPackage(good.data(), good.size(), "data/ok.pac", &package), 1);
    EXPECT_EQ(package.GetFileNum(), 3u);
    EXPECT_EQ(ring.GetFileError(), QX_FILEERR_NONE);
}

TEST(PackageWriter, RefusesNamesThatDoNotFitTheirField)
{
    PackageOptions options;
    options.nameLength = 8;
    std::vector<uint8_t> bytes;
    std::string error;
    // Seven characters and the terminator fill the field of 8 exactly; eight characters leave no
    // room for it. Open refuses an unterminated name, so the writer must not produce one.
    EXPECT_TRUE(BuildPackage({{"1234567", {1}}}, options, bytes, &error));
    EXPECT_FALSE(BuildPackage({{"12345678", {1}}}, options, bytes, &error));
    EXPECT_NE(error.find("12345678"), std::string::npos);
}

} // namespace
