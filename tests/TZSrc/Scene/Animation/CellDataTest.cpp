// Cell animations as the UI animation manager reads them: the object reader, the document
// reader's reports and the stepping of the three play types.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Animation/CellData.h"

namespace {

// The literal has to be well-formed JSON, because parse throws on malformed text; broken documents
// are therefore tested through LoadCellDataList. The frames go into the caller's store while the
// cell points at them, so the store must outlive the returned cell.
std::unique_ptr<CellData> Read(CellFrameStore& store, const char* json)
{
    return LoadCellData(store, nlohmann::json::parse(json));
}

// The values of n steps; frames shown as "F<index>".
std::vector<std::string> Steps(CellData& cell, int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        // Step returns one intptr_t with two meanings: a small count or status, or the address of
        // the frame just moved to. Addresses differ from run to run, so a value matching one of
        // the cell's frames is rewritten by its index, which lets the expected lists be plain
        // text.
        const intptr_t value = cell.Step();
        std::string text = std::to_string(value);
        for (size_t f = 0; f < cell.GetFrames().size(); ++f)
            if (value == reinterpret_cast<intptr_t>(cell.GetFrames()[f]))
                text = "F" + std::to_string(f);
        out.push_back(text);
    }
    return out;
}

TEST(CellData, ReadsFramesNamesAndDestinationIntoTheCallersStore)
{
    // Declared before the cell, so it is destroyed after it and the cell's frame pointers stay
    // valid to the end of the test.
    CellFrameStore store;
    auto cell = Read(store, R"({"Name": "blink", "PlayType": "LOOP", "Destination": "idle",
                               "CellDataList": [{"Frame": 2.7, "Image": "a.hip"}, {"Frame": false, "Image": "b.hip"},
                                                {"Frame": 65537, "Image": "c.hip"}]})");
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(store.size(), 3u);
    EXPECT_STREQ(cell->GetName(), "blink");
    EXPECT_EQ(cell->GetPlayType(), CellData::kPlayLoop);
    EXPECT_STREQ(cell->GetDestination(), "idle");
    EXPECT_EQ(cell->GetFrames()[0], store[0].get());
    // Frame takes numbers and booleans alike: 2.7 loses its fraction and gives 2, false gives 0,
    // and 65537 (65536 + 1) keeps its low 16 bits and gives 1.
    EXPECT_EQ(store[0]->frameCount, 2);
    EXPECT_EQ(store[1]->frameCount, 0);
    EXPECT_EQ(store[2]->frameCount, 1) << "cut to 16 bits";
    EXPECT_EQ(cell->GetCurrent(), store[0].get());

    // An unknown play type does not refuse the cell, it falls back to once. An empty list is
    // accepted too, unlike the two cells below, whose list is absent or is an object and which
    // give null.
    auto plain = Read(store, R"({"Name": "x", "PlayType": "Loop", "CellDataList": []})");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPlayType(), CellData::kPlayOnce) << "play types are case-sensitive";
    EXPECT_EQ(plain->GetDestination(), nullptr);
    EXPECT_EQ(Read(store, R"({"Name": "x", "PlayType": "HOLD"})"), nullptr);
    EXPECT_EQ(Read(store, R"({"Name": "x", "PlayType": "HOLD", "CellDataList": {}})"), nullptr);
}

TEST(CellData, StepsOnceHoldAndLoopAnimations)
{
    struct Case {
        const char* json;
        int steps;
        std::vector<std::string> expected;
    };
    // In the first case the counts are 1 and 0: frame 0 gives 1 and 2, the third step returns the
    // address of frame 1, that frame gives 1, and from then on a finished once animation returns
    // 0. A finished hold returns -1 instead, and a loop returns the address of frame 0 again. A
    // count of -1 leaves the range 1..0 empty, so the very first step already moves on to frame 1.
    // Without frames even a loop returns 0.
    const Case cases[] = {
        // A frame of count N returns counts 1..N+1, then the next step moves on.
        {R"({"Name": "o", "PlayType": "ONCE", "CellDataList": [{"Frame": 1, "Image": "a"}, {"Frame": 0, "Image": "b"}]})",
         6,
         {"1", "2", "F1", "1", "0", "0"}},
        {R"({"Name": "h", "PlayType": "HOLD", "CellDataList": [{"Frame": 0, "Image": "a"}]})", 4, {"1", "-1", "-1", "-1"}},
        {R"({"Name": "l", "PlayType": "LOOP", "CellDataList": [{"Frame": 0, "Image": "a"}]})", 4, {"1", "F0", "1", "F0"}},
        {R"({"Name": "m", "PlayType": "ONCE", "CellDataList": [{"Frame": -1, "Image": "a"}, {"Frame": 0, "Image": "b"}]})",
         2,
         {"F1", "1"}},
        {R"({"Name": "e", "PlayType": "LOOP", "CellDataList": []})", 2, {"0", "0"}},
    };
    for (const Case& c : cases) {
        CellFrameStore store;
        auto cell = Read(store, c.json);
        ASSERT_NE(cell, nullptr) << c.json;
        EXPECT_EQ(Steps(*cell, c.steps), c.expected) << c.json;
    }
}

TEST(CellData, AHoldAnimationKeepsItsLastFrameAndResetStartsOver)
{
    CellFrameStore store;
    auto cell = Read(store, R"({"Name": "h", "PlayType": "HOLD", "CellDataList": [{"Frame": 0, "Image": "a"},
                                                                                 {"Frame": 0, "Image": "b"}]})");
    // Five steps run past the end: 1, the address of frame 1, 1, -1, -1. The current frame must
    // still be the last one afterwards.
    Steps(*cell, 5);
    EXPECT_EQ(cell->GetCurrent(), store[1].get());
    cell->Reset();
    EXPECT_EQ(cell->GetCurrent(), store[0].get());
    EXPECT_EQ(cell->GetIndex(), 0);
}

TEST(CellData, TheDocumentReaderReadsTheListAndReportsBadDocumentsByName)
{
    CellFrameStore store;
    std::vector<std::unique_ptr<CellData>> cells;
    // The middle entry has no CellDataList and is dropped without failing the document, so two
    // cells and two frames remain.
    const std::string good = R"({"UIAnimationList": [
        {"Name": "a", "PlayType": "LOOP", "CellDataList": [{"Frame": 1, "Image": "a0"}]},
        {"Name": "no frames"},
        {"Name": "b", "PlayType": "HOLD", "CellDataList": [{"Frame": 1, "Image": "b0"}]}]})";
    ASSERT_TRUE(LoadCellDataList(store, good.data(), good.size(), "ui_anim.json", cells));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_STREQ(cells[1]->GetName(), "b");

    const std::string longName(32, 'n');
    // The order matters: the check below picks out bad[6], the truncated document, by its index.
    const std::string bad[] = {
        R"({"UIAnimationList": [{"Name": "a", "PlayType": "LOOP", "CellDataList": [3]}]})",
        R"({"UIAnimationList": [{"Name": "a", "PlayType": "LOOP", "CellDataList": [{"Image": "a"}]}]})",
        R"({"UIAnimationList": [{"Name": "a", "CellDataList": []}]})",
        R"({"UIAnimationList": [{"Name": 5, "PlayType": "LOOP", "CellDataList": []}]})",
        R"({"UIAnimationList": [{"Name": ")" + longName + R"(", "PlayType": "LOOP", "CellDataList": []}]})",
        R"({"UIAnimationList": [{"Name": "a", "PlayType": "LOOP", "Destination": ")" + longName +
            R"(", "CellDataList": []}]})",
        R"({"UIAnimationList": [)",
        R"({"UIAnimationList": 4})",
    };
    for (const std::string& json : bad) {
        // Cleared for each document, so that the fatal report seen below belongs to this one and
        // not to the one before.
        QX_ResetReportLogForTests();
        // The other seven documents parse, which proves that they are refused for their content.
        EXPECT_EQ(nlohmann::json::accept(json), json != bad[6]) << "only one case is malformed: " << json;
        EXPECT_FALSE(LoadCellDataList(store, json.data(), json.size(), "ui_anim.json", cells)) << json;
        EXPECT_TRUE(QX_HadFatalReport()) << json;
        // Both containers still hold the two entries of the good document, so a failing load must
        // leave behind neither cells nor frames, even when the fault is found after an entry was
        // begun.
        EXPECT_EQ(cells.size(), 2u) << "nothing of a bad document is kept: " << json;
        EXPECT_EQ(store.size(), 2u) << json;
    }
    QX_ResetReportLogForTests();
}

} // namespace
