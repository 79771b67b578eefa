/*
 * Holds the local match menu's single record and drives it frame by frame. Setup builds the script
 * objects, the header, footer and background, the tutorial and the pages, and UpdateMatchSelect
 * then steps the state machine, handing input to the current page. The pages answer by writing
 * nextPage, pageState and the wait fields, all of which live in this record. On leaving for team
 * select the chosen series is written to the game state, and a return of 1 tells the caller that
 * the scene ends with page naming the destination. Release undoes Setup but keeps the style, which
 * picks the entry page next time.
 */
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LocalMatchMenu/CustomSelectPage.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuPages.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using namespace Scene::LocalMatchMenu;
namespace ui = Scene::Common::UI;

// The header-image table of the language (file slot of the menu's load list).
constexpr uint32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
// The debug parameter a tester sets to start a series at a later event.
constexpr int32_t kDebugStartEvent = 74;
constexpr int32_t kMenuMusicRequest = 0;

// The series of All, in the order it is played.
constexpr int32_t kAllEvents[GameState::kEventCount] = {3, 2, 4, 1};

// A script entry the script does not hold creates nothing (the word stays 0); the menu is
// still worked by its keys, and the first miss of each name is said once.
int32_t CreateObject(const char* name)
{
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (object)
        return object->id;
    // Names are compared by content but kept as bare pointers, so callers must pass strings that
    // live on, as the literals here do. Once 16 different names are held, further misses still
    // return 0 but are no longer printed.
    static const char* said[16] = {};
    for (const char*& s : said) {
        if (s && std::strcmp(s, name) == 0)
            return 0;
        if (!s) {
            s = name;
            std::fprintf(stderr, "localmatch: the scene script has no entry \"%s\"\n", name);
            return 0;
        }
    }
    return 0;
}

} // namespace

LocalMatchMenuWork::LocalMatchMenuWork() = default;
LocalMatchMenuWork::~LocalMatchMenuWork() = default;

LocalMatchMenuWork& GetLocalMatchMenuWork()
{
    static LocalMatchMenuWork work;
    return work;
}

// Without a page the answer is 0, which is also the value of the first item, so callers that must
// tell the two apart need IsSetUp.
int32_t LocalMatchMenuWork::GetEventItem() const { return eventPage ? eventPage->GetItem() : 0; }
int32_t LocalMatchMenuWork::GetGamePosition() const { return gamePage ? gamePage->GetPosition() : 0; }

ui::game_MovieBackground* LocalMatchMenuWork::GetMovieBackground() const
{
    return gamePage ? &gamePage->Movie() : nullptr;
}

bool LocalMatchMenuWork::IsTutorialActive() const { return tutorial && tutorial->active != 0; }

void LocalMatchMenuWork::DeleteObject(int32_t& word)
{
    if (word != 0)
        GAME_CETCManager::GetInstance().DeleteObjectByID(word);
    // The zero marks the word as free; CreateMenuObjectOnce fills a word only in that state.
    word = 0;
}

void LocalMatchMenuWork::CreateMenuObjectOnce(int32_t& word, const char* entryName)
{
    if (word == 0)
        word = CreateObject(entryName);
}

void LocalMatchMenuWork::Setup()
{
    // Clears whatever an earlier visit left, so Setup may run again without a Release in between.
    // The style is not touched and decides the entry page below.
    Release();
    headerObject = footerObject = selectObject = detailObject = tutorialObject = backgroundObject = 0;
    backgroundObject = CreateObject("VANTO_BG");
    headerObject = CreateObject("VANTO_Header");
    footerObject = CreateObject("VANTO_Footer");
    tutorialObject = CreateObject("VANTO_Tutorial");
    selectObject = CreateObject("VANTO_MatchSelect");

    menuBackground = std::make_unique<ui::game_MenuBackground>();
    menuBackground->Load(kOverlayAlpha);
    menuBackground->SetMode(ui::game_MenuBackground::kMaskWhite);
    menuBackground->SetMaskAlpha(kOverlayAlpha);
    menuHeader = std::make_unique<ui::game_MenuHeader>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* headerList = buffers.GetBuffer(kHeaderDatabaseSlot);
    const int32_t headerSize = buffers.GetSize(kHeaderDatabaseSlot);
    // A missing table is passed as null with size 0, and a negative size is raised to 0 before the
    // cast, which would otherwise turn it into a huge count.
    menuHeader->Setup("Local_MatchSelect_Text.hip", headerList, headerList ? size_t(std::max(headerSize, 0)) : 0,
                      "ui_headerimage_database");
    menuFooter = std::make_unique<ui::game_MenuFooter>();
    menuFooter->Initialize(1, nullptr, nullptr);

    tutorial = std::make_unique<ui::game_TutorialLocalMatch>();
    tutorial->Setup();
    // The tutorial opens by itself only while its topic flag is not yet set in the save data. As
    // long as it is active, UpdateMatchSelect holds the pages still.
    if (!CSaveDataManager::GetInstance()->IsFlagSet(int32_t(tutorial->topicFlag)))
        tutorial->Open();

    pageState = kStateOpen;
    previousPageState = kStateOpen;
    waitLimit = kWaitEntry;
    waitCounter = 0;
    nextPage = kPageEvent;

    // The event page's object was created above as the default; returning to the page of the last
    // series swaps it for that page's own objects. Style All and style 0 both fall through to the
    // event page.
    if (style == kStyleOne) {
        page = kPageGame;
        DeleteObject(selectObject);
        selectObject = CreateObject("VANTO_MatchSelectOne");
        CreateMenuObjectOnce(detailObject, "VANTO_GameMovie");
    } else if (style == kStyleCustom) {
        page = kPageCustom;
        DeleteObject(selectObject);
        selectObject = CreateObject("VANTO_MatchSelectCustom");
        CreateMenuObjectOnce(detailObject, "VANTO_CustomDetail");
    } else {
        page = kPageEvent;
    }

    // The pages get bare pointers to the header, footer, background and wait fields of this
    // record, so those must exist before the pages are set up and the record must not move.
    MenuFrame frame;
    frame.header = menuHeader.get();
    frame.footer = menuFooter.get();
    frame.background = menuBackground.get();
    frame.waitCounter = &waitCounter;
    frame.waitLimit = &waitLimit;
    eventPage = std::make_unique<EventSelectPage>();
    eventPage->Setup(frame);
    gamePage = std::make_unique<GameSelectPage>();
    gamePage->Setup(frame);
    customPage = std::make_unique<CustomSelectPage>();
    customPage->Setup(frame);

    FadeInAll(30);
    // Music that is already playing is left alone, so it does not start over on entry. Otherwise
    // it begins at volume 50 and is raised to 100.
    if (!IsBgmPlaying()) {
        PlayMappedSlotById(kMenuMusicRequest, nullptr, nullptr, kMenuMusicRequest, 100);
        FadeBgmVolume(50, 0);
        FadeBgmVolume(100, 10);
    }
}

// Every part is tested for null and every object word is zeroed, so this works before the first
// Setup and when called twice. The header and background are already destroyed when the pages are
// released: the event and game pages touch only their own cursor and movie there, and must not use
// their frame's header at that point.
void LocalMatchMenuWork::Release()
{
    if (menuHeader)
        menuHeader->Release();
    menuHeader.reset();
    menuBackground.reset();
    for (int32_t* word : {&headerObject, &footerObject, &selectObject, &detailObject, &tutorialObject,
                          &backgroundObject})
        DeleteObject(*word);
    if (menuFooter)
        menuFooter->Reset();
    if (eventPage)
        eventPage->Release();
    if (gamePage)
        gamePage->Release();
    if (customPage)
        customPage->Release();
    if (tutorial)
        tutorial->Release();
    menuFooter.reset();
    tutorial.reset();
    eventPage.reset();
    gamePage.reset();
    customPage.reset();
}

void LocalMatchMenuWork::OpenCurrentPage()
{
    // The style is recorded when a page opens, not when a series is decided. Opening the game page
    // and going back to the event page therefore leaves style All, not One.
    switch (page) {
    case kPageGame:
        gamePage->Open();
        style = kStyleOne;
        break;
    case kPageCustom:
        customPage->Open();
        style = kStyleCustom;
        break;
    default:
        eventPage->Open();
        style = kStyleAll;
        break;
    }
}

int32_t LocalMatchMenuWork::UpdateMatchSelect()
{
    if (!IsSetUp())
        return 0;
    // The frame parts move on in every frame, ahead of the returns below, so they stay animated
    // during waits, fades and the tutorial.
    menuBackground->Update();
    menuHeader->Update();
    menuFooter->Update();
    customPage->FixButton().UpdateTree();
    customPage->CursorFrame().UpdateTree();

    // Taken before any state change, so for the rest of the frame the scene objects can see which
    // state the frame began in. After a decision pageState is already 4 while this still says 0,
    // and the decided item relies on that.
    previousPageState = pageState;
    // The count runs on under a fade or the tutorial and stops at the limit, so a wait may already
    // be over when they end.
    if (waitCounter < waitLimit)
        ++waitCounter;
    if (IsTutorialActive()) {
        tutorial->Update();
        return 0;
    }
    if (!IsFadeFinished() || waitCounter < waitLimit)
        return 0;
    switch (pageState) {
    case kStateInput:
        // The returned bool is not needed: a page that decided has changed pageState itself, and
        // one that did not leaves it at input.
        if (page == kPageEvent)
            eventPage->Input(nextPage, pageState);
        else if (page == kPageGame)
            gamePage->Input(nextPage, pageState);
        else if (page == kPageCustom)
            customPage->Input(nextPage, pageState);
        break;
    case kStateOpen:
    case kStateOpenAfterSwitch:
        pageState = kStateInput;
        OpenCurrentPage();
        break;
    case kStateSwitch:
        if (nextPage == kPageMainMenu) {
            page = kPageMainMenu;
            return 1;
        }
        // Needs the page being left as well as the next one, so it must come before page is
        // overwritten.
        SwitchPageObjects(page, nextPage);
        page = nextPage;
        pageState = kStateOpenAfterSwitch;
        waitLimit = kWaitAfterSwitch;
        waitCounter = 0;
        break;
    case kStateLeaveOrSwitch:
        if (nextPage == kPageTeamSelect) {
            // Must run before page changes, because the settings are chosen by the page that is
            // being left.
            WriteMatchSettings(page);
            page = kPageTeamSelect;
            return 1;
        }
        // Any other destination stays inside the menu and goes through the switch state after 8
        // more frames.
        pageState = kStateSwitch;
        waitLimit = kWaitBeforeSwitch;
        waitCounter = 0;
        break;
    case kStateSwapEntered:
        pageState = kStateInput;
        break;
    case kStateSwapClosed:
        pageState = kStateInput;
        customPage->CloseSwapMode();
        break;
    default:
        break;
    }
    return 0;
}

// Deletes the old page's objects and creates those of the new one. A word is zeroed by its
// deletion, so the create-once calls after it do create; a detail object is made only for the game
// and custom pages, since the event page has none.
void LocalMatchMenuWork::SwitchPageObjects(int32_t from, int32_t to)
{
    switch (from) {
    case kPageEvent:
        DeleteObject(selectObject);
        if (to == kPageGame) {
            selectObject = CreateObject("VANTO_MatchSelectOne");
            CreateMenuObjectOnce(detailObject, "VANTO_GameMovie");
        } else if (to == kPageCustom) {
            selectObject = CreateObject("VANTO_MatchSelectCustom");
            CreateMenuObjectOnce(detailObject, "VANTO_CustomDetail");
        }
        break;
    case kPageGame:
        DeleteObject(selectObject);
        DeleteObject(detailObject);
        if (to == kPageEvent)
            CreateMenuObjectOnce(selectObject, "VANTO_MatchSelect");
        break;
    case kPageCustom:
        DeleteObject(selectObject);
        DeleteObject(detailObject);
        DeleteObject(tutorialObject);
        if (to == kPageEvent)
            CreateMenuObjectOnce(selectObject, "VANTO_MatchSelect");
        break;
    default:
        break;
    }
}

void LocalMatchMenuWork::WriteMatchSettings(int32_t fromPage)
{
    GameState& game = *GetGameState();
    GameEventRules& events = game.eventRules[0];
    // Clears the rules of all events, so unused ones keep game type 0. That 0 is what ends the
    // list for the log loop below, and a shorter series cannot inherit events from a longer one.
    std::memset(&events, 0, sizeof events);
    switch (fromPage) {
    case kPageEvent:
        game.match.seriesKind = kStyleAll;
        // Every event has a fixed game: event 0 is type 3, event 1 type 2, event 2 type 4 and
        // event 3 type 1.
        for (int32_t event = 0; event < GameState::kEventCount; ++event) {
            events.gameTypes[event] = kAllEvents[event];
            game.SetDefaultMatchRules(event, kAllEvents[event]);
        }
        game.ClearResultCounters();
        break;
    case kPageGame:
        game.match.seriesKind = kStyleOne;
        events.gameTypes[0] = gamePage ? gamePage->GetGameType() : 1;
        game.SetDefaultMatchRules(0, events.gameTypes[0]);
        break;
    case kPageCustom: {
        game.match.seriesKind = kStyleCustom;
        int32_t event = 0;
        // Packs the filled slots together, since events must follow each other without a gap. With
        // slots holding 3, 0, 1 the series becomes event 0 = 3 and event 1 = 1, and the rules of
        // slot 2 land in event 1.
        for (int32_t slot = 0; customPage && slot < CustomSelectPage::kSlots; ++slot) {
            const int32_t type = customPage->GetGame(slot);
            if (type == 0)
                continue;
            events.gameTypes[event] = type;
            for (int32_t rule = 0; rule < GameState::GetRuleCount(type); ++rule)
                events.rules[event][rule] = customPage->GetRuleKey(slot, rule);
            ++event;
        }
        // Keeps a second copy of the finished custom series, taken after the loop so that it is
        // complete. All and One do not write this entry.
        game.eventRules[1] = events;
        break;
    }
    default:
        break;
    }
    // Later screens index the four events with it: a tester's value stays inside them.
    game.currentEvent = std::clamp(GetDebugParam(kDebugStartEvent), 0, GameState::kEventCount - 1);
    // The series on stderr for whoever follows the run: each event's game type and rules.
    std::string line = "localmatch: series " + std::to_string(game.match.seriesKind) + ":";
    // Stops at the first event of type 0, so a series of One prints a single entry.
    for (int32_t event = 0; event < GameState::kEventCount && events.gameTypes[event] != 0; ++event) {
        line += " " + std::to_string(events.gameTypes[event]) + " (";
        for (int32_t rule = 0; rule < GameState::GetRuleCount(events.gameTypes[event]); ++rule)
            line += (rule ? " " : "") + std::to_string(events.rules[event][rule]);
        line += ")";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}
