// Sprite action lists: the reader (trailers, entry kinds, loops, bad input) and the player
// (loops, NextAction, deletion, held last entry, flips, "normal"), and the sprite resource
// set that loads them from packages.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/ObjectActionList.h"
#include "content/PackageWriter.h"
#include "TZSrc/Stage/StageLayout.h"

namespace {

// Passes the length along with the bytes, as the loader takes both, and lets its exceptions
// through to the test.
ObjectActionList::Lists Load(const std::string& text)
{
    ObjectActionList::Lists lists;
    ObjectActionList::Load(text.data(), text.size(), lists);
    return lists;
}

// Logs what the player asks of the object, one word per call.
class LogHost : public ObjectActionHost {
public:
    void ShowActionImage(const ObjectActionEntry& entry) override { log.push_back(std::string("img ") + entry.name); }
    // Attached and free effects arrive through the same call, so the logged word is what tells
    // them apart.
    void PlayActionEffect(const ObjectActionEntry& entry) override
    {
        log.push_back(std::string(entry.type == ObjectActionEntry::kAttachedEffect ? "attach " : "fx ") + entry.name);
    }
    // Logs the sound's number, not its name: "START" shows up in the logs as "se 1".
    void PlayActionSound(const ObjectActionEntry& entry) override
    {
        log.push_back((entry.stop != 0 ? "stop " : "se ") + std::to_string(entry.sound));
    }
    void ResetActionHitState() override { log.push_back("reset"); }
    void ToggleActionFacing() override { log.push_back("flip"); }
    void RequestActionDelete() override { log.push_back("delete"); }
    // Hands over the log and leaves it empty, so each check sees only the calls made since the
    // previous one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(ObjectActionListLoad, FieldsDefaultsAndTheThreeEntryKindsOfOneElement)
{
    // One element can give up to three entries, in the order image, effect, sound. The five
    // elements here give 3 + 1 + 1 + 1 + 0 = 6.
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [
        {"Name": "normal", "Loop": "TRUE", "ID": 300, "Flip": 1, "AnimMove": [6, 0, -3],
         "AnimData": [{"Image": "flag_a", "Frame": 4, "Effect": "spark", "OfsPos": [1, 2, 3], "Scale": 2,
                       "SE": "GATE_OPEN"},
                      {"Effect": "glow", "IsAttach": 1},
                      {"SE": "CHECKPOINT_1st", "Stop": 0},
                      {"SE": "NO_SUCH_SOUND"},
                      {"SE": "CANNON", "OLD": 1}],
         "NextAction": "hit", "IsDeleteByEndAnim": true},
        {"Name": "hit", "Loop": "FALSE", "AnimData": []}]})");
    ASSERT_EQ(lists.size(), 2u);
    const ObjectActionList& normal = *lists[0];
    EXPECT_STREQ(normal.name, "normal");
    // 300 does not fit and wraps to 300 - 256 = 44.
    EXPECT_EQ(normal.id, 300 & 0xff);   // an 8-bit value
    EXPECT_EQ(normal.loop, ObjectActionList::kLoopForever);
    EXPECT_EQ(normal.flip, 1);
    // Whether the key was present is kept apart from its values, so a list without a move can be
    // told from one that moves by zero.
    EXPECT_EQ(normal.hasAnimMove, 1);
    EXPECT_FLOAT_EQ(normal.animMove[2], -3.0f);
    EXPECT_STREQ(normal.nextAction, "hit");
    EXPECT_EQ(normal.deleteAtEnd, 1);
    ASSERT_EQ(normal.entries.size(), 6u);
    const ObjectActionEntry& image = *normal.entries[0];
    EXPECT_EQ(image.type, ObjectActionEntry::kImage);
    // Image names get the ".hip" extension on loading; effect names are kept as written.
    EXPECT_STREQ(image.name, "flag_a.hip");
    EXPECT_EQ(image.frames, 4);
    const ObjectActionEntry& effect = *normal.entries[1];
    EXPECT_EQ(effect.type, ObjectActionEntry::kEffect);
    EXPECT_STREQ(effect.name, "spark");
    EXPECT_FLOAT_EQ(effect.offset[1], 2.0f);
    EXPECT_FLOAT_EQ(effect.scale, 2.0f);
    // The element's "Frame" of 4 belongs to its image only. The effect and the sound made from the
    // same element have no duration of their own.
    EXPECT_EQ(effect.frames, 0);
    EXPECT_EQ(normal.entries[2]->type, ObjectActionEntry::kSound);
    EXPECT_EQ(normal.entries[2]->sound, 49);   // "GATE_OPEN"
    EXPECT_EQ(normal.entries[3]->type, ObjectActionEntry::kAttachedEffect);
    EXPECT_FLOAT_EQ(normal.entries[3]->scale, 1.0f);
    EXPECT_EQ(normal.entries[4]->sound, 39);   // "CHECKPOINT_1st"
    EXPECT_EQ(normal.entries[4]->stop, 1);     // the key counts, not its value
    EXPECT_EQ(normal.entries[5]->sound, 0);    // unknown symbol; the "OLD" sound made no entry

    const ObjectActionList& hit = *lists[1];
    // A list without an "ID" gets 255. An explicit 255, or 511 after the wrap to 8 bits, looks the
    // same.
    EXPECT_EQ(hit.id, 255);
    EXPECT_EQ(hit.loop, 0u);
    EXPECT_EQ(hit.flip, 0);
    EXPECT_EQ(hit.hasAnimMove, 0);
    EXPECT_STREQ(hit.nextAction, "");
    EXPECT_EQ(hit.deleteAtEnd, 0);
    // An empty "AnimData" is accepted and gives a list without entries; the player has to cope
    // with it.
    EXPECT_TRUE(hit.entries.empty());
}

TEST(ObjectActionListLoad, NotesAfterTheTrailerOrAnEmptyLineAreIgnored)
{
    const std::string json = R"({"ObjList": [{"Name": "normal", "Loop": "2", "AnimData": [{"Image": "a", "Frame": 1}]}]})";
    // In order: no trailer, the ZZZ trailer directly after the document, an empty line before the
    // trailer, and the trailer before an empty line. Whichever mark comes first ends the document,
    // and the stray brace in the second text would fail the parse if it were read.
    for (const std::string& text : {json, json + "ZZZ\nnotes { not json", json + "\r\n\r\nold notes ZZZ",
                                    json + "\r\nZZZ\r\n\r\n"}) {
        const ObjectActionList::Lists lists = Load(text);
        ASSERT_EQ(lists.size(), 1u) << text;
        EXPECT_EQ(lists[0]->loop, 2u) << text;
        EXPECT_EQ(lists[0]->entries.size(), 1u) << text;
    }
    // Only the given bytes are read: the NUL-free text past the size is not part of it.
    const std::string padded = json + "garbage";
    ObjectActionList::Lists lists;
    // "garbage" is neither a trailer nor an empty line, so a reader that ran past the size would
    // throw here.
    ObjectActionList::Load(padded.data(), json.size(), lists);
    EXPECT_EQ(lists.size(), 1u);
}

TEST(ObjectActionListLoad, NamesKeepThirtyOneCharacters)
{
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [{"Name": "abcdefghijklmnopqrstuvwxyz0123456789",
        "Loop": "0", "AnimData": [{"Image": "abcdefghijklmnopqrstuvwxyz01", "Frame": 0}]}]})");
    // The name has 26 letters and 10 digits; the cut at 31 leaves the letters and 01234.
    EXPECT_STREQ(lists[0]->name, "abcdefghijklmnopqrstuvwxyz01234");
    // The extension is added before the cut: 28 characters and ".hip" make 32, so the last letter
    // is lost.
    EXPECT_STREQ(lists[0]->entries[0]->name, "abcdefghijklmnopqrstuvwxyz01.hi");
}

TEST(ObjectActionListLoad, BadInputThrowsForTheLoadBoundary)
{
    // "Loop" must be a string, and apart from words like TRUE and FALSE it has to be a plain
    // 32-bit number. A minus sign, an empty string and 4294967296, which is 2 to the power of 32,
    // are refused instead of being wrapped or read as 0.
    const struct {
        const char* text;
        const char* message;   // part of what() the load reports
    } cases[] = {
        {R"({"ObjList": [{"Name": "n", "Loop": "twice", "AnimData": []}]})", "\"Loop\" is not a number: \"twice\""},
        {R"({"ObjList": [{"Name": "n", "Loop": "-1", "AnimData": []}]})", "\"Loop\" is not a number"},
        {R"({"ObjList": [{"Name": "n", "Loop": "", "AnimData": []}]})", "\"Loop\" is not a number"},
        {R"({"ObjList": [{"Name": "n", "Loop": "4294967296", "AnimData": []}]})", "\"Loop\" is not a number"},
        {R"({"ObjList": [{"Name": "n", "Loop": 2, "AnimData": []}]})", "type must be string"},
        {R"({"ObjList": [{"Name": "n", "AnimData": []}]})", "key 'Loop' not found"},
        {R"({"ObjList": [{"Loop": "0", "AnimData": []}]})", "key 'Name' not found"},
        {R"({"ObjList": [{"Name": "n", "Loop": "0", "AnimData": [{"Image": "a"}]}]})", "key 'Frame' not found"},
        {R"({"ObjList": [{"Name": "n", "Loop": "0", "AnimData": [{"Image": 3, "Frame": 1}]}]})",
         "type must be string"},
        {R"({"ObjList": [{"Name": "n", "Loop": "0", "AnimData": [1]}]})", "cannot use operator[]"},
        {R"({"ObjList": [{"Name": "n", "Loop": "0")", "parse error"},
        {R"({"Other": []})", "key 'ObjList' not found"},
    };
    for (const auto& c : cases) {
        try {
            Load(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::exception& error) {
            // Only a part of the message is compared, since the JSON library puts its own prefix
            // and position around the text.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " gave " << error.what();
        }
    }
    // The largest 32-bit value is still accepted, one below the number refused above.
    EXPECT_EQ(Load(R"({"ObjList": [{"Name": "n", "Loop": "4294967295", "AnimData": []}]})")[0]->loop, 0xFFFFFFFFu);
}

TEST(ObjectActionSounds, TableEndsAndLookups)
{
    EXPECT_EQ(FindActionSoundNumber("START_COUNTDOWN"), 0);
    // Ties the last name to the table's length: a sound appended without updating this check makes
    // it fail.
    EXPECT_EQ(FindActionSoundNumber("EN_CHARGE_LOCKON"), kActionSoundCount - 1);
    // 0 is also the number of START_COUNTDOWN, so a caller cannot tell an unknown name from the
    // first sound by the result.
    EXPECT_EQ(FindActionSoundNumber("start"), 0);   // exact compare: not found gives 0
    EXPECT_STREQ(GetActionSoundName(44), "CANNON");
    EXPECT_EQ(GetActionSoundName(kActionSoundCount), nullptr);
}

TEST(ObjectActionPlayer, LoopTwoPlaysThreeTimesThenFollowsNextAction)
{
    // "Loop" counts the repeats after the first pass, so "2" means three passes. "Frame" likewise
    // counts the steps after the first: 1 keeps the image for two steps, while a sound takes one.
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [
        {"Name": "normal", "Loop": "2", "AnimData": [{"Image": "a", "Frame": 1}, {"SE": "START"}],
         "NextAction": "after"},
        {"Name": "after", "Loop": "FALSE", "AnimData": [{"Image": "z", "Frame": 0}], "IsDeleteByEndAnim": 1}]})");
    ObjectActionPlayer player;
    LogHost host;
    player.SetLists(&lists);
    Log seen;
    // Three passes of three steps each, so the ninth step is exactly the end of the last pass.
    for (int frame = 0; frame < 9; ++frame) {
        player.Step(true, host);
        for (const std::string& word : host.Take())
            seen.push_back(std::to_string(frame) + " " + word);
    }
    // Each pass: the image for 2 frames, the sound for 1; three passes, then "after".
    EXPECT_EQ(seen, (Log{"0 img a.hip", "2 se 1", "3 img a.hip", "5 se 1", "6 img a.hip", "8 se 1"}));
    // The ninth step has already moved on to "after", but its first entry acts only on the next
    // step, which is why the log above has no z.
    EXPECT_EQ(player.GetActionIndex(), 1);
    EXPECT_EQ(player.GetEntryIndex(), 0);
    player.Step(true, host);
    // The image has "Frame" 0 and the list does not loop, so it appears and ends in a single step.
    // The delete request comes after the image, in the same step.
    EXPECT_EQ(host.Take(), (Log{"img z.hip", "delete"}));
}

TEST(ObjectActionPlayer, AListWithoutEndHoldsItsLastEntryWhichActsAgain)
{
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [
        {"Name": "normal", "Loop": "0", "AnimData": [{"Image": "a", "Frame": 0}, {"Image": "b", "Frame": 2}]},
        {"Name": "spark", "Loop": "0", "AnimData": [{"Image": "a", "Frame": 0}, {"Effect": "pop"}]}]})");
    ObjectActionPlayer player;
    LogHost host;
    player.SetLists(&lists);
    Log seen;
    for (int frame = 0; frame < 8; ++frame) {
        player.Step(true, host);
        for (const std::string& word : host.Take())
            seen.push_back(std::to_string(frame) + " " + word);
    }
    // b lasts 2 + 1 = 3 steps. With no loop, next action or deletion to follow, only this last
    // entry starts over, at steps 4 and 7; a is not shown again.
    EXPECT_EQ(seen, (Log{"0 img a.hip", "1 img b.hip", "4 img b.hip", "7 img b.hip"}));
    EXPECT_EQ(player.GetEntryIndex(), 1);

    // An effect held at the end plays every frame.
    player.SetAction("spark", host);
    player.Step(true, host);
    // Throws away what the switch and the image's single step logged, leaving only the held effect
    // for the next check.
    host.Take();
    for (int frame = 0; frame < 3; ++frame)
        player.Step(true, host);
    EXPECT_EQ(host.Take(), (Log{"fx pop", "fx pop", "fx pop"}));
}

TEST(ObjectActionPlayer, SetActionRestartsOnlyANewListAndFlipsEveryCall)
{
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [
        {"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "a", "Frame": 3}], "AnimMove": [2, 0, 0]},
        {"Name": "turn", "Loop": "TRUE", "Flip": 1, "AnimData": [{"Image": "t", "Frame": 3}]}]})");
    ObjectActionPlayer player;
    LogHost host;
    player.SetLists(&lists);
    player.SetAction("normal", host);
    EXPECT_EQ(host.Take(), Log{"reset"});   // "normal" always resets the hit state
    EXPECT_FLOAT_EQ(player.GetAnimMove()[0], 2.0f);
    player.Step(true, host);
    player.Step(true, host);
    player.SetAction("normal", host);       // already current: no restart
    // Two steps have been taken, and a restart would have put this back to 0.
    EXPECT_EQ(player.GetEntryFrame(), 2);
    player.SetAction("turn", host);
    // The image comes from the first of the two steps, the reset from the repeated "normal", and
    // the flip from "turn". Changing to "turn" adds no reset of its own.
    EXPECT_EQ(host.Take(), (Log{"img a.hip", "reset", "flip"}));
    EXPECT_EQ(player.GetActionIndex(), 1);
    EXPECT_EQ(player.GetEntryFrame(), 0);
    EXPECT_FLOAT_EQ(player.GetAnimMove()[0], 0.0f);   // no move in this list
    player.Step(true, host);
    player.SetAction("turn", host);          // current flip list: turns again, keeps its frame
    EXPECT_EQ(host.Take(), (Log{"img t.hip", "flip"}));
    EXPECT_EQ(player.GetEntryFrame(), 1);
    // An unknown name is ignored: the host gets no call and the current list stays.
    player.SetAction("missing", host);
    EXPECT_TRUE(host.Take().empty());
    EXPECT_EQ(player.GetActionIndex(), 1);
}

TEST(ObjectActionPlayer, InvisibleStepsAdvanceWithoutImages)
{
    const ObjectActionList::Lists lists = Load(R"({"ObjList": [
        {"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "a", "Frame": 0}, {"Effect": "e"}]}]})");
    ObjectActionPlayer player;
    LogHost host;
    player.SetLists(&lists);
    // The image's turn passes without a call to the host but still takes its one step, so the
    // timing is the same whether the object is visible or not.
    player.Step(false, host);
    player.Step(false, host);
    // Visibility holds back images only; the effect on the second step still plays.
    EXPECT_EQ(host.Take(), Log{"fx e"});
    EXPECT_EQ(player.GetEntryIndex(), 0);
    // The second step finished the pass, so the player is back at the first entry with one loop
    // counted.
    EXPECT_EQ(player.GetLoopCount(), 1u);
}

TEST(ObjectActionPlayer, NoListsOrNoEntriesPlayNothing)
{
    ObjectActionPlayer player;
    LogHost host;
    // Before any lists are set, both calls must do nothing at all. Even "normal", which otherwise
    // resets the hit state, leaves the log empty; the check at the end covers this too.
    player.Step(true, host);
    player.SetAction("normal", host);
    EXPECT_FALSE(player.Playable());
    EXPECT_EQ(player.GetCurrentEntry(), nullptr);
    // -1 means there is no list to ask. A list that exists but has no "ID" gives 255, as below.
    EXPECT_EQ(player.GetActionId(), -1);
    const ObjectActionList::Lists empty = Load(R"({"ObjList": [{"Name": "normal", "Loop": "0", "AnimData": []}]})");
    player.SetLists(&empty);
    player.Step(true, host);
    EXPECT_FALSE(player.Playable());
    EXPECT_EQ(player.GetActionId(), 255);
    EXPECT_EQ(host.Take(), Log{});
}

// ---- The resource set -----------------------------------------------------------------------

namespace {

// A resource package "<name>.pac" holding only its action lists.
std::vector<uint8_t> ResourcePackage(const std::string& name, const std::string& anim)
{
    std::vector<uint8_t> out;
    std::string error;
    // The set finds the lists by this entry name, built from the resource's name.
    content_tools::PackageEntry entry{"obj_" + name + "_anim.json", std::vector<uint8_t>(anim.begin(), anim.end())};
    EXPECT_TRUE(content_tools::BuildPackage({entry}, content_tools::PackageOptions(), out, &error)) << error;
    return out;
}

const char* const kFlagAnim = R"({"ObjList": [{"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "f", "Frame": 2}]}]})";

}  // namespace

TEST(BackObject2DResourceSet, NewResourcesLoadListsAndReloadsKeepThem)
{
    BackObject2DResourceSet set;
    const std::vector<uint8_t> flag = ResourcePackage("flag", kFlagAnim);
    // A resource's id is its position in the stage's list of names, so "flag" gets 1 here.
    const std::vector<std::string> stage1 = {"tree", "flag"};
    set.LoadResource(stage1, "flag", flag.data(), static_cast<uint32_t>(flag.size()), false);
    set.LoadResource(stage1, "cart", flag.data(), static_cast<uint32_t>(flag.size()), false);   // not listed
    ASSERT_EQ(set.GetCount(), 1);
    BackObject2DResource* resource = set.FindById(1);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->name, "flag");
    ASSERT_EQ(resource->actionLists.size(), 1u);
    // Kept to show later that the list object itself survived, not just an equal one.
    const ObjectActionList* lists = resource->actionLists[0].get();

    // The next stage lists it elsewhere: a refresh moves the id, a reload keeps the lists.
    const std::vector<std::string> stage2 = {"flag"};
    resource->id = -1;
    // With the last argument true only the id is looked up again, so no package is needed and the
    // data may be null. "flag" is first in the new list, hence id 0.
    set.LoadResource(stage2, "flag", nullptr, 0, true);
    EXPECT_EQ(resource->id, 0);
    // This package has no lists at all, so if the reload took over its content the size check
    // below would find 0.
    const std::vector<uint8_t> other = ResourcePackage("flag", R"({"ObjList": []})");
    set.LoadResource(stage2, "flag", other.data(), static_cast<uint32_t>(other.size()), false);
    EXPECT_EQ(set.GetCount(), 1);
    ASSERT_EQ(resource->actionLists.size(), 1u);
    EXPECT_EQ(resource->actionLists[0].get(), lists);
    EXPECT_EQ(set.FindById(-1), nullptr);
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
}

TEST(BackObject2DResourceSet, AMissingListEntryContributesNothing)
{
    BackObject2DResourceSet set;
    std::vector<uint8_t> empty;
    std::string error;
    // A valid package without the action list entry, so what is tested is the missing entry and
    // not a broken file.
    ASSERT_TRUE(content_tools::BuildPackage({{"readme.txt", {'x'}}}, content_tools::PackageOptions(), empty, &error));
    set.LoadResource({"flag"}, "flag", empty.data(), static_cast<uint32_t>(empty.size()), false);
    // The resource is still created; it just has no lists.
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_TRUE(set.Get(0)->actionLists.empty());
}

TEST(BackObject2DResourceSet, AListErrorNamesThePackageEntry)
{
    BackObject2DResourceSet set;
    const std::vector<uint8_t> bad =
        ResourcePackage("flag", R"({"ObjList": [{"Name": "normal", "Loop": "often", "AnimData": []}]})");
    try {
        set.LoadResource({"flag"}, "flag", bad.data(), static_cast<uint32_t>(bad.size()), false);
        ADD_FAILURE() << "no error";
    } catch (const StageDataError& error) {
        // The loader's own message does not say where the text came from, so the set puts the
        // entry's name in front. The whole text is compared, to pin the prefix as well.
        EXPECT_STREQ(error.what(), "obj_flag_anim.json: \"Loop\" is not a number: \"often\"");
    }
}
