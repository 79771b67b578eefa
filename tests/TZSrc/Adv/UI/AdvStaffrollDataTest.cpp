// The story staff roll file: every kind of line, the shared styles and the last line read
// as the file writes them; the kept readings (optional numbers of another type, a "Spacing"
// that is no number, cut names, unknown kinds, a null text); files that break the structure
// refused with one report naming the member while the manager keeps what it held; the text
// read by its loaded size.
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::Adv::UI::Staffroll;

// A file of one block "Test" holding the lines given, with the last line and parameters given.
std::string FileWith(const std::string& lines, const std::string& last = R"({"Type": "Row1", "Text": {"TextID": "End"}})",
                     const std::string& param = "{}")
{
    // The arguments are spliced in as raw JSON: several lines need their own commas, and an empty
    // string gives a block with an empty "NodeList". The block is always number 0, which Line
    // relies on.
    return R"({"CallBlockList": [{"Name": "Test", "NodeList": [)" + lines + R"(]}], "CommonParam": )" + param +
           R"(, "LastNode": )" + last + "}";
}

// Passes the size explicitly, so the loader gets the same pair of pointer and length as it would
// for a file in memory.
bool Load(AdvStaffrollDataManager& data, const std::string& text) { return data.Load(text.data(), text.size()); }

// Uses at() for both indices, so a block or line that was not read throws and fails the test
// instead of reading past the end.
const StaffrollNodeData& Line(const AdvStaffrollDataManager& data, size_t n) { return *data.GetBlocks().at(0).nodes.at(n); }

TEST(AdvStaffrollData, EveryKindOfLineTheStylesAndTheLastLineReadAsWritten)
{
    // Set up before the load, so that a refusal is in the log that the next assertion prints.
    test_support::ReportFolder reports;
    const std::string file = R"({
      "CallBlockList": [
        {"Name": "Roll", "NodeList": [
          {"Type": "Image", "Filename": "Credit_Logo.png", "Spacing": 30},
          {"Type": "Row1", "Text": {"TextID": "Role", "Color": 4294901760}},
          {"Type": "Row1_L", "Text": {"TextID": "Left"}},
          {"Type": "Row2", "Left": {"TextID": "A", "Color": 255}, "Right": {"TextID": "B"}},
          {"Type": "Row2_RL", "Left": {"TextID": "C"}, "Right": {"TextID": "D", "Color": 16777215}},
          {"Type": "Row1_Sandwiched", "Text": {"TextID": "Team"}, "Spacing": -4}
        ]},
        {"Name": "Empty", "NodeList": []}
      ],
      "CommonParam": {
        "ScrollAreaOffsetX": 120, "LastNodeStopY": 540,
        "Row1": {"Text": {"OffsetX": -10, "Color": 4278190335}, "Scale": 1.5},
        "Row1_L": {"Text": {"OffsetX": -300}},
        "Row2": {"Left": {"OffsetX": -200, "Color": 4278255360}, "Right": {"OffsetX": 200}, "Scale": 0.5},
        "Row2_RL": {"Left": {"OffsetX": -20}, "Right": {"OffsetX": 20, "Color": 4294967040}},
        "Row1_Sandwiched": {"Text": {"OffsetX": 8}, "Scale": 2, "SpacingL": 12.5, "SpacingR": 30}
      },
      "LastNode": {"Type": "Row1", "Text": {"TextID": "Thanks"}, "Spacing": 60}
    })";
    AdvStaffrollDataManager data;
    ASSERT_TRUE(Load(data, file)) << reports.Log();
    EXPECT_EQ(reports.Log(), "");
    ASSERT_EQ(data.GetBlocks().size(), 2u);
    EXPECT_STREQ(data.GetBlocks()[0].name, "Roll");
    ASSERT_EQ(data.GetBlocks()[0].nodes.size(), 6u);
    EXPECT_TRUE(data.GetBlocks()[1].nodes.empty()) << "an empty block stays, holding nothing";
    // Only lines of blocks count: the empty block adds nothing, and the last line is held apart
    // from the buffer. Used equal to capacity shows that the size was worked out for exactly these
    // six lines.
    EXPECT_EQ(data.GetNodeBuffer().GetCapacity(), int32_t(6 * sizeof(StaffrollNodeData))) << "exactly the lines";
    EXPECT_EQ(data.GetNodeBuffer().GetUsed(), data.GetNodeBuffer().GetCapacity());

    // One row for each line of "Roll", in file order. An image keeps its file name in the first
    // text's id, the two-text kinds put "Left" in first and "Right" in second, and the other kinds
    // leave second empty. Colours are stored as written: 255 becomes 0x000000FF with no alpha
    // added, and a line without a colour holds 0.
    const struct {
        int32_t type, spacing;
        const char *first, *second;
        uint32_t firstColour, secondColour;
    } lines[] = {
        {kNodeImage, 30, "Credit_Logo.png", "", 0, 0},
        {kNodeRow1, 0, "Role", "", 0xFFFF0000u, 0},
        {kNodeRow1L, 0, "Left", "", 0, 0},
        {kNodeRow2, 0, "A", "B", 0x000000FFu, 0},
        {kNodeRow2RL, 0, "C", "D", 0, 0x00FFFFFFu},
        {kNodeRow1Sandwiched, -4, "Team", "", 0, 0},
    };
    for (size_t n = 0; n < std::size(lines); ++n) {
        SCOPED_TRACE(n);
        const StaffrollNodeData& line = Line(data, n);
        EXPECT_EQ(line.type, lines[n].type);
        EXPECT_EQ(line.spacing, lines[n].spacing);
        EXPECT_STREQ(line.first.textId, lines[n].first);
        EXPECT_STREQ(line.second.textId, lines[n].second);
        EXPECT_EQ(line.first.colour, lines[n].firstColour);
        EXPECT_EQ(line.second.colour, lines[n].secondColour);
    }
    // The file writes colours in decimal, so 4278190335 is 0xFF0000FF here. Unlike a line, whose
    // absent colour is 0, a style without one gets opaque white, and a style without "Scale" gets
    // 1.
    const StaffrollCommonParam& p = data.GetCommonParam();
    EXPECT_EQ(p.scrollAreaOffsetX, 120);
    EXPECT_EQ(p.lastNodeStopY, 540);
    EXPECT_EQ(p.row1.text.offsetX, -10);
    EXPECT_EQ(p.row1.text.colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(p.row1.scale, 1.5f);
    EXPECT_EQ(p.row1L.text.offsetX, -300);
    EXPECT_EQ(p.row1L.text.colour, 0xFFFFFFFFu) << "a style's colour defaults to white";
    EXPECT_FLOAT_EQ(p.row1L.scale, 1.0f);
    EXPECT_EQ(p.row2.left.offsetX, -200);
    EXPECT_EQ(p.row2.left.colour, 0xFF00FF00u);
    EXPECT_EQ(p.row2.right.offsetX, 200);
    EXPECT_FLOAT_EQ(p.row2.scale, 0.5f);
    EXPECT_EQ(p.row2RL.right.colour, 0xFFFFFF00u);
    EXPECT_EQ(p.row1Sandwiched.text.offsetX, 8);
    EXPECT_FLOAT_EQ(p.row1Sandwiched.scale, 2.0f);
    EXPECT_FLOAT_EQ(p.row1Sandwiched.spacingL, 12.5f);
    EXPECT_FLOAT_EQ(p.row1Sandwiched.spacingR, 30.0f);
    EXPECT_EQ(data.GetLastNode().type, kNodeRow1);
    EXPECT_STREQ(data.GetLastNode().first.textId, "Thanks");
    EXPECT_EQ(data.GetLastNode().spacing, 60);

    // The pointer found points into the manager's own list of blocks, not at a copy. A miss
    // returns false and also sets the pointer to null, so a result from an earlier search does not
    // linger. "Rol" checks that the start of a name is not enough.
    const StaffrollCallBlock* block = nullptr;
    EXPECT_TRUE(data.FindBlock("Empty", &block));
    EXPECT_EQ(block, &data.GetBlocks()[1]);
    EXPECT_FALSE(data.FindBlock("roll", &block)) << "names are compared case-sensitively";
    EXPECT_EQ(block, nullptr);
    EXPECT_FALSE(data.FindBlock("Rol", &block));
}

TEST(AdvStaffrollData, KeptReadingsOfLinesAndOptionalNumbers)
{
    test_support::ReportFolder reports;
    // Forty characters, of which 31 are kept: the 26 letters and then "01234". The same cut
    // applies to text ids, file names and block names.
    const std::string long40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    // These oddities are accepted, and the order of reading decides what survives. "Spacing" is
    // read before the texts, so one that is a string leaves the text empty although "Text" is well
    // formed. A null "Left" likewise stops the reading before "Right", so "r" does not appear.
    // Kinds are matched case-sensitively, which makes "row1" unknown, and the text of an unknown
    // kind is not read.
    const struct {
        const char* name;
        std::string line;
        int32_t type, spacing;
        const char *first, *second;
        uint32_t colour;
    } cases[] = {
        {"a colour of 0 is no colour", R"({"Type": "Row1", "Text": {"TextID": "x", "Color": 0}})", kNodeRow1, 0, "x", "", 0},
        {"no colour", R"({"Type": "Row1", "Text": {"TextID": "x"}})", kNodeRow1, 0, "x", "", 0},
        {"a colour written as a string is ignored", R"({"Type": "Row1", "Text": {"TextID": "x", "Color": "255"}})",
         kNodeRow1, 0, "x", "", 0},
        {"a colour written signed", R"({"Type": "Row1", "Text": {"TextID": "x", "Color": -1}})", kNodeRow1, 0, "x", "",
         0xFFFFFFFFu},
        {"a spacing's fraction is cut", R"({"Type": "Row1", "Spacing": 12.9, "Text": {"TextID": "x"}})", kNodeRow1, 12,
         "x", "", 0},
        {"a negative spacing's fraction is cut toward zero", R"({"Type": "Row1", "Spacing": -12.9, "Text": {"TextID": "x"}})",
         kNodeRow1, -12, "x", "", 0},
        {"a spacing beyond the int range is held at its end", R"({"Type": "Row1", "Spacing": 1e300, "Text": {"TextID": "x"}})",
         kNodeRow1, 2147483647, "x", "", 0},
        {"a spacing written as a string ends the line's reading",
         R"({"Type": "Row1", "Spacing": "12", "Text": {"TextID": "x"}})", kNodeRow1, 0, "", "", 0},
        {"an unknown kind stays, of type -1", R"({"Type": "row1", "Text": {"TextID": "x"}})", kNodeUnknown, 0, "", "", 0},
        {"a null left text leaves both empty", R"({"Type": "Row2", "Left": null, "Right": {"TextID": "r"}})", kNodeRow2, 0,
         "", "", 0},
        {"no text at all", R"({"Type": "Row1_Sandwiched"})", kNodeRow1Sandwiched, 0, "", "", 0},
        {"a long text id keeps 31 characters", R"({"Type": "Row1_L", "Text": {"TextID": ")" + long40 + R"("}})",
         kNodeRow1L, 0, "abcdefghijklmnopqrstuvwxyz01234", "", 0},
        {"a long file name keeps 31 characters", R"({"Type": "Image", "Filename": ")" + long40 + R"("})", kNodeImage, 0,
         "abcdefghijklmnopqrstuvwxyz01234", "", 0},
    };
    // A fresh manager for each case, so a value that a line leaves out cannot come from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdvStaffrollDataManager data;
        ASSERT_TRUE(Load(data, FileWith(c.line))) << reports.Log();
        const StaffrollNodeData& line = Line(data, 0);
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.spacing, c.spacing);
        EXPECT_STREQ(line.first.textId, c.first);
        EXPECT_STREQ(line.second.textId, c.second);
        EXPECT_EQ(line.first.colour, c.colour);
    }
    EXPECT_EQ(reports.Log(), "") << "none of these is refused";

    // From here one manager takes several files in turn, which is what shows whether anything
    // carries over from one load to the next.
    AdvStaffrollDataManager data;
    // This file has no "CommonParam" at all and still loads, so that member is optional, while
    // "CallBlockList" and "LastNode" are required.
    const std::string longName =
        R"({"CallBlockList": [{"Name": ")" + long40 + R"(", "NodeList": []}], "LastNode": {"Type": "Credits"}})";
    ASSERT_TRUE(Load(data, longName));
    EXPECT_STREQ(data.GetBlocks()[0].name, "abcdefghijklmnopqrstuvwxyz01234");
    EXPECT_EQ(data.GetLastNode().type, kNodeUnknown) << "a last line of no kind shows nothing";

    // Styles: a number of another type keeps the default; a style present starts again from
    // its defaults, so a sandwich style without "SpacingL" has 0 after a file that gave one.
    ASSERT_TRUE(Load(data, FileWith("", R"({"Type": "Row1"})",
                                    R"({"Row1": {"Scale": "2", "Text": {"Color": "red"}},
                                        "Row1_Sandwiched": {"SpacingL": 12, "SpacingR": 4}})")));
    // "Scale" and "Color" of the wrong type are passed over and keep their defaults of 1 and
    // white. "OffsetX" is stricter: the refusal test below has files rejected for one that is no
    // number.
    EXPECT_FLOAT_EQ(data.GetCommonParam().row1.scale, 1.0f);
    EXPECT_EQ(data.GetCommonParam().row1.text.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(data.GetCommonParam().row1Sandwiched.spacingL, 12.0f);
    // The sandwich style is present but gives only "SpacingR", so the 12 of the previous file must
    // be gone and not merged in.
    ASSERT_TRUE(Load(data, FileWith("", R"({"Type": "Row1"})", R"({"Row1_Sandwiched": {"SpacingR": 5}})")));
    EXPECT_FLOAT_EQ(data.GetCommonParam().row1Sandwiched.spacingL, 0.0f);
    EXPECT_FLOAT_EQ(data.GetCommonParam().row1Sandwiched.spacingR, 5.0f);
    ASSERT_TRUE(Load(data, FileWith("", R"({"Type": "Row1"})", "{}")));
    EXPECT_FLOAT_EQ(data.GetCommonParam().row1Sandwiched.spacingR, 0.0f) << "every load starts from the defaults";
    const StaffrollCallBlock* block = nullptr;
    // Repeated names are accepted. The first block has one line and the second has none, so the
    // number of lines tells which of them was found.
    ASSERT_TRUE(Load(data, R"({"CallBlockList": [{"Name": "Twice", "NodeList": [{"Type": "Row1"}]},
                              {"Name": "Twice", "NodeList": []}], "LastNode": {"Type": "Row1"}})"));
    ASSERT_TRUE(data.FindBlock("Twice", &block));
    EXPECT_EQ(block->nodes.size(), 1u) << "of two blocks of one name the first is found";
}

TEST(AdvStaffrollData, AFileBreakingTheStructureIsRefusedWithOneReportAndNothingChanges)
{
    const struct {
        const char* text;
        const char* member;
    } cases[] = {
        {"", "the text is no JSON"},
        {"{\"CallBlockList\": [", "the text is no JSON"},
        {"[1, 2]", "the text is no JSON object"},
        {R"({"LastNode": {"Type": "Row1"}})", "\"CallBlockList\" is missing"},
        {R"({"CallBlockList": {}, "LastNode": {"Type": "Row1"}})", "\"CallBlockList\" is no array"},
        {R"({"CallBlockList": []})", "\"LastNode\" is missing"},
        {R"({"CallBlockList": [7], "LastNode": {"Type": "Row1"}})", "block 0 is no object"},
        {R"({"CallBlockList": [{"NodeList": []}], "LastNode": {"Type": "Row1"}})", "block 0 \"Name\" is no string"},
        {R"({"CallBlockList": [{"Name": 3, "NodeList": []}], "LastNode": {"Type": "Row1"}})", "block 0 \"Name\" is no string"},
        {R"({"CallBlockList": [{"Name": "a"}], "LastNode": {"Type": "Row1"}})", "block 0 \"NodeList\" is missing"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": {}}], "LastNode": {"Type": "Row1"}})", "block 0 \"NodeList\" is no array"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{}, "Row1"]}], "LastNode": {"Type": "Row1"}})",
         "block 0 line 0 \"Type\" is no string"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{"Type": "Row1"}, 5]}], "LastNode": {"Type": "Row1"}})",
         "block 0 line 1 is no object"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{"Type": "Image", "Filename": 2}]}], "LastNode": {"Type": "Row1"}})",
         "block 0 line 0 \"Filename\" is no string"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{"Type": "Row1", "Text": 4}]}], "LastNode": {"Type": "Row1"}})",
         "block 0 line 0 \"Text\" is no object"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{"Type": "Row1", "Text": {"TextID": 4}}]}], "LastNode": {"Type": "Row1"}})",
         "block 0 line 0 \"Text\" \"TextID\" is no string"},
        {R"({"CallBlockList": [{"Name": "a", "NodeList": [{"Type": "Row2", "Left": {"TextID": "l"}, "Right": {}}]}],
             "LastNode": {"Type": "Row1"}})",
         "block 0 line 0 \"Right\" \"TextID\" is no string"},
        {R"({"CallBlockList": [], "LastNode": null})", "\"LastNode\" is no object"},
        {R"({"CallBlockList": [], "LastNode": {"Text": {"TextID": "x"}}})", "\"LastNode\" \"Type\" is no string"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1", "Text": []}})", "\"LastNode\" \"Text\" is no object"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": 1})", "\"CommonParam\" is no object"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": {"ScrollAreaOffsetX": "1"}})",
         "\"CommonParam\" \"ScrollAreaOffsetX\" is no number"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": {"LastNodeStopY": null}})",
         "\"CommonParam\" \"LastNodeStopY\" is no number"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": {"Row1": {"Text": {"OffsetX": true}}}})",
         "\"CommonParam\" \"Row1\" \"Text\" \"OffsetX\" is no number"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": {"Row2_RL": {"Right": {"OffsetX": "8"}}}})",
         "\"CommonParam\" \"Row2_RL\" \"Right\" \"OffsetX\" is no number"},
        {R"({"CallBlockList": [], "LastNode": {"Type": "Row1"}, "CommonParam": {"Row1_Sandwiched": []}})",
         "\"CommonParam\" \"Row1_Sandwiched\" is no object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case, so the log holds this case's report alone and the exact
        // comparison below also proves that there is just one.
        test_support::ReportFolder reports;
        AdvStaffrollDataManager data;
        // A good file goes in first, with values that no refused file contains: the text "kept"
        // and the stop position 77. A load that wrote into the manager before it found the fault
        // would change one of them or the number of blocks.
        ASSERT_TRUE(Load(data, FileWith(R"({"Type": "Row1", "Text": {"TextID": "kept"}})", R"({"Type": "Row1"})",
                                        R"({"LastNodeStopY": 77})")));
        EXPECT_FALSE(Load(data, c.text));
        const std::string log = reports.Log();
        // Load receives only bytes, so the path in the message comes from the manager itself and
        // is the same whatever text was passed.
        EXPECT_EQ(log, std::string("Staff roll \"adv/ui/staffroll/staffroll.json\" not loaded: ") + c.member + "\n");
        ASSERT_EQ(data.GetBlocks().size(), 1u) << "the manager keeps what it held";
        EXPECT_STREQ(Line(data, 0).first.textId, "kept");
        EXPECT_EQ(data.GetCommonParam().lastNodeStopY, 77);
    }
}

TEST(AdvStaffrollData, TheTextIsReadByItsLoadedSizeUpToAnyNul)
{
    test_support::ReportFolder reports;
    AdvStaffrollDataManager data;
    const std::string file = FileWith(R"({"Type": "Row1", "Text": {"TextID": "x"}})");
    // Bytes after the loaded size are never looked at, nor is a NUL expected there.
    const std::string trailing = file + "}}garbage";
    // The pointer leads to the longer text but the size is that of the file alone. Reading on into
    // "}}garbage" would make the JSON invalid and fail the load.
    ASSERT_TRUE(data.Load(trailing.data(), file.size())) << reports.Log();
    EXPECT_EQ(data.GetBlocks().size(), 1u);
    // Here the size does cover the garbage, so it is the NUL that has to stop the reading.
    const std::string nul = file + std::string(1, '\0') + "garbage";
    ASSERT_TRUE(data.Load(nul.data(), nul.size())) << "a NUL ends the text";
    // The byte left out is the closing brace of the outermost object.
    EXPECT_FALSE(data.Load(file.data(), file.size() - 1)) << "cut short, the text is no JSON";
    EXPECT_FALSE(data.Load(nullptr, 0));
    // The one block is still that of the last good load: neither the shortened text nor the null
    // pointer with size 0 disturbed it.
    EXPECT_EQ(data.GetBlocks().size(), 1u);
    // Clear differs from a refused load in that it does empty the manager: the blocks go, and the
    // line buffer's capacity returns to 0, not just its used size.
    data.Clear();
    EXPECT_TRUE(data.GetBlocks().empty());
    EXPECT_EQ(data.GetNodeBuffer().GetCapacity(), 0);
}

} // namespace
