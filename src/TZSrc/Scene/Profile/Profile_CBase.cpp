/*
 * Gives the profile screen's scene objects their behaviour, with each object's stateWord as the
 * type that selects it. Script commands, the per-frame update and the draw all act on the current
 * object and share the one profile screen context, whose controller holds the model with the
 * cursors, the profile's working copy and the glyph positions. The update reacts to the context's
 * events by starting scripts and setting texts, and after setting a text it may store where the
 * button glyph beside it belongs; the draw reads that position later. Until the context is built,
 * updates do nothing and objects are drawn plainly.
 */
#include "TZSrc/Scene/Profile/Profile_CBase.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Profile/OtherPlayerProfileView.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/CharacterListWindow.h"
#include "TZSrc/Profile/Screen/MatchHistoryWindow.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfileListStates.h"
#include "TZSrc/Profile/Screen/ProfileScreenContext.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/Profile/Title/TitleListWindow.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"
#include "platform/Math.h"

namespace {

using Obj = GAME_CETCObjParam;
using B = Profile_CBase;
using Scene::Profile::ControllerService;
using Scene::Profile::ProfileEvent;
using Scene::Profile::ProfileScreenContext;
using Page = ControllerService::Page;

// Covers the types kTypeMenuItem to kTypeMenuItem + 5. UpdateState handles the last one apart from
// the other five because it uses different script slots.
constexpr int32_t kMenuItems = 6;
// Applied to the title plate's position only; the list windows take the same absolute position
// unscaled.
constexpr float kTwoThirds = 0.666667f;

int32_t Word(const Obj& o, int32_t word) { return o.paramWords[word]; }

void StartScript(Obj& o, int32_t slot) { o.StartScript(slot, 0); }

// Looks at the top page alone, so a page lying under another does not count. Callers that want an
// object to stay visible while a picker is open must list the picker's page too.
bool TopIs(const ProfileScreenContext& c, std::initializer_list<int32_t> pages)
{
    const int32_t top = c.GetTopPageId();
    for (const int32_t page : pages)
        if (top == page)
            return true;
    return false;
}

// A menu item's focus scripts on the cursor event: the item under the cursor gains focus
// (the decided form on parameter 2); the item the cursor left loses it.
void MenuItemAnimate(const ProfileScreenContext& c, Obj& o, int32_t item, int32_t bit, int32_t focus,
                     int32_t unfocus, int32_t focusAlt)
{
    // Without this gate the scripts would be started again on every update instead of once per
    // event.
    if (!c.IsEvent(bit))
        return;
    // Gaining focus is tested first, so an item that is both current and previous never gets the
    // unfocus script. With parameter 1 and a move from item 1 to item 2, item 2 starts focus, item
    // 1 starts unfocus and the others keep what they have.
    if (item == c.GetCurrentCursor())
        StartScript(o, c.IsEventParam(2) ? focusAlt : focus);
    else if (item == c.GetMenuPreviousCursor() && c.IsEventParam(1))
        StartScript(o, unfocus);
}

// The card's texts from the working copy.
void SetCardText(Obj& o, const SaveProfileSection& p)
{
    // Reached both from the script command and from the card event. An object of another type
    // keeps its text.
    switch (o.stateWord) {
    case B::kTypeCardName: {
        // The platform name's copy is a fixed field: it may fill all of it.
        char name[sizeof p.platformName + 1] = {};
        // The array is one byte longer than the field and starts zeroed, so the text is terminated
        // even when the field has no terminator of its own.
        std::memcpy(name, p.platformName, sizeof p.platformName);
        SetObjectText(o, name);
        break;
    }
    // The values become part of a text key: day 3 gives Profile_Card_dow_03.
    case B::kTypeCardDay: SetObjectTextFormatted(o, "%s%02d", "Profile_Card_dow_", p.dayOfWeek); break;
    case B::kTypeCardTimeFrom: SetObjectTextFormatted(o, "%s%02d", "Profile_Card_Time_", p.timeFrom); break;
    // The end of the play time shows 1 as 25 (the day's last hour).
    case B::kTypeCardTimeTo:
        // Start and end share one key family, so a 1 reads differently by side: as the start it
        // gives Profile_Card_Time_01, as the end Profile_Card_Time_25.
        SetObjectTextFormatted(o, "%s%02d", "Profile_Card_Time_", p.timeTo == 1 ? 25 : p.timeTo);
        break;
    case B::kTypeCardTag:
    case B::kTypeCardTag + 1:
    case B::kTypeCardTag + 2:
        // Three digits here, so tag 7 gives Profile_Card_tag_007. A tag of 0 means none; its key
        // is still set, but DrawsItself hides the object and shows the matching no-tag object.
        SetObjectTextFormatted(o, "%s%03d", "Profile_Card_tag_", p.tags[o.stateWord - B::kTypeCardTag]);
        break;
    default: break;
    }
}

void SetFavouriteIcon(Obj& o, const SaveProfileSection& p)
{
    char name[32];
    // The character's code replaces the %s, which yields the icon's image name. The scale is put
    // back to 1 with each image, so a scale set on the object earlier does not survive a refresh.
    GetCharaDataTable()->FormatWithCharaCode("cmn_icon_a_%s.hip", p.favouriteCharacter, name, sizeof name);
    o.SetImage(0, name);
    o.scale[0] = o.scale[1] = 1.0f;
}

// A menu item (types 100-105): while a menu takes input every item shows (the variant-3
// form only offline, where its flag asks for it); once a sub page has opened the item under
// the cursor hides its variant-3 form.
bool MenuItemDraws(const ProfileScreenContext& c, const Obj& o)
{
    // With the menu inactive, only the item under the cursor changes: at cursor 2, item 2's
    // variant-3 object is hidden while its objects of other variants, and all objects of the other
    // items, are drawn.
    const Scene::Profile::ProfileScreenModel& m = c.GetController()->GetModel();
    const int32_t item = o.stateWord - B::kTypeMenuItem;
    const bool variant3 = Word(o, B::kWordVariant) == 3;
    if (m.menuActive)
        return !variant3 || (Word(o, B::kWordFlag) == 1 && !c.IsOnline());
    // Two menus share these item types, each with its own cursor; editMenuCursor tells which one
    // counts.
    const int32_t cursor = m.editMenuCursor ? m.editCursor : m.topCursor;
    return item != cursor || !variant3;
}

void DrawGlyph(Obj& o, const Scene::Profile::ProfileScreenModel& m, float dx, float dy)
{
    // The variant word picks which stored x the glyph takes. That x is written when the
    // neighbouring text is set and measured, so the glyph follows the text's width in each
    // language. A variant outside 0..3 leaves the object at its own x.
    const int32_t variant = Word(o, B::kWordVariant);
    if (variant >= 0 && variant < 4)
        o.position[0] = m.glyphX[variant];
    DrawObjectIcon(o, Word(o, B::kWordIcon), dx, dy);
}

Scene::Profile::ProfileStateManager& States(const ProfileScreenContext& c) { return c.GetController()->GetStates(); }

// The character list's team-name text: all, the built-in teams by name, then the further ones.
const char* TeamFilterText(int32_t filter, int32_t teams)
{
    static const char* const kTeams[] = {"TeamName_COS", "TeamName_FRE", "TeamName_ROS", "TeamName_LIL"};
    if (filter == 0)
        return "KIV_List_All";
    // Both limits matter: there are only four names, and fewer teams may be in use. With 4 teams,
    // filter 1 gives TeamName_COS and 5 gives TeamName_SEC; with 2 teams, filter 3 already gives
    // TeamName_SEC.
    if (filter <= teams && filter <= 4)
        return kTeams[filter - 1];
    return "TeamName_SEC";
}

// The list windows' objects on the sub-page event: their texts from the windows' state.
void UpdateListObject(const ProfileScreenContext& c, Obj& o, int32_t type)
{
    Scene::Profile::ProfileStateManager& states = States(c);
    switch (type) {
    case 1000:
    case 1001:
    case 1004:
    case 1102:
    case 1103:
    case 1104:
        if (c.IsEvent(ProfileEvent::kSubPage) && c.IsEventParam(4))
            StartScript(o, 2);
        break;
    case 1201:
        if (c.IsEvent(ProfileEvent::kSubPage) && c.IsEventParam(4))
            StartScript(o, 1);
        break;
    case 1002:
        if (c.IsEvent(ProfileEvent::kSubPage)) {
            // Tabs count from 0 and keys from 1, so tab 0 gives Profile_Tab_01. The text must be
            // set before the next line measures it.
            SetObjectTextFormatted(o, "%s%02d", "Profile_Tab_", states.GetTitleList().GetWindow().CurrentTab() + 1);
            // Half the text's width plus a gap of 22 to the left of the centre: a text 100 wide at
            // x 400 puts the glyph at 400 - 72 = 328. The title, character and history lists all
            // store theirs in entry 0, so the last one to handle the event sets it.
            c.GetController()->GetModel().glyphX[0] = o.position[0] - float(MeasureObjectText(o, true) / 2 + 22);
        }
        break;
    case 1100:
        if (c.IsEvent(ProfileEvent::kSubPage)) {
            const Scene::Profile::CharacterListWindow& w = states.GetFavouriteList().GetWindow();
            // Two tabs are not built-in teams, the first (all) and the last (the further ones),
            // hence the subtraction. Of 6 tabs, 1 to 4 have a team's name.
            SetObjectText(o, TeamFilterText(w.Tab(), w.TabCount() - 2));
        }
        break;
    case 1101:
        if (c.IsEvent(ProfileEvent::kSubPage)) {
            static const char* const kOrders[] = {"KIV_Order_Up_Default", "KIV_Order_Down_Default", "KIV_Order_Up_Name",
                                                  "KIV_Order_Down_Name"};
            const Scene::Profile::CharacterListWindow& w = states.GetFavouriteList().GetWindow();
            // Sorting by name adds 2 and descending adds 1, so by name descending is 3,
            // KIV_Order_Down_Name. The table's order must match this sum.
            SetObjectText(o, kOrders[(w.SortByName() ? 2 : 0) + (w.Ascending() ? 0 : 1)]);
            c.GetController()->GetModel().glyphX[0] = o.position[0] - float(MeasureObjectText(o, true) / 2 + 22);
        }
        break;
    case 1200:
        if (c.IsEvent(ProfileEvent::kSubPage)) {
            // Only the odd keys are used: filters 0, 1 and 2 give 01, 03 and 05.
            SetObjectTextFormatted(o, "%s%02d", "Profile_Match_form_",
                                   2 * states.GetHistory().GetWindow().GetFilter() + 1);
            c.GetController()->GetModel().glyphX[0] = o.position[0] - float(MeasureObjectText(o, true) / 2 + 22);
        }
        break;
    case 1202:
        if (c.IsEvent(ProfileEvent::kSubPage))
            SetObjectText(o, IsSaveOption22Off() ? "Option_System_DisplayName_Name" : "Common_ProfileName");
        break;
    default: break;
    }
}

// Goes up the given number of parents, 2 being the grandparent. If the chain ends sooner, the
// object's own alpha is used, not that of the last ancestor found.
float ParentAlpha(const Obj& o, int32_t generations)
{
    const Obj* at = &o;
    for (int32_t i = 0; i < generations && at != nullptr; ++i)
        at = at->GetParent();
    return at != nullptr ? at->GetDrawAlpha() : o.GetDrawAlpha();
}

} // namespace

// The result is dereferenced at once, so the body numbering must have an entry under exactly this
// name.
Profile_CBase::Profile_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Profile_CBase")) {}

// Turns a button kind into an icon index and keeps it in the object's icon word, which DrawObject
// reads every frame. Kind 3 with variant 1 looks up OK_S, with any other variant OK. An unlisted
// kind returns early and leaves the previous icon in place.
void Profile_CBase::Cmd_SetButtonIcon(GAME_CETCObjParam& o, int32_t buttonKind, int32_t variant)
{
    const char* name = nullptr;
    switch (buttonKind) {
    case 3: name = "OK"; break;
    case 4: name = "NG"; break;
    case 5: name = "Start"; break;
    case 11: name = "North"; break;
    case 15: name = "L1"; break;
    case 16: name = "R1"; break;
    default: return;
    }
    char glyph[16];
    std::snprintf(glyph, sizeof glyph, "%s%s", name, variant == 1 ? "_S" : "");
    o.paramWords[kWordIcon] = GetIconIndexByName(MakeName32(glyph));
}

// One tab for all and one for the further teams are added to the built-in ones, so 4 teams make 6
// tabs. The limit of 10 matches the ten tab types DrawsItself recognises; raising one means
// raising the other. The table is built before it is counted.
int32_t Profile_CBase::TeamTabCount()
{
    TeamNameTable* teams = TeamNameTable::GetInstance();
    teams->Build();
    const int32_t n = teams->GetBuiltinCount() + 2;
    return n < 10 ? n : 10;
}

// Returns 1 for a slot this class knows, even when there is no current object or the context is
// not built and nothing happens; 0 means the slot is unknown. What the arguments mean depends on
// the slot.
int32_t Profile_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    if (!current)
        return 1;
    Obj& o = *current;
    switch (slot) {
    case kSlotRefreshCardText:
    case kSlotSetFavouriteIcon: {
        ProfileScreenContext& c = Scene::Profile::GetProfileScreenContext();
        if (!c.IsBuilt())
            break;
        const SaveProfileSection& profile = *c.GetController()->GetModel().profile;
        if (slot == kSlotRefreshCardText)
            SetCardText(o, profile);
        else
            SetFavouriteIcon(o, profile);
        break;
    }
    // The kind and variant are the second and third arguments; the first is not used.
    case kSlotSetButtonIcon: Cmd_SetButtonIcon(o, a[1], a[2]); break;
    case kSlotPlaceGlyphBeforeText: {
        ProfileScreenContext& c = Scene::Profile::GetProfileScreenContext();
        // The first argument selects the glyph entry and must be 0..3. The object's text has to be
        // in place already, since its width is measured here.
        if (c.IsBuilt() && a[0] >= 0 && a[0] <= 3)
            c.GetController()->GetModel().glyphX[a[0]] = o.position[0] - float(MeasureObjectText(o, true) / 2 + 22);
        break;
    }
    case kSlotOffsetYByLanguage: {
        // The value picked for the language becomes the first argument of common command 60,
        // followed by a 1 and zeros.
        const int32_t lift[7] = {PickIntByLanguage(a[0], a[1], a[2], a[3], a[4]), 1, 0, 0, 0, 0, 0};
        RunCommon(60, lift);
        break;
    }
    case kSlotSpawnTeamTabs: {
        const int32_t n = TeamTabCount();
        for (int32_t j = 0; j < n; ++j)
            if (Obj* child = o.CreateChildByID(a[0])) {
                // Priority and layer come from the parent, so the tabs are drawn at its level.
                child->priority1 = o.priority1;
                child->renderLayer = o.renderLayer;
                // The type is given here, so one child template serves every tab, and DrawsItself
                // can work back from the type to the tab number.
                child->stateWord = kTypeTeamTab + j;
                // Centres the row on the child's own offset in steps of 32: 6 tabs are shifted by
                // -80, -48, -16, 16, 48 and 80. A child that could not be created leaves its place
                // empty without moving the others.
                child->offset[0] += (float(j) - (float(n) * 0.5f - 0.5f)) * 32.0f;
            }
        break;
    }
    case kSlotTakeParentType:
        // From then on the object updates and draws as its parent's type does. Without a parent in
        // the same group it keeps its own type.
        if (const Obj* parent = GAME_CETCManager::GetInstance().FindObjectByID(o.parentId, o.group))
            o.stateWord = parent->stateWord;
        break;
    default: return 0;
    }
    return 1;
}

// The type ranges are tested first and each returns, so a type inside one never reaches the switch
// below.
void Profile_CBase::UpdateState()
{
    ProfileScreenContext& c = Scene::Profile::GetProfileScreenContext();
    if (!current || !c.IsBuilt())
        return;
    Obj& o = *current;
    const int32_t type = o.stateWord;
    const SaveProfileSection& profile = *c.GetController()->GetModel().profile;
    // Stops one short of the last menu item, whose focus scripts are 1, 2 and 4 instead of 0, 1
    // and 3; the switch handles it.
    if (type >= kTypeMenuItem && type < kTypeMenuItem + kMenuItems - 1) {
        MenuItemAnimate(c, o, type - kTypeMenuItem, ProfileEvent::kCursor, 0, 1, 3);
        return;
    }
    if (type >= kTypeWindowItem && type < kTypeWindowItem + 6) {
        // The six types are two groups of three, play time and tags, each numbered from 0:
        // kTypeWindowItem + 4 is item 1 of the tags. A group reacts only while its own page is on
        // top, and to the card event rather than the cursor event.
        const bool time = type < kTypeWindowItem + 3;
        if (c.GetTopPageId() == (time ? Page::kPagePlayTime : Page::kPageTags))
            MenuItemAnimate(c, o, type - (time ? kTypeWindowItem : kTypeWindowItem + 3), ProfileEvent::kCard, 0, 1, 3);
        return;
    }
    if (type >= kTypeNamePop && type < kTypeNamePop + 6) {
        if (Scene::Profile::PlayerNameEntry* entry = c.GetController()->GetStore().GetNameEntry())
            entry->LayoutPopObject(&o);
        return;
    }
    // The field number is the type less 10010, so 10011 is field 1. Type 10023 is passed as field
    // 12, the number 10022 would have had; 10015 and 10022 go on to the switch.
    if (type > 10010 && type <= 10023 && type != 10015 && type != 10022) {
        if (c.IsEvent(ProfileEvent::kSubPage))
            if (Scene::Profile::OtherPlayerProfileView* view = c.GetPlayerInfoView())
                view->FillCardField(o, type == 10023 ? 10022 - 10010 : type - 10010);
        return;
    }
    if ((type >= 1000 && type <= 1004) || (type >= 1100 && type <= 1104) || (type >= 1200 && type <= 1202)) {
        UpdateListObject(c, o, type);
        return;
    }
    switch (type) {
    case kTypeOpenScript:
        if ((c.IsEventParam(5) || c.IsEventParam(6)) && c.IsEvent(ProfileEvent::kOpen))
            StartScript(o, 1);
        break;
    case kTypeCloseScript:
        if (c.IsEventParam(5) && c.IsEvent(ProfileEvent::kClose))
            StartScript(o, 1);
        break;
    case kTypeCardScript:
        if (c.IsEventParam(6) && c.IsEvent(ProfileEvent::kCard))
            StartScript(o, 1);
        break;
    case kTypeMenuItem + 5:
        MenuItemAnimate(c, o, 5, ProfileEvent::kCursor, 1, 2, 4);
        break;
    case kTypeGlyphAfterText:
        // The glyph goes just left of the centred text.
        if (c.IsEvent(ProfileEvent::kOpen))
            c.GetController()->GetModel().glyphX[3] = o.position[0] - float(MeasureObjectText(o, true) / 2 + 22);
        break;
    case kTypeCardName:
    case kTypeCardDay:
    case kTypeCardTimeFrom:
    case kTypeCardTimeTo:
    case kTypeCardTag:
    case kTypeCardTag + 1:
    case kTypeCardTag + 2:
        if (c.IsEvent(ProfileEvent::kCard))
            SetCardText(o, profile);
        break;
    case kTypeFavouriteIcon:
        if (c.IsEvent(ProfileEvent::kCard))
            SetFavouriteIcon(o, profile);
        break;
    case kTypeCardClosed:
        if (c.IsEvent(ProfileEvent::kClosed) && c.IsEventParam(4))
            StartScript(o, 1);
        break;
    default: break;
    }
}

// Tells whether an object left to the plain draw shows at present. Types that DrawObject handles
// itself do not pass through here, so a rule added here has no effect on them.
bool Profile_CBase::DrawsItself(const ProfileScreenContext& c, const GAME_CETCObjParam& o)
{
    if (!c.IsBuilt())
        return true;
    const int32_t type = o.stateWord;
    const Scene::Profile::ProfileScreenModel& m = c.GetController()->GetModel();
    const SaveProfileSection& profile = *m.profile;
    // What stands in the play-time and tag windows is hidden with its window.
    if (type != kTypePlayTimeWindow && type != kTypeTagWindow) {
        // Looks at the parent and grandparent only; deeper objects are not hidden with the window.
        // The two window types skip this block, which also ends the recursion after one step.
        const GAME_CETCObjParam* at = o.GetParent();
        for (int32_t up = 0; up < 2 && at != nullptr; ++up, at = at->GetParent())
            if ((at->stateWord == kTypePlayTimeWindow || at->stateWord == kTypeTagWindow) && !DrawsItself(c, *at))
                return false;
    }
    if (type >= kTypeMenuItem && type < kTypeMenuItem + kMenuItems)
        return MenuItemDraws(c, o);
    // For these types the icon word holds a window kind, not an icon index.
    if (type >= kTypeWindowItem && type < kTypeWindowItem + 6)
        return TopIs(c, {Page::kPagePlayTime, Page::kPageTags}) && m.windowKind == Word(o, kWordIcon);
    if (type >= kTypeTeamTab && type < kTypeTeamTab + 10) {
        const int32_t tab = States(c).GetFavouriteList().GetWindow().Tab();
        // An object with variant 1 shows only while its tab is the current one, and one with
        // variant 2 only while it is not.
        return Word(o, kWordVariant) == (type - kTypeTeamTab == tab ? 1 : 2);
    }
    if (type >= kTypeCardTag && type < kTypeCardTag + 3)
        return profile.tags[type - kTypeCardTag] != 0;
    if (type >= kTypeCardNoTag && type < kTypeCardNoTag + 3)
        return profile.tags[type - kTypeCardNoTag] == 0;
    switch (type) {
    case kTypeCardScript: return TopIs(c, {Page::kPagePlayTime, Page::kPageTags});
    case kTypeTitlePlaceholder: return profile.titleId == -1;
    case kTypePlayTimeWindow:
        // The day and time pages are listed so that the window stays visible while one of them
        // lies on top of it.
        return TopIs(c, {Page::kPagePlayTime, Page::kPageDay, Page::kPageTimeFrom, Page::kPageTimeTo});
    case kTypeTagWindow: return TopIs(c, {Page::kPageTags, Page::kPageTag1, Page::kPageTag2, Page::kPageTag3});
    // Hidden only once both flags are set.
    case 110: return m.titleListFlags[0] == 0 || m.titleListFlags[1] == 0;
    case 1003: {
        const Scene::Profile::TitleListWindow& w = States(c).GetTitleList().GetWindow();
        // The empty test comes first, so the lock is asked for only when there is a current row.
        return w.TitleIds().empty() || !w.IsCurrentRowLocked();
    }
    case 1105: return States(c).GetFavouriteList().GetWindow().Rows().empty();
    default: return true;
    }
}

void Profile_CBase::DrawObject()
{
    if (!current)
        return;
    Obj& o = *current;
    ProfileScreenContext& c = Scene::Profile::GetProfileScreenContext();
    if (!c.IsBuilt()) {
        o.Draw(0, 0.0f);
        return;
    }
    const int32_t type = o.stateWord;
    const Scene::Profile::ProfileScreenModel& m = c.GetController()->GetModel();
    const SaveProfileSection& profile = *m.profile;
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    switch (type) {
    case kTypeHeader: c.GetHeader()->Draw(depth, layer); return;
    case kTypeFooter: c.GetFooter()->Draw(o.GetDrawAlpha(), depth, layer); return;
    case kTypeUserResource: {
        // The matrix is brought up to date before it is copied, otherwise the resource would be
        // drawn at the object's earlier place.
        o.UpdateMatrix();
        plat::math::Matrix world;
        std::memcpy(world.data(), o.world, sizeof o.world);
        c.GetUserResource()->SetDepth(depth, layer, true);
        c.GetUserResource()->DrawTree(&world, o.GetDrawAlpha());
        return;
    }
    case kTypeBackground: c.GetBackground()->Draw(layer); return;
    case kTypeTutorial: c.DrawTutorial(layer); return;
    // The windows of the title list, the match history and the character list show only
    // under their pages.
    case kTypeTitleListWindow:
    // Each window needs its page on top; the history list also stays under the player information
    // opened over it. The alpha comes from an ancestor, one level up for the history and two for
    // the others, so the list fades with it.
    case kTypeHistoryWindow:
    case kTypeCharacterListWindow: {
        float at[2];
        GetAbsolutePosition(at);
        Scene::Profile::ProfileStateManager& states = States(c);
        if (type == kTypeTitleListWindow && TopIs(c, {Page::kPageTitles}))
            states.GetTitleList().GetWindow().Draw(at[0], at[1], depth, ParentAlpha(o, 2), layer);
        else if (type == kTypeHistoryWindow && TopIs(c, {Page::kPageHistory, Page::kPagePlayerInfo}))
            states.GetHistory().GetWindow().DrawList(at[0], at[1], depth, ParentAlpha(o, 1), layer);
        else if (type == kTypeCharacterListWindow && TopIs(c, {Page::kPageCharacters}))
            states.GetFavouriteList().GetWindow().DrawList(at[0], at[1], depth, ParentAlpha(o, 2), layer);
        return;
    }
    case 1020:
    case 1021:
    case 1022:
    case 1122:
    case 1123:
    case 1124:
    // These glyphs take their x from the model; the icons in the next two cases stay at their
    // object's own position.
    case 1220: DrawGlyph(o, m, -3.0f, 4.5f); return;
    case 1120:
    case 1121: DrawObjectIcon(o, Word(o, kWordIcon), 3.0f, 5.0f); return;
    case 10101: DrawObjectIcon(o, Word(o, kWordIcon), 2.0f, 4.5f); return;
    case kTypeMenuGlyph: DrawGlyph(o, m, -8.5f, 5.0f); return;
    case kTypeCardName: DrawObjectWideText(o, profile.name, 0xFFFFFFFFu); return;
    case kTypeTitlePlate:
        // The counterpart of kTypeTitlePlaceholder, which shows only when the title id is -1, so
        // the two never appear together.
        if (profile.titleId != -1)
            if (Scene::Profile::TitlePlate* plate = c.GetController()->GetTitlePlate()) {
                float at[2];
                GetAbsolutePosition(at);
                // Both coordinates are scaled by two thirds: an object at 900, 600 has its plate
                // drawn at 600, 400.
                plate->Draw(at[0] * kTwoThirds, at[1] * kTwoThirds, depth, 1.0f, layer, false);
            }
        return;
    case kTypeOtherName:
        if (Scene::Profile::OtherPlayerProfileView* view = c.GetPlayerInfoView())
            view->DrawName(o);
        return;
    case kTypeOtherPlate:
    // Both types share one call, and the flag tells the view which of the two is asking.
    case kTypeOtherPlaceholder:
        if (Scene::Profile::OtherPlayerProfileView* view = c.GetPlayerInfoView())
            view->DrawTitlePlate(o, type == kTypeOtherPlaceholder);
        return;
    default:
        if (DrawsItself(c, o))
            o.Draw(0, 0.0f);
        return;
    }
}
