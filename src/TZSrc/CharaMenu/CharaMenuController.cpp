/*
 * Runs the character menu as a state machine over widgets, scene nodes and a working copy of the
 * saved teams. BuildScreen sets everything up through the host, UpdateFrame applies a requested
 * state at the start of a frame and then runs that state's update, and ReleaseScreen takes it all
 * down. Edits go into `work` and reach the save record through SaveWork, so leaving without saving
 * just drops them. New team names are checked on a worker thread that shares one buffer and the
 * atomic nameCheckState with the frame thread. Input waits on CanAcceptInput, which closes during
 * animations, popups, fades, the keyboard and a running name check.
 */
#include "TZSrc/CharaMenu/CharaMenuController.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/CharaMenu/CharaMenuPlace.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/CharaMenuSounds.h"
#include "TZSrc/ClubRoom/ClubRoomEntryMode.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace Scene::CharaMenu {

namespace {


// Glyphs of the footer guides.
constexpr int32_t kGlyphOk = 0, kGlyphNg = 2, kGlyphNorth = 12, kGlyphWest = 18;

// Nodes of the screen script, by index.
enum Node : int32_t {
    // The values index `nodes`, and entering the top menu removes everything from kNodeCustomTeam
    // to kNodeConfirm as one range. A node that must survive the return to the top menu has to
    // stay outside 4..10. AttachNode ignores an index past the end of `nodes`, so kNodes must be
    // larger than the highest value here.
    kNodeBG = 0, kNodeHeader = 1, kNodeFooter = 2, kNodeTopMenu = 3, kNodeCustomTeam = 4, kNodeCharaSelect = 5,
    kNodeCharaScout = 6, kNodeMask = 8, kNodeSkillDetail = 9, kNodeConfirm = 10, kNodeUserResource = 11,
    kNodeScoutLight = 12, kNodeTutorial = 13,
};

// The guide character's lines: the greeting, then one per top-menu entry.
const char* const GuideSpeechIds[] = {"GC_FerroluneMenu_Default", "GC_FerroluneMenu_0", "GC_FerroluneMenu_1",
                                      "GC_FerroluneMenu_2", "GC_FerroluneMenu_3"};

const char* const kHeaderTeamCustom = "Customize_HeaderSubText_00.hip";
const char* const kHeaderCharaSelect = "Customize_HeaderSubText_01.hip";
const char* const kHeaderScout = "Customize_HeaderSubText_02.hip";

// Looks at the first unit alone, so a zeroed buffer counts as empty. The name buffers rely on
// this: clearing one is how it says that no name is waiting in it.
bool NameIsEmpty(const char16_t* name) { return name[0] == u'\0'; }

CharaMenuHost g_gameHost;

} // namespace

CharaMenuController::CharaMenuController() = default;

CharaMenuController::~CharaMenuController() { ReleaseScreen(); }

// The pointer is kept, not owned, and null goes back to the game's own host. Nodes, characters and
// the worker are created and released through whatever H() answers at that moment, so the host
// should change only while no screen is built.
void CharaMenuController::SetHost(CharaMenuHost* h) { host = h; }

CharaMenuHost& CharaMenuController::H() const { return host ? *host : g_gameHost; }

game_FerroluneMenuTopButton* CharaMenuController::GetTopButton(int32_t i)
{
    return i >= 0 && i < 2 ? &topButtons[i] : nullptr;
}

game_FerroluneMenuTeamButton* CharaMenuController::GetTeamButton(int32_t i)
{
    return i >= 0 && i < kBlockTeams ? &teamButtons[i] : nullptr;
}

int32_t CharaMenuController::GetNode(int32_t index) const
{
    // 0 stands for both an index out of range and a node that is not attached.
    return index >= 0 && index < int32_t(nodes.size()) ? nodes[size_t(index)] : 0;
}

// ---- The visit -------------------------------------------------------------------------------

void CharaMenuController::BuildScreen()
{
    // Building twice is allowed: the earlier visit is taken down first, and on a controller with
    // nothing built this returns at once.
    ReleaseScreen();
    CharaMenuHost& h = H();
    const CharaMenuPlace place = GetCharaMenuPlace();
    // A club-room team outside 0..4 opens the top menu as the main menus do.
    const bool clubRoomTeamValid = place.team >= 0 && place.team < kBlockTeams;
    // Both conditions must hold. Place team 3 with the flag set gives fromClubRoom 1 and
    // clubRoomTeam 3; team 7 with the flag set gives 0 and 0, and the visit starts at the top
    // menu.
    fromClubRoom = place.fromClubRoom != 0 && clubRoomTeamValid ? 1 : 0;
    clubRoomTeam = fromClubRoom ? place.team : 0;

    std::memset(&work, 0, sizeof work);
    // The list needs its full size before the first AttachNode, which refuses an index beyond it.
    // The zeros mark each entry as free.
    nodes.assign(kNodes, 0);
    AttachNode(kNodeBG, "BG");
    AttachNode(kNodeHeader, "Header");
    AttachNode(kNodeFooter, "Footer");
    AttachNode(kNodeUserResource, "UserResource");
    AttachNode(kNodeTutorial, "Tutorial");
    h.BuildFrame(fromClubRoom != 0);

    for (int32_t i = 0; i < 2; ++i)
        topButtons[i].Setup(i);
    teamPanel.Setup();
    for (int32_t i = 0; i < kBlockTeams; ++i)
        teamButtons[i].Initialize(i);
    confirmButton.Initialize();
    teamView.Initialize(1);
    selectList.Setup(kListX, kListY, kListW, kListH);
    selectList.SetTeams(&workTeams);
    comparePanel.Initialize();
    scoutList.Setup(kListX, kListY, kListW, kListH);
    scoutList.SetTeams(&workTeams);
    detailPanel.Initialize();
    skillDetailPopup.Setup();
    scoutResultPopup.Setup();
    currentPopup = CharaMenuHost::kPopupNone;
    // EnterState reads `state` as the state being left. kStateNone here is what makes a direct
    // entry into member editing load the saved teams and attach its nodes.
    state = requestedState = kStateNone;

    characters = h.BuildCharacters();
    // The widgets share this one character set without owning it; ReleaseScreen takes the pointer
    // back from each of them before the host releases the characters.
    teamPanel.SetCharacterSet(characters);
    teamView.SetTeamSet(characters);
    comparePanel.SetTeamSet(characters);
    detailPanel.SetTeamSet(characters);
    scoutResultPopup.SetCharacterSet(characters);

    static constexpr FooterGuide kFirstGuides[] = {{"GB_Return", kGlyphNg}, {"GB_Decide", kGlyphOk}};
    h.SetFooterGuides(kFirstGuides, 2);

    greeted = busy = 0;
    topCursor = team = slot = 0;
    editGameType = editSkill = selectGameType = selectSkill = scoutGameType = scoutSkill = 0;
    popupDelay = 0;
    listInputLocked = 0;
    replacedMember = kNobody;
    voiceWanted = voiceLoading = voiceLoaded = kNobody;
    voiceRequest = -1;
    std::fill(std::begin(voiceRefusedNamed), std::end(voiceRefusedNamed), false);
    sortAscending = sortDefault = 1;
    std::fill(std::begin(scoutableNow), std::end(scoutableNow), 0);
    std::memset(nameCheckBuffer, 0, sizeof nameCheckBuffer);
    std::memset(nameEntryBuffer, 0, sizeof nameEntryBuffer);
    std::memset(nameReceiveBuffer, 0, sizeof nameReceiveBuffer);
    saveRequested = 0;

    // Idle must be stored before the worker starts, so that it cannot act on a state left by an
    // earlier visit.
    nameCheckState.store(kCheckIdle, std::memory_order_release);
    nameWorker = h.CreateWorker();
    if (nameWorker && !nameWorker->Start(&CharaMenuController::NameCheckWorker, this, 0, 0))
        h.Note("the name check's worker did not start; names cannot be changed");
    nextSceneId = 7;
    // Set once the things ReleaseScreen takes down exist. Until then ReleaseScreen and UpdateFrame
    // both return at once.
    built = true;

    if (!fromClubRoom) {
        // Without the tutorial's save flag the visit opens in the tutorial, which moves on to the
        // top menu itself when it ends.
        if (!h.IsSaveFlagSet(kTutorialMask)) {
            h.StartTutorial();
            EnterState(kStateTutorial);
        } else {
            EnterState(kStateTopMenu);
        }
    } else {
        // Entered directly instead of by a request, so `work` is already loaded when the team view
        // is refreshed below.
        EnterState(kStateMemberEdit);
        team = uint8_t(clubRoomTeam);
        // UpdateTeamWidgets leaves the selection and dimming alone during member editing. On the
        // usual path UpdateTeamSelect sets them when a team is decided; a visit from the club room
        // skips that state, so they are set here.
        for (int32_t i = 0; i < kBlockTeams; ++i) {
            game_FerroluneMenuTeamButton& b = teamButtons[i];
            b.selected = i == team ? 1 : 0;
            b.frameHidden = i == team ? 1 : 0;
            b.dimmed = i == team ? 0 : 1;
            b.changed = 0;
        }
        confirmButton.selected = 0;
        confirmButton.disabled = 1;
        teamView.team = team;
        teamView.Refresh(work);
        h.PushHeaderImage(kHeaderTeamCustom);
    }
    TeamNameTable::GetInstance()->Build();
}

void CharaMenuController::ReleaseScreen()
{
    // Makes a second call harmless: the destructor and BuildScreen both call this whether or not a
    // screen is up.
    if (!built)
        return;
    CharaMenuHost& h = H();
    // The worker ends first: from then on nothing but this thread touches the buffers.
    if (nameWorker) {
        nameWorker->Stop();
        delete nameWorker;
        nameWorker = nullptr;
    }
    nameCheckState.store(kCheckIdle, std::memory_order_relaxed);
    // A keyboard still open writes nowhere from now on.
    h.DetachKeyboard(nameEntryBuffer);
    h.DetachKeyboard(nameCheckBuffer);
    // RemoveNode skips entries that are 0, so nodes already removed by a state change are not
    // deleted twice.
    for (int32_t i = 0; i < int32_t(nodes.size()); ++i)
        RemoveNode(i);
    nodes.clear();
    // A read still pending would write into the voice buffer after the scene freed it.
    if (voiceRequest != -1) {
        h.CancelRead(voiceRequest);
        voiceRequest = -1;
    }
    h.StopVoice();
    voiceWanted = voiceLoading = voiceLoaded = kNobody;
    // The widgets let go of the shared character set before ReleaseCharacters below frees it; in
    // the other order they would hold dangling pointers while being released.
    teamPanel.SetCharacterSet(nullptr);
    teamView.SetTeamSet(nullptr);
    comparePanel.SetTeamSet(nullptr);
    detailPanel.SetTeamSet(nullptr);
    scoutResultPopup.SetCharacterSet(nullptr);
    teamPanel.Release();
    selectList.Release();
    comparePanel.Release();
    scoutList.Release();
    detailPanel.Release();
    skillDetailPopup.Release();
    scoutResultPopup.Release();
    characters = nullptr;
    h.ReleaseCharacters();
    h.ReleaseFrame();
    built = false;
}

void CharaMenuController::AttachNode(int32_t index, const char* name)
{
    // An occupied entry is left as it is, so a state may ask for its node without knowing whether
    // it is there. The top menu does so after the tutorial, which has attached the same node.
    if (index < 0 || index >= int32_t(nodes.size()) || nodes[size_t(index)] != 0)
        return;
    nodes[size_t(index)] = H().CreateSceneObject(name);
}

void CharaMenuController::RemoveNode(int32_t index)
{
    if (index < 0 || index >= int32_t(nodes.size()) || nodes[size_t(index)] == 0)
        return;
    H().DeleteSceneObject(nodes[size_t(index)]);
    // Back to 0 so that the same index can be attached again later.
    nodes[size_t(index)] = 0;
}

// ---- The working copy -------------------------------------------------------------------------

void CharaMenuController::ReloadWork()
{
    // With no record the working copy stays as it was. Entering the top menu calls this, which is
    // also what discards edits that were not saved.
    const SystemData* record = H().Record();
    if (!record)
        return;
    // A raw copy of the whole block: `work` and the record's userTeams must keep the same layout.
    std::memcpy(&work, &record->userTeams, sizeof work);
    for (auto& members : work.members)
        for (int32_t& id : members)
            id = ShownMember(id);
    // A name without its terminator is cut at its last unit.
    for (auto& name : work.names)
        name[kTeamNameUnits - 1] = u'\0';
}

void CharaMenuController::SaveWork()
{
    // Without a record nothing is written. The caller must run this before the top menu is entered
    // again, because that entry reloads `work` from the record and would lose the edits.
    SystemData* record = H().Record();
    if (!record)
        return;
    // Only what the menu edits goes back: the club-room and scout flags and the block behind
    // the upload word keep the record's own values, so a later change there is never undone.
    std::memcpy(record->userTeams.members, work.members, sizeof work.members);
    std::memcpy(record->userTeams.names, work.names, sizeof work.names);
    record->userTeams.nameUploadPending = work.nameUploadPending;
    H().Note("saved");
}

bool CharaMenuController::IsTeamUnchanged(int32_t t) const
{
    const SystemData* record = H().Record();
    if (!record)
        return true;
    const SaveUserTeams& saved = record->userTeams;
    // A negative index asks about all teams at once, members and names together. An index past the
    // last team, such as the cursor on the confirm row, counts as unchanged, and so does having no
    // record to compare with.
    if (t < 0)
        return std::memcmp(work.members, saved.members, sizeof work.members) == 0 &&
               std::memcmp(work.names, saved.names, sizeof work.names) == 0;
    if (t >= kBlockTeams)
        return true;
    return std::memcmp(work.members[t], saved.members[t], sizeof work.members[t]) == 0 &&
           std::memcmp(work.names[t], saved.names[t], sizeof work.names[t]) == 0;
}

bool CharaMenuController::HasShortChangedTeam() const
{
    // A team that was already short when loaded and has not been touched does not count. One empty
    // slot in a changed team is enough for true.
    for (int32_t t = 0; t < kBlockTeams; ++t) {
        if (IsTeamUnchanged(t))
            continue;
        for (int32_t id : work.members[t])
            if (id == kNoMember)
                return true;
    }
    return false;
}

void CharaMenuController::RemoveMember(int32_t t, int32_t s)
{
    // The cursor's confirm row is not a team, so it is turned away here and never used as an
    // index.
    if (t < 0 || t >= kBlockTeams || s < 0 || s >= kBlockMembers)
        return;
    work.members[t][s] = kNoMember;
    CompactTeam(t);
}

// ---- The name check ----------------------------------------------------------------------

int32_t CharaMenuController::NameCheckWorker(void* argument)
{
    // Runs on the worker thread. It touches the shared buffer only while the state is
    // kCheckRequested; the frame thread leaves the buffer alone until a verdict is stored.
    auto* self = static_cast<CharaMenuController*>(argument);
    if (!self)
        return 1;
    // Acquire: the buffer handed over with state 1 is complete.
    if (self->nameCheckState.load(std::memory_order_acquire) != kCheckRequested)
        return 16;
    if (NameIsEmpty(self->nameCheckBuffer))
        return 1;
    // The check works on a private copy, since it may change the text. A refused name therefore
    // leaves the shared buffer as it was handed over.
    char16_t local[kTeamNameUnits];
    std::memcpy(local, self->nameCheckBuffer, sizeof local);
    if (!self->H().CheckName(local, kTeamNameUnits)) {
        self->nameCheckState.store(kCheckRefused, std::memory_order_release);
        return 16;
    }
    // The text as the check left it (its symbols removed) goes back before the verdict.
    std::memcpy(self->nameCheckBuffer, local, sizeof local);
    // Release, paired with the acquire load in TakeNameResults: a frame that sees the accepted
    // state also sees the text copied back just above.
    self->nameCheckState.store(kCheckAccepted, std::memory_order_release);
    return 1;
}

void CharaMenuController::TakeNameResults()
{
    CharaMenuHost& h = H();
    // Moves a name into the check buffer and clears its source, so the same name is not taken
    // again on the next frame. The source must be as large as the check buffer, because that size
    // is both copied and cleared.
    const auto handOver = [&](char16_t* from) {
        std::memcpy(nameCheckBuffer, from, sizeof nameCheckBuffer);
        nameCheckBuffer[kTeamNameUnits - 1] = u'\0';
        std::memset(from, 0, sizeof nameCheckBuffer);
        if (NameIsEmpty(nameCheckBuffer))
            return;
        // Release: the worker sees the whole text once it sees the state.
        nameCheckState.store(kCheckRequested, std::memory_order_release);
        h.Note("name check started");
    };
    // Loaded once, so at most one step is taken per call: a name is handed over, or a verdict is
    // dealt with. A received name goes before a typed one, which waits until the state is idle
    // again.
    const uint8_t check = nameCheckState.load(std::memory_order_acquire);
    if (check == kCheckIdle && !NameIsEmpty(nameReceiveBuffer)) {
        handOver(nameReceiveBuffer);
    } else if (check == kCheckIdle && !NameIsEmpty(nameEntryBuffer) &&
               h.GetKeyboardStatus() == GAME_VirtualKeyboard::kConfirmed) {
        // Taken only after the keyboard reports a confirmed entry. Text left behind by a cancelled
        // one stays in the buffer unused until the next rename overwrites it.
        handOver(nameEntryBuffer);
        work.nameUploadPending = 1;
    } else if (check == kCheckAccepted) {
        // A name the check left empty keeps the old one, as a refused one does.
        if (!NameIsEmpty(nameCheckBuffer) && team < kBlockTeams) {
            // The name goes to the team under the cursor. That is still the team it was typed for,
            // because CanAcceptInput refuses input from the request until the state returns to
            // idle.
            std::memcpy(work.names[team], nameCheckBuffer, sizeof work.names[team]);
            h.Note("team name accepted");
        }
        // The buffer is cleared before the state goes idle, which opens it for the next name.
        std::memset(nameCheckBuffer, 0, sizeof nameCheckBuffer);
        nameCheckState.store(kCheckIdle, std::memory_order_release);
    } else if (check == kCheckRefused) {
        h.OpenNotice("Online_Network_8", "MSGW_OK");
        currentPopup = CharaMenuHost::kPopupNotice;
        popupDelay = kPopupDelay;
        h.Note("team name refused");
        std::memset(nameCheckBuffer, 0, sizeof nameCheckBuffer);
        nameCheckState.store(kCheckIdle, std::memory_order_release);
    }
}

void CharaMenuController::StartRename()
{
    CharaMenuHost& h = H();
    if (!h.HasKeyboard() || team >= kBlockTeams)
        return;
    if (!h.IsOnline()) {
        // The keyboard starts from the team's present name. It edits the entry buffer and not
        // `work`, so a cancelled entry changes nothing; TakeNameResults picks up a confirmed one.
        std::memcpy(nameEntryBuffer, work.names[team], sizeof nameEntryBuffer);
        h.OpenKeyboard(nameEntryBuffer, kTeamNameUnits);
    } else {
        h.RequestOnlineName(nameCheckBuffer);
        std::memcpy(nameCheckBuffer, work.names[team], sizeof nameCheckBuffer);
        h.OpenKeyboard(nameCheckBuffer, kTeamNameUnits);
    }
    h.Note("rename");
}

// ---- Shared rules ------------------------------------------------------------------------

bool CharaMenuController::CanAcceptInput()
{
    CharaMenuHost& h = H();
    // `busy` covers a button's decide animation and popupDelay the first frames of a popup.
    // Without them a second press could start another action before the first has taken effect.
    if (busy || popupDelay || !h.IsFadeFinished())
        return false;
    if (currentPopup != CharaMenuHost::kPopupNone && h.IsPopupShowing(currentPopup))
        return false;
    if (h.IsFlowBusy())
        return false;
    const int32_t step = h.GetFlowStep();
    if (step == kOnlineEntrySteps[0] || step == kOnlineEntrySteps[1])
        return false;
    if (nameCheckState.load(std::memory_order_acquire) != kCheckIdle)
        return false;
    return !(h.HasKeyboard() && h.IsKeyboardShowing());
}

// The widgets hide their cursor while something else holds the input.
bool CharaMenuController::InputHidden()
{
    // Unlike CanAcceptInput this ignores `busy`, the popup delay and the fade, so the cursor frame
    // stays visible while a button plays its decide animation.
    CharaMenuHost& h = H();
    const int32_t step = h.GetFlowStep();
    return (h.HasKeyboard() && h.IsKeyboardShowing()) ||
           (currentPopup != CharaMenuHost::kPopupNone && h.IsPopupShowing(currentPopup)) || h.IsFlowBusy() ||
           step == kOnlineEntrySteps[0] || step == kOnlineEntrySteps[1] ||
           nameCheckState.load(std::memory_order_acquire) != kCheckIdle;
}

bool CharaMenuController::MoveCursor(uint8_t* cursor, int32_t last, int32_t keyMinus, int32_t keyPlus)
{
    CharaMenuHost& h = H();
    // The minus key is looked at first and wins when both are down. With last = 1, a fresh press
    // of minus at 0 gives 1, while a held one at 0 returns false and leaves the cursor there.
    for (const int32_t step : {-1, 1}) {
        const int32_t key = step < 0 ? keyMinus : keyPlus;
        const bool fresh = h.IsKeyTrigger(key);
        if (!fresh && !h.IsKeyRepeat(key))
            continue;
        const int32_t at = *cursor;
        const bool onEdge = step < 0 ? at == 0 : at == last;
        // A repeat stops at the edge; only a fresh press wraps round.
        if (onEdge && !fresh)
            return false;
        *cursor = uint8_t(onEdge ? (step < 0 ? last : 0) : at + step);
        return true;
    }
    return false;
}

void CharaMenuController::OpenPopup(int32_t popup)
{
    currentPopup = popup;
    // UpdateFrame lowers the delay before the state's update runs. A delay of 3, for instance,
    // reads 2, 1 and 0 in the next three frames, and input or an answer is taken in the third.
    popupDelay = kPopupDelay;
}

bool CharaMenuController::PopupAnswered()
{
    // A popup counts as answered once it is no longer showing and nothing else holds the input.
    // Callers return and ask again next frame until then, and only afterwards read the answer.
    if (!CanAcceptInput())
        return false;
    if (currentPopup != CharaMenuHost::kPopupNone && H().IsPopupShowing(currentPopup))
        return false;
    busy = 0;
    return true;
}

void CharaMenuController::ShowGuides(const FooterGuide* guides, int32_t count, bool guideCharacter)
{
    H().SetFooterGuides(guides, count);
    H().SetGuideCharacterVisible(guideCharacter);
    // Forgets the guides member editing last sent, so it sends its own again on return even when
    // they are the same as before.
    shownGuides.clear();
}

// Entry 0 is the greeting, hence the 1: cursor 0 speaks GC_FerroluneMenu_0 and cursor 1 speaks
// GC_FerroluneMenu_1.
void CharaMenuController::SpeakTopCursor() { H().SpeakGuide(GuideSpeechIds[1 + topCursor]); }

void CharaMenuController::BackToTopMenu()
{
    Request(kStateTopMenu);
    // Takes off the header image pushed when the top menu was left, so pushes and pops must stay
    // paired.
    H().PopHeaderImage();
    SpeakTopCursor();
}

// Leaving for a scene with no screen would end the game on the loading fade; the menu stays
// as the main menu does for its entries without a screen.
bool CharaMenuController::StayIfSceneUnbuilt(int32_t scene)
{
    CharaMenuHost& h = H();
    // True means stay. The buzzer sounds on each refused attempt, but the note is written once for
    // the controller, as BuildScreen does not reset its flag.
    if (h.IsSceneBuilt(scene))
        return false;
    h.PlaySe(sounds::kBuzzer);
    if (!clubRoomUnbuiltNamed) {
        clubRoomUnbuiltNamed = true;
        char text[128];
        const char* name = GetSceneClassName(scene);
        std::snprintf(text, sizeof text, "scene %d (%s) has no screen yet; the menu stays", int32_t(scene),
                      name ? name : "none");
        h.Note(text);
    }
    return true;
}

// ---- States --------------------------------------------------------------------------------

void CharaMenuController::EnterState(uint8_t n)
{
    CharaMenuHost& h = H();
    // `state` keeps the old value until the end of this method. The cases use it to tell what the
    // previous state left on screen and has to be removed or undone.
    const uint8_t from = state;
    const FooterGuide topGuides[] = {{"GB_ReturnMainMenu", kGlyphNg}, {"GB_Decide", kGlyphOk}};
    switch (n) {
    case kStateTopMenu:
        AttachNode(kNodeTopMenu, "TopMenu");
        // Clears whatever any sub-screen left, so the states that lead back here need not remove
        // their own nodes in this range. Entries not attached are skipped.
        for (int32_t i = kNodeCustomTeam; i <= kNodeConfirm; ++i)
            RemoveNode(i);
        ShowGuides(topGuides, 2, true);
        h.ShowResourceUnit(0, false);
        // Reads the record again on each entry, so both a saved and an abandoned edit end with
        // `work` matching what is stored.
        ReloadWork();
        break;
    case kStateTutorial:
        AttachNode(kNodeTopMenu, "TopMenu");
        ShowGuides(topGuides, 2, true);
        break;
    case kStateTeamSelect: {
        // Coming back from member editing or a question, the team nodes are still up and nothing
        // needs to be attached.
        if (from == kStateTopMenu) {
            RemoveNode(kNodeTopMenu);
            AttachNode(kNodeCustomTeam, "CustomTeam");
        }
        const FooterGuide guides[] = {{fromClubRoom ? "GB_ToClubRoom" : "GB_Return", kGlyphNg},
                                      {"GB_Decide", kGlyphOk}};
        ShowGuides(guides, 2, false);
        break;
    }
    case kStateMemberEdit:
        if (from == kStateNone) {
            RemoveNode(kNodeTopMenu);
            AttachNode(kNodeCustomTeam, "CustomTeam");
            ReloadWork();
        } else if (from == kStateCharaSelect) {
            RemoveNode(kNodeCharaSelect);
            AttachNode(kNodeCustomTeam, "CustomTeam");
        }
        // Its guides follow the slot (UpdateMemberEdit).
        H().SetGuideCharacterVisible(false);
        shownGuides.clear();
        break;
    case kStateSkillView:
    case kStateSelectSkillView:
    case kStateScoutSkillView: {
        // The detail state carries the number right after its list state, so one test serves all
        // three pairs. Keep them adjacent if states are added.
        if (from == n + 1) {
            RemoveNode(kNodeMask);
            RemoveNode(kNodeSkillDetail);
        }
        static constexpr FooterGuide kGuides[] = {{"GB_Return", kGlyphNg}, {"GB_ConfirmDetail", kGlyphOk}};
        ShowGuides(kGuides, 2, false);
        break;
    }
    case kStateSkillDetail:
    case kStateSelectSkillDetail:
    case kStateScoutSkillDetail:
        AttachNode(kNodeMask, "Mask");
        AttachNode(kNodeSkillDetail, "SkillDetail");
        skillDetailPopup.Open();
        break;
    case kStateCharaSelect: {
        RemoveNode(kNodeCustomTeam);
        AttachNode(kNodeCharaSelect, "CharaSelect");
        // Undoes the skill view's look: the list is lit again and the panel leaves its skill mode.
        if (from == kStateSelectSkillView) {
            selectList.SetDimmed(0);
            comparePanel.skillView = 0;
        }
        // An empty list has nothing to decide on, so a count of 1 shows the return guide alone.
        const bool empty = selectList.GetCurrentButton() == nullptr;
        const FooterGuide guides[] = {{"GB_ReturnNotChange", kGlyphNg}, {"GB_Decide", kGlyphOk}};
        ShowGuides(guides, empty ? 1 : 2, false);
        break;
    }
    case kStateScout: {
        if (from == kStateTopMenu) {
            h.ShowResourceUnit(0, true);
            RemoveNode(kNodeTopMenu);
            AttachNode(kNodeCharaScout, "CharaScout");
        } else if (from == kStateScoutCost) {
            RemoveNode(kNodeMask);
        } else if (from == kStateScoutResult) {
            RemoveNode(kNodeMask);
            RemoveNode(kNodeConfirm);
            // This node's index lies outside the range the top menu clears, so it has to be
            // removed here when the result is closed.
            RemoveNode(kNodeScoutLight);
        } else if (from == kStateScoutSkillView) {
            scoutList.SetDimmed(0);
            detailPanel.skillView = 0;
        }
        const FooterGuide guides[] = {{"GB_Return", kGlyphNg}, {"GB_Decide", kGlyphOk}};
        ShowGuides(guides, 2, false);
        break;
    }
    case kStateScoutCost: AttachNode(kNodeMask, "Mask"); break;
    case kStateScoutResult:
        AttachNode(kNodeConfirm, "Confirm");
        AttachNode(kNodeScoutLight, "ScoutLightAnim");
        scoutResultPopup.Open();
        break;
    // The questions and sort states lay nothing new over the screen: only `state` changes, and the
    // nodes below stay as they are.
    default:
        break;
    }
    state = n;
    char text[32];
    std::snprintf(text, sizeof text, "state %d", int32_t(n));
    h.Note(text);
}

bool CharaMenuController::UpdateFrame()
{
    if (!built)
        return false;
    CharaMenuHost& h = H();
    // A request made during an update takes effect at the start of a later frame, and waits
    // further while `busy` is set so that a decide animation can finish.
    if (requestedState != kStateNone && !busy) {
        const uint8_t n = requestedState;
        requestedState = kStateNone;
        EnterState(n);
    }
    if (popupDelay > 0)
        --popupDelay;
    h.UpdateCharacters();
    // Popups move before the state's update, so that update sees this frame's result.
    if (currentPopup != CharaMenuHost::kPopupNone)
        h.UpdatePopup(currentPopup);
    h.UpdateFrame();
    UpdateVoice();
    // Spoken once per visit, after the fade has ended; a visit from the club room gets no
    // greeting.
    if (h.IsFadeFinished() && !greeted && !fromClubRoom) {
        h.SpeakGuide(GuideSpeechIds[0]);
        greeted = 1;
    }
    switch (state) {
    case kStateTopMenu: UpdateTopMenu(); break;
    case kStateTutorial: UpdateTutorial(); break;
    case kStateTeamSelect: UpdateTeamSelect(); break;
    case kStateMemberEdit: UpdateMemberEdit(); break;
    case kStateClubRoomQuestion: UpdateClubRoomQuestion(); break;
    case kStateBackQuestion: UpdateBackQuestion(); break;
    case kStateShortTeamQuestion: UpdateShortTeamQuestion(); break;
    case kStateSkillView: UpdateSkillView(); break;
    case kStateSkillDetail: UpdateSkillDetail(kStateSkillView); break;
    case kStateCharaSelect: UpdateCharaSelect(); break;
    case kStateSelectSort: UpdateSortAnswer(false); break;
    case kStateSelectSkillView: UpdateSelectSkillView(); break;
    case kStateSelectSkillDetail: UpdateSkillDetail(kStateSelectSkillView); break;
    case kStateScout: UpdateScout(); break;
    case kStateScoutSort: UpdateSortAnswer(true); break;
    case kStateNoTicket: UpdateNoTicket(); break;
    case kStateScoutSkillView: UpdateScoutSkillView(); break;
    case kStateScoutSkillDetail: UpdateSkillDetail(kStateScoutSkillView); break;
    case kStateScoutCost: UpdateScoutCost(); break;
    case kStateScoutResult: UpdateScoutResult(); break;
    case kStateLeaving:
        if (fromClubRoom) {
            UpdateTeamWidgets(false);
        } else {
            for (game_FerroluneMenuTopButton& b : topButtons)
                b.Update();
            teamPanel.Update();
        }
        // The one place that can answer true, which ends the visit. It holds the screen until a
        // running save has finished.
        return !h.IsSaveRunning();
    default: break;
    }
    return false;
}

void CharaMenuController::UpdateTopMenu()
{
    CharaMenuHost& h = H();
    // LeaveTeamEditing sets the flag after writing the record. The first update of the top menu
    // starts the save, and the end of this method clears the flag so it starts once.
    if (saveRequested)
        h.StartSave();
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            h.PlaySe(sounds::kConfirm);
            // Deciding only starts the animation. The state change follows below when the
            // highlight reports `decided`; input is held until then, so topCursor is still the
            // button that was pressed.
            topButtons[topCursor].highlight.StartDecide();
        } else if (h.IsKeyTrigger(kKeyBack)) {
            nextSceneId = 7;
            Request(kStateLeaving);
            h.PlaySe(sounds::kDecide);
        } else if (h.IsKeyTrigger(kKeyPrevTeam) || h.IsKeyRepeat(kKeyPrevTeam)) {
            teamPanel.PrevTeam();
            h.PlaySe(sounds::kCursor);
        } else if (h.IsKeyTrigger(kKeyNextTeam) || h.IsKeyRepeat(kKeyNextTeam)) {
            teamPanel.NextTeam();
            h.PlaySe(sounds::kCursor);
        } else if (MoveCursor(&topCursor, 1, kKeyUp, kKeyDown)) {
            SpeakTopCursor();
            h.PlaySe(sounds::kCursor);
        }
    }
    for (int32_t i = 0; i < 2; ++i) {
        topButtons[i].selected = i == topCursor ? 1 : 0;
        topButtons[i].Update();
    }
    teamPanel.Update();
    busy = topButtons[topCursor].highlight.IsDeciding() ? 1 : 0;
    if (topButtons[topCursor].highlight.decided && topCursor == 0) {
        Request(kStateTeamSelect);
        h.PushHeaderImage(kHeaderTeamCustom);
    } else if (topButtons[topCursor].highlight.decided && topCursor == 1) {
        Request(kStateScout);
        BuildScoutList(false, sortAscending, sortDefault);
        // Must follow BuildScoutList, since the current character comes from the list just built.
        detailPanel.SetCharacter(scoutList.GetCurrentCharacter());
        scoutGameType = scoutSkill = 0;
        h.PushHeaderImage(kHeaderScout);
    }
    saveRequested = 0;
}

void CharaMenuController::UpdateTutorial()
{
    teamPanel.Update();
    H().UpdateTutorial();
    if (!H().IsTutorialActive()) {
        // Nothing may hold back the request below. Entering the top menu then loads the saved
        // teams, which entering the tutorial does not do.
        busy = 0;
        Request(kStateTopMenu);
    }
}

void CharaMenuController::UpdateTeamWidgets(bool memberEditing)
{
    const bool hidden = InputHidden();
    for (int32_t i = 0; i < kBlockTeams; ++i) {
        game_FerroluneMenuTeamButton& b = teamButtons[i];
        // The selection follows the cursor only in team selection itself. This is also called with
        // false while leaving, where the look must stay as it was.
        if (!memberEditing && state == kStateTeamSelect) {
            b.selected = i == team ? 1 : 0;
            b.frameHidden = hidden ? 1 : 0;
            b.dimmed = 0;
        }
        b.changed = IsTeamUnchanged(i) ? 0 : 1;
        b.Update();
    }
    if (!memberEditing && state == kStateTeamSelect) {
        confirmButton.selected = team == kConfirmCursor ? 1 : 0;
        confirmButton.disabled = 0;
    }
    confirmButton.Update();
    // With the cursor on the confirm row the view goes on showing the team it had last.
    if (team < kBlockTeams) {
        teamView.team = team;
        teamView.Refresh(work);
    }
}

void CharaMenuController::LeaveTeamEditing(bool save)
{
    CharaMenuHost& h = H();
    if (save)
        SaveWork();
    if (fromClubRoom) {
        // The top menu will not run again on this path, so the save starts here; the leaving state
        // then waits for it to end.
        if (save)
            h.StartSave();
        nextSceneId = kSceneTestMyRoom;
        Request(kStateLeaving);
        return;
    }
    if (save)
        saveRequested = 1;
    BackToTopMenu();
}

void CharaMenuController::UpdateTeamSelect()
{
    CharaMenuHost& h = H();
    TakeNameResults();
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            h.PlaySe(sounds::kConfirm);
            if (team == kConfirmCursor)
                confirmButton.highlight.StartDecide();
            else
                teamButtons[team].highlight.StartDecide();
        } else if (h.IsKeyTrigger(kKeyBack)) {
            h.PlaySe(sounds::kDecide);
            // Unsaved edits to any team bring up the question first; with none the menu leaves
            // straight away.
            if (!IsTeamUnchanged(-1)) {
                h.OpenSelect("KIV_TeamCustomBackQuestion", "GB_ReturnSave", "GB_ReturnNotSave", "GB_Cancel");
                OpenPopup(CharaMenuHost::kPopupSelect);
                Request(kStateBackQuestion);
                if (team < kBlockTeams)
                    teamButtons[team].frameHidden = 1;
                confirmButton.disabled = 1;
                confirmButton.selected = 0;
                return;
            }
            if (fromClubRoom) {
                nextSceneId = kSceneTestMyRoom;
                Request(kStateLeaving);
            } else {
                BackToTopMenu();
            }
        } else if (h.IsKeyTrigger(kKeyConfirm)) {
            // A shortcut: one press puts the cursor on the confirm row and decides it, from
            // whichever team it was on.
            team = kConfirmCursor;
            confirmButton.highlight.StartDecide();
            h.PlaySe(sounds::kConfirm);
        } else if (h.IsKeyTrigger(kKeyRename)) {
            // A team placed in the club room cannot be renamed from this list.
            if (team < kBlockTeams && !IsTeamInClubRoom(team))
                StartRename();
        } else if (MoveCursor(&team, kConfirmCursor, kKeyUp, kKeyDown)) {
            h.PlaySe(sounds::kCursor);
        }
    }
    // Once a request is pending the widgets must not be refreshed: `state` is still team selection
    // in this frame, and UpdateTeamWidgets would undo the hidden frame and disabled button set for
    // the question.
    if (state != kStateTeamSelect || requestedState != kStateNone)
        return;
    UpdateTeamWidgets(false);
    // The cursor is tested before it is used as an index, because the confirm row lies outside
    // teamButtons.
    busy = confirmButton.highlight.IsDeciding() || (team < kBlockTeams && teamButtons[team].highlight.IsDeciding())
               ? 1
               : 0;
    if (team < kBlockTeams && teamButtons[team].highlight.decided) {
        if (!IsTeamInClubRoom(team)) {
            Request(kStateMemberEdit);
        } else {
            h.OpenYesNo("KIV_ReleaseMoveClubRoomQuestion", "GB_Yes", "GB_No");
            OpenPopup(CharaMenuHost::kPopupYesNo);
            Request(kStateClubRoomQuestion);
        }
        // Dims all teams but the decided one. The look lasts through member editing and the
        // question, as UpdateTeamWidgets rewrites it only in team selection.
        for (int32_t i = 0; i < kBlockTeams; ++i) {
            teamButtons[i].frameHidden = i == team ? 1 : teamButtons[i].frameHidden;
            teamButtons[i].dimmed = i == team ? 0 : 1;
        }
        confirmButton.disabled = 1;
    } else if (team == kConfirmCursor && confirmButton.highlight.decided) {
        // The question comes up only if a team that was edited has an empty slot. Otherwise the
        // menu leaves, saving when something changed.
        if (!IsTeamUnchanged(-1) && HasShortChangedTeam()) {
            h.OpenYesNo(fromClubRoom ? "KIV_LessThanQuestionToClub" : "KIV_LessThanTeamMemberQuestion", "GB_Yes",
                        "GB_No");
            OpenPopup(CharaMenuHost::kPopupYesNo);
            Request(kStateShortTeamQuestion);
        } else {
            LeaveTeamEditing(!IsTeamUnchanged(-1));
        }
    }
}

void CharaMenuController::UpdateMemberEdit()
{
    CharaMenuHost& h = H();
    TakeNameResults();
    bool unselectAll = false;
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            Request(kStateCharaSelect);
            h.PushHeaderImage(kHeaderCharaSelect);
            h.PlaySe(sounds::kConfirm);
            OpenCharaSelect();
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateTeamSelect);
            h.PlaySe(sounds::kDecide);
            // Takes the highlight off the member slots in this same frame, as the cursor returns
            // to the team list.
            unselectAll = true;
        } else if (h.IsKeyTrigger(kKeyDetail)) {
            if (team < kBlockTeams && work.members[team][slot] != kNoMember) {
                Request(kStateSkillView);
                editGameType = editSkill = 0;
                h.PlaySe(sounds::kConfirm);
            }
        } else if (h.IsKeyTrigger(kKeyRemove)) {
            RemoveMember(team, slot);
            h.PlaySe(sounds::kConfirm);
        } else if (h.IsKeyTrigger(kKeyRename)) {
            StartRename();
        } else if (MoveCursor(&slot, kBlockMembers - 1, kKeyLeft, kKeyRight)) {
            h.PlaySe(sounds::kCursor);
        }
    }
    const bool hidden = InputHidden();
    for (int32_t i = 0; i < kBlockMembers; ++i) {
        game_FerroluneMenuMemberSlot* column = teamView.Slot(i);
        column->selected = !unselectAll && i == slot ? 1 : 0;
        column->frameHidden = hidden ? 1 : 0;
        teamView.raised[i] = 0;
    }
    UpdateTeamWidgets(true);
    // The footer: the skill detail only for a filled slot.
    const bool filled = team < kBlockTeams && work.members[team][slot] != kNoMember;
    // Four is the most there can be: three fixed guides and the skill detail one.
    FooterGuide guides[4];
    int32_t n = 0;
    if (filled)
        guides[n++] = {"GB_SkillDetail", kGlyphWest};
    guides[n++] = {"GB_Remove", kGlyphNorth};
    guides[n++] = {fromClubRoom ? "GB_ChangeFinish" : "GB_Return", kGlyphNg};
    guides[n++] = {"GB_Change", kGlyphOk};
    std::string key;
    for (int32_t i = 0; i < n; ++i)
        key += std::string(guides[i].textId) + ";";
    // The footer is sent only when its texts change. A filled slot gives
    // "GB_SkillDetail;GB_Remove;GB_Return;GB_Change;" and moving to an empty one drops the first
    // part, so the key differs and the guides go out again.
    if (key != shownGuides) {
        shownGuides = key;
        h.SetFooterGuides(guides, n);
    }
}

void CharaMenuController::UpdateClubRoomQuestion()
{
    if (!PopupAnswered())
        return;
    const int32_t answer = H().GetPopupAnswer(CharaMenuHost::kPopupYesNo);
    currentPopup = CharaMenuHost::kPopupNone;
    // Answer 0 is the first choice, yes. The scene test comes second because it sounds the buzzer
    // and must not run for a no; if the scene cannot be shown, the menu goes back to the team
    // list.
    if (answer == 0 && !StayIfSceneUnbuilt(kSceneTestMyRoom)) {
        nextSceneId = kSceneTestMyRoom;
        ClubRoomEntryMode() = kClubRoomEntryMode;
        Request(kStateLeaving);
    } else {
        Request(kStateTeamSelect);
    }
}

void CharaMenuController::UpdateBackQuestion()
{
    if (!PopupAnswered())
        return;
    CharaMenuHost& h = H();
    const int32_t answer = h.GetPopupAnswer(CharaMenuHost::kPopupSelect);
    currentPopup = CharaMenuHost::kPopupNone;
    // Answers follow the order of the texts given to OpenSelect: 0 saves and returns, 1 returns
    // without saving, and anything else counts as cancel. Saving still passes the short-team
    // question when an edited team has an empty slot.
    if (answer == 0) {
        if (HasShortChangedTeam()) {
            h.OpenYesNo(fromClubRoom ? "KIV_LessThanQuestionToClub" : "KIV_LessThanTeamMemberQuestion", "GB_Yes",
                        "GB_No");
            OpenPopup(CharaMenuHost::kPopupYesNo);
            Request(kStateShortTeamQuestion);
        } else {
            LeaveTeamEditing(true);
        }
    } else if (answer == 1) {
        // Not saved: the top menu's entry reloads the saved block, dropping the edits.
        LeaveTeamEditing(false);
    } else {
        Request(kStateTeamSelect);
    }
}

void CharaMenuController::UpdateShortTeamQuestion()
{
    if (!PopupAnswered())
        return;
    const int32_t answer = H().GetPopupAnswer(CharaMenuHost::kPopupYesNo);
    currentPopup = CharaMenuHost::kPopupNone;
    // Yes saves the teams as they are, empty slots included. Any other answer returns to the list
    // with the edits kept in `work`.
    if (answer == 0)
        LeaveTeamEditing(true);
    else
        Request(kStateTeamSelect);
}

CharaMenuController& GetCharaMenuController()
{
    // Created on the first call and shared by all callers. It lives until the program ends, when
    // its destructor releases a screen still built.
    static CharaMenuController controller;
    return controller;
}

} // namespace Scene::CharaMenu
