/*
 * Runs the older main menu frame by frame: a list of entries, and behind it either the set-up of a
 * match or an option window. Update reads the decide and cancel flags once, then runs the list or
 * the chosen entry. A match entry goes from pad placement to character choice, and HandOver then
 * writes players and rules into the game state. Pad icons are kept by pad but choices by area, so
 * a lookup goes from slot to area to choice. Reset has to run before the first Update, since it
 * sets up homes, anchors and object places.
 */
#include "TZSrc/Scene/LegacyMainMenu/MainMenuEXWork.h"

#include <cstdio>

#include "TZSrc/GameState/GameState.h"

namespace {

constexpr float kHome[MainMenuEXWork::kPads][2] = {{568, 288}, {648, 288}, {568, 368}, {648, 368}};
// Areas 0 and 1 are the upper pair and 2 and 3 the lower one, with the even areas on the left. The
// key handling in UpdatePadPlacement relies on this order.
constexpr float kAnchors[MainMenuEXWork::kPads][2] = {{408, 155}, {828, 155}, {408, 501}, {828, 501}};
constexpr float kDimmedAlpha = 0.3f;
// Indexed by the object number given to CreateEntryObject, so the order has to match those
// constants.
constexpr const char* kObjectNames[] = {"VANTO_MainMenuEntryMain", "VANTO_MainMenuPadAssignOpen",
                                        "VANTO_MainMenuPadAssignClose", "VANTO_MainMenuCharaSel"};

// Option window items by id.
constexpr int32_t kSystemSave = 6;
constexpr int32_t kSystemDefault = 7;
constexpr int32_t kSystemExit = 8;
constexpr int32_t kSoundDefault = 9;
constexpr int32_t kSoundExit = 10;

constexpr const char* kSeCursor = "se002.wav";
constexpr const char* kSeConfirm = "se000.wav";
constexpr const char* kSeBack = "se001.wav";

IMainMenuEXServices* g_services = nullptr;

} // namespace

IMainMenuEXServices& GetMainMenuEXServices();

// The pointer is not owned and has to stay valid while it is set; null brings the engine's
// services back.
void SetMainMenuEXServices(IMainMenuEXServices* services) { g_services = services; }

// The engine's services live with the scene (SCENE_CMainMenuEX.cpp).
IMainMenuEXServices& GetMainMenuEXEngineServices();

IMainMenuEXServices& GetMainMenuEXServices() { return g_services ? *g_services : GetMainMenuEXEngineServices(); }

// On failure the list is left empty instead of keeping the old entries, so WatchDevices sees a
// count of 0.
bool DeviceList::Enumerate(IMainMenuEXServices& services)
{
    count = 0;
    for (plat::input::ControllerIdentity& id : ids)
        id = plat::input::ControllerIdentity{};
    int32_t found = 0;
    if (!services.EnumerateControllers(ids, &found))
        return false;
    // Held to the four places of ids: an answer of 6 counts as 4 and -1 as 0.
    count = found < 0 ? 0 : (found > 4 ? 4 : found);
    return true;
}

MainMenuEXWork::MainMenuEXWork()
{
    for (int32_t i = 0; i < kPads; ++i)
        slots[i].pad = 0;
}

void MainMenuEXWork::Reset()
{
    frame = deviceChanged = finished = windowOpened = saving = inputDelay = entryActive = cursor = keyConfigOpened = 0;
    step = kStepList;
    // Only the ids are forgotten here. Objects that still exist are deleted by DeleteEntryObjects,
    // which needs those ids.
    entryObjects.assign(kObjectSlots, 0);
    for (int32_t i = 0; i < kPads; ++i) {
        PadSlot& s = slots[i];
        // The slot is wiped first, because this would also erase the pad number and the home set
        // below.
        s = PadSlot{};
        s.pad = i;
        s.x = s.homeX = kHome[i][0];
        s.y = s.homeY = kHome[i][1];
        anchors[i][0] = kAnchors[i][0];
        anchors[i][1] = kAnchors[i][1];
    }
    GameState* game = GetGameState();
    for (int32_t i = 0; i < kPads; ++i) {
        choices[i] = Choice{};
        game->SetPlayerCharaId(i, 0);
    }
    stageCursor = 0;
    // Gives the check in frame 0 a count to compare with, so the controllers present at the start
    // are not taken for a change.
    devices.Enumerate(S());
}

int32_t MainMenuEXWork::MainPad() const { return GetGameState()->menuPad; }

// Starts the pads again when the number of controllers differs from the last check; the count
// alone decides. The order is input, system keys, battle keys.
void MainMenuEXWork::WatchDevices()
{
    const int32_t main = MainPad();
    const bool listed = main >= 0 && main < devices.count;
    // Copied now, because Enumerate overwrites the list.
    const plat::input::ControllerIdentity remembered = listed ? devices.ids[main] : plat::input::ControllerIdentity{};
    const int32_t before = devices.count;
    devices.Enumerate(S());
    if (devices.count == before)
        return;
    std::fprintf(stderr, "main menu: %d controllers now (were %d); the pads start again\n", devices.count, before);
    (void)S().InitInput();
    // If this step or the next one fails, menuPad keeps its value and deviceChanged is not raised.
    if (!S().InitSystemKey()) {
        S().ReportFatal("InitSystemKey");
        return;
    }
    if (!S().InitBattleKey()) {
        S().ReportFatal("InitBattleKey");
        return;
    }
    // The main pad follows its controller to the slot it has now; only listed controllers
    // are compared, so an empty identity never matches an empty place.
    int32_t now = 0;
    // If the main pad was 2 and its controller is now at place 1, menuPad becomes 1. A controller
    // that is gone from the list gives 0.
    for (int32_t i = 0; listed && i < devices.count; ++i)
        if (devices.ids[i] == remembered)
            now = i;
    GetGameState()->menuPad = now;
    // Stays set until a match entry runs, so a change noticed in the list or in an option window
    // still resets the assignment later.
    deviceChanged = 1;
}

// Read once per frame before the list or an entry runs, so that every step of the frame sees the
// same two flags.
void MainMenuEXWork::MainPadTriggers()
{
    decide = S().IsKeyTrigger(-100, kKeyDecide) || S().IsKeyTrigger(-100, kKeyDecide2) ? 1 : 0;
    cancel = S().IsKeyTrigger(-100, kKeyCancel) ? 1 : 0;
}

int32_t MainMenuEXWork::Update()
{
    if (frame % kDeviceWatchFrames == 0)
        WatchDevices();
    if (frame == 0) {
        S().FadeOutInstant();
        S().FadeInAll(kFadeInFrames);
        CreateEntryObject(kObjectMain);
    }
    MainPadTriggers();
    if (!finished) {
        if (entryActive)
            UpdateEntry();
        else
            UpdateEntryList();
    }
    ++frame;
    // UpdateMatchEntry may have set finished in this same call, so a caller that gets a non-zero
    // answer finds the game state already filled in.
    if (finished)
        HandOver();
    return finished;
}

void MainMenuEXWork::UpdateEntryList()
{
    if (S().IsKeyRepeat(-100, kKeyUp)) {
        cursor = cursor - 1 < 0 ? kEntryCount - 1 : cursor - 1;
        S().PlaySe(kSeCursor);
    }
    if (S().IsKeyRepeat(-100, kKeyDown)) {
        cursor = cursor + 1 >= kEntryCount ? 0 : cursor + 1;
        S().PlaySe(kSeCursor);
    }
    // Cancel does nothing here: the menu is left only through a match.
    if (decide) {
        S().PlaySe(kSeConfirm);
        std::fprintf(stderr, "main menu: entry %d chosen\n", cursor);
        entryActive = 1;
        // Clears what an earlier option window left behind, so that the entry opens its window
        // afresh.
        windowOpened = saving = windowDone = inputDelay = 0;
    }
}

void MainMenuEXWork::UpdateEntry()
{
    switch (cursor) {
    case kEntryActionCheck:
    case kEntryRunMode: {
        UpdateMatchEntry();
        GameState* game = GetGameState();
        if (cursor == kEntryRunMode) {
            S().SetGameType(1);
        } else {
            game->stageNo = 1;
            // The debug value 5 gives type 3, as it does in HandOver; any other value gives 1.
            S().SetGameType(S().GetDebugParam(kDebugGameType) == 5 ? 3 : 1);
        }
        break;
    }
    case kEntrySystemOptions:
    case kEntrySoundOptions:
        UpdateOptionWindow(cursor);
        // After a save windowDone is 1, which keeps the entry alive with no window showing until
        // UpdateOptionWindow has opened it again. In the other cases the entry ends with its
        // window.
        if (!windowDone && !S().IsAnyPopupWindowShowing())
            entryActive = 0;
        break;
    case kEntryKeyConfig: UpdateKeyConfig(); break;
    default: entryActive = 0; break;
    }
}

void MainMenuEXWork::UpdateMatchEntry()
{
    // Cleared first, so a step that does not set them can move neither forward nor back.
    allSet = noneSet = 0;
    const uint8_t before = step;
    switch (step) {
    case kStepList: step = kStepPlacement; break;
    case kStepPlacement: UpdatePadPlacement(); break;
    case kStepCharaSelect: UpdateCharaSelect(); break;
    default: break;
    }
    // Going on needs everything set and going back needs nothing set. In a mixed state neither
    // happens, and the step's own function deals with the key.
    if (allSet && decide) {
        S().PlaySe(kSeConfirm);
        ++step;
    }
    if (noneSet && cancel && step > kStepList) {
        S().PlaySe(kSeBack);
        --step;
    }
    if (deviceChanged) {
        // Whatever the step, the assignment starts over: every icon goes home.
        deviceChanged = 0;
        step = kStepList;
        for (PadSlot& s : slots)
            SendHome(s);
    }
    // Runs only on a change of step, to swap the display objects. A reset by deviceChanged comes
    // before this test, so falling back to the list also ends the entry here.
    if (step != before) {
        static const char* const kStepNames[] = {"the entry list", "the pad assignment", "the character choice",
                                                 "the match"};
        std::fprintf(stderr, "main menu: %s\n", kStepNames[step <= kStepDone ? int32_t(step) : 0]);
        switch (step) {
        case kStepList:
            DeleteEntryObject(kObjectPadAssignOpen);
            CreateEntryObject(kObjectPadAssignClose);
            entryActive = 0;
            break;
        case kStepPlacement:
            // Undoes the dimming when the player comes back from the character choice.
            for (PadSlot& s : slots)
                s.alpha = 1.0f;
            CreateEntryObject(kObjectPadAssignOpen);
            DeleteEntryObject(kObjectPadAssignClose);
            DeleteEntryObject(kObjectCharaSel);
            break;
        case kStepCharaSelect:
            if (entryObjects[kObjectCharaSel] == 0) {
                for (PadSlot& s : slots)
                    s.alpha = kDimmedAlpha;
                CreateEntryObject(kObjectCharaSel);
            }
            break;
        case kStepDone: {
            finished = 1;
            GameState* game = GetGameState();
            for (int32_t i = 0; i < kPads; ++i) {
                game->SetPlayerCharaId(i, GetPlayerCharaId(i));
                const PadSlot* s = SlotInArea(i);
                if (s && s->computer)
                    std::fprintf(stderr, "main menu: player %d: character %d, computer\n", i, GetPlayerCharaId(i));
                else
                    std::fprintf(stderr, "main menu: player %d: character %d, pad %d\n", i, GetPlayerCharaId(i),
                                 s ? s->pad : -1);
            }
            break;
        }
        default: break;
        }
    }
    for (const PadSlot& s : slots) {
        // A computer's icon has half the alpha of the step: during the character choice 0.3 * 0.5
        // = 0.15, which gives an alpha byte of 38.
        const float alpha = s.alpha * (s.computer ? 0.5f : 1.0f);
        const uint32_t a = uint32_t(alpha * 255.0f + 0.5f) & 0xFFu;
        S().DrawPadGlyph(s.pad, s.x, s.y, kPadGlyphLayer, (a << 24) | 0xFFFFFFu);
    }
}

// Only prepares the move, which UpdatePadPlacement carries out one step per frame. The area is
// given up at once, so another icon can take it while this one is still on its way. moveFrames has
// to be above 0.
void MainMenuEXWork::SendHome(PadSlot& s)
{
    s.stepX = (s.homeX - s.x) / float(s.moveFrames);
    s.stepY = (s.homeY - s.y) / float(s.moveFrames);
    s.moveCounter = 0;
    s.area = -1;
}

// Takes the area at the start of the move and not on arrival, so that SearchArea finds it occupied
// for the next pad in the same frame. With 10 move frames, pad 0 going from home (568, 288) to
// area 0 (408, 155) moves by -16 and -13.3 per frame. The area has to be 0 to 3.
void MainMenuEXWork::StartMove(PadSlot& s, int32_t area)
{
    s.stepX = (anchors[area][0] - s.x) / float(s.moveFrames);
    s.stepY = (anchors[area][1] - s.y) / float(s.moveFrames);
    s.moveCounter = 0;
    s.area = area;
}

// Looks for an area from t onwards, wrapping round, and answers -2 when the icon has to stay at
// home. A computer's icon may use all four areas, a person's only as many as there are devices:
// with two controllers a wish for area 3 is lowered to 1.
int32_t MainMenuEXWork::SearchArea(const PadSlot& slot, int32_t t) const
{
    int32_t n = 4, tries = 16;
    if (!slot.computer) {
        n = devices.count;
        if (t > n - 1)
            t = n - 1;
        tries = 4 * n;
    }
    // Without a device there is no area to go to: the icon stays.
    if (n <= 0 || t < 0)
        return -2;
    // The index comes from the address, so slot has to be an element of slots and not a copy.
    const int32_t own = int32_t(&slot - slots);
    bool again = true;
    while (again) {
        again = false;
        for (int32_t j = 0; j < n; ++j) {
            if (j == own)
                continue;
            if (--tries < 0)
                // Out of tries: the icon keeps its place (at home it stays at home).
                return slot.area >= 0 ? slot.area : -2;
            if (slots[j].area == t) {
                t = (t + 1) % n;
                // Skips the icon's own area, so that a move does not end where it began: from area
                // 1 towards an occupied 0, the search passes 1 and goes on to 2.
                if (t == slot.area)
                    t = (t + 1) % n;
                // The new area may be taken by a slot already passed, so the scan starts again.
                again = true;
                break;
            }
        }
    }
    return t;
}

// An icon still on its way counts as being in its target area. Null means that no icon has the
// area.
MainMenuEXWork::PadSlot* MainMenuEXWork::SlotInArea(int32_t area)
{
    for (PadSlot& s : slots)
        if (s.area == area)
            return &s;
    return nullptr;
}

const MainMenuEXWork::PadSlot* MainMenuEXWork::SlotInArea(int32_t area) const
{
    for (const PadSlot& s : slots)
        if (s.area == area)
            return &s;
    return nullptr;
}

// The order matters: keys choose the targets, cancel sends icons home, each icon then moves by one
// step, and the two flags are worked out from the result.
void MainMenuEXWork::UpdatePadPlacement()
{
    const int32_t main = MainPad();
    // This and computerPlaced are taken before any icon changes, so all pads are judged by the
    // same picture.
    bool waiting = false;   // some icon at home or still moving
    for (const PadSlot& s : slots)
        waiting = waiting || s.area < 0 || !s.IsStopped();
    bool computerPlaced = false;
    for (const PadSlot& s : slots)
        computerPlaced = computerPlaced || (s.computer && s.area >= 0);
    for (int32_t i = 0; i < kPads; ++i) {
        PadSlot& s = slots[i];
        int32_t t = -1;
        // From home the direction picks the first area: up gives area 0 or 1 and down 2 or 3, by
        // whether the pad number is even or odd.
        if (s.area < 0) {
            // The split of left and right is after pad 2, not after pad 1.
            if (S().IsKeyTrigger(i, kKeyLeft))
                t = i <= 2 ? 0 : 2;
            else if (S().IsKeyTrigger(i, kKeyRight))
                t = i <= 2 ? 1 : 3;
            else if (S().IsKeyTrigger(i, kKeyUp))
                t = i % 2;
            else if (S().IsKeyTrigger(i, kKeyDown))
                t = 2 + i % 2;
            if (t >= 0 && S().IsPadConnected(i))
                s.computer = 0;
            if (waiting && decide) {
                // Decide sends every waiting icon to the area of its own number, all but the
                // main pad's as computer players.
                t = i;
                for (PadSlot& other : slots)
                    if (other.pad != main)
                        other.computer = 1;
            }
        } else if (s.IsStopped()) {
            const bool vertical = S().IsKeyTrigger(i, kKeyUp) || S().IsKeyTrigger(i, kKeyDown);
            const bool horizontal = S().IsKeyTrigger(i, kKeyLeft) || S().IsKeyTrigger(i, kKeyRight);
            // The areas form a grid of two by two. Both directions together cross it (0 and 3, 1
            // and 2 change places), vertical alone adds or takes away 2, and horizontal alone
            // swaps the pair within a row.
            if (vertical && horizontal)
                t = 3 - s.area;
            else if (vertical)
                t = s.area < 2 ? s.area + 2 : s.area - 2;
            else if (horizontal)
                t = s.area % 2 ? s.area - 1 : s.area + 1;
            else if (S().IsKeyTrigger(i, kKeyCancel)) {
                // The main icon goes home only when no computer icon was placed at the start of
                // the frame.
                if (s.pad != main) {
                    SendHome(s);
                    s.computer = 0;
                } else if (!computerPlaced) {
                    SendHome(s);
                }
            }
            if (t >= 0 && S().IsPadConnected(i))
                s.computer = 0;
        }
        if (t >= 0) {
            const int32_t area = SearchArea(s, t);
            if (area >= 0)
                StartMove(s, area);
        }
    }
    if (cancel) {
        S().PlaySe(kSeBack);
        // A reference, so it already shows area -1 if the loop above has sent the main icon home.
        // With no computer placed, the remaining icons then follow it in the same frame.
        const PadSlot& own = slots[main >= 0 && main < kPads ? main : 0];
        bool placedComputer = false;
        for (const PadSlot& s : slots)
            placedComputer = placedComputer || (s.computer && s.area >= 0);
        for (PadSlot& s : slots) {
            // While the main icon is placed, cancel takes back the computer icons only.
            if (own.area >= 0 && s.computer && s.area >= 0) {
                SendHome(s);
                s.computer = 0;
            } else if (own.area < 0 && !placedComputer && s.area >= 0) {
                SendHome(s);
            }
        }
    }
    for (PadSlot& s : slots) {
        if (deviceChanged)
            SendHome(s);
        s.devicesSeen = devices.count;
        // Worked out anew at the end of each frame: with two controllers, pads 2 and 3 are
        // computers. The values written by the key handling above therefore count only within this
        // frame.
        s.computer = s.pad >= devices.count ? 1 : 0;
        // The steps were sized for exactly moveFrames additions, so the counter ends the move and
        // no position is compared.
        if (s.moveCounter < s.moveFrames) {
            s.x += s.stepX;
            s.y += s.stepY;
            ++s.moveCounter;
        }
    }
    // Both flags need all four icons at rest, so neither decide nor cancel changes the step while
    // one is moving.
    allSet = noneSet = 1;
    for (const PadSlot& s : slots) {
        allSet = allSet && s.area >= 0 && s.IsStopped();
        noneSet = noneSet && s.area < 0 && s.IsStopped();
    }
}

void MainMenuEXWork::UpdateCharaSelect()
{
    const int32_t main = MainPad();
    // The flags describe the choices before this frame's keys. One cancel therefore takes back
    // ready marks and a later one leaves the step; in the same way one decide makes the players
    // ready and a later one goes on.
    allSet = noneSet = 1;
    for (const PadSlot& s : slots) {
        // Computer icons are left out, since they are marked ready below without a key press.
        if (s.computer || s.area < 0)
            continue;
        const bool ready = choices[s.area].ready != 0;
        allSet = allSet && ready;
        noneSet = noneSet && !ready;
    }
    for (const PadSlot& s : slots)
        if (s.computer && s.area >= 0)
            choices[s.area].ready = 1;
    // The pad number finds the slot, but the choice is stored by area: main pad 0 placed in area 2
    // is ready when choices[2] is.
    const int32_t mainArea = main >= 0 && main < kPads ? slots[main].area : -1;
    const bool mainReady = mainArea >= 0 && choices[mainArea].ready;
    // Once the main player is ready, another decide makes everybody ready, without waiting for the
    // other pads.
    if (!allSet && decide && mainReady)
        for (Choice& c : choices)
            c.ready = 1;
    if (!noneSet && cancel) {
        S().PlaySe(kSeBack);
        // With the main player ready the other marks stay, and cancel only affects the pad's own
        // choice in the loop below.
        if (!mainReady)
            for (const PadSlot& s : slots)
                if (!s.computer && s.area >= 0)
                    choices[s.area].ready = 0;
    }
    const int32_t n = GetCharaCount();
    for (int32_t i = 0; i < kPads; ++i) {
        const int32_t area = slots[i].area;
        if (area < 0)
            continue;
        Choice& c = choices[area];
        // With nothing to choose the choice stays 0 (no wrap modulo 0).
        if (n > 0 && S().IsKeyRepeat(i, kKeyUp))
            c.choice = c.choice - 1 < 0 ? n - 1 : c.choice - 1;
        // Both directions wrap: with 5 characters, down from 4 gives 0 and up from 0 gives 4.
        if (n > 0 && S().IsKeyRepeat(i, kKeyDown))
            c.choice = c.choice + 1 > n - 1 ? 0 : c.choice + 1;
        if (S().IsKeyTrigger(i, kKeyDecide))
            c.ready = 1;
        if (S().IsKeyTrigger(i, kKeyCancel))
            c.ready = 0;
    }
}

// The delay makes UpdateOptionWindow return early for kWindowDelay frames, so no key is read and
// no window opened in that time.
void MainMenuEXWork::CloseWindowsAndWait()
{
    S().ClosePopupWindows();
    inputDelay = kWindowDelay;
}

// Handles at most one key action per call, and then the end of a save. The entry number is passed
// on as the window kind, so the entry and window constants have to agree.
void MainMenuEXWork::UpdateOptionWindow(int32_t kind)
{
    // Nothing below is reached while the delay runs, not even the check for a finished save. It
    // also slows down the repeat of held keys.
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    if (S().IsAnyPopupWindowShowing()) {
        // A window that this entry has not opened is closed first; its own is opened once the
        // delay is over.
        if (!windowOpened) {
            CloseWindowsAndWait();
            return;
        }
    } else if (!windowOpened) {
        // No opener installed: back to the list.
        if (!S().OpenOptionWindow(kind, MainPad()))
            return;
        windowDone = 0;
        windowOpened = 1;
    }
    if (S().IsKeyRepeat(-100, kKeyUp) || S().IsKeyRepeat(-100, kKeyDown)) {
        S().MoveOptionCursor(S().IsKeyRepeat(-100, kKeyUp) ? -1 : 1);
        inputDelay = kMoveDelay;
        S().PlaySe(kSeCursor);
    } else if (S().IsKeyRepeat(-100, kKeyLeft) || S().IsKeyRepeat(-100, kKeyRight)) {
        S().StepOptionValue(S().IsKeyRepeat(-100, kKeyLeft) ? -1 : 1);
        inputDelay = kValueDelay;
        S().PlaySe(kSeCursor);
        // Values are written back at every step, while a save starts only on decide or cancel.
        S().WriteBackOptions(kind, S().GetOptionCursorPosition());
    } else if (decide) {
        const int32_t id = S().GetOptionCursorItemId();
        const bool system = kind == kEntrySystemOptions;
        if ((system && id == kSystemSave) || (system && id == kSystemDefault) || (!system && id == kSoundDefault)) {
            // The default items set the values first and then save just as the save item does.
            if (id != kSystemSave || !system)
                S().SetOptionDefaults(kind);
            S().BeginSave();
            saving = 1;
        } else if ((system && id == kSystemExit) || (!system && id == kSoundExit)) {
            // Leaving saves too but does not set saving, so the window is not brought back
            // afterwards and UpdateEntry ends the entry when it is gone.
            S().BeginSave();
            CloseWindowsAndWait();
            S().PlaySe(kSeBack);
        }
    } else if (cancel) {
        S().PlaySe(kSeBack);
        S().BeginSave();
        CloseWindowsAndWait();
    }
    if (saving && !S().IsSaving()) {
        // The window comes back with the stored values once the delay has run out.
        saving = 0;
        windowDone = 1;
        windowOpened = 0;
        CloseWindowsAndWait();
        S().PlaySe(kSeConfirm);
    }
}

void MainMenuEXWork::UpdateKeyConfig()
{
    if (!keyConfigOpened) {
        if (!S().OpenOptionWindow(kEntryKeyConfig, MainPad())) {
            entryActive = 0;
            return;
        }
        keyConfigOpened = 1;
    }
    // Also reached in the frame that opened the menu, so the menu has to report itself active as
    // soon as it is opened.
    if (!S().IsKeyConfigMenuActive()) {
        entryActive = 0;
        keyConfigOpened = 0;
        S().BeginSave();
    }
}

void MainMenuEXWork::HandOver()
{
    GameState* game = GetGameState();
    for (int32_t i = 0; i < kPads; ++i) {
        // The player number is the area and not the pad: pad 3 placed in area 0 plays as player 0.
        const PadSlot* s = SlotInArea(i);
        game->GetPlayerChara(i)->flag = 1;
        GameMatchPlayer& player = game->matchPlayers[i];
        player.notTakingPart = 0;
        // An area without an icon is written as a person with pad -1.
        if (s == nullptr || !s->computer) {
            player.localPerson = 1;
            player.computerGrade = -1;
            game->pads[i] = s ? s->pad : -1;
            game->GetPlayerChara(i)->settings[GameCharaEntry::kPersonWord] = 1;
        } else {
            // A computer plays the area at the lowest grade (the pad word stays as it was).
            player.localPerson = 0;
            player.computerGrade = 0;
            game->GetPlayerChara(i)->settings[GameCharaEntry::kPersonWord] = 0;
        }
    }
    // The debug values 5, 6 and 7 give the types 3, 2 and 4; all others leave 1.
    int32_t type = 1;
    switch (S().GetDebugParam(kDebugGameType)) {
    case 5: type = 3; break;
    case 6: type = 2; break;
    case 7: type = 4; break;
    default: break;
    }
    // One event: a match list left by an earlier series would otherwise go on after it.
    game->eventRules[0].gameTypes[0] = type;
    for (int32_t e = 1; e < 4; ++e)
        game->eventRules[0].gameTypes[e] = 0;
    game->SetDefaultMatchRules(0, type);
    game->currentEvent = 0;
}

void MainMenuEXWork::CreateEntryObject(int32_t index)
{
    // An id other than 0 means that the object exists, so asking twice creates it once. Before
    // Reset the list is empty and nothing is created.
    if (index < 0 || index >= int32_t(entryObjects.size()) || entryObjects[index] != 0)
        return;
    entryObjects[index] = S().CreateObject(kObjectNames[index]);
}

void MainMenuEXWork::DeleteEntryObject(int32_t index)
{
    if (index < 0 || index >= int32_t(entryObjects.size()) || entryObjects[index] == 0)
        return;
    S().DeleteObject(entryObjects[index]);
    // Back to 0, so that the object can be created again.
    entryObjects[index] = 0;
}

void MainMenuEXWork::DeleteEntryObjects()
{
    for (int32_t i = 0; i < int32_t(entryObjects.size()); ++i)
        DeleteEntryObject(i);
}

int32_t MainMenuEXWork::IsPlayerReady(int32_t player) const
{
    return player >= 0 && player < kPads ? choices[player].ready : 0;
}

int32_t MainMenuEXWork::GetPlayerChoice(int32_t player) const
{
    return player >= 0 && player < kPads ? choices[player].choice : 0;
}

int32_t MainMenuEXWork::GetPlayerCharaId(int32_t player) const
{
    const int32_t c = GetPlayerChoice(player);
    // A choice outside the table falls back to the first character.
    return kCharaIds[c >= 0 && c < kMenuCharaCount ? c : 0];
}

int32_t MainMenuEXWork::GetAreaComputerFlag(int32_t area) const
{
    const PadSlot* s = SlotInArea(area);
    // The area is checked as well, because a search for -1 would find an icon that is at home.
    return s && area >= 0 ? s->computer : 0;
}

int32_t MainMenuEXWork::GetCharaCount() const
{
    const int32_t n = S().GetSelectableCount();
    // Cut to the size of the menu's table, so that a choice made with this count has an entry in
    // kCharaIds.
    return n < 0 ? 0 : (n > kMenuCharaCount ? kMenuCharaCount : n);
}

MainMenuEXWork& GetMainMenuEXWork()
{
    // One object for the whole program. It keeps its state between visits to the menu, so Reset is
    // what starts a new one.
    static MainMenuEXWork work;
    return work;
}
