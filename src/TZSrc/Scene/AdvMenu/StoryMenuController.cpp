/*
 * Runs the story menu from its fade-in to the scene that follows it. Start loads the chapter
 * lists, takes in the result of a chapter that has just returned and either fades the menu in or
 * sends a first visit straight to the prologue. Update is then called each frame and returns true
 * once the menu has ended; in between, Select reads the screens' decision and StartPrologue or
 * StartChapter fills the play scene queue. StartChapter also writes the match rules and teams into
 * the shared GameState. The leaving states use m_stepFrame to start their fade once, so it must be
 * 0 when they are entered.
 */
#include "TZSrc/Scene/AdvMenu/StoryMenuController.h"

#include <algorithm>
#include <cstdio>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// The save record's prologue-seen flag: byte 28, bit 0.
constexpr int32_t kPrologueSeen = 28;
constexpr int32_t kFadeBlack = 0;
constexpr int32_t kFadeWhite = 1;
constexpr int32_t kFadeLoading = 11;
// Given to the player's characters and to empty slots; enemy members take the chapter's level
// instead.
constexpr int32_t kCpuGradeOwn = 1;
constexpr int32_t kEmptyValue100 = 100;

// The event order of a four-event chapter: basketball, dodgeball, eating race, race.
constexpr int32_t kAllEventTypes[GameState::kEventCount] = {3, 2, 4, 1};

// A member slot nobody takes: every field 0 but the word of 100, grade 1, no player team,
// the empty flag.
void EmptyMember(GameCharaEntry& member)
{
    // The whole entry is overwritten, so its leader, option and user-team values are lost, whereas
    // filled slots hand theirs back to SetTeamRecord. The reset has to come first, or it would
    // wipe the two settings below.
    member = GameCharaEntry{};
    member.value100 = kEmptyValue100;
    member.SetTeamRecord(0, false, 0, false, false, true, kCpuGradeOwn);
}

// One event's ten rules: the game type's defaults, then its first rules from the group.
void FillRules(GameState& game, int32_t event, int32_t defaultsType, int32_t countType, const int32_t* group)
{
    // The defaults go in first because the group replaces only the first n rules; the remaining
    // ones keep their default.
    game.SetDefaultMatchRules(event, defaultsType);
    // The clamp keeps the copy within the group's kRules values, whatever count the game type
    // reports.
    const int32_t n = std::clamp(GameState::GetRuleCount(countType), 0, int32_t(StoryMatchSetup::kRules));
    std::copy_n(group, n, game.eventRules[0].rules[event]);
}

} // namespace

StoryMenuController::StoryMenuController()
    : m_staffrollNames{"Staffroll_A", "Staffroll_B", "Staffroll_C", "Staffroll_D"}
{
}

StoryMenuController::~StoryMenuController() = default;

const char* StoryMenuController::GetStaffrollName(int32_t scenario) const
{
    // An out-of-range scenario gets a valid string and not null, so StartChapter can pass the
    // result on unchecked.
    return scenario >= 0 && scenario < 4 ? m_staffrollNames[scenario] : "";
}

void StoryMenuController::Start()
{
    m_chapterLists = std::make_unique<Scene::Adv::StoryChapterListSet>();
    for (int32_t list = 0; list < Scene::Adv::kStoryChapterListCount; ++list)
        m_chapterLists->Load(list);
    StoryMenuScreens& screens = GetStoryMenuScreens();
    screens.Initialize();
    m_autoPrologue = 0;
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    const StoryResultRecord record = queue.GetStoryRecord();
    // Set when play comes back from a story scene. The result goes to the screens first, then a
    // clear is applied, and the selection is restored only after the lists are loaded.
    if (record.returned != 0) {
        screens.SetResult(record);
        if (record.cleared != 0)
            screens.ApplyChapterClear();
        screens.LoadLists();
        // The mark is still missing when the automatic prologue of a first visit returns. Setting
        // it here makes the check further down fade the menu in; without it the prologue would
        // start again. There is no earlier choice to restore in that case.
        if (save.HasStageMark(kPrologueSeen, 0))
            screens.RestoreSelection();
        else
            save.SetStageMark(kPrologueSeen, 0);
        std::fprintf(stderr, "story menu: chapter %d-%d returned (%s)\n", record.scenario, record.chapterIndex,
                     record.cleared != 0 ? "cleared" : "not cleared");
        // The outcome is taken: entering the menu again from elsewhere applies nothing twice.
        StoryResultRecord taken = record;
        taken.returned = 0;
        taken.cleared = 0;
        queue.SetStoryRecord(taken);
    } else {
        screens.LoadLists();
    }
    queue.ClearBranchNames();
    GameState* game = GetGameState();
    game->match.storyFlag = 0;
    int32_t bank = 0, cue = -1;
    PlayBgmById(0, &bank, &cue, 0, 100);
    // The music is silenced at once and then raised to 100 over the same number of frames as the
    // picture's fade-in.
    FadeBgmVolume(0, 0);
    FadeBgmVolume(100, m_fadeInFrames);
    m_stepFrame = 0;
    // Read again because the branch above may just have set the mark.
    if (save.HasStageMark(kPrologueSeen, 0)) {
        FadeInAll(m_fadeInFrames);
        m_state = kFadingIn;
        // The menu's first frame of its own: its loads took what frames they took.
        std::fprintf(stderr, "story menu: fade-in\n");
        return;
    }
    // On a first visit the menu skips selection and leaves at once; m_stepFrame is already 0, so
    // the next Update starts the fade.
    m_state = kLeavingForStory;
    m_exitKind = kExitStory;
    game->StoryGuideMenuShown = 0;
    game->StoryChapterSkipEnabled = 0;
    StartPrologue(true);
    // Has to follow StartPrologue, which resets the queue.
    queue.SetNextScene(kSceneAdvMenu);
    std::fprintf(stderr, "story menu: prologue starts (first visit)\n");
}

void StoryMenuController::StartPrologue(bool automatic)
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.Reset();
    queue.SetSceneName("Prologue");
    queue.SetSubSceneName("scenePrologue");
    queue.readScenario = kPrologueScenario;
    StoryResultRecord result;
    GetStoryMenuScreens().GetResult(&result);
    // Nobody has chosen anything on an automatic start, so the record is filled in by hand. With
    // `returned` set, the next Start takes the returning branch and marks the prologue as seen.
    if (automatic) {
        m_autoPrologue = 1;
        result.returned = 1;
        result.scenario = kPrologueScenario;
        result.chapterId = "Story_Prologue";
    }
    // Leaves no clear in the record, so a flag carried over from the screens cannot count as a
    // cleared chapter.
    result.cleared = 0;
    queue.SetStoryRecord(result);
}

bool StoryMenuController::Update()
{
    switch (m_state) {
    case kFadingIn:
        if (IsFadeEnd(kFadeBlack)) {
            m_state = kSelecting;
            m_stepFrame = 0;
        }
        break;
    case kSelecting: Select(); break;
    case kLeavingForMainMenu:
        // The first pass starts the fade and later passes only poll it, so the state ends one
        // Update later at the earliest.
        if (m_stepFrame == 0) {
            ShowLoadingFade();
            m_stepFrame = 1;
        } else if (IsFadeEnd(kFadeLoading)) {
            m_state = kEnded;
        }
        break;
    case kLeavingForStory:
        if (m_stepFrame == 0) {
            // The music fades to silence over the same length as FadeOutSub's picture fade.
            FadeBgmVolume(0, m_fadeOutFrames);
            if (m_autoPrologue != 0)
                ShowLoadingFade();
            else
                FadeOutSub(m_fadeOutFrames);
            m_stepFrame = 1;
        } else if (IsFadeEnd(kFadeWhite)) {
            m_state = kEnded;
        }
        break;
    default: break;
    }
    // Stays true on further calls, since kEnded has no case that leaves it.
    return m_state == kEnded;
}

void StoryMenuController::Select()
{
    // Input waits until the fades are finished, so nothing can be chosen while the picture is
    // still changing.
    if (!IsFadeFinished())
        return;
    StoryMenuScreens& screens = GetStoryMenuScreens();
    // A result of 0 means no decision yet. After any other result the screens are asked in turn
    // for the main menu, the prologue and, failing both, a chapter.
    if (screens.Update() == 0)
        return;
    m_stepFrame = 0;
    GameState* game = GetGameState();
    if (screens.IsReturnToMainMenu()) {
        m_state = kLeavingForMainMenu;
        m_exitKind = kExitMainMenu;
        std::fprintf(stderr, "story menu: back to the main menu\n");
        return;
    }
    if (screens.IsPrologueChosen()) {
        m_state = kLeavingForStory;
        m_exitKind = kExitStory;
        game->StoryGuideMenuShown = 1;
        StartPrologue(false);
        game->StoryChapterSkipEnabled = 0;
        CPlaySceneQueue::GetInstance().SetNextScene(kSceneAdvMenu);
        std::fprintf(stderr, "story menu: prologue starts (chosen)\n");
        return;
    }
    // When the chapter cannot start, the state remains kSelecting and the GameState flags below
    // keep their values.
    if (!StartChapter())
        return;
    m_state = kLeavingForStory;
    m_exitKind = kExitStory;
    game->StoryGuideMenuShown = 1;
    game->match.storyFlag = 1;
    game->StoryChapterSkipEnabled = 1;
}

bool StoryMenuController::StartChapter()
{
    StoryMenuScreens& screens = GetStoryMenuScreens();
    const int32_t s = screens.GetSelectedScenario(), c = screens.GetSelectedChapter();
    // Null when Start has not created the lists or when this scenario's list is not available;
    // both end in the report below.
    const Scene::Adv::StoryChapterList* list = m_chapterLists ? m_chapterLists->GetList(s) : nullptr;
    if (!list || c < 0 || c >= int32_t(list->entries.size())) {
        // The screens offer chapters of the story data; a chapter list that did not load
        // or is shorter has no scenes for it. The menu stays on its chapter page.
        ReportContinueError("story menu: chapter list \"%s\" %s chapter %d", Scene::Adv::ChapterListFilePath(s).c_str(),
                            list ? "has no" : "is not loaded for", c);
        screens.SetState(StoryMenuScreens::kChapterInput);
        return false;
    }
    // The checks are finished before anything is written, so a refused chapter leaves the queue
    // and GameState untouched.
    const Scene::Adv::StoryChapterEntry& entry = list->entries[size_t(c)];
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.Reset();
    queue.SetSceneName(list->packageFileName.c_str());
    // Part A is the scene played first; parts B and C are queued below as the scenes for a win and
    // a loss.
    queue.SetSubSceneName(entry.partA.scriptScene.c_str());
    queue.ClearLossCount();
    StoryResultRecord result;
    screens.GetResult(&result);
    queue.SetStoryRecord(result);
    queue.readScenario = result.scenario;
    queue.SetWinSceneName(entry.partB.scriptScene.c_str());
    queue.SetLoseSceneName(entry.partC.scriptScene.c_str());
    queue.SetStaffrollName(GetStaffrollName(result.scenario));
    queue.SetNextToMatch();
    // One setup feeds both calls, so rules and teams come from the same chapter.
    StoryMatchSetup setup;
    screens.GetMatchSetup(&setup);
    ApplyMatchRules(setup);
    ApplyTeams(setup);
    std::fprintf(stderr, "story menu: chapter %d-%d starts (%s/%s)\n", s, c, queue.sceneName, queue.subSceneName);
    return true;
}

void StoryMenuController::ApplyMatchRules(const StoryMatchSetup& setup)
{
    GameState& game = *GetGameState();
    game.ClearResultCounters();
    int32_t mode = setup.matchMode;
    // A custom match is reported and then handled by the one-event branch.
    if (mode == StoryMatchSetup::kModeCustom) {
        ReportContinueError("ストーリモードでのカスタム戦設定は未対応です。一種限定と同じ設定として処理します。");
        mode = StoryMatchSetup::kModeOne;
    }
    GameEventRules& events = game.eventRules[0];
    if (mode == StoryMatchSetup::kModeOne) {
        game.match.seriesKind = setup.matchMode;
        events.gameTypes[0] = setup.gameType;
        FillRules(game, 0, setup.gameType, setup.gameType, setup.customRules[0]);
        // Clears the types a four-event chapter may have left. After 3, 2, 4, 1, a one-event
        // chapter of type 2 leaves 2, 0, 0, 0.
        for (int32_t event = 1; event < GameState::kEventCount; ++event)
            events.gameTypes[event] = 0;
    } else if (mode == StoryMatchSetup::kModeAll) {
        game.match.seriesKind = StoryMatchSetup::kModeAll;
        // Event n takes its type from kAllEventTypes and its rules from custom group n, so the
        // order of that table decides which group belongs to which game.
        for (int32_t event = 0; event < GameState::kEventCount; ++event) {
            events.gameTypes[event] = kAllEventTypes[event];
            FillRules(game, event, setup.gameType, kAllEventTypes[event], setup.customRules[event]);
        }
    } else {
        ReportContinueError("非対応の対戦タイプです。MatchType[%d]", setup.matchMode);
    }
    // Runs for every mode: play starts at the first event, with the chapter's hold and eater
    // slots.
    game.currentEvent = 0;
    game.SetHoldSlots(setup.holdSlots);
    game.SetEaterSlots(setup.eaterSlots);
}

void StoryMenuController::ApplyTeams(const StoryMatchSetup& setup)
{
    GameState& game = *GetGameState();
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        GameCharaEntry& chara = *game.GetPlayerChara(player);
        // Resets the character id to 0 while passing the leader, option and user-team values back
        // in, since SetTeamRecord writes the whole record.
        chara.SetTeamRecord(0, chara.isLeader(), chara.optionByte(), true, chara.isUserTeam(), false, kCpuGradeOwn);
    }
    int32_t pads[GameState::kPlayerCount] = {0, 1, 2, 3};
    const int32_t mainPad = game.GetMainPlayerPad();
    // The main pad goes to team 0, and the team that had it gets pad 0 in exchange, so no pad is
    // used twice. Main pad 2 turns 0, 1, 2, 3 into 2, 1, 0, 3. Pad 0 needs no swap, and a value
    // out of range leaves the order unchanged.
    if (mainPad > 0 && mainPad < GameState::kPlayerCount) {
        for (int32_t team = 1; team < GameState::kPlayerCount; ++team)
            if (pads[team] == mainPad)
                pads[team] = 0;
        pads[0] = mainPad;
    }
    // Slots past the member count are emptied, so members of an earlier, larger team do not stay
    // in the match.
    for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot) {
        GameCharaEntry& member = *game.GetTeamMember(0, slot);
        if (slot < setup.ownMemberCount)
            member.SetTeamRecord(setup.ownMembers[slot], member.isLeader(), member.optionByte(), true,
                                 member.isUserTeam(), false, kCpuGradeOwn);
        else
            EmptyMember(member);
    }
    for (int32_t team = 1; team < GameState::kPlayerCount; ++team) {
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot) {
            GameCharaEntry& member = *game.GetTeamMember(team, slot);
            // The setup's enemy arrays leave out the player's team, so team 1 reads index 0.
            if (slot < setup.enemyMemberCounts[team - 1])
                member.SetTeamRecord(setup.enemyMembers[team - 1][slot], member.isLeader(), member.optionByte(), false,
                                     member.isUserTeam(), false, setup.cpuLevel);
            else
                EmptyMember(member);
        }
    }
    std::copy(pads, pads + GameState::kPlayerCount, game.pads);
    // The match takes who plays each side from its match players (the team select and the
    // older menu write them too): the player's team here, each enemy team with members a
    // computer at the chapter's level, a team without members out of the match. Left as
    // they were, the match built no character and a race ended on its first frame.
    for (int32_t team = 0; team < GameState::kPlayerCount; ++team) {
        // With three own members and enemy counts 3, 0, 0, team 0 is the local person with grade
        // -1, team 1 a computer at cpuLevel, and teams 2 and 3 are out of the match with grade -1.
        const int32_t members = team == 0 ? setup.ownMemberCount : setup.enemyMemberCounts[team - 1];
        GameMatchPlayer& side = game.matchPlayers[team];
        side.notTakingPart = members > 0 ? 0 : 1;
        side.localPerson = team == 0 && members > 0 ? 1 : 0;
        side.computerGrade = team == 0 || members == 0 ? -1 : setup.cpuLevel;
    }
}
