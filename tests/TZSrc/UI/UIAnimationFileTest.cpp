// Reading UI animation files and packages of them: the reading rules, the shared path
// texts, and what a broken file leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_UIObject.h"
#include "content/PackageWriter.h"
#include "fixtures/UIAnimationFileWriter.h"
#include "UITestSupport.h"

namespace {

using namespace Scene::Common::UI;
using namespace ui_fixtures;

// GoogleTest builds a new fixture for each test, so the manager starts with no sets and the
// expected set counts are absolute.
class UIAnimationFileTest : public uitest::ReportFolderTest {
protected:
    bool Load(const std::string& text, const char* name = "test.json")
    {
        return manager.LoadAnimationFile(text.data(), text.size(), name);
    }

    UIObjectAnimationManager manager;
};

// Builds a file with one path and one clip called "clip". The key passed in has to use "self" to
// resolve to "root"; another name would leave it without a path.
AnimationFile OneKeyFile(const char* name, Keyframe key)
{
    AnimationFile f;
    f.name = name;
    f.paths = {{"self", "root"}};
    f.clips = {{"clip", {key}}};
    return f;
}

TEST_F(UIAnimationFileTest, ReadsClipsKeysAndScalesAuthoredLengths)
{
    AnimationFile f;
    // Longer than the name the manager keeps: 40 characters go in, and the set is then found under
    // the first 31.
    f.name = std::string(40, 'N');
    f.paths = {{"frame", "root/frame"}, {"self", "root"}};
    // The keys mix forms the reader accepts: property and value type names in either case, a
    // fraction as a frame, and booleans as numbers (true is 1, false is 0). A key with an unknown
    // type, path or property is kept too, so the clip still has seven.
    f.clips = {
        {"in",
         {{"frame", "POSITION_X", 2.9, 30},
          {"frame", "Width", true, 3, "Relative"},
          {"self", "color_a", 4, false, "PERCENT"},
          {"self", "active", 5, nullptr, nullptr, "true"},
          {"self", "extra", 6, 7, "sideways", "se:se001.wav"},
          {"nobody", "scale_x", 1, 2},
          {"self", "unknown_property", 9}},
         nullptr,
         "pick"},
        {"pick", {}, true},
    };
    ASSERT_TRUE(Load(f.Write()));
    UIClipTable table;
    ASSERT_TRUE(manager.FindClipSet(std::string(31, 'N').c_str(), &table));
    ASSERT_EQ(table.count, 2u);
    const UIClipDef& in = table.clips[0];
    EXPECT_STREQ(in.name, "in");
    EXPECT_STREQ(in.next, "pick");
    EXPECT_FALSE(in.loop);
    EXPECT_TRUE(table.clips[1].loop);
    EXPECT_EQ(table.clips[1].keyCount, 0u);
    ASSERT_EQ(in.keyCount, 7u);
    const UIClipKey* k = in.keys;
    EXPECT_EQ(k[0].property, kPropPositionX);
    // 2.9 is cut to 2, not rounded to 3.
    EXPECT_EQ(k[0].frame, 2u);
    // Positions are multiplied by kUIScale while reading, so players work with scaled lengths: 30
    // becomes 20.00001, not an exact 20.
    EXPECT_EQ(k[0].value, 30.0f * kUIScale);
    EXPECT_FLOAT_EQ(k[0].value, 20.00001f);
    EXPECT_EQ(k[0].valueType, kValueNormal);
    EXPECT_EQ(k[1].property, kPropWidth);
    EXPECT_EQ(k[1].frame, 1u);
    EXPECT_EQ(k[1].value, 3.0f * kUIScale);
    EXPECT_EQ(k[1].valueType, kValueRelative);
    EXPECT_EQ(k[2].value, 0.0f);
    EXPECT_EQ(k[2].valueType, kValuePercent);
    EXPECT_EQ(k[3].property, kPropActive);
    EXPECT_STREQ(k[3].stringValue, "true");
    EXPECT_EQ(k[4].valueType, kValueUnknown);
    EXPECT_STREQ(k[4].stringValue, "se:se001.wav");
    // "nobody" is not in the path list. The key stays with a null path, which clip selection
    // passes over but the clip length still counts.
    EXPECT_EQ(k[5].path, nullptr);
    EXPECT_EQ(k[6].property, kPropUnknown);
    // Keys of one "Key" share one path text.
    EXPECT_STREQ(k[0].path, "root/frame");
    // EXPECT_EQ on two char pointers compares addresses, so equal texts stored twice would fail
    // here.
    EXPECT_EQ(k[0].path, k[1].path);
    EXPECT_EQ(k[2].path, k[3].path);
    EXPECT_EQ(k[2].stringValue, nullptr);
}

TEST_F(UIAnimationFileTest, AFilesPositionMovesANodeBy20_00001For30)
{
    // The key sits at frame 0, which PlayAnimation applies at once, so the value can be read
    // without an update.
    ASSERT_TRUE(Load(OneKeyFile("Move", {"self", "POSITION_X", 0, 30}).Write()));
    UIClipTable table;
    ASSERT_TRUE(manager.FindClipSet("Move", &table));
    game_UIObject node;
    node.SetAnimationList(table);
    ASSERT_TRUE(node.PlayAnimation("clip"));
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 20.00001f);
}

TEST_F(UIAnimationFileTest, ARepeatedPathKeyIsReportedAndTheFirstPathStays)
{
    AnimationFile f = OneKeyFile("Twice", {"self", "position_y", 0, 3});
    f.paths.push_back({"self", "root/other"});
    // A repeated path key does not refuse the file: loading succeeds and the repeat shows in the
    // log. The first entry counts here, whereas for a repeated JSON member the last one does.
    ASSERT_TRUE(Load(f.Write()));
    UIClipTable table;
    ASSERT_TRUE(manager.FindClipSet("Twice", &table));
    EXPECT_STREQ(table.clips[0].keys[0].path, "root");
    EXPECT_NE(Log().find("オブジェクトパスのキーが重複しています。key[self]"), std::string::npos) << Log();
}

TEST_F(UIAnimationFileTest, BadDocumentsAddNothingAndSayWhy)
{
    struct Case {
        const char* label;
        std::string text;
        const char* reason;   // part of the reported text
    };
    auto withKey = [](Keyframe key) { return OneKeyFile("Bad", key).Write(); };
    AnimationFile loopNumber = OneKeyFile("Bad", {"self", "width", 0, 1});
    loopNumber.clips[0].loop = 1;
    AnimationFile nameNumber = OneKeyFile("Bad", {"self", "width", 0, 1});
    nameNumber.name = 5;
    json missingPaths = OneKeyFile("Bad", {"self", "width", 0, 1}).ToJson();
    missingPaths.erase("ObjectPathList");
    json listObject = OneKeyFile("Bad", {"self", "width", 0, 1}).ToJson();
    listObject["AnimationList"] = json::object();

    // A frame must fit an unsigned 32-bit integer: 4294967296 is 2 to the 32nd, the first whole
    // number too large, and -1.5 is still below zero once cut to -1. A value of 1e300 is a valid
    // double but far above the largest float, about 3.4e38.
    const Case cases[] = {
        {"not JSON", "{\"Name\": ", "parse"},
        {"not an object", "[1, 2]", "must be an object"},
        {"Name not a string", nameNumber.Write(), "type must be string, but is number"},
        {"Loop not a boolean", loopNumber.Write(), "type must be boolean, but is number"},
        {"Frame a string", withKey({"self", "width", "3", 1}), "type must be number, but is string"},
        {"Frame negative", withKey({"self", "width", -1, 1}), "Frame"},
        {"Frame fraction below zero", withKey({"self", "width", -1.5, 1}), "Frame"},
        {"Frame beyond 32 bits", withKey({"self", "width", 4294967296.0, 1}), "Frame"},
        {"Frame huge", withKey({"self", "width", 1e300, 1}), "Frame"},
        {"Value beyond single precision", withKey({"self", "width", 0, 1e300}), "Value"},
        {"Value a string", withKey({"self", "width", 0, "1"}), "type must be number, but is string"},
        {"StringValue a number", withKey({"self", "extra", 0, 1, nullptr, 4}), "type must be string"},
        {"ObjectPathList missing", missingPaths.dump(), "ObjectPathList"},
        {"AnimationList an object", listObject.dump(), "must be an array"},
    };
    for (const Case& c : cases) {
        // Without this, text reported for an earlier case could satisfy the checks of a later one.
        QX_ResetReportLogForTests();
        EXPECT_FALSE(Load(c.text, "broken_anim.json")) << c.label;
        const std::string log = Log();
        EXPECT_NE(log.find("broken_anim.json"), std::string::npos) << c.label << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.label << ": " << log;
    }
    // A refused document leaves no half-built set behind, and its report is not fatal, unlike that
    // of the malformed cell list in UICelAnimationTest.
    EXPECT_EQ(manager.GetSetCount(), 0u);
    EXPECT_FALSE(QX_HadFatalReport());

    // The largest frame that fits is kept whole.
    EXPECT_TRUE(Load(withKey({"self", "width", 4294967295.0, 1})));
}

TEST_F(UIAnimationFileTest, MembersComeInAnyOrderUnknownOnesAreSkippedAndARepeatCountsLast)
{
    // The paths follow the clips; unknown members hold the reader's own member names at
    // every depth; "Name", "Loop" and a clip's "KeyframeList" are given twice.
    const std::string text = R"({
        "Extra": {"Name": 5, "AnimationList": 3, "KeyframeList": [{"Frame": "x"}]},
        "Name": "First",
        "AnimationList": [
            {"Name": "a", "Loop": true, "Unknown": [[{"Key": 1}]],
             "KeyframeList": [{"Key": "self", "Property": "width", "Frame": 9}],
             "KeyframeList": [{"Key": "self", "Property": "height", "Frame": 2, "Frame": 4,
                               "Value": 6, "Comment": {"Value": "no"}, "StringValue": "s1",
                               "StringValue": "s2"}],
             "Loop": false}
        ],
        "Name": "Second",
        "ObjectPathList": [{"Path": "root/self", "Key": "self", "Note": null}]
    })";
    ASSERT_TRUE(Load(text)) << Log();
    UIClipTable table;
    EXPECT_FALSE(manager.FindClipSet("First", &table));
    ASSERT_TRUE(manager.FindClipSet("Second", &table));
    ASSERT_EQ(table.count, 1u);
    EXPECT_FALSE(table.clips[0].loop);
    // The second "KeyframeList" replaces the first instead of adding to it; otherwise the width
    // key at frame 9 would make two.
    ASSERT_EQ(table.clips[0].keyCount, 1u);
    const UIClipKey& key = table.clips[0].keys[0];
    EXPECT_EQ(key.property, kPropHeight);
    EXPECT_EQ(key.frame, 4u);
    EXPECT_EQ(key.value, 6.0f * kUIScale);
    // The path list comes last in the text, so a key's path cannot be settled while its clip is
    // being read.
    EXPECT_STREQ(key.path, "root/self");
    EXPECT_STREQ(key.stringValue, "s2");
    const UIClipSet* set = manager.GetSet(0);
    // The block's size and the amount filled must agree on which texts count. Had "s1" been
    // counted in the size but not stored, used would fall short.
    EXPECT_EQ(set->textBlock.used, set->textBlock.size) << "the replaced texts take no room";

    // A bad value counts even when a good one follows it.
    QX_ResetReportLogForTests();
    EXPECT_FALSE(Load(R"({"Name": 1, "Name": "Late", "ObjectPathList": [], "AnimationList": []})", "late.json"));
    EXPECT_NE(Log().find("type must be string, but is number"), std::string::npos) << Log();
    EXPECT_EQ(manager.GetSetCount(), 1u);
}

TEST_F(UIAnimationFileTest, PackagesLoadJsonEntriesInOrderAndStopAtABrokenOne)
{
    std::vector<content_tools::PackageEntry> entries;
    auto add = [&](const std::string& name, const std::string& text) {
        entries.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    };
    add("first.json", OneKeyFile("Same", {"self", "width", 1, 1}).Write());
    add("readme.txt", "not an animation");
    // This name merely contains ".json", yet the entry is loaded: it is the second of the two sets
    // counted below. The text of readme.txt would not parse, so that entry has to be passed over.
    add("second.json.bak", OneKeyFile("Same", {"self", "width", 2, 1}).Write());
    add("broken.json", "{\"Name\": 3}");
    add("after.json", OneKeyFile("After", {"self", "width", 1, 1}).Write());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(content_tools::BuildPackage(entries, {}, bytes, &error)) << error;
    QX_CPackage package;
    ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), "ui.pac", &error)) << error;

    // Loading stops with false at broken.json but does not undo what came before, so both "Same"
    // sets stay and after.json is not reached.
    EXPECT_FALSE(manager.LoadPackage(package));
    EXPECT_EQ(manager.GetSetCount(), 2u);
    UIClipTable table;
    ASSERT_TRUE(manager.FindClipSet("Same", &table));
    EXPECT_EQ(table.clips[0].keys[0].frame, 1u);   // the first loaded wins
    EXPECT_FALSE(manager.FindClipSet("After", &table));
    EXPECT_EQ(table.clips[0].keys[0].frame, 1u);   // a miss leaves the table alone
    EXPECT_NE(Log().find("broken.json"), std::string::npos);

    // Names without a name table are skipped.
    std::vector<uint8_t> nameless;
    ASSERT_TRUE(content_tools::BuildPackage(entries, {false}, nameless, &error)) << error;
    QX_CPackage anonymous;
    ASSERT_TRUE(anonymous.Open(nameless.data(), nameless.size(), "anon.pac", &error)) << error;
    manager.Clear();
    // Without names no entry can be recognised as JSON, so even the broken one is not read and the
    // call succeeds.
    EXPECT_TRUE(manager.LoadPackage(anonymous));
    EXPECT_EQ(manager.GetSetCount(), 0u);
}

TEST_F(UIAnimationFileTest, TheThreeBlocksAreSizedExactly)
{
    AnimationFile f;
    f.name = "Sized";
    f.paths = {{"a", "root/a"}, {"b", "root"}};
    f.clips = {{"one", {{"a", "extra", 0, 0, nullptr, "xyz"}, {"b", "width", 1, 1}}},
               {"two", {{"b", "height", 1, 1}}}};
    ASSERT_TRUE(Load(f.Write()));
    const UIClipSet* set = manager.GetSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->clipBlock.size, 2 * sizeof(UIClipDef));
    EXPECT_EQ(set->keyBlock.size, 3 * sizeof(UIClipKey));
    // Each distinct text takes its length plus a terminating zero: 7 for "root/a", 5 for "root"
    // and 4 for "xyz", 16 bytes in all. "root" serves two keys but is stored once, and clip and
    // property names take no room here.
    EXPECT_EQ(set->textBlock.size, std::string("root/a").size() + 1 + std::string("root").size() + 1 + 4);
    EXPECT_EQ(set->textBlock.used, set->textBlock.size);
    // The keys of all clips lie in one array in clip order; "one" has two keys, so "two" starts at
    // index 2.
    EXPECT_EQ(set->clips[1].keys, set->clips[0].keys + 2);
}

} // namespace
