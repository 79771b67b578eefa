// Particle banks: reading the three particle files, refusing broken ones, names and the
// numbering of records across banks.
#include "ParticleTestSupport.h"

#include "content/PackageWriter.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace particletest {
namespace {

using particle_tools::WriteCurvesFile;
using particle_tools::WriteNamesFile;
using particle_tools::WriteRecordsFile;

// The shared bank of these tests has two records and one curve with two keys. A key lists its
// duration first and then a rectangle, so {1, 8, 0, 8, 8} has duration 1 and x 8. The child link
// is an index into the record list here and becomes a pointer once the bank is linked.
BankDesc TwoRecordBank()
{
    BankDesc b;
    b.records.push_back(StillRecord("spark"));
    b.records.push_back(StillRecord("smoke"));
    b.records[0].birthChild = 1;
    b.records[0].anime.curveIndex = 0;
    b.records[1].anime.curveIndex = 5;   // beyond the curves: no curve
    b.curves.push_back({{2, 0, 0, 8, 8}, {1, 8, 0, 8, 8}});
    return b;
}

// Returns the whole log as text. The path is relative, so it depends on the working directory of
// the test run. If the file can't be opened, nothing is inserted and the result is an empty
// string, which makes a search for a message fail instead of crashing.
std::string ReadLog()
{
    std::ifstream f("assert.txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ParticleDataRead, LinksRecordsBlocksChildrenAndCurves)
{
    const BankDesc b = TwoRecordBank();
    const auto records = WriteRecordsFile(b);
    const auto curves = WriteCurvesFile(b);
    QX_CParticleBaseDataEdit bank;
    std::string error;
    // The error text is streamed into the failure output, so a refused file says why. ASSERT stops
    // the test here, because the lines below dereference records that would not exist.
    ASSERT_EQ(bank.Link(records.data(), uint32_t(records.size()), curves.data(), uint32_t(curves.size()), &error), 1)
        << error;
    ASSERT_EQ(bank.GetRecordCount(), 2u);
    const ParticleBaseRecord* r0 = bank.GetData(0);
    const ParticleBaseRecord* r1 = bank.GetData(1);
    ASSERT_TRUE(r0 && r1);
    // An index equal to the record count gives null rather than a pointer past the last record.
    EXPECT_EQ(bank.GetData(2), nullptr);
    // Child index 1 must come back as the address of record 1 itself, not of a copy. Links that
    // were not set come back as null.
    EXPECT_EQ(r0->birthChild, r1);
    EXPECT_EQ(r0->intervalChild, nullptr);
    EXPECT_EQ(r1->birthChild, nullptr);
    EXPECT_FLOAT_EQ(r0->anime->startSizeMax[0], 10.0f);
    EXPECT_EQ(r0->anime->startColour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(r0->emit->particleScale, 1.0f);
    EXPECT_FLOAT_EQ(r0->move->drag, 1.0f);
    ASSERT_NE(r0->anime->curve, nullptr);
    ASSERT_EQ(r0->anime->curve->count, 2u);
    EXPECT_EQ(r0->anime->curve->keys[1].duration, 1u);
    EXPECT_FLOAT_EQ(r0->anime->curve->keys[1].x, 8.0f);
    // Curve index 5 with a single curve in the file is not an error: Link still returned 1, and
    // the record simply has no curve.
    EXPECT_EQ(r1->anime->curve, nullptr);
}

// Each case breaks one thing of a good records file; the bank must keep no records and
// say what is wrong.
struct BrokenRecords {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // edits the file bytes in place and may also shorten them.
    void (*breakIt)(std::vector<uint8_t>&);
    // A part of the expected error text, not the whole of it.
    const char* message;
};

// Overwrites the 32-bit value at byte offset "at"; the tests use it to damage one field of a
// well-formed file.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v) { content_tools::PutLE32(b, at, v); }

// The offsets follow the file layout: a 16-byte header with magic at 0, version at 4 and count at
// 8, then records of 72 bytes. Two records end at 16 + 72 x 2 = 160, so a child link of 160 is
// just past the last one, and 20 falls inside record 0. The look block at size - 100 begins inside
// the file but runs over its end. Motion offset 0xFFFFFFF0 is so high that adding the block's size
// in 32 bits would wrap to a small number.
const BrokenRecords kBrokenRecords[] = {
    {"wrong magic", [](std::vector<uint8_t>& b) { Put(b, 0, 0x12345678); }, "wrong magic"},
    {"wrong version", [](std::vector<uint8_t>& b) { Put(b, 4, 257); }, "version 257"},
    {"truncated header", [](std::vector<uint8_t>& b) { b.resize(10); }, "shorter than its 16-byte header"},
    {"count beyond the file", [](std::vector<uint8_t>& b) { Put(b, 8, 1000); }, "do not fit"},
    {"count overflowing", [](std::vector<uint8_t>& b) { Put(b, 8, 0xFFFFFFFFu); }, "do not fit"},
    {"look block outside", [](std::vector<uint8_t>& b) { Put(b, 16 + 44, uint32_t(b.size()) - 100); }, "look block"},
    {"motion block outside", [](std::vector<uint8_t>& b) { Put(b, 16 + 72 + 52, 0xFFFFFFF0u); }, "motion block"},
    {"child between records", [](std::vector<uint8_t>& b) { Put(b, 16 + 56, 16 + 4); }, "not one of the file's records"},
    {"child beyond the records", [](std::vector<uint8_t>& b) { Put(b, 16 + 60, 16 + 72 * 2); },
     "not one of the file's records"},
    {"child inside the header", [](std::vector<uint8_t>& b) { Put(b, 16 + 64, 8); }, "not one of the file's records"},
};

TEST(ParticleDataRead, BrokenRecordsFilesAreRefusedWhole)
{
    const BankDesc b = TwoRecordBank();
    const auto curves = WriteCurvesFile(b);
    for (const BrokenRecords& c : kBrokenRecords) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that one case's damage doesn't carry over into the next.
        auto records = WriteRecordsFile(b);
        c.breakIt(records);
        QX_CParticleBaseDataEdit bank;
        std::string error;
        // The curves are good here, so a result of 0 can come only from the records.
        EXPECT_EQ(bank.Link(records.data(), uint32_t(records.size()), curves.data(), uint32_t(curves.size()), &error),
                  0);
        // Checking the text as well makes sure the file was refused for the intended reason and
        // not by some earlier check.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(bank.GetRecordCount(), 0u);
        EXPECT_EQ(bank.GetData(0), nullptr);
    }
}

// Link returns 0 here too, although both records stay usable. A caller therefore can't take 0 to
// mean that the bank is empty; the record count tells the two cases apart.
TEST(ParticleDataRead, BrokenCurvesKeepTheRecordsWithoutCurves)
{
    const BankDesc b = TwoRecordBank();
    const auto records = WriteRecordsFile(b);
    // The good file has one curve with two keys. The curve count is at offset 8 and the first
    // curve's key count at 16 + 8, so the values 2 and 3 each claim just one item more than the
    // file holds.
    const std::pair<const char*, void (*)(std::vector<uint8_t>&)> cases[] = {
        {"wrong magic", [](std::vector<uint8_t>& c) { Put(c, 0, 0); }},
        {"more keys than the file holds", [](std::vector<uint8_t>& c) { Put(c, 16 + 8, 3); }},
        {"more curves than the file holds", [](std::vector<uint8_t>& c) { Put(c, 8, 2); }},
        {"key count overflowing", [](std::vector<uint8_t>& c) { Put(c, 16 + 8, 0xFFFFFFFFu); }},
    };
    for (const auto& [what, breakIt] : cases) {
        SCOPED_TRACE(what);
        auto curves = WriteCurvesFile(b);
        breakIt(curves);
        QX_CParticleBaseDataEdit bank;
        std::string error;
        EXPECT_EQ(bank.Link(records.data(), uint32_t(records.size()), curves.data(), uint32_t(curves.size()), &error),
                  0);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(bank.GetRecordCount(), 2u);
        EXPECT_EQ(bank.GetCurveCount(), 0u);
        // Record 0 asked for curve 0, which the good file has. After the refusal the link must be
        // null, not a pointer into the rejected data.
        EXPECT_EQ(bank.GetData(0)->anime->curve, nullptr);
    }
}

TEST(ParticleDataRead, CurveWithoutKeysAndFileValueAtTheCurveLinkIsIgnored)
{
    BankDesc b = TwoRecordBank();
    // One curve that has no keys, which is different from having no curves at all.
    b.curves = {{}};
    auto records = WriteRecordsFile(b);
    // Whatever the file holds where the reader keeps its curve link is overwritten.
    Put(records, particle_tools::AnimeOffset(2, 1) + 168, 0xDEADBEEFu);
    const auto curves = WriteCurvesFile(b);
    QX_CParticleBaseDataEdit bank;
    // The error argument is left out, so Link must also work without a place to put its message.
    ASSERT_EQ(bank.Link(records.data(), uint32_t(records.size()), curves.data(), uint32_t(curves.size())), 1);
    // A curve without keys is still linked. Code that uses a curve has to look at its count before
    // reading key 0.
    ASSERT_NE(bank.GetData(0)->anime->curve, nullptr);
    EXPECT_EQ(bank.GetData(0)->anime->curve->count, 0u);
    // Record 1 has curve index 5, out of range, so the value planted in its link field must be
    // replaced by null and not survive as a wild pointer.
    EXPECT_EQ(bank.GetData(1)->anime->curve, nullptr);
}

TEST(ParticleDataRead, NamesAreCutTo31CharactersAndLookedUpTheSameWay)
{
    BankDesc b;
    b.records.push_back(StillRecord("first"));
    b.records.push_back(StillRecord("abcdefghijklmnopqrstuvwxyz012345"));   // 32 characters, no terminator
    const auto names = WriteNamesFile(b);
    QX_CParticleBaseDataEdit bank;
    ASSERT_EQ(bank.BuildNameTable(names.data(), uint32_t(names.size()), 64), 1);
    // The result is the record's index within the bank, and the comparison is case-sensitive:
    // "First" is not found.
    EXPECT_EQ(bank.FindName("first"), 0);
    EXPECT_EQ(bank.FindName("First"), -1);
    EXPECT_EQ(bank.FindName("abcdefghijklmnopqrstuvwxyz012345"), 1);
    EXPECT_EQ(bank.FindName("abcdefghijklmnopqrstuvwxyz01234"), 1);
    // The name looked up is cut to 31 characters as well, so two names that agree in their first
    // 31 characters can't be told apart.
    EXPECT_EQ(bank.FindName("abcdefghijklmnopqrstuvwxyz01234-and-more"), 1);
    EXPECT_STREQ(bank.GetName(1), "abcdefghijklmnopqrstuvwxyz01234");

    // A broken names file keeps the table there was.
    auto broken = names;
    // The names file also has its count at offset 8. It now claims five names while holding two.
    Put(broken, 8, 5);
    std::string error;
    EXPECT_EQ(bank.BuildNameTable(broken.data(), uint32_t(broken.size()), 64, &error), 0);
    EXPECT_NE(error.find("do not fit"), std::string::npos);
    EXPECT_EQ(bank.FindName("first"), 0);
}

// Bits 14 to 16 of the flags choose the mode through a table, not as a plain number: 0x8000 >> 14
// is 2 and gives mode 6, while the highest choice, 7, falls back to 0. The last case sets bit 2 as
// well, to show that bits outside the field don't matter.
TEST(ParticleDataRead, BlendModeNumbers)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},       {0x4000, 1},  {0x8000, 6}, {0xC000, 7},
                                                   {0x10000, 8}, {0x14000, 9}, {0x18000, 10}, {0x1C000, 0},
                                                   {0x4004, 1}};
    for (const auto& [flags, mode] : cases)
        EXPECT_EQ(ParticleBlendMode(flags), mode) << std::hex << flags;
}

using ParticleBanks = ParticleFixture;

TEST_F(ParticleBanks, GlobalNumbersCountEveryLoadedBankBelow)
{
    BankDesc five, ten;
    for (int i = 0; i < 5; ++i)
        five.records.push_back(StillRecord(("five" + std::to_string(i)).c_str()));
    for (int i = 0; i < 10; ++i)
        ten.records.push_back(StillRecord(("ten" + std::to_string(i)).c_str()));
    LoadBank(five, 1);
    LoadBank(ten, 3);
    // Bank 1 holds five records, so numbers 0 to 4 belong to it and bank 3 begins at 5; the empty
    // slot 2 adds nothing. "ten9" is 5 + 9 = 14.
    EXPECT_EQ(FindParticleByName("ten0"), 5);
    EXPECT_EQ(FindParticleByName("ten9"), 14);
    EXPECT_EQ(FindParticleByName("five4"), 4);
    EXPECT_EQ(FindParticleByName("none"), -1);

    ParticleStartParam p;
    p.record = 5;
    EXPECT_EQ(SplitParticleNumber(&p), 1);
    EXPECT_EQ(p.bank, 3);
    EXPECT_EQ(p.record, 0);
    // The successful split has replaced both fields, so they are set again. With 15 records in
    // all, 14 is the last valid number; for 15 the split fails and must leave the parameter as it
    // was.
    p.bank = 0;
    p.record = 15;
    EXPECT_EQ(SplitParticleNumber(&p), 0);
    EXPECT_EQ(p.record, 15);
    EXPECT_EQ(p.bank, 0);

    // The number here is local to a bank, not global, so this is not the reverse of
    // FindParticleByName: "ten2" has global number 5 + 2 = 7, yet 7 gives "ten7".
    EXPECT_STREQ(GetParticleName(7), "ten7");
    EXPECT_STREQ(GetParticleName(2), "ten2");   // the highest bank with that many records
    EXPECT_EQ(GetParticleName(10), nullptr);
}

TEST_F(ParticleBanks, TheLowestSlotWinsAName)
{
    BankDesc a, b;
    a.records = {StillRecord("y"), StillRecord("x")};
    b.records = {StillRecord("x")};
    // The higher slot is loaded first, so the result depends on slot order and not on load order.
    // Slot 2 has "x" at index 1; the "x" in slot 4 would have been number 2.
    LoadBank(b, 4);
    LoadBank(a, 2);
    EXPECT_EQ(FindParticleByName("x"), 1);
}

TEST_F(ParticleBanks, EmptyBankAndMissingPackages)
{
    LoadBank(BankDesc{}, 1);
    // A bank without records is still a bank: the slot is filled and its texture data can be
    // queried.
    ASSERT_NE(ParticleBankTable::GetInstance()->GetBank(1), nullptr);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(1)->GetRecordCount(), 0u);
    EXPECT_EQ(FindParticleByName("anything"), -1);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetTextureListHandle(1), 7);
    float w = 0, h = 0;
    ParticleBankTable::GetInstance()->GetTextureSize(1, &w, &h);
    EXPECT_EQ(w, 64.0f);
    EXPECT_EQ(h, 32.0f);

    // Loading with no packages fails, and it also empties the slot. The earlier bank and its
    // texture handle don't stay behind.
    EXPECT_EQ(LoadParticleBank(nullptr, nullptr, 1), 0);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(1), nullptr);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetTextureListHandle(1), -1);
}

TEST_F(ParticleBanks, ABrokenRecordsFileIsReportedAndLeavesAnEmptyBank)
{
    BankDesc b;
    b.records.push_back(StillRecord("a"));
    auto records = WriteRecordsFile(b);
    // The version field, at offset 4. The package is still built, since the builder takes the file
    // bytes as given; the refusal comes when the bank is loaded.
    Put(records, 4, 999);
    std::vector<uint8_t> data;
    std::string error;
    ASSERT_TRUE(particle_tools::BuildDataPackageFromFiles(records, WriteCurvesFile(b), WriteNamesFile(b), data, &error));
    LoadPackages(data, 2);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(2)->GetRecordCount(), 0u);
    // Its names still load, but the bank has nothing to start.
    EXPECT_EQ(FindParticleByName("a"), 0);
    // A number found by name is therefore no promise that the effect can start, and callers have
    // to handle -1.
    EXPECT_EQ(Start(2, 0), -1);
    EXPECT_NE(ReadLog().find("LoadParticleBank: slot 2: particle records file: version 999"), std::string::npos);
}

TEST_F(ParticleBanks, ReleaseKeepsTheCommonBankAndEndsEffects)
{
    MakePools();
    BankDesc b;
    b.records.push_back(StillRecord("a"));
    LoadBank(b, 0);
    LoadBank(b, 1);
    LoadBank(b, 9);
    // The running effect uses bank 1, which is about to be released, so it has to end along with
    // its bank.
    ASSERT_GE(Start(1, 0), 0);
    ReleaseParticleBanks();
    EXPECT_EQ(ActiveCount(), 0u);
    EXPECT_NE(ParticleBankTable::GetInstance()->GetBank(0), nullptr);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(1), nullptr);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(9), nullptr);
    // Both pools are back to their full size, which shows that the ended effect returned its
    // particles and groups.
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeParticleCount(), 200u);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeGroupCount(), 64u);
}

} // namespace
} // namespace particletest
