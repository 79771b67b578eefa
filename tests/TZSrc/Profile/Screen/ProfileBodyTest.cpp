// The profile screen context and the scene body on the real scene script of the test
// content ("profile.fls" compiled), with the online fakes: the named objects by slot, the
// screen's end, and the objects' texts and visibility from the working copy and the pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>

#include "../../Scene/SceneTestSupport.h"
#include "../ProfileOnlineFakes.h"
#include "ProfileScreenTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileScreenContext.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Profile/Profile_CBase.h"
#include "TZSrc/Scene/Profile/SCENE_CProfile.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "scene/ScriptCompiler.h"
#include "support/SourcePaths.h"

namespace {

using namespace Scene::Profile;
using Obj = GAME_CETCObjParam;
using Page = ControllerService::Page;

// Runs the scene body over objects that a compiled script makes, with fakes for the network and
// the keys. The context is the game's single instance and outlives each test, so whatever a test
// builds in it has to be taken down again in TearDown.
class ProfileBody : public scene_test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        fakes.Install();
        SetProfileKeySource(&keys);
        std::ifstream in(std::string(test_support::SourceDir()) + "/content/test/src/scene/profile.fls");
        std::stringstream text;
        text << in.rdbuf();
        scene_tools::Script script;
        std::string error;
        // A script that does not compile ends SetUp here with the compiler's message. A fatal
        // failure in SetUp makes gtest skip the test body, so no test runs without its objects.
        ASSERT_TRUE(scene_tools::CompileScript(text.str(), "profile.fls", script, &error)) << error;
        AttachScript(0, script);
        // The tutorial seen: the top menu opens at once.
        CSaveDataManager::GetInstance()->SetFlag(int32_t(ProfileScreenContext::kTutorialMask));
    }
    void TearDown() override
    {
        // The context is taken down first, while the manager and the fakes its objects depend on
        // are still in place. The key source must be unset too, because keys is a member and dies
        // with the fixture.
        context.Teardown();
        SetProfileKeySource(nullptr);
        fakes.Remove();
        SceneFixture::TearDown();
    }
    // The object bound in a slot, its script run once (its children made).
    Obj* Bound(int32_t slot)
    {
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        // The context keeps ids, not pointers, so the object is looked up again on each call. The
        // result can be null, which is why the tests assert on it before use.
        return GAME_CETCManager::GetInstance().FindObjectByID(context.GetObjectId(slot), 0);
    }
    // The child of a bound object with that type (the first), or null.
    Obj* ChildOfType(int32_t slot, int32_t type, int32_t variant = -1)
    {
        // Each search goes through Bound and so runs one more manager update. Only direct children
        // are looked at, not deeper ones. A negative variant accepts whatever stands in
        // paramWords[0]; a variant from 0 up must match it, which tells apart children that share
        // a type.
        Obj* parent = Bound(slot);
        if (!parent)
            return nullptr;
        for (int32_t i = 0; i < parent->childCount; ++i)
            if (Obj* child = parent->children[i];
                child && child->stateWord == type && (variant < 0 || child->paramWords[0] == variant))
                return child;
        return nullptr;
    }
    // One pass of the body's update over an object with the events the test sets.
    void UpdateWith(Obj& object, int32_t bit, int32_t param)
    {
        ControllerService& c = *context.GetController();
        // Event bits add up until they are cleared, so the old ones go first and the body sees
        // just the one bit given here. The body works on its current object, which is set for this
        // single pass and reset afterwards so that no later call reaches a stale object.
        c.ClearEvents();
        c.SetEvent(bit, param);
        body.current = &object;
        body.UpdateState();
        body.current = nullptr;
    }
    // The store's own working copy, not a duplicate: a value written here is what the body reads
    // on its next pass. Writing sets no event, so texts that wait for one do not change yet.
    SaveProfileSection& Working() { return *context.GetController()->GetModel().profile; }

    profile_test::OnlineFakes fakes;
    profile_screen_test::FakeKeys keys;
    // The body reads the game's one context.
    ProfileScreenContext& context = GetProfileScreenContext();
    Profile_CBase body;
};

TEST_F(ProfileBody, TheContextBindsItsObjectsOnceAndANameWithoutAnEntryStoresZero)
{
    context.Build();
    for (const int32_t slot : {ProfileSlot::kHeader, ProfileSlot::kFooter, ProfileSlot::kBackground,
                               ProfileSlot::kUserResource, ProfileSlot::kMenu, ProfileSlot::kWindow})
        EXPECT_NE(context.GetObjectId(slot), 0) << slot;
    const int32_t menu = context.GetObjectId(ProfileSlot::kMenu);
    // The free count shows what the id alone cannot: an object made and then thrown away or leaked
    // by the second bind would lower it even if the slot kept its old id.
    const int32_t freeBefore = GAME_CETCManager::GetInstance().GetFreeCount();
    context.BindNamedObject(ProfileSlot::kMenu, "ProfileMenu");
    EXPECT_EQ(context.GetObjectId(ProfileSlot::kMenu), menu);
    EXPECT_EQ(GAME_CETCManager::GetInstance().GetFreeCount(), freeBefore) << "a filled slot makes no second object";

    // Slot 2 serves as a spare here. An unknown name leaves 0 in it, the same value an unbound
    // slot reads as, so the next bind finds it empty and does not treat it as filled.
    context.BindNamedObject(2, "NoSuchEntry");
    EXPECT_EQ(context.GetObjectId(2), 0);
    context.BindNamedObject(2, "EditMenu");
    EXPECT_NE(context.GetObjectId(2), 0) << "the slot can be bound again";
    context.ReleaseNamedObject(2);
    EXPECT_EQ(context.GetObjectId(2), 0);
    EXPECT_EQ(context.GetObjectId(ProfileSlot::kCount), 0) << "outside the table";

    context.Teardown();
    EXPECT_FALSE(context.IsBuilt());
    // One manager update runs before the question is asked, so the test does not demand that
    // Teardown delete the objects on the spot.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_FALSE(GAME_CETCManager::GetInstance().IsObjectAlive(menu)) << "deleted with its children";
}

TEST_F(ProfileBody, TheScreenEndsOnTheFrameThePageStackEmpties)
{
    context.Build();
    // Build leaves the button table disabled, and SpeakDefault switches it on. Without this call
    // the back key below would reach no handler and the page would never be popped.
    context.GetController()->SpeakDefault();
    EXPECT_FALSE(context.Update());
    // The stack holds only the top menu, so one press empties it. Update has to report the end in
    // the same frame, with no further frame run on an empty stack.
    keys.triggered = {ProfileButtonHandlers::kKeyBack};
    EXPECT_TRUE(context.Update()) << "back on the top menu pops its page";
    keys.triggered.clear();
    EXPECT_EQ(context.GetTopPageId(), 0);
}

TEST_F(ProfileBody, TheCardsTextsComeFromTheWorkingCopyOnTheCardEvent)
{
    context.Build();
    // These values pick the text ids in the rows: numbers are padded to two digits for day and
    // time and to three for tags. The end time 1 with a start time of 9 is expected as 25, which
    // is 1 + 24. Types 306 and 308 belong to tags[0] and tags[2].
    Working().dayOfWeek = 10;
    Working().timeFrom = 9;
    Working().timeTo = 1;
    Working().tags[0] = 7;
    Working().tags[2] = 136;
    struct Row {
        int32_t type;
        const char* text;
    };
    const Row rows[] = {{303, "Profile_Card_dow_10"}, {304, "Profile_Card_Time_09"}, {305, "Profile_Card_Time_25"},
                        {306, "Profile_Card_tag_007"}, {308, "Profile_Card_tag_136"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        Obj* object = ChildOfType(ProfileSlot::kWindow, r.type);
        ASSERT_NE(object, nullptr);
        // A different event is sent first. The text must still differ after it, which shows that
        // the changed working copy is not enough without kCard.
        UpdateWith(*object, ProfileEvent::kCursor, 0);
        EXPECT_STRNE(object->textBuffer, r.text) << "only on the card event";
        UpdateWith(*object, ProfileEvent::kCard, 0);
        EXPECT_STREQ(object->textBuffer, r.text);
    }
}

TEST_F(ProfileBody, TagPlatesAndTheTitlePlaceholderShowByTheWorkingCopy)
{
    context.Build();
    Working().tags[0] = 5;
    Working().tags[1] = 0;
    // Type 306 + k is a tag's plate and 356 + k its placeholder. Tag 5 shows 306 and hides 356;
    // tag 0, meaning none, hides 307 and shows 357.
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const bool set = Working().tags[k] != 0;
        EXPECT_EQ(Profile_CBase::DrawsItself(context, *ChildOfType(ProfileSlot::kWindow, 306 + k)), set);
        EXPECT_EQ(Profile_CBase::DrawsItself(context, *ChildOfType(ProfileSlot::kWindow, 356 + k)), !set);
    }
    // The plate and its placeholder never show together.
    Obj* placeholder = ChildOfType(ProfileSlot::kWindow, Profile_CBase::kTypeTitlePlaceholder);
    ASSERT_NE(placeholder, nullptr);
    // With -1 there is no title: the controller returns a null plate and the placeholder draws in
    // its stead. Code that uses the plate has to allow for that null.
    context.GetController()->SetTitleId(-1);
    EXPECT_TRUE(Profile_CBase::DrawsItself(context, *placeholder));
    EXPECT_EQ(context.GetController()->GetTitlePlate(), nullptr);
    context.GetController()->SetTitleId(7);
    EXPECT_FALSE(Profile_CBase::DrawsItself(context, *placeholder));
    EXPECT_NE(context.GetController()->GetTitlePlate(), nullptr);
}

TEST_F(ProfileBody, AnItemsOfflineMarkShowsWhileTheMenuTakesInputAndHidesUnderTheCursorAfterASubPage)
{
    context.Build();
    ProfileScreenModel& model = context.GetController()->GetModel();
    // Both objects belong to menu item 0 and have the same type, so only the variant tells the
    // offline mark (3) from the item itself (0).
    Obj* mark = ChildOfType(ProfileSlot::kMenu, Profile_CBase::kTypeMenuItem, 3);
    Obj* item = ChildOfType(ProfileSlot::kMenu, Profile_CBase::kTypeMenuItem, 0);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(context.IsOnline());
    EXPECT_TRUE(Profile_CBase::DrawsItself(context, *mark)) << "offline, its flag set";
    EXPECT_TRUE(Profile_CBase::DrawsItself(context, *item));
    // A sub page has opened: the item under the cursor hides its variant-3 form only.
    model.menuActive = 0;
    model.topCursor = 0;
    EXPECT_FALSE(Profile_CBase::DrawsItself(context, *mark));
    EXPECT_TRUE(Profile_CBase::DrawsItself(context, *item));
    // The cursor has moved to item 1 and the menu is still inactive, so item 0's mark may show
    // again. Both conditions are needed to hide it while offline.
    model.topCursor = 1;
    EXPECT_TRUE(Profile_CBase::DrawsItself(context, *mark)) << "not under the cursor";
    // Online the mark is not shown while the menu takes input.
    model.menuActive = 1;
    fakes.flow.online = true;
    // The fake's flag reaches the context through the store, so the store is updated before
    // IsOnline is asked. Setting the flag alone would leave the test depending on a stale state.
    context.GetController()->GetStore().Update();
    ASSERT_TRUE(context.IsOnline());
    EXPECT_FALSE(Profile_CBase::DrawsItself(context, *mark));
}

TEST_F(ProfileBody, AMenuItemStartsItsFocusScriptsOnTheCursorEvent)
{
    context.Build();
    ProfileScreenModel& model = context.GetController()->GetModel();
    Obj* first = ChildOfType(ProfileSlot::kMenu, Profile_CBase::kTypeMenuItem, 0);
    // An item's index is its type minus kTypeMenuItem, so the second item is found by type + 1,
    // and the body can compare that index with topCursor and previousCursor.
    Obj* second = ChildOfType(ProfileSlot::kMenu, Profile_CBase::kTypeMenuItem + 1, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The cursor moved from item 0 to item 1: item 1 takes focus (slot 0), item 0 loses it
    // (slot 1); a decide starts the decided focus (slot 3) on the item under the cursor.
    model.topCursor = 1;
    model.previousCursor = 0;
    // The parameter tells the two uses of kCursor apart: 1 is a move and 2 a decide. The same
    // object therefore starts slot 0 on this call and slot 3 on the last one, though topCursor
    // stays 1 throughout.
    UpdateWith(*second, ProfileEvent::kCursor, 1);
    EXPECT_EQ(second->lastStartedSlot, 0);
    UpdateWith(*first, ProfileEvent::kCursor, 1);
    EXPECT_EQ(first->lastStartedSlot, 1);
    UpdateWith(*second, ProfileEvent::kCursor, 2);
    EXPECT_EQ(second->lastStartedSlot, 3);
}

// ---- The body's own commands -------------------------------------------------------------

TEST_F(ProfileBody, OnlyTheSevenClassOpcodesAreCommands)
{
    context.Build();
    Obj* object = Bound(ProfileSlot::kWindow);
    ASSERT_NE(object, nullptr);
    // ExecCommand takes its target from current, not from an argument, so the test has to set it
    // before the loops and reset it after them.
    body.current = object;
    const int32_t none[7] = {};
    // 10289 and 10299 lie just outside the range of the commands, while 10291 and 10293 are gaps
    // inside it. A check on the range alone would wrongly accept the last two. The return value is
    // 1 for a command that was taken and 0 for one that was not.
    for (const int32_t opcode : {10291, 10293, 10299, 10289}) {
        SCOPED_TRACE(opcode);
        EXPECT_EQ(body.ExecCommand(opcode, none), 0);
    }
    for (const int32_t opcode : {10290, 10292, 10295, 10298})
        EXPECT_EQ(body.ExecCommand(opcode, none), 1) << opcode;
    body.current = nullptr;
}

TEST_F(ProfileBody, SetButtonIconPicksTheGlyphByKindAndOnlyVariantOneTakesTheSmallForm)
{
    context.Build();
    Obj* object = Bound(ProfileSlot::kWindow);
    ASSERT_NE(object, nullptr);
    struct Row {
        int32_t kind;
        int32_t variant;
        const char* glyph;   // null: the word stays
    };
    // Variant 1 adds _S to the name; variants 0 and 2 both give the plain glyph, as the three rows
    // for kind 4 show. Kinds 7 and 0 have no glyph and must leave the word alone.
    const Row rows[] = {{3, 0, "OK"},   {4, 0, "NG"},    {4, 2, "NG"},     {4, 1, "NG_S"}, {5, 1, "Start_S"},
                        {11, 0, "North"}, {15, 1, "L1_S"}, {16, 0, "R1"}, {7, 0, nullptr}, {0, 1, nullptr}};
    body.current = object;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << "/" << r.variant);
        // A marker written before each row, so that a word the command did not touch can be told
        // from one it wrote. It also keeps one row's result from passing for the next row's.
        object->paramWords[Profile_CBase::kWordIcon] = -77;
        // The kind is read from operand 1 and the variant from operand 2; operand 0 is not the
        // kind.
        const int32_t operands[7] = {0, r.kind, r.variant, 0, 0, 0, 0};
        EXPECT_EQ(body.ExecCommand(10294, operands), 1);
        EXPECT_EQ(object->paramWords[Profile_CBase::kWordIcon],
                  r.glyph ? GetIconIndexByName(MakeName32(r.glyph)) : -77);
    }
    body.current = nullptr;
}

TEST_F(ProfileBody, TheFavouriteListSpawnsSixTeamTabsCentredThirtyTwoApart)
{
    // The profile scene's body runs the objects' scripts.
    const int32_t sceneBefore = GetGameState()->sceneId;
    InstallProfileScene();
    GetGameState()->sceneId = 19;
    context.Build();
    context.BindNamedObject(ProfileSlot::kCharacterList, "FerroluneList");
    // Two updates are run because the tabs sit two levels below the bound object: the list has to
    // make its anchor before the anchor can have tabs.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    Obj* root = GAME_CETCManager::GetInstance().FindObjectByID(context.GetObjectId(ProfileSlot::kCharacterList), 0);
    ASSERT_NE(root, nullptr);
    Obj* anchor = nullptr;
    // The anchor is recognised by its number of children, at least 2 * 6 = 12, not by a type.
    // Child slots can be empty, so the loop goes over all kChildSlots and checks each pointer.
    for (int32_t i = 0; i < Obj::kChildSlots && !anchor; ++i)
        if (Obj* child = root->children[i]; child && child->childCount >= 12)
            anchor = child;
    ASSERT_NE(anchor, nullptr) << "the tabs' anchor: two tabs of each team";
    ASSERT_EQ(Profile_CBase::TeamTabCount(), 6);
    // The offset is (j - 2.5) * 32: -80 for j = 0, -16 for j = 2 and 80 for j = 5. The row is
    // therefore centred on the anchor, with no tab at 0 itself.
    const float offsets[6] = {-80, -48, -16, 16, 48, 80};
    int32_t seen = 0;
    for (int32_t i = 0; i < Obj::kChildSlots; ++i) {
        const Obj* tab = anchor->children[i];
        if (!tab)
            continue;
        // The team comes from the tab's type, not from its place among the children, so the order
        // in which the tabs were spawned does not matter. Two tabs of one team share the same
        // offset, and the count of 12 below covers both sets.
        const int32_t j = tab->stateWord - Profile_CBase::kTypeTeamTab;
        ASSERT_GE(j, 0);
        ASSERT_LT(j, 6);
        EXPECT_FLOAT_EQ(tab->offset[0], offsets[j]) << j;
        EXPECT_EQ(tab->renderLayer, anchor->renderLayer);
        EXPECT_FLOAT_EQ(tab->priority1, anchor->priority1);
        ++seen;
    }
    EXPECT_EQ(seen, 12);
    GetGameState()->sceneId = sceneBefore;
}

TEST_F(ProfileBody, TakeParentTypeCopiesTheParentsTypeNumber)
{
    context.Build();
    Obj* child = ChildOfType(ProfileSlot::kWindow, Profile_CBase::kTypeCardDay);
    ASSERT_NE(child, nullptr);
    Obj* parent = child->GetParent();
    ASSERT_NE(parent, nullptr);
    // A number unlike the child's own type, so the check after the command can only pass if the
    // parent's current value was copied.
    parent->stateWord = 1234;
    body.current = child;
    const int32_t none[7] = {};
    EXPECT_EQ(body.ExecCommand(10298, none), 1);
    EXPECT_EQ(child->stateWord, 1234);
    body.current = nullptr;
}

TEST_F(ProfileBody, AFiveLineMessageGrowsTheNameWindowByEightyAndMovesItsPartsByForty)
{
    context.Build();
    PlayerNameEntry* entry = context.GetController()->GetStore().GetNameEntry();
    ASSERT_NE(entry, nullptr);
    entry->OpenForRegister();
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    // The window has to exist before its parts can be made below it, so the manager is updated
    // twice before the search.
    manager.UpdateObjects(0);
    manager.UpdateObjects(0);
    Obj* pop = manager.FindObjectByID(entry->popAnimation.objectId, 0);
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->stateWord, 20000);
    // The pop's parts, found below it by type.
    std::function<Obj*(Obj&, int32_t)> find = [&find](Obj& at, int32_t type) -> Obj* {
        for (Obj* child : at.children) {
            if (!child)
                continue;
            if (child->stateWord == type)
                return child;
            if (Obj* below = find(*child, type))
                return below;
        }
        return nullptr;
    };
    Obj* message = find(*pop, 20004);
    Obj* guide = find(*pop, 20002);
    Obj* note = find(*pop, 20005);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(note, nullptr);
    // Four ^n; breaks make five lines. The layout counts from three, so two lines are extra: 2 *
    // 40 = 80 of height, of which half goes up and half goes down.
    SetObjectText(*message, "A^n;B^n;C^n;D^n;E");
    const float height = pop->entries[0].geometry[3];
    // Height and positions are read before the layout runs, so the expectations are differences
    // and hold whatever place the script gives the parts.
    const float messageY = message->offset[1], guideY = guide->offset[1], noteY = note->offset[1];
    // The layout acts only in step 2 of the pop animation. The step is set by hand here, so the
    // test need not play the animation up to that point.
    entry->popAnimation.step = 2;
    entry->LayoutPopObject(message);
    EXPECT_FLOAT_EQ(pop->entries[0].geometry[3], height + 80.0f) << "two lines over the three";
    EXPECT_FLOAT_EQ(message->offset[1], messageY - 40.0f);
    EXPECT_FLOAT_EQ(guide->offset[1], guideY + 40.0f);
    EXPECT_FLOAT_EQ(note->offset[1], noteY + 40.0f);
    const int32_t w = MeasureObjectText(*message, false);
    // The measured width is scaled by 10 / 6.66667, close to 1.5, then rounded down, and 160 is
    // added. The divisor is slightly above 20 / 3, so a width of 100 gives 149.9999, which becomes
    // 149 and then 309, not 310.
    EXPECT_FLOAT_EQ(pop->entries[0].geometry[2], std::floor(float(w) * 10.0f / 6.66667f) + 160.0f);
    // Another step lays nothing out.
    entry->popAnimation.step = 3;
    entry->LayoutPopObject(message);
    // Still 80 over the start, not 160: a layout in the wrong step would add the growth a second
    // time.
    EXPECT_FLOAT_EQ(pop->entries[0].geometry[3], height + 80.0f);
    entry->Abort();
}

} // namespace
