// Another player's profile view over the fakes of the profile's online tests and the
// "test" back end (so that peer connection slot 0 comes up): the fetch's end with and
// without a block, the name by the display-name option, the title plate or its
// placeholder, the card's fields with their tags closed up to the left and the plates
// fitted to a text.
#include <cstring>
#include <string>
#include <vector>

#include "ProfileOnlineFakes.h"
#include "TZSrc/Profile/OtherPlayerProfileView.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"

namespace {

namespace online = Scene::Common::Online;
using Obj = GAME_CETCObjParam;
using Scene::Profile::OtherPlayerProfileView;
using profile_test::Profile;
using profile_test::Write;

// Collects what the profile view sends to its output table, so the tests can tell which of the two
// name paths and which of the two title paths was taken. A test writes a profile block into the
// fake session's peer slot, starts the view on that peer and updates it until the fetch ends. It
// then calls the draw and fill methods on scene objects and looks at these counts or at the
// objects themselves. SetUp empties the record, and a test that loops over cases and counts draws
// must empty it again for each case.
struct Drawn {
    std::vector<std::string> sounds;
    std::vector<std::u16string> savedNames, platformNames;
    int placeholders = 0, plates = 0;
    int16_t plateTitle = -2;
};
// Global because the recorder's lambdas stand at namespace scope and have no object to write to.
Drawn g_drawn;

// The entries are matched by position, so their order has to follow the members of
// OtherProfileViewOutput. Names and cues are copied into strings, so a record stays valid after
// the call that made it.
const Scene::Profile::OtherProfileViewOutput kRecorder = {
    [](Obj&) { ++g_drawn.placeholders; },
    [](Scene::Profile::TitlePlate&, float, float, float, float, int32_t) { ++g_drawn.plates; },
    [](const Obj&, const char16_t* name) { g_drawn.savedNames.emplace_back(name); },
    [](Scene::Profile::ScrollingNameText&, const Obj&, const char16_t* name) {
        g_drawn.platformNames.emplace_back(name);
    },
    [](const char* cue) { g_drawn.sounds.emplace_back(cue); },
};

// Sets up the scene, the online fakes and the test back end together, and gives the steps that the
// tests share: making an object, filling the peer's block and running a view to its end.
class OtherPlayerProfile : public scene_test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        fakes.Install();
        // The back end has to be up before the peer's id is asked for on the next line.
        ASSERT_TRUE(profile_test::StartTestBackend());
        peer = plat::online::test::UserIdOf(1);
        g_drawn = {};
        Scene::Profile::SetOtherProfileViewOutput(&kRecorder);
        // Kept so that TearDown can put it back: the tests change this option in the system data,
        // which is reached through a global getter and not owned by the fixture.
        nameOption = GetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption);
        scene_tools::Script script;
        // A single entry with one command is all the script that the plain objects from Make are
        // given.
        script.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
        AttachScript(0, script);
    }
    void TearDown() override
    {
        SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, nameOption);
        // Undone in the reverse order of SetUp: the view's output, the back end, the fakes and
        // last the scene.
        Scene::Profile::SetOtherProfileViewOutput(nullptr);
        profile_test::StopTestBackend();
        fakes.Remove();
        SceneFixture::TearDown();
    }
    // With parent 0 the object stands alone; passing another object's id makes it that object's
    // child, which the tag and plate tests depend on.
    Obj* Make(int32_t parent = 0) { return GAME_CETCManager::GetInstance().CreateObjectByID(0, parent, 0); }
    // The peer's block as it arrived in connection slot 0 (every part of it).
    uint8_t* PeerBlock()
    {
        // Marks every part as arrived before handing out the buffer. The caller then writes the
        // fields, and has to do so before the view is run.
        fakes.session.peerConnections[0].profileParts = NetSession::kAllProfileParts;
        return fakes.session.peerConnections[0].profile;
    }
    // Frames of Update until it reports the end (at most `limit`); the frame it did, or -1.
    int32_t RunUntilReady(OtherPlayerProfileView& view, int32_t limit = 20)
    {
        for (int32_t i = 0; i < limit; ++i) {
            // Callbacks are run before the update, so an answer that is ready is seen in the same
            // frame.
            plat::online::RunCallbacks();
            if (view.Update())
                return i;
        }
        return -1;
    }
    // A view that received the peer's block.
    void Receive(OtherPlayerProfileView& view)
    {
        // The fakes start offline. Without this the fetch ends with no block, which is the case
        // the first test checks.
        fakes.flow.online = true;
        view.Start(peer);
        ASSERT_GE(RunUntilReady(view), 0);
        ASSERT_TRUE(view.IsReceived());
    }

    profile_test::OnlineFakes fakes;
    uint64_t peer = 0;
    int32_t nameOption = 0;
};

TEST_F(OtherPlayerProfile, AFetchThatEndsWithoutDataReportsOnceAndDrawsNothing)
{
    OtherPlayerProfileView view;
    view.Start(peer); // offline
    // The result is a frame index from 0, so 1 stands for the second Update.
    EXPECT_EQ(RunUntilReady(view), 1) << "the fetch ends on the first poll, seen on the next";
    EXPECT_FALSE(view.IsReceived());
    EXPECT_EQ(view.GetBlock(), nullptr);
    EXPECT_EQ(g_drawn.sounds, std::vector<std::string>{"se004.wav"});
    // The end is an event, not a state: later updates answer false and the sound is not played
    // again.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view.Update()) << "reported once";
    EXPECT_EQ(g_drawn.sounds.size(), 1u);
    // Every output is called without a block, and none may reach the recorder or write to the
    // object.
    Obj* o = Make();
    view.DrawName(*o);
    view.DrawTitlePlate(*o, true);
    view.DrawTitlePlate(*o, false);
    view.FillCardField(*o, OtherPlayerProfileView::kFieldDay);
    EXPECT_TRUE(g_drawn.savedNames.empty());
    EXPECT_TRUE(g_drawn.platformNames.empty());
    EXPECT_EQ(g_drawn.placeholders + g_drawn.plates, 0);
    EXPECT_EQ(o->texts[0].text, nullptr) << "fields untouched without a block";
}

TEST_F(OtherPlayerProfile, AReceivedBlockIsTakenCheckedWithItsPlateAndTheNameByTheDisplayNameOption)
{
    online::ProfileFields f = Profile(99, u"PeerName");
    f.titleId = 3;
    Write(PeerBlock(), f);
    OtherPlayerProfileView view;
    Receive(view);
    EXPECT_EQ(g_drawn.sounds, std::vector<std::string>{"se004.wav"});
    ASSERT_NE(view.GetTitlePlate(), nullptr);
    Obj* o = Make();
    // The flag picks the pass: true draws only the placeholder, false only the plate. A received
    // title must stay silent on the first and draw once on the second.
    view.DrawTitlePlate(*o, true);
    EXPECT_EQ(g_drawn.plates + g_drawn.placeholders, 0) << "nothing on the placeholder pass";
    view.DrawTitlePlate(*o, false);
    EXPECT_EQ(g_drawn.plates, 1);

    // Option 0 takes the name out of the received block.
    SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, 0);
    view.DrawName(*o);
    EXPECT_EQ(g_drawn.savedNames, std::vector<std::u16string>{u"PeerName"});
    SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, 1);
    // On the platform path the object carries the player's id, so it is set before the draw. The
    // saved names must then stay at the one recorded above.
    o->userIdValue = peer;
    view.DrawName(*o);
    ASSERT_EQ(g_drawn.platformNames.size(), 1u) << "the platform's name of the player";
    EXPECT_EQ(g_drawn.savedNames.size(), 1u);
}

TEST_F(OtherPlayerProfile, ABlockWithoutATitleShowsThePlaceholderObject)
{
    // A negative id and two that are too large: all of them must end as no title.
    const int16_t titles[] = {-1, 66, 300};
    for (int16_t title : titles) {
        SCOPED_TRACE(title);
        g_drawn = {};
        online::ProfileFields f = Profile(99, u"P");
        Write(PeerBlock(), f);
        // Written over the finished block at the title's two bytes, so the view gets exactly this
        // value whatever Write makes of a title id.
        std::memcpy(PeerBlock() + 86, &title, sizeof title);
        OtherPlayerProfileView view;
        Receive(view);
        EXPECT_EQ(view.GetTitlePlate(), nullptr);
        Obj* o = Make();
        view.DrawTitlePlate(*o, false);
        EXPECT_EQ(g_drawn.placeholders, 0);
        view.DrawTitlePlate(*o, true);
        EXPECT_EQ(g_drawn.placeholders, 1);
        EXPECT_EQ(g_drawn.plates, 0);
        // Empties the slot so that the next title arrives as a new block and not on top of this
        // one.
        fakes.session.ResetPeerConnection(0);
    }
}

TEST_F(OtherPlayerProfile, TheCardFieldsFromTheBlock)
{
    online::ProfileFields f = Profile(99, u"P");
    // The text keys do not use the stored numbers as they are. Day 0 gives key 01 and start time 0
    // gives key 01, while end time 1 gives key 25, so the two times are numbered differently.
    f.dayOfWeek = 0;
    f.timeFrom = 0;
    f.timeTo = 1;
    Write(PeerBlock(), f);
    OtherPlayerProfileView view;
    Receive(view);
    struct Case {
        int32_t kind;
        const char* text;
    };
    char idText[32];
    // The id is shown as lower-case hexadecimal without leading zeros. Sixteen digits and the
    // terminator are the most that 64 bits need, so 32 bytes are enough.
    std::snprintf(idText, sizeof idText, "%llx", static_cast<unsigned long long>(peer));
    const Case cases[] = {
        {OtherPlayerProfileView::kFieldUserIdText, idText},
        {OtherPlayerProfileView::kFieldDay, "Profile_Card_dow_01"},
        {OtherPlayerProfileView::kFieldTimeFrom, "Profile_Card_Time_01"},
        {OtherPlayerProfileView::kFieldTimeTo, "Profile_Card_Time_25"},
    };
    for (const Case& c : cases) {
        Obj* o = Make();
        view.FillCardField(*o, c.kind);
        ASSERT_NE(o->texts[0].text, nullptr) << c.kind;
        EXPECT_STREQ(o->texts[0].text, c.text) << c.kind;
    }
    Obj* name = Make();
    view.FillCardField(*name, OtherPlayerProfileView::kFieldUserName);
    EXPECT_EQ(name->userIdValue, peer) << "the id the view was started with";
    Obj* icon = Make();
    // Starts from a scale other than 1, so that the check proves the field sets it.
    icon->scale[0] = icon->scale[1] = 3.0f;
    view.FillCardField(*icon, OtherPlayerProfileView::kFieldCharacter);
    EXPECT_EQ(icon->scale[0], 1.0f);
    EXPECT_EQ(icon->scale[1], 1.0f);
    Obj* untouched = Make();
    // These kinds have no text to fill and must leave the object as it was.
    view.FillCardField(*untouched, 4);
    view.FillCardField(*untouched, 12);
    view.FillCardField(*untouched, 0);
    EXPECT_EQ(untouched->texts[0].text, nullptr);
}

TEST_F(OtherPlayerProfile, UnsetTagsHideTheirPlatesAndTheNextOnesCloseUpToTheLeft)
{
    struct Case {
        uint8_t tags[3];
        float x[3];
        float alpha[3];
        const char* text[3];
    };
    // The plates start at 500, 600 and 700, and each unset tag before a plate moves it 74 to the
    // left. In the first case 600 becomes 526 and 700 becomes 626; in the second, two unset tags
    // take 700 to 552. A hidden plate gets alpha 0 and is not moved, so the middle one of the
    // second case stays at 600. Tag 200 is out of range and counts as unset, while 136 is still
    // accepted.
    const Case cases[] = {
        {{0, 5, 136}, {500, 526, 626}, {0, 1, 1}, {nullptr, "Profile_Card_tag_005", "Profile_Card_tag_136"}},
        {{0, 0, 9}, {500, 600, 552}, {0, 0, 1}, {nullptr, nullptr, "Profile_Card_tag_009"}},
        {{1, 2, 3}, {500, 600, 700}, {1, 1, 1}, {"Profile_Card_tag_001", "Profile_Card_tag_002", "Profile_Card_tag_003"}},
        {{200, 7, 0}, {500, 526, 700}, {0, 1, 0}, {nullptr, "Profile_Card_tag_007", nullptr}},
    };
    for (const Case& c : cases) {
        online::ProfileFields f = Profile(99, u"P");
        std::memcpy(f.tags, c.tags, 3);
        Write(PeerBlock(), f);
        // Puts the first tag's byte in directly after Write, so that 200 reaches the view and its
        // own check has to refuse it.
        PeerBlock()[99] = c.tags[0]; // unchecked, as it came
        OtherPlayerProfileView view;
        Receive(view);
        for (int32_t i = 0; i < 3; ++i) {
            Obj* plate = Make();
            plate->position[0] = 500.0f + 100.0f * float(i);
            // The text is the plate's child: the call is given the text, but the position and
            // alpha that change are those of its parent.
            Obj* text = Make(plate->id);
            // Relies on the three tag kinds being consecutive values.
            view.FillCardField(*text, OtherPlayerProfileView::kFieldTag1 + i);
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(plate->position[0], c.x[i]);
            EXPECT_FLOAT_EQ(plate->alpha, c.alpha[i]);
            if (c.text[i] == nullptr)
                EXPECT_EQ(text->texts[0].text, nullptr);
            else
                EXPECT_STREQ(text->texts[0].text, c.text[i]);
        }
        fakes.session.ResetPeerConnection(0);
    }
}

TEST_F(OtherPlayerProfile, APlateBehindATextIsOneHundredAndJustUnderOneAndAHalfTimesItsWidth)
{
    // The part added to the 100 stays below one and a half times the width: 149 for 100, where the
    // full factor would give 150, and 2 for 2, where it would give 3. An empty text leaves the
    // bare 100.
    EXPECT_EQ(Scene::Profile::PlateWidthForText(100), 249);
    EXPECT_EQ(Scene::Profile::PlateWidthForText(0), 100);
    EXPECT_EQ(Scene::Profile::PlateWidthForText(2), 102);

    Obj* parent = Make();
    Obj* plate = Make(parent->id);
    // The plate is found among the text's siblings by this number, the same one that is passed to
    // FitPlateToText below.
    plate->stateWord = 10022;
    plate->legacy.factor[0] = 0.5f;
    Obj* other = Make(parent->id);
    other->stateWord = 10023;
    // A width that no fit could produce, as the smallest is 100, so any change to this sibling
    // would show.
    other->legacy.scale[0] = 77.0f;
    Obj* text = Make(parent->id);
    Scene::Profile::FitPlateToText(*text, 10022);
    EXPECT_GE(plate->legacy.scale[0], 100.0f) << "at least the plate's margin";
    // The pivot has to be worked out again from the new width; with the factor of 0.5 set above it
    // lies in the middle.
    EXPECT_FLOAT_EQ(plate->pivot[0], plate->legacy.scale[0] * 0.5f);
    EXPECT_EQ(other->legacy.scale[0], 77.0f) << "another type keeps its width";
}

} // namespace
