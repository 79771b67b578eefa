// Sprite animation documents and the player's stepping, with the 2D stage object's frame
// rule (show at counter 0, finish once the counter reaches the frame count).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Animation/SpriteAnimation.h"

namespace {

using namespace Scene::Common::Animation;

// Records what is shown, one entry per update; answers PlayNext from the list.
class StageObjectFrames : public ISpriteAnimationProcesser {
public:
    // Keeps references to the player and the list, so both must outlive this object.
    explicit StageObjectFrames(SpriteAnimationPlayer& animationPlayer, const SpriteAnimationList& animations)
        : player(animationPlayer), list(animations)
    {
    }
    // Returning 0 keeps the frame and 1 ends it. The counter 0 call returns 0 whatever the count
    // is, so counts 0 and 1 both stay for one update: the next call has counter 1, which is at
    // least either of them.
    int32_t ProcessFrame(const SpriteAnimationFrame& frame, int32_t counter) override
    {
        if (counter == 0) {
            shown.push_back(frame.image);
            return 0;
        }
        return counter >= frame.frameCount ? 1 : 0;
    }
    // Called by the player from inside its own Update when an animation ends. The name is recorded
    // before the lookup, so a request for an unknown name can be checked as well; false tells the
    // player that nothing follows.
    bool PlayNext(const char* name) override
    {
        requested.push_back(name);
        SpriteAnimationData* next = list.FindByName(name);
        if (!next)
            return false;
        player.Play(next);
        return true;
    }
    // The image on screen after each of n updates.
    std::vector<std::string> Run(int n)
    {
        std::vector<std::string> screen;
        for (int i = 0; i < n; ++i) {
            player.Update();
            // Takes the last image shown, so an update that shows nothing new repeats the image
            // before it. Update's result is not looked at here.
            screen.push_back(shown.empty() ? "" : shown.back());
        }
        return screen;
    }
    SpriteAnimationPlayer& player;
    const SpriteAnimationList& list;
    std::vector<std::string> shown;
    std::vector<std::string> requested;
};

// Uses EXPECT because ASSERT needs a function returning void; a failed load is reported and the
// list is still returned.
SpriteAnimationList Load(const std::string& json)
{
    SpriteAnimationList list;
    EXPECT_TRUE(list.Load(json.data(), json.size(), "ObjList", "test.json"));
    return list;
}

// Tests rely on the positions as well as the names: index 0 is the first "walk" and index 5 the
// entry with the 40-character name. "walk" keeps two of its four elements, w0 and w1, and "empty"
// has a number where its frames should be, which loads as no frames.
const std::string kDocument = R"({"ObjList": [
  {"Name": "walk", "Loop": "TRUE", "AnimData": [{"Image": "w0", "Frame": 2}, {"Frame": 9}, "skip",
                                                 {"Image": "w1", "Frame": 1.9}]},
  {"Name": "jump", "Loop": "FALSE", "Next": "land", "AnimData": [{"Image": "j0", "Frame": 1}]},
  {"Name": "land", "Loop": "true", "AnimData": [{"Image": "l0", "Frame": true}]},
  {"Name": "empty", "Loop": "FALSE", "Next": "land", "AnimData": 5},
  {"Name": "walk", "Loop": "TRUE", "AnimData": []},
  {"Name": "0123456789012345678901234567890123456789", "Loop": "TRUE ", "Next": "nowhere",
   "AnimData": [{"Image": "x", "Frame": 0}]}
]})";

TEST(SpriteAnimationList, ReadsNamesLoopFlagsAndFramesAsWritten)
{
    SpriteAnimationList list;
    ASSERT_TRUE(list.Load(kDocument.data(), kDocument.size(), "ObjList"));
    ASSERT_EQ(list.Count(), 6u);
    const SpriteAnimationData* walk = list.FindByName("walk");
    ASSERT_EQ(walk, list.GetAt(0)) << "the earlier of two equal names";
    EXPECT_EQ(walk->loop, 1);
    ASSERT_EQ(walk->frames.size(), 2u) << "elements without an image are skipped";
    EXPECT_STREQ(walk->frames[1]->image, "w1");
    EXPECT_EQ(walk->frames[1]->frameCount, 1) << "a fraction is cut off";
    EXPECT_EQ(list.FindByName("land")->loop, 0) << "only upper-case TRUE loops";
    EXPECT_EQ(list.FindByName("land")->frames[0]->frameCount, 1) << "true reads as 1";
    EXPECT_TRUE(list.FindByName("empty")->frames.empty());
    EXPECT_STREQ(list.FindByName("jump")->next, "land");

    const SpriteAnimationData* longName = list.GetAt(5);
    // The stored name is the first 31 of 40 characters. A search text is cut the same way, so the
    // longer text below still finds this entry.
    EXPECT_EQ(std::string(longName->name).size(), 31u);
    EXPECT_EQ(longName->loop, 0) << "\"TRUE \" does not loop";
    EXPECT_EQ(list.FindByName("0123456789012345678901234567890123456789-and-more"), longName)
        << "only the first 31 characters are compared";
    EXPECT_EQ(list.FindByName("Walk"), nullptr);
}

TEST(SpriteAnimationList, AMissingOrWrongRootGivesAnEmptyListAndBadDocumentsAreFatal)
{
    // A missing root, or one that is not an array, is no error: Load still succeeds, as the helper
    // checks, and the list is simply empty.
    SpriteAnimationList list = Load(R"({"Other": []})");
    EXPECT_EQ(list.Count(), 0u);
    list = Load(R"({"ObjList": {"Name": "x"}})");
    EXPECT_EQ(list.Count(), 0u);

    struct Case {
        const char* json;
        const char* why;
    };
    // A fault inside the root array refuses the whole document, in contrast to a wrong root. An
    // element with an image must have a usable numeric frame, while one without an image is
    // skipped.
    const Case bad[] = {
        {R"({"ObjList": [{"Name": "a", "Loop": "TRUE", "AnimData": [)", "malformed"},
        {R"({"ObjList": [7]})", "an animation that is not an object"},
        {R"({"ObjList": [{"Loop": "TRUE", "AnimData": []}]})", "no name"},
        {R"({"ObjList": [{"Name": "a", "Loop": true, "AnimData": []}]})", "loop of the wrong type"},
        {R"({"ObjList": [{"Name": "a", "Loop": "TRUE"}]})", "no frames member"},
        {R"({"ObjList": [{"Name": "a", "Loop": "TRUE", "AnimData": [{"Image": "i"}]}]})", "image without frame"},
        {R"({"ObjList": [{"Name": "a", "Loop": "TRUE", "AnimData": [{"Image": "i", "Frame": "2"}]}]})",
         "frame as text"},
        {R"({"ObjList": [{"Name": "a", "Loop": "TRUE", "AnimData": [{"Image": "i", "Frame": 1e300}]}]})",
         "frame beyond any integer"},
    };
    for (const Case& c : bad) {
        QX_ResetReportLogForTests();
        // Filled with six animations first, so the count of 0 after the failed load shows that the
        // old entries are dropped too and not only the new ones.
        SpriteAnimationList target = Load(kDocument);
        const std::string json = c.json;
        EXPECT_EQ(nlohmann::json::accept(json), std::string(c.why) != "malformed") << "the fault is the named one";
        EXPECT_FALSE(target.Load(json.data(), json.size(), "ObjList", "story/obj_anim.json")) << c.why;
        EXPECT_EQ(target.Count(), 0u) << c.why;
        EXPECT_TRUE(QX_HadFatalReport()) << c.why;
    }
    QX_ResetReportLogForTests();
}

// A player driven by the stage object's frame rule over the shared document.
class SpriteAnimationPlayerTest : public ::testing::Test {
protected:
    // The player needs a processor before its first Update; without one Update returns false at
    // once.
    void SetUp() override { player.SetProcessor(&owner); }
    // The order of these members matters: owner is built from references to player and list, so
    // both must be declared before it.
    const SpriteAnimationList list = Load(kDocument);
    SpriteAnimationPlayer player;
    StageObjectFrames owner{player, list};
};

// With w0 at count 2, updates 1 and 2 have counters 0 and 1. In update 3 the counter reaches 2,
// the frame ends, and w1 is shown within that same update. w1 has count 1 and gives way to w0 in
// update 4, so a lap takes three updates with no blank one in between.
TEST_F(SpriteAnimationPlayerTest, AFrameOfCountNStaysNUpdatesAndALoopRestarts)
{
    player.Play(list.FindByName("walk"));
    EXPECT_EQ(owner.Run(7), (std::vector<std::string>{"w0", "w0", "w1", "w0", "w0", "w1", "w0"}));
}

TEST_F(SpriteAnimationPlayerTest, AnEndingAnimationRequestsItsNextOneAndAnUnknownNextStops)
{
    player.Play(list.FindByName("jump"));
    // j0 has count 1: this update shows it, and the next one ends it at counter 1. Since PlayNext
    // returned true, that second update also reports true, although nothing new is on screen yet.
    EXPECT_TRUE(player.Update());
    EXPECT_TRUE(player.Update()) << "jump ends and the owner starts land";
    EXPECT_EQ(owner.requested, std::vector<std::string>{"land"});
    EXPECT_EQ(owner.shown.back(), "j0") << "land's first frame waits for the next update";
    EXPECT_TRUE(player.Update());
    EXPECT_EQ(owner.shown.back(), "l0");
    EXPECT_FALSE(player.Update()) << "land ends without looping or a next name";

    // The frame has count 0, so it is shown in the first update and ends in the second. "TRUE "
    // does not loop, so the next name is requested, and the refusal makes Update return false.
    player.Play(list.GetAt(5));
    EXPECT_TRUE(player.Update());
    EXPECT_FALSE(player.Update()) << "the next name exists nowhere";
    EXPECT_EQ(owner.requested.back(), "nowhere");
}

// An animation without frames returns false before the owner is asked, even though "empty" names
// "land" as its next. Playing null gives the same result.
TEST_F(SpriteAnimationPlayerTest, FramelessAnimationsEndAtOnceWithoutRequestingTheirNext)
{
    player.Play(list.FindByName("empty"));
    EXPECT_FALSE(player.Update());
    EXPECT_TRUE(owner.requested.empty());
    player.Play(nullptr);
    EXPECT_FALSE(player.Update());
}

TEST_F(SpriteAnimationPlayerTest, AQueuedAnimationFollowsALoopInTheSameUpdate)
{
    player.Play(list.FindByName("walk"));
    // A queued animation takes over at the end of the lap, before the loop restarts. It shows its
    // first frame in the same update, whereas one started through PlayNext waits for the following
    // update. The queue is empty afterwards.
    player.SetNext(list.FindByName("jump"));
    EXPECT_EQ(owner.Run(4), (std::vector<std::string>{"w0", "w0", "w1", "j0"}));
    EXPECT_EQ(player.GetCurrent(), list.FindByName("jump"));
    EXPECT_EQ(player.GetQueued(), nullptr);
}

TEST(SpriteAnimationPlayer, ALoopWhoseFramesAllEndAtOnceEndsTheUpdateInsteadOfSpinning)
{
    const SpriteAnimationList list = Load(kDocument);
    struct AlwaysDone : ISpriteAnimationProcesser {
        int calls = 0;
        // Counts the call and then returns 1 through the comma operator, so no frame lasts even
        // one update. Without a limit in the player, a looping animation would never leave Update.
        int32_t ProcessFrame(const SpriteAnimationFrame&, int32_t) override { return ++calls, 1; }
        bool PlayNext(const char*) override { return false; }
    } owner;
    SpriteAnimationPlayer player;
    player.SetProcessor(&owner);
    player.Play(list.FindByName("walk"));
    EXPECT_FALSE(player.Update());
    EXPECT_EQ(owner.calls, 4) << "two laps of two frames";
}

TEST_F(SpriteAnimationPlayerTest, ClearForgetsEverythingTheProcessorIncluded)
{
    // One update shows w0 and gives the single entry counted at the end. Clear also drops the
    // processor, so playing the same animation again reaches no owner and adds nothing.
    player.Play(list.FindByName("walk"));
    player.Update();
    player.Clear();
    EXPECT_EQ(player.GetCurrent(), nullptr);
    player.Play(list.FindByName("walk"));
    EXPECT_FALSE(player.Update()) << "no processor until one is set again";
    EXPECT_TRUE(owner.shown.size() == 1);
}

} // namespace
