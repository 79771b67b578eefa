/*
 * Makes script objects follow the online match menu, which is only read here. On update, an
 * object's work word picks its role, and the menu's mode, page and cursors then decide whether
 * another of the object's script entries starts. The last started slot serves as the animation
 * state, so no separate state is kept. On drawing, the state word picks which part of the menu is
 * painted before the object's own Draw. Both paths first check that the menu is built, because its
 * parts are used without further checks in most branches.
 */
#include "TZSrc/Scene/OnlineMatch/OnlineMatch_CBase.h"

#include <algorithm>
#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LanguageOffsetCommands.h"
#include "TZSrc/Scene/OnlineMatch/OnlineMatchMenu.h"
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"
#include "TZSrc/Scene/Roommatch/EnterRoomWindow.h"
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_MovieBackground.h"

namespace {

using Obj = GAME_CETCObjParam;
using M = OnlineMatchMenu;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr const char* kMatchPictures[2] = {"OnlineRoom_QuickMatchImage.hip", "OnlineRoom_RoomMatchImage.hip"};

// Restarting an entry that already runs would replay it, so callers compare lastStartedSlot before
// they call this.
void Start(Obj& o, int32_t script) { o.StartScript(script, 0); }

// Gets the object's position by sending the local point (0, 0) through its world matrix.
// UpdateMatrix has to come first, or the point would follow an older matrix.
void OriginOf(Obj& o, float point[2])
{
    o.UpdateMatrix();
    point[0] = point[1] = 0.0f;
    TransformPoint2D(point, o.world);
}

// The window of the room choice: the create-room window for item 0, else the enter-room
// window while it is the page's, else the search window.
Scene::Roommatch::UI::RoomWindowController* RoomWindowOf(M& menu)
{
    if (menu.GetRoomChoice() == 0)
        return menu.GetCreateRoomController();
    const int32_t page = menu.GetPage();
    if (page == M::kPageEnterWindow || page == M::kPageRoomEntered)
        return menu.GetEnterRoomController();
    return menu.GetSearchRoomController();
}

} // namespace

// The numbering found for this name is dereferenced at once, so the name must have an entry there.
OnlineMatch_CBase::OnlineMatch_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("OnlineMatch_CBase")) {}

// Slots count from kFirstClassSlot, and a slot outside the three known commands returns 0. The
// first command has no effect but still returns 1.
int32_t OnlineMatch_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    switch (slot - kFirstClassSlot) {
    case 0:
        return 1;
    case 1:
        return MoveObjectByLanguage(*this, false, operands);
    case 2:
        return MoveObjectByLanguage(*this, true, operands);
    default:
        return 0;
    }
}

// ---- Update ----------------------------------------------------------------------------------

void OnlineMatch_CBase::UpdateChoiceA(OnlineMatchMenu& menu, int32_t item, int32_t cursor)
{
    // Serves the match, event and game items. A decided item returns early, so cursor moves cannot
    // restart its animation while the menu is switching pages.
    Obj& o = *current;
    const int32_t cur = o.lastStartedSlot;
    if (cur == kScriptDecided)
        return;
    // Slot 5 counts as focused just like slot 0, so an item in either one is not given focus
    // again.
    const bool shown = cur == 0 || cur == 5;
    if (cursor == item && !shown)
        Start(o, kScriptFocusIn);
    else if (cursor != item && shown)
        Start(o, kScriptFocusOut);
    // Only the step from input to decided starts the entry. The test uses the slot read at the
    // top, so an item that gains focus in this very call does not count as shown yet.
    if (menu.GetPreviousMode() == M::kModeInput && shown && cursor == item && menu.GetMode() == M::kModeDecided)
        Start(o, kScriptDecided);
}

// Room items number their entries differently from the other choices: slots 0 and 1 both mean
// focused, and losing focus starts slot 2. Using the rule of UpdateChoiceA here would treat slot 1
// as unfocused.
void OnlineMatch_CBase::UpdateChoiceB(OnlineMatchMenu& menu, int32_t item, int32_t cursor)
{
    Obj& o = *current;
    const int32_t cur = o.lastStartedSlot;
    if (cur == kScriptDecided) {
        // The room-id item goes back once the entry has ended without a room id.
        if (item == 2) {
            const int32_t result = menu.GetKeyboardResult();
            // A confirmed entry with a room id matches none of these conditions, so the item stays
            // decided.
            if (result == M::kKeyboardCancelled || result == M::kKeyboardClosed ||
                (result != M::kKeyboardNone && menu.IsRoomIdEmpty()))
                Start(o, kScriptFocusIn);
        }
        return;
    }
    const bool shown = cur == 0 || cur == 1;
    if (cursor == item && !shown)
        Start(o, kScriptFocusIn);
    else if (cursor != item && shown)
        Start(o, kScriptAppear);
    const int32_t mode = menu.GetMode();
    // An immediate switch also counts as a decision here, unlike in UpdateChoiceA.
    if (menu.GetPreviousMode() == M::kModeInput && shown && cursor == item &&
        (mode == M::kModeDecided || mode == M::kModeSwitchNow))
        Start(o, kScriptDecided);
}

// Frames wait in slot 0, start slot 2 once the menu takes input, and start slot 1 when an animated
// switch begins. Each step requires the slot before it, so it runs once instead of every frame.
void OnlineMatch_CBase::UpdateElement(OnlineMatchMenu& menu)
{
    Obj& o = *current;
    const int32_t role = o.workWords[1];
    const int32_t mode = menu.GetMode();
    const int32_t cur = o.lastStartedSlot;
    switch (role) {
    case kRoleTopFrame:
    case kRoleEventFrame:
    case kRoleGameFrame:
        if ((mode == M::kModeInput || mode == M::kModeLeaveCheck) && cur == 0)
            Start(o, kScriptAppear);
        else if (mode == M::kModeSwitch && cur == kScriptAppear)
            Start(o, kScriptFocusOut);
        return;
    case kRoleRoomFrame:
        // Unlike the other frames, the room frame does not appear during the leave check.
        if (mode == M::kModeInput && cur == 0)
            Start(o, kScriptAppear);
        else if (mode == M::kModeSwitch && cur == kScriptAppear)
            Start(o, kScriptFocusOut);
        return;
    case kRoleWindowBackdrop: {
        const int32_t page = menu.GetPage();
        // The backdrop starts slot 1 once a window has closed or a search is running; the slot
        // test keeps it from starting over on later frames.
        if ((page == M::kPageCreateClosed || page == M::kPageSearchClosed || page == M::kPageSearching ||
             page == M::kPageEnterClosed) &&
            cur != 1)
            Start(o, 1);
        return;
    }
    default:
        break;
    }
    // Subtracting the first role of a group gives the item number its cursor uses: role 9 is game
    // item 2, since 9 - 7 = 2.
    if (role >= kRoleMatchFirst && role <= kRoleMatchLast)
        UpdateChoiceA(menu, role - kRoleMatchFirst, menu.GetMatchChoice());
    else if (role >= kRoleEventFirst && role <= kRoleEventLast)
        UpdateChoiceA(menu, role - kRoleEventFirst, menu.GetEventChoice());
    else if (role >= kRoleGameFirst && role <= kRoleGameLast)
        UpdateChoiceA(menu, role - kRoleGameFirst, menu.GetGameChoice());
    else if (role >= kRoleRoomFirst && role <= kRoleRoomLast)
        UpdateChoiceB(menu, role - kRoleRoomFirst, menu.GetRoomChoice());
}

void OnlineMatch_CBase::UpdateState()
{
    if (!current)
        return;
    OnlineMatchMenu& menu = GetOnlineMatchMenu();
    if (!menu.IsBuilt())
        return;
    // Only objects with alphaMode 1 are treated as menu elements; for others the role word is not
    // read.
    if (current->alphaMode == 1)
        UpdateElement(menu);
    // Both the kind and the variable must match, so the room window is updated only through its
    // host object. DrawObject applies the same pair of tests.
    if (current->stateWord == kKindWindow && current->variable == kWindowVariable)
        Scene::Roommatch::UI::UpdateWindowControllerUI(RoomWindowOf(menu));
}

// ---- Draw ------------------------------------------------------------------------------------

void OnlineMatch_CBase::DrawObject()
{
    if (!current)
        return;
    OnlineMatchMenu& menu = GetOnlineMatchMenu();
    Obj& o = *current;
    if (!menu.IsBuilt()) {
        // Without a built menu there is nothing to paint, but the object still draws itself.
        o.Draw(0, 0.0f);
        return;
    }
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    switch (o.stateWord) {
    case kKindBackground:
        menu.GetMenuBackground()->Draw(layer);
        break;
    case kKindHeader:
        menu.GetMenuHeader()->Draw(depth, layer);
        break;
    case kKindFooter:
        menu.GetMenuFooter()->Draw(o.GetDrawAlpha(), depth, layer);
        break;
    case kKindTutorial:
        // The tutorial goes to the fixed overlay layer, whatever layer the script gave this
        // object.
        menu.GetTutorial()->Draw(M::kOverlayLayer);
        break;
    case kKindMatchPicture: {
        uint32_t colour = kWhite;
        if (o.alphaMode == 1) {
            // Adding 0.5 rounds to the nearest step: an alpha of 0.5 gives 127.5 + 0.5 = 128, so
            // the colour becomes 0x80FFFFFF. The clamp keeps the result within one byte before the
            // shift.
            const uint32_t a = uint32_t(std::clamp(o.secondAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
            colour = (a << 24) | 0x00FFFFFFu;
            o.alpha = o.secondAlpha;
        }
        int32_t handle = -1;
        // The mask keeps the index inside the two-entry table whatever the cursor holds.
        const char* name = kMatchPictures[menu.GetMatchChoice() & 1];
        if (GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr)) {
            float at[2];
            OriginOf(o, at);
            DrawImageScaled(handle, at[0], at[1], depth, colour, 0, layer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
        }
        // The picture has been painted above, so the object is marked not visible before the
        // shared Draw call at the end. This happens even when the texture was not found.
        o.flags &= ~Obj::kFlagVisible;
        break;
    }
    case kKindMovie:
        // The movie may be absent, in which case only the object's own Draw runs.
        if (Scene::Common::UI::game_MovieBackground* movie = menu.GetMovieBackground()) {
            float at[2];
            OriginOf(o, at);
            movie->Draw(at[0], at[1], depth, layer, true);
        }
        break;
    case kKindAllEvents:
        // Event choice 0 shows this kind and hides the one-event kind, and choice 1 does the
        // reverse. Any other value would show both. The flag is set again at every draw, so it
        // follows the cursor.
        if (menu.GetEventChoice() != 1)
            o.flags |= Obj::kFlagVisible;
        else
            o.flags &= ~Obj::kFlagVisible;
        break;
    case kKindOneEvent:
        if (menu.GetEventChoice() != 0)
            o.flags |= Obj::kFlagVisible;
        else
            o.flags &= ~Obj::kFlagVisible;
        break;
    case kKindWindow:
        if (o.variable == kWindowVariable) {
            // The window is drawn relative to its host object, so the matrix is refreshed before
            // it is copied. The copy takes the size of o.world, which the Matrix storage must be
            // able to hold.
            o.UpdateMatrix();
            plat::math::Matrix world;
            std::memcpy(world.data(), o.world, sizeof o.world);
            Scene::Roommatch::UI::DrawWindowControllerUI(RoomWindowOf(menu), world, depth, layer, o.GetDrawAlpha());
        }
        break;
    default:
        break;
    }
    o.Draw(0, 0.0f);
}
