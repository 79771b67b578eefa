/*
 * Runs the story menu's two pages, a scenario list with a team panel and a chapter list with a
 * reward panel, as one state machine behind a shared Impl. Update advances the state each frame:
 * input, a pressed button, a slide out, the other page's slide in; it returns 1 once a choice is
 * made, and the getters then tell which. Initialize comes first, then LoadLists. For a player
 * coming back from a chapter, SetResult and ApplyChapterClear record the clear and queue its
 * rewards, and RestoreSelection must follow them, because it reads the first-clear flag and the
 * rewards state.
 */
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuButtons.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/StoryRewardPanel.h"
#include "TZSrc/Scene/AdvMenu/StoryTeamPanel.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"
#include "platform/Math.h"

namespace {

namespace ui = Scene::Common::UI;
namespace sd = Scene::AdvMenu::story_draw;
using Scene::AdvMenu::ChapterButtonElement;
using Scene::AdvMenu::ScenarioButtonElement;
using Scene::AdvMenu::StoryButtonBase;
using Scene::AdvMenu::StoryScenarioEntry;

// Menu commands of the main pad.
constexpr int32_t kCommandBack = 2;
constexpr int32_t kCommandDecide = 3;
constexpr const char* kNoFocus = "";
constexpr int32_t kListLayer = 137;
constexpr int32_t kFrameLayer = 131;
constexpr int32_t kTutorialLayer = 140;
constexpr int32_t kBackgroundLayer = 30;
// Design units of the 1920 x 1080 space. Scaled by kToScreen they give 17.333 and 170, the same
// origin PageListLayout sets, so a list at rest stands where its layout put it.
constexpr float kListX = 26.0f;
constexpr float kListY = 255.0f;
// Slide frames from which the list side and the panel side are drawn, in that order. The panel
// waits until frame 4, where its alpha track begins to rise.
constexpr uint32_t kInThresholds[2] = {1, 4};
// Slide frames from which the two sides are no longer drawn, in the same order. Both are hidden
// when the slide out ends at frame 8, so the page that takes over stays unseen until its own slide
// in starts.
constexpr uint32_t kOutThresholds[2] = {5, 8};
// The story tutorial's seen flag in the save record.
constexpr int32_t kTutorialFlag = 512;
// The chapter flags of a chapter's progress byte.
constexpr int32_t kFlagStoryCleared = 0;
// Set when the chapter's match was played and not skipped, apart from the story flag, so a chapter
// skipped at first can still earn its first competition reward later.
constexpr int32_t kFlagCompetitionCleared = 1;
// Kept on the byte of the scenario's last chapter, whichever chapter the player came back from.
constexpr int32_t kFlagScenarioCompleted = 2;
// The byte right after those of the four scenarios of seven chapters, 0 to 27.
constexpr int32_t kPrologueProgress = 28;
constexpr int32_t kLastChapter = Scene::AdvMenu::kStoryChaptersPerScenario - 1;
// The scenario achievements: counters 5 to 8 and the bits of mask 9.
constexpr int32_t kFirstScenarioAchievement = 5;
constexpr int32_t kScenarioAchievementMask = 9;
// A scenario without a reward character.
constexpr int32_t kNoRewardCharacter = 128;
constexpr int32_t kScoutTicketReward = 1;

// The save record's byte of a result: scenario x 7 + chapter, 28 for the prologue.
int32_t ProgressIndex(const StoryResultRecord& result)
{
    // Any scenario number outside the teams counts as the prologue. The chapter is taken as given,
    // so it must lie in 0 to 6: scenario 2, chapter 3 gives 17, while a chapter 7 would land on
    // the next scenario's first byte.
    if (result.scenario < 0 || result.scenario >= Scene::AdvMenu::kStoryTeams)
        return kPrologueProgress;
    return result.scenario * Scene::AdvMenu::kStoryChaptersPerScenario + result.chapterIndex;
}

// A pattern slot's place among its team's non-empty members (-1 for an empty slot).
int32_t MemberPosition(const bool empty[Scene::AdvMenu::kStoryTeamMembers], int32_t slot)
{
    // Counts the filled slots before this one, which is where TakeMembers puts the member. With
    // slot 1 empty, slot 3 moves to place 2. The two functions must pack in the same way, or names
    // would go to the wrong member.
    if (slot < 0 || slot >= Scene::AdvMenu::kStoryTeamMembers || empty[slot])
        return -1;
    int32_t position = 0;
    for (int32_t j = 0; j < slot; ++j)
        position += empty[j] ? 0 : 1;
    return position;
}

// The first `count` non-empty members of a five-slot team, in order: an empty slot's id
// reads 0, which would field character 0 and push a later member out of the team.
void TakeMembers(const int32_t words[Scene::AdvMenu::kStoryTeamMembers],
                 const bool empty[Scene::AdvMenu::kStoryTeamMembers], int32_t count, int32_t* out)
{
    // With words {7, 0, 9, 4, 2}, slot 1 empty and a count of 3, `out` receives 7, 9, 4. When
    // fewer slots are filled than `count`, the rest of `out` keeps its earlier values.
    int32_t taken = 0;
    for (int32_t slot = 0; slot < Scene::AdvMenu::kStoryTeamMembers && taken < count; ++slot)
        if (!empty[slot])
            out[taken++] = words[slot];
}

// A text id in the current language, cut to the game state's 31 units and its end.
void ResolveName(const std::string& id, char16_t out[GameState::kTeamNameUnits])
{
    int32_t status = 0;
    // Declared outside the call so that a view into it is still valid when the text is copied
    // below.
    std::u16string storage;
    const std::u16string_view text =
        cons_LocalizeText::GetInstance().ResolveText(id.c_str(), false, &status, &storage);
    // Clears the whole buffer first, so a shorter name leaves nothing of the previous one behind
    // and the last unit stays zero: a text of 40 units keeps its first 31.
    std::fill(out, out + GameState::kTeamNameUnits, u'\0');
    std::copy_n(text.begin(), std::min(text.size(), size_t(GameState::kTeamNameUnits - 1)), out);
}

// Step reads the frame and the value of a key. Property 0 marks the horizontal offset in design
// units and property 9 the alpha from 0 to 1. Frames must rise strictly within a track, because
// Step divides by their distance.
#define KEY(name, property, frame, value) {name, property, frame, 0, value, 0}
// The list side comes in from 900 units to the right, overshoots to -50 at frame 5, swings back to
// 10 and rests at 0. The panel side below does the same a few frames later.
const StoryMenuPanelKey kInLeftX[] = {KEY("Left", 0, 0, 900.0f), KEY("Left", 0, 1, 801.2f), KEY("Left", 0, 5, -50.0f),
                                      KEY("Left", 0, 9, 10.0f),  KEY("Left", 0, 11, 0.0f),  KEY("Left", 0, 14, 0.0f)};
const StoryMenuPanelKey kInRightX[] = {KEY("Right", 0, 0, 900.0f), KEY("Right", 0, 3, 900.0f),
                                       KEY("Right", 0, 8, -50.0f), KEY("Right", 0, 11, 10.0f),
                                       KEY("Right", 0, 14, 0.0f)};
// The left side is gone by frame 5, yet the track holds its value up to frame 8: Step ends the
// slide by the last key of this track, and the right side needs those frames to finish.
const StoryMenuPanelKey kOutLeftX[] = {KEY("Left", 0, 0, 0.0f), KEY("Left", 0, 5, -900.0f), KEY("Left", 0, 8, -900.0f)};
const StoryMenuPanelKey kOutRightX[] = {KEY("Right", 0, 0, 0.0f), KEY("Right", 0, 3, 0.0f),
                                        KEY("Right", 0, 8, -900.0f)};
const StoryMenuPanelKey kInLeftA[] = {KEY("Left", 9, 0, 0.0f), KEY("Left", 9, 1, 0.0f), KEY("Left", 9, 6, 1.0f),
                                      KEY("Left", 9, 14, 1.0f)};
const StoryMenuPanelKey kInRightA[] = {KEY("Right", 9, 0, 0.0f), KEY("Right", 9, 4, 0.0f), KEY("Right", 9, 9, 1.0f),
                                       KEY("Right", 9, 14, 1.0f)};
const StoryMenuPanelKey kOutLeftA[] = {KEY("Left", 9, 0, 1.0f), KEY("Left", 9, 5, 0.0f), KEY("Left", 9, 8, 0.0f)};
const StoryMenuPanelKey kOutRightA[] = {KEY("Right", 9, 0, 1.0f), KEY("Right", 9, 3, 1.0f),
                                        KEY("Right", 9, 8, 0.0f)};
#undef KEY

struct Track {
    const StoryMenuPanelKey* keys;
    int32_t count;
};
// Takes the array by reference so the key count comes from its type and cannot drift from the
// table when a key is added.
template <size_t N>
constexpr Track MakeTrack(const StoryMenuPanelKey (&keys)[N])
{
    return {keys, int32_t(N)};
}
// Step picks its tracks by position: offsets in, offsets out, alphas in, alphas out, each as a
// left and right pair. GetTrack hands out the same numbering, so the order must not change.
const Track kTracks[8] = {MakeTrack(kInLeftX),  MakeTrack(kInRightX),  MakeTrack(kOutLeftX),  MakeTrack(kOutRightX),
                          MakeTrack(kInLeftA),  MakeTrack(kInRightA),  MakeTrack(kOutLeftA),  MakeTrack(kOutRightA)};

// The list layout of both page lists.
ui::ScrollViewParam PageListLayout(bool scenario)
{
    ui::ScrollViewParam p;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = 5;
    p.originX = 17.333f;
    p.originY = 170.0f;
    p.viewWidth = 456.0f;
    p.viewHeight = 420.0f;
    p.mode = ui::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetY = 13.333f;
    // The step depends on the page's button size, and this value and the cursorSound below replace
    // the ones set above. Cursor moves are sounded by the input updates of this menu with
    // "se002.wav".
    p.scrollStep = scenario ? 140.0f : 180.0f;
    p.cursorSound = 0;
    p.wrap = 1;
    p.trackExtra = -20.0f;
    if (scenario) {
        p.spacing = 14.667f;
        p.bottomMargin = -26.667f;
    }
    return p;
}

void PlayFile(const char* file) { sd::PlayMenuSound(file); }

} // namespace

// Everything the screens own or remember. Release drops the widgets but leaves `state`, the
// selection, `result` and `setup` alone, so the outcome can still be read after the screens are
// gone.
struct StoryMenuScreens::Impl {
    uint32_t state = kScenarioInput;
    int32_t page = kPageScenario;
    std::unique_ptr<ui::game_MenuBackground> background;
    std::unique_ptr<ui::game_MenuHeader> header;
    std::unique_ptr<ui::game_MenuFooter> footer;
    std::unique_ptr<ui::game_ElementList> scenarioList;
    std::unique_ptr<ui::game_ElementList> chapterList;
    std::unique_ptr<ui::game_UserResource> resources;
    std::unique_ptr<Scene::AdvMenu::StoryTeamPanel> teamPanel;
    std::unique_ptr<Scene::AdvMenu::StoryRewardPanel> rewardPanel;
    std::unique_ptr<Scene::AdvMenu::StoryScenarioBanner> banner;
    std::unique_ptr<CharaImageSet> imageSet;
    std::unique_ptr<CharaStatusTable> statusTable;
    // Built on raw pointers to the image set and the status table above, so it has to be released
    // before them.
    std::unique_ptr<TeamCharacterSet> characters;
    std::unique_ptr<ui::ListCursor> scenarioCursor;
    std::unique_ptr<ui::ListCursor> chapterCursor;
    // Loaded on demand by LoadLists or ApplyChapterClear, whichever runs first, and null until
    // then.
    std::unique_ptr<Scene::AdvMenu::StoryDataManager> storyData;
    int32_t selectedScenario = 0;
    int32_t selectedChapter = 0;
    // Slide offsets in design units, 0 when the page is at rest. They are scaled to UI units where
    // the lists are placed.
    float leftOffset = 0.0f;
    float rightOffset = 0.0f;
    uint8_t listAlpha = 255;
    float panelAlpha = 1.0f;
    // Counts the frames of the running slide and is 0 between slides.
    uint32_t slideFrame = 0;
    // For each of the four running tracks, the key at which its current segment starts.
    int32_t keyIndex[4] = {};
    // False after Initialize, so that the first input frame makes the guide character speak;
    // SpeakGuide sets it.
    bool greeted = false;
    // Carries the chapter the player comes back from on the way in (SetResult) and the chosen
    // chapter on the way out (StartChapter or StartPrologue).
    StoryResultRecord result;
    StoryMatchSetup setup;
    std::unique_ptr<ui::RewardAcquireSequence> rewards;
    // Set by ApplyChapterClear when the story flag was still missing. It decides the first-time
    // rewards and where RestoreSelection leaves the chapter cursor.
    bool firstClear = false;
    bool drawListSide = true;
    bool drawPanelSide = true;
    ui::game_TutorialStory tutorial;
    bool initialized = false;

    const StoryScenarioEntry* Entry(int32_t index) const
    {
        // Null until the story data is loaded, which is why callers test the entry before they use
        // it.
        return storyData ? storyData->GetScenarioEntry(index) : nullptr;
    }
    bool Step(bool in);
    void PlaceLists();
    void SpeakGuide();
    void SetGuides(const char* back);
    void BuildScenarioButtons();
    void ShowScenario();
    bool BuildChapterButtons();
    void OpenChapterPage();
    void OpenScenarioPage();
    void UpdateScenarioInput();
    void UpdateChapterInput();
    void DeleteList(std::unique_ptr<ui::game_ElementList>& list);
    void StartPrologue();
    void StartChapter();
    void PrepareMatchSetup(const Scene::AdvMenu::StoryChapterRecord& chapter);
    void ShowSelectedChapter();
    template <class Button>
    Button* Current(ui::game_ElementList* list, const ui::ListCursor* cursor) const;
};

namespace {

// Moves the visible list's cursor with the index cursor.
void FollowCursor(ui::ListCursor& cursor, ui::game_ElementList& list)
{
    // The callback holds the list by reference and must not run once the list is gone. Release
    // drops lists and cursors together, and the two button builders bind the new pair again.
    cursor.onChanged = [&list](int32_t, int32_t position) { list.SetCursor(uint32_t(position), false); };
}

void ResetCursor(ui::ListCursor& cursor)
{
    // Writes the index directly, so onChanged does not run; the builders reset the list's own
    // cursor themselves.
    cursor.items.clear();
    cursor.current = 0;
}

} // namespace

// The cursor index serves as the element index, which holds because the builders add one element
// and one cursor item per entry. The cast is unchecked: `Button` must be a type the list's
// elements really have. Null for a missing list or cursor and for an index out of range.
template <class Button>
Button* StoryMenuScreens::Impl::Current(ui::game_ElementList* list, const ui::ListCursor* cursor) const
{
    if (!list || !cursor)
        return nullptr;
    const std::vector<ui::game_ElementBase*>* elements = list->GetElements();
    const int32_t index = cursor->current;
    if (!elements || index < 0 || index >= int32_t(elements->size()))
        return nullptr;
    return static_cast<Button*>((*elements)[size_t(index)]);
}

// Advances the slide by one frame and returns true on its last one. It writes the offsets, the
// alphas and the draw flags, but moves no widget: PlaceLists has to follow.
bool StoryMenuScreens::Impl::Step(bool in)
{
    ++slideFrame;
    const Track* tracks = in ? &kTracks[0] : &kTracks[2];
    const Track* alphas = in ? &kTracks[4] : &kTracks[6];
    const Track* order[4] = {&tracks[0], &tracks[1], &alphas[0], &alphas[1]};
    float values[4] = {};
    for (int32_t t = 0; t < 4; ++t) {
        const Track& track = *order[t];
        // The segment needs a key after its start, so the index stops at the last but one key even
        // after a track has reached its end.
        const int32_t k = std::min(keyIndex[t], track.count - 2);
        const StoryMenuPanelKey& a = track.keys[k];
        const StoryMenuPanelKey& b = track.keys[k + 1];
        // At frame 2 of the slide in, the left offset lies between keys 1 and 5: u is 0.25 and the
        // value 801.2 x 0.75 - 50 x 0.25 = 588.4.
        const float u = (float(slideFrame) - float(a.frame)) / (float(b.frame) - float(a.frame));
        values[t] = sd::Lerp(a.value, b.value, u);
    }
    leftOffset = values[0];
    rightOffset = values[1];
    // Clamped before the cast, because a float outside 0 to 255 has no defined conversion to
    // uint8_t.
    listAlpha = uint8_t(std::clamp(values[2], 0.0f, 1.0f) * 255.0f);
    panelAlpha = values[3];
    if (in) {
        drawListSide = slideFrame >= kInThresholds[0];
        drawPanelSide = slideFrame >= kInThresholds[1];
    } else {
        drawListSide = slideFrame < kOutThresholds[0];
        drawPanelSide = slideFrame < kOutThresholds[1];
    }
    const Track& left = *order[0];
    // The left offset track sets the length for all four, 14 frames in and 8 out, so the tracks of
    // one direction must end on the same frame. The counters go back to 0 here for the next slide;
    // the final values are already stored.
    if (slideFrame >= left.keys[left.count - 1].frame) {
        slideFrame = 0;
        std::fill(std::begin(keyIndex), std::end(keyIndex), 0);
        return true;
    }
    // Moves on after the values are taken, so a frame that falls on a key still reads the old
    // segment at u = 1. One key per frame is enough, since keys lie at least one frame apart.
    for (int32_t t = 0; t < 4; ++t) {
        const Track& track = *order[t];
        if (keyIndex[t] + 1 < track.count && track.keys[keyIndex[t] + 1].frame <= slideFrame)
            ++keyIndex[t];
    }
    return false;
}

void StoryMenuScreens::Impl::PlaceLists()
{
    // Moves the widgets of the current page alone. At the end of a slide out it must therefore run
    // before the page is switched.
    const float x = (kListX + leftOffset) * sd::kToScreen, y = kListY * sd::kToScreen;
    if (page == kPageScenario) {
        scenarioList->MoveTo(x, y);
        teamPanel->PlaceTextBoxes(rightOffset);
    } else {
        chapterList->MoveTo(x, y);
        rewardPanel->SetOffset(rightOffset);
    }
}

void StoryMenuScreens::Impl::SpeakGuide()
{
    // Compares states by their order: those up to kScenarioOut belong to the scenario page, later
    // ones up to kChapterOut to the chapter page. A new state has to be inserted with that in
    // mind, and callers set `state` before they call this.
    if (state <= kScenarioOut)
        footer->GetGuideCharacter().Speak("GC_Story_Default", 0);
    else if (state <= kChapterOut)
        footer->GetGuideCharacter().Speak("GC_Story_0", 0);
    greeted = true;
}

void StoryMenuScreens::Impl::SetGuides(const char* back)
{
    // Clears first, so changing pages swaps the back guide instead of adding to the old ones.
    footer->ClearGuides();
    footer->AddGuide(back, 2);
    footer->AddGuide("GB_Decide", 0);
    footer->LayoutGuides();
}

void StoryMenuScreens::Impl::DeleteList(std::unique_ptr<ui::game_ElementList>& list)
{
    if (!list)
        return;
    // The builders create the buttons with new and hand them to the list, so they are deleted
    // through the list before it goes.
    list->DeleteElements();
    list->Destroy();
    list.reset();
}

// Fills the scenario list from the story data, one button per entry, with the cursor item equal to
// the scenario number. Everything is emptied first, so it can run again on a filled list.
void StoryMenuScreens::Impl::BuildScenarioButtons()
{
    ResetCursor(*scenarioCursor);
    scenarioList->DeleteElements();
    scenarioList->ResetScroll();
    for (int32_t i = 0; i < kScenarioButtons; ++i) {
        const StoryScenarioEntry* entry = Entry(i);
        // Stops at the first missing entry rather than skipping it, which keeps list positions and
        // scenario numbers the same.
        if (!entry)
            break;
        auto* button = new ScenarioButtonElement();
        button->Initialize();
        button->SetImages(entry->bannerBackImage.c_str(), entry->bannerImage.c_str(), entry->selectImage.c_str());
        button->SetTextId(i == kPrologueEntry ? entry->titleTextId.c_str() : entry->teamId.c_str());
        button->SetClearState(entry->progress);
        scenarioList->AddElement(button);
        scenarioCursor->items.push_back(i);
        if (i != kPrologueEntry)
            teamPanel->AddMovie(entry->chapterMovie.c_str());
    }
    scenarioList->ResetCursor();
    FollowCursor(*scenarioCursor, *scenarioList);
}

void StoryMenuScreens::Impl::ShowScenario()
{
    const StoryScenarioEntry* entry = Entry(selectedScenario);
    if (!entry)
        return;
    teamPanel->ShowScenario(*entry);
    // The prologue has no team to show, so the costumes and the profile below are left out.
    if (selectedScenario == kPrologueEntry) {
        teamPanel->SetPrologueForm();
        return;
    }
    for (int32_t i = 0; i < Scene::AdvMenu::kStoryTeamMembers; ++i) {
        // Row 0 of the character set holds the small figures and row 1 the large ones. A missing
        // figure gets no costume but is still passed on, so the panel's slot does not keep the
        // previous scenario's figure.
        auto* small = characters->GetCharacter(0, i);
        auto* large = characters->GetCharacter(1, i);
        if (small)
            small->SetCostume(entry->teamMembers[i]);
        if (large)
            large->SetCostume(entry->teamMembers[i]);
        teamPanel->SetMember(i, small, large);
    }
    teamPanel->ShowProfile();
}

// Fills the chapter list for the selected scenario and leaves the cursor moved towards its last
// chapter. False, with an empty list, when the scenario has no chapters.
bool StoryMenuScreens::Impl::BuildChapterButtons()
{
    const StoryScenarioEntry* entry = Entry(selectedScenario);
    ResetCursor(*chapterCursor);
    chapterList->DeleteElements();
    chapterList->ResetScroll();
    if (!entry || entry->chapters.empty())
        return false;
    int32_t p = 0;
    for (const Scene::AdvMenu::StoryChapterRecord& chapter : entry->chapters) {
        auto* button = new ChapterButtonElement();
        button->Initialize();
        button->SetTextId(chapter.chapterTitleId.c_str());
        button->SetNumber(p + 1);
        button->SetClearState(chapter.clearLevel);
        chapterList->AddElement(button);
        chapterCursor->items.push_back(p);
        ++p;
    }
    rewardPanel->SetTint(uint32_t(entry->scenarioColor));
    banner->Set(entry->titleBgImage.c_str(), entry->teamId.c_str(), entry->scenarioIcon.c_str());
    chapterList->ResetCursor();
    FollowCursor(*chapterCursor, *chapterList);
    // Seven chapters move the cursor by 6 from the first one. FollowCursor has to come before
    // this, or the visible list would stay on the first button while the index moves on.
    chapterCursor->MoveBy(p - 1);
    return true;
}

void StoryMenuScreens::Impl::OpenChapterPage()
{
    // Set before SpeakGuide, which picks its line by the state. The page must already have slid
    // out when this runs.
    state = kChapterIn;
    page = kPageChapter;
    header->PushImage("Story_HeaderSubText_01.hip");
    SetGuides("GB_Return");
    SpeakGuide();
    BuildChapterButtons();
    const StoryScenarioEntry* entry = Entry(selectedScenario);
    chapterCursor->MoveBy(entry ? entry->chapterCount : 0);
    // Read back from the cursor after the move; otherwise the first input frame would take the
    // difference for a cursor move and play its sound.
    selectedChapter = chapterCursor->current;
    ShowSelectedChapter();
}

void StoryMenuScreens::Impl::OpenScenarioPage()
{
    state = kScenarioIn;
    page = kPageScenario;
    // Takes off the header image that OpenChapterPage or RestoreSelection pushed; the pushes and
    // pops have to stay paired.
    header->PopImage();
    SetGuides("GB_ReturnMainMenu");
    SpeakGuide();
    // Fills the team panel again. After RestoreSelection opened the chapter page directly, this is
    // where the panel first gets the returned scenario.
    ShowScenario();
}

void StoryMenuScreens::Impl::UpdateScenarioInput()
{
    // Asked on each input frame until the save flag is set, before any key is read, so the
    // tutorial comes ahead of the first choice.
    if (!CSaveDataManager::GetInstance()->IsFlagSet(kTutorialFlag)) {
        tutorial.Open();
        // A tutorial whose pages cannot load does not open (and never marks itself seen):
        // the menu takes its input instead of reopening it every frame.
        if (tutorial.active) {
            state = kTutorial;
            return;
        }
    }
    if (!greeted)
        SpeakGuide();
    // Back is tested before decide, so it wins when both are pressed in one frame.
    if (IsKeyTrigger(sd::kMenuPad, kCommandBack, kNoFocus)) {
        state = kReturnToMainMenu;
        PlayFile("se001.wav");
        return;
    }
    if (IsKeyTrigger(sd::kMenuPad, kCommandDecide, kNoFocus)) {
        const StoryScenarioEntry* entry = Entry(selectedScenario);
        // A scenario without chapters has no chapter page to open: the menu stays here.
        if (selectedScenario != kPrologueEntry && (!entry || entry->chapters.empty()))
            return;
        // The sound comes after the chapter test, so a decision that leads nowhere stays silent.
        PlayFile("se007.wav");
        if (StoryButtonBase* button = Current<StoryButtonBase>(scenarioList.get(), scenarioCursor.get()))
            button->StartPressed();
        // The choice takes effect later: Update waits in this state until the button is no longer
        // pressed.
        state = kScenarioDecided;
        return;
    }
    scenarioCursor->Update(sd::kMenuPad, kNoFocus);
    if (const std::vector<ui::game_ElementBase*>* elements = scenarioList->GetElements()) {
        for (ui::game_ElementBase* e : *elements)
            e->Update();
    }
    // The panel takes input on frames where the cursor stayed put; on a move it is filled for the
    // new scenario instead.
    if (scenarioCursor->current == selectedScenario) {
        teamPanel->UpdateInput();
    } else {
        PlayFile("se002.wav");
        selectedScenario = scenarioCursor->current;
        ShowScenario();
    }
}

void StoryMenuScreens::Impl::UpdateChapterInput()
{
    if (!greeted)
        SpeakGuide();
    if (IsKeyTrigger(sd::kMenuPad, kCommandBack, kNoFocus)) {
        PlayFile("se001.wav");
        state = kChapterOut;
        return;
    }
    if (IsKeyTrigger(sd::kMenuPad, kCommandDecide, kNoFocus)) {
        if (StoryButtonBase* button = Current<StoryButtonBase>(chapterList.get(), chapterCursor.get()))
            button->StartPressed();
        PlayFile("se007.wav");
        state = kChapterDecided;
        return;
    }
    chapterCursor->Update(sd::kMenuPad, kNoFocus);
    if (const std::vector<ui::game_ElementBase*>* elements = chapterList->GetElements()) {
        for (ui::game_ElementBase* e : *elements)
            e->Update();
    }
    // `selectedChapter` is the last chapter shown, so a difference from the cursor means it moved
    // in this frame and the reward panel has to be filled anew.
    if (chapterCursor->current == selectedChapter) {
        rewardPanel->Update();
        return;
    }
    PlayFile("se002.wav");
    selectedChapter = chapterCursor->current;
    ShowSelectedChapter();
}

void StoryMenuScreens::Impl::StartPrologue()
{
    // Fills the result alone; `setup` is left as it was, since no match settings are prepared for
    // the prologue.
    result.chapterId = "Story_Prologue";
    result.scenario = selectedScenario;
    result.returned = 1;
    result.chapterKind = 0;
    result.skipped = 0;
}

void StoryMenuScreens::Impl::StartChapter()
{
    result.scenario = selectedScenario;
    result.chapterIndex = selectedChapter;
    result.cleared = result.returned = result.skipped = 0;
    // Reads the scenario and chapter from `result`, so both have to be stored above first.
    result.alreadyCleared = CSaveDataManager::GetInstance()->HasStageMark(ProgressIndex(result), kFlagStoryCleared);
    const StoryScenarioEntry* entry = Entry(selectedScenario);
    // Without a chapter record the result gets an empty id and kind 0, and `setup` keeps its
    // earlier contents.
    if (!entry || selectedChapter < 0 || selectedChapter >= int32_t(entry->chapters.size())) {
        result.chapterId.clear();
        result.chapterKind = 0;
        return;
    }
    const Scene::AdvMenu::StoryChapterRecord& chapter = entry->chapters[size_t(selectedChapter)];
    result.chapterId = chapter.chapterTitleId;
    result.chapterKind = chapter.cpuLevel;
    PrepareMatchSetup(chapter);
}

// Turns a chapter record into match settings. Rosters, slots and rules go into `setup`, which
// GetMatchSetup hands out later, while team names, member names, option bytes and result counters
// are written straight to the game state.
void StoryMenuScreens::Impl::PrepareMatchSetup(const Scene::AdvMenu::StoryChapterRecord& chapter)
{
    using Scene::AdvMenu::kStoryEnemyTeams;
    using Scene::AdvMenu::kStoryTeamMembers;
    setup.cpuLevel = chapter.cpuLevel;
    for (int32_t team = 0; team < Scene::AdvMenu::kStoryTeams; ++team) {
        // `setup.holdSlots` is flat, with kGames entries per team: team 2 starts at 2 x kGames.
        std::copy_n(chapter.holdSlots[team], StoryMatchSetup::kGames, setup.holdSlots + team * StoryMatchSetup::kGames);
        setup.eaterSlots[team] = chapter.eaterSlots[team];
    }
    const int32_t ownCount = std::clamp(chapter.ownMemberCount, 0, kStoryTeamMembers);
    TakeMembers(chapter.ownMembers, chapter.emptyMembers[0], ownCount, setup.ownMembers);
    setup.ownMemberCount = ownCount;
    // With several enemy teams, enemyMembers[k] is the first member of team k and the others come
    // in sequence from one shared extra list. Counts of 2, 1 and 3 give team 0 extra 0, team 1
    // none, and team 2 extras 1 and 2.
    if (chapter.enemyTeamCount > 1) {
        int32_t extra = 0;
        for (int32_t k = 0; k < kStoryEnemyTeams; ++k) {
            const int32_t count = std::clamp(chapter.enemyMemberCounts[k], 0, kStoryTeamMembers);
            if (count > 0)
                setup.enemyMembers[k][0] = chapter.enemyMembers[k];
            for (int32_t j = 1; j < count && extra < Scene::AdvMenu::kStoryExtraEnemyMembers; ++j)
                setup.enemyMembers[k][j] = chapter.extraEnemyMembers[extra++];
            setup.enemyMemberCounts[k] = count;
        }
    } else {
        // With a single enemy team the same enemyMembers array holds that team's five slots
        // instead, so empty slots are packed away as for the player's team.
        const int32_t count = std::clamp(chapter.enemyMemberCounts[0], 0, kStoryTeamMembers);
        TakeMembers(chapter.enemyMembers, chapter.emptyMembers[1], count, setup.enemyMembers[0]);
        setup.enemyMemberCounts[0] = count;
        // `setup` lives on between choices, so the counts of the other two teams are cleared or an
        // earlier chapter's teams would still count.
        setup.enemyMemberCounts[1] = setup.enemyMemberCounts[2] = 0;
    }
    GameState* game = GetGameState();
    // A chapter with all events ignores its own gameType and starts from cleared result counters;
    // a single event leaves the counters alone.
    if (chapter.allEvents != 0) {
        setup.matchMode = StoryMatchSetup::kModeAll;
        setup.gameType = 1;
        game->ClearResultCounters();
    } else {
        setup.matchMode = StoryMatchSetup::kModeOne;
        setup.gameType = chapter.gameType;
    }
    for (int32_t team = 0; team < Scene::AdvMenu::kStoryTeams; ++team) {
        ResolveName(chapter.teamNames[team], game->teamNames[team]);
        for (int32_t slot = 0; slot < kStoryTeamMembers; ++slot)
            game->GetTeamMember(team, slot)->SetOptionByte(0);
    }
    // Copied as one run of kGames x kRules values, which needs both tables to have the same two
    // dimensions.
    std::copy(&chapter.customRules[0][0], &chapter.customRules[0][0] + StoryMatchSetup::kGames * StoryMatchSetup::kRules,
              &setup.customRules[0][0]);
    for (const Scene::AdvMenu::ExtraTeamNameEntry& name : chapter.extraTeamNames) {
        if (name.team < 0 || name.team >= Scene::AdvMenu::kStoryTeams)
            continue;
        // The name goes with the member wherever the empty slots before it moved it.
        const int32_t slot = MemberPosition(chapter.emptyMembers[name.team], name.slot);
        // A name for an empty slot has no member to go to and is dropped.
        if (slot < 0)
            continue;
        char16_t text[GameState::kTeamNameUnits];
        ResolveName(name.teamNameId, text);
        game->SetMemberTeamName(name.team, slot, text);
    }
}

void StoryMenuScreens::Impl::ShowSelectedChapter()
{
    // An index outside the chapters leaves the reward panel as it is.
    const StoryScenarioEntry* entry = Entry(selectedScenario);
    if (entry && selectedChapter >= 0 && selectedChapter < int32_t(entry->chapters.size()))
        rewardPanel->ShowChapter(entry->chapters[size_t(selectedChapter)]);
}

// ---- Public -----------------------------------------------------------------------------------

StoryMenuScreens::StoryMenuScreens() : m_impl(std::make_unique<Impl>()) {}

// Release goes through the still living Impl, so the widgets are taken down in its order and not
// in that of the members.
StoryMenuScreens::~StoryMenuScreens() { Release(); }

// One set of screens, created at the first call. Since `result` and `setup` survive Release, they
// are still there at the next Initialize.
StoryMenuScreens& GetStoryMenuScreens()
{
    static StoryMenuScreens screens;
    return screens;
}

// Tracks 0 to 7 in the order of kTracks. Any other number gives null and a count of 0; `keyCount`
// may be null.
const StoryMenuPanelKey* StoryMenuScreens::GetTrack(int32_t track, int32_t* keyCount)
{
    if (track < 0 || track >= 8) {
        if (keyCount)
            *keyCount = 0;
        return nullptr;
    }
    if (keyCount)
        *keyCount = kTracks[track].count;
    return kTracks[track].keys;
}

// Builds the widgets with both lists still empty; LoadLists fills them. `result` is not touched,
// so it may be set before or after this call.
void StoryMenuScreens::Initialize()
{
    // Takes down an earlier set first, so calling this twice does not leave old list elements
    // behind.
    Release();
    Impl& d = *m_impl;
    d.state = kScenarioInput;
    d.page = kPageScenario;
    d.background = std::make_unique<ui::game_MenuBackground>();
    d.background->Load(128);
    d.background->SetMode(0);

    d.header = std::make_unique<ui::game_MenuHeader>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* headerList = buffers.GetBuffer(kSlotHeaderDatabase);
    const int32_t headerSize = buffers.GetSize(kSlotHeaderDatabase);
    // A missing buffer is passed with size 0, and a negative size is raised to 0 before the cast,
    // which would otherwise make it a huge one.
    d.header->Setup("Story_HeaderText.hip", headerList, headerList ? size_t(std::max(headerSize, 0)) : 0,
                    "ui_headerimage_database");
    d.header->PushImage("Story_HeaderSubText_00.hip");

    d.footer = std::make_unique<ui::game_MenuFooter>();
    d.footer->Initialize(1, nullptr, nullptr);
    d.SetGuides("GB_ReturnMainMenu");
    d.greeted = false;

    d.imageSet = std::make_unique<CharaImageSet>();
    d.imageSet->Create();
    d.imageSet->Load(1);
    d.statusTable = std::make_unique<CharaStatusTable>();
    d.statusTable->Create();
    d.statusTable->Load();
    d.characters = std::make_unique<TeamCharacterSet>();
    d.characters->Create();
    // The character set works on the other two, so they must be filled before this and outlive it.
    d.characters->Build(d.imageSet.get(), d.statusTable.get());

    d.teamPanel = std::make_unique<Scene::AdvMenu::StoryTeamPanel>();
    d.rewardPanel = std::make_unique<Scene::AdvMenu::StoryRewardPanel>();
    d.selectedScenario = 0;
    d.selectedChapter = 0;

    d.scenarioList = std::make_unique<ui::game_ElementList>();
    d.scenarioList->Create();
    d.scenarioList->Setup(PageListLayout(true));
    d.chapterList = std::make_unique<ui::game_ElementList>();
    d.chapterList->Create();
    d.chapterList->Setup(PageListLayout(false));

    d.banner = std::make_unique<Scene::AdvMenu::StoryScenarioBanner>();
    d.rewards = std::make_unique<ui::RewardAcquireSequence>();

    d.resources = std::make_unique<ui::game_UserResource>();
    d.resources->Setup(false);
    d.resources->UpdateAmounts();
    d.resources->SetUnitVisible(2, false);
    d.resources->SetUnitVisible(3, false);
    d.resources->UpdateLayout();

    for (std::unique_ptr<ui::ListCursor>* cursor : {&d.scenarioCursor, &d.chapterCursor}) {
        *cursor = std::make_unique<ui::ListCursor>();
        (*cursor)->pageSize = 5;
        (*cursor)->wrap = 1;
        (*cursor)->mode = ui::ListCursor::kVertical;
        (*cursor)->pageKeys = 1;
    }

    // Cleared here, so ApplyChapterClear has to come after Initialize or its first-clear flag
    // would be lost.
    d.firstClear = false;
    d.tutorial.Setup();
    d.leftOffset = d.rightOffset = 0.0f;
    d.panelAlpha = 1.0f;
    d.listAlpha = 255;
    d.drawListSide = d.drawPanelSide = true;
    // Release does not reset the slide, so one that was cut short by leaving the menu would
    // otherwise go on from its middle.
    d.slideFrame = 0;
    std::fill(std::begin(d.keyIndex), std::end(d.keyIndex), 0);
    // Set last: Update, Draw, LoadLists and RestoreSelection do nothing until the widgets they use
    // exist.
    d.initialized = true;
}

void StoryMenuScreens::LoadLists()
{
    Impl& d = *m_impl;
    if (!d.initialized)
        return;
    // ApplyChapterClear may have loaded the data already; it is then used as it stands.
    if (!d.storyData) {
        d.storyData = std::make_unique<Scene::AdvMenu::StoryDataManager>();
        d.storyData->Create();
        d.storyData->Load();
    }
    d.BuildScenarioButtons();
    d.ShowScenario();
}

void StoryMenuScreens::SetResult(const StoryResultRecord& record) { m_impl->result = record; }

// Writes the returned chapter's marks to the save record, then queues the rewards. Needs
// Initialize, which creates the reward sequence, and SetResult. A first visit that skips the match
// earns the story reward; playing it later earns the first competition reward; every further
// played match earns the constant one.
void StoryMenuScreens::ApplyChapterClear()
{
    Impl& d = *m_impl;
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    const StoryResultRecord& r = d.result;
    const int32_t p = ProgressIndex(r);
    bool competitionFirst = false;
    // Tested before it is set, because the old value is what tells a first clear from a repeat.
    if (!save.HasStageMark(p, kFlagStoryCleared)) {
        save.SetStageMark(p, kFlagStoryCleared);
        d.firstClear = true;
    }
    if (r.skipped == 0 && !save.HasStageMark(p, kFlagCompetitionCleared)) {
        save.SetStageMark(p, kFlagCompetitionCleared);
        competitionFirst = true;
    }
    // Keeps the prologue out of the scenario achievements, whatever chapter index its result
    // carries.
    const bool scenario = r.scenario >= 0 && r.scenario < Scene::AdvMenu::kStoryTeams;
    if (scenario && r.chapterIndex == kLastChapter) {
        // Finishing scenario 2 adds 1 to counter 7 and sets bit 2 of the mask. The counter also
        // rises on repeats, since no first-clear test stands here.
        save.AddAchievementProgress(kFirstScenarioAchievement + r.scenario, 1);
        save.SetAchievementBit(kScenarioAchievementMask, r.scenario);
    }
    // Loaded after the marks are written, so that anything it draws from the save record includes
    // this clear.
    if (!d.storyData) {
        d.storyData = std::make_unique<Scene::AdvMenu::StoryDataManager>();
        d.storyData->Create();
        d.storyData->Load();
    }
    const StoryScenarioEntry* entry = d.Entry(r.scenario);
    // The byte that holds the completion flag: 1 x 7 + 6 = 13 for scenario 1.
    const int32_t last = r.scenario * Scene::AdvMenu::kStoryChaptersPerScenario + kLastChapter;
    if (scenario && entry && entry->progress >= 2 && !save.HasStageMark(last, kFlagScenarioCompleted))
        save.SetStageMark(last, kFlagScenarioCompleted);
    const Scene::AdvMenu::StoryChapterRecord* chapter =
        entry && r.chapterIndex >= 0 && r.chapterIndex < int32_t(entry->chapters.size())
            ? &entry->chapters[size_t(r.chapterIndex)]
            : nullptr;
    // Set before the test below, so the menu passes through the rewards state even with nothing to
    // grant; Update leaves it once the sequence is not busy.
    d.state = kRewards;
    if (!chapter) {
        // The marks above are the player's progress and stay; without the record there is
        // nothing to grant.
        ReportContinueError("story menu: scenario %d has no chapter %d; its rewards are not granted", r.scenario,
                            r.chapterIndex);
        return;
    }
    using Item = ui::RewardResourceItem;
    if (d.firstClear) {
        // scoutTicketReward is used as an item kind: 0 adds nothing, 1 adds tickets when the
        // amount is above 0, and any other value is reported and not granted.
        std::vector<Item> items{{Item::kFans, chapter->storyFirstFollower}, {Item::kMoney, chapter->storyFirstTp}};
        if (chapter->scoutTicketReward == kScoutTicketReward && chapter->rewordItemAmount > 0)
            items.push_back({Item::kScoutTickets, chapter->rewordItemAmount});
        else if (chapter->scoutTicketReward != 0 && chapter->scoutTicketReward != kScoutTicketReward)
            ReportContinueError("想定外のアイテム入手が設定されています。アイテムID[%d]", chapter->scoutTicketReward);
        d.rewards->AddResourceRequest("Story_ScenarioClear", items);
        std::fprintf(stderr, "story menu: rewards Story_ScenarioClear\n");
    }
    if (r.skipped == 0) {
        if (competitionFirst) {
            d.rewards->AddResourceRequest("Story_CompetitionClear", {{Item::kFans, chapter->sportsFirstFollower},
                                                                     {Item::kMoney, chapter->sportsFirstTp}});
            std::fprintf(stderr, "story menu: rewards Story_CompetitionClear\n");
        }
        // Runs for each match that was played and not skipped, repeats included, after the
        // one-time rewards in the queue.
        d.rewards->RequestCompetitionClearReward(chapter->constantTp, chapter->constantFollower);
        std::fprintf(stderr, "story menu: rewards Common_CompetitionClear\n");
    }
    // A scenario without a reward character has no costume to unlock.
    if (d.firstClear && r.chapterIndex == kLastChapter && entry->rewordCharaId != kNoRewardCharacter) {
        // `entry` cannot be null here, since a chapter record was found through it. The character
        // set may be missing, and null is then passed for the figure.
        d.rewards->AddCharacterRequest(entry->rewordCharaId, d.characters ? d.characters->GetCharacter(3, 4) : nullptr);
        const CharaRecord* record = GetCharaDataTable()->GetRecord(entry->rewordCharaId);
        // Falls back to the id when the record has no code. The temporary string lives until the
        // end of the whole call, so its c_str() is still valid while printing.
        std::fprintf(stderr, "story menu: rewards costume of %s\n",
                     record && record->code[0] ? record->code : std::to_string(entry->rewordCharaId).c_str());
    }
}

// Puts the menu back where the player left it, without a slide. LoadLists must have filled the
// scenario list, and ApplyChapterClear, if it is used, must come before this.
void StoryMenuScreens::RestoreSelection()
{
    Impl& d = *m_impl;
    if (!d.initialized)
        return;
    d.selectedScenario = d.result.scenario;
    // A move relative to the start, right because BuildScenarioButtons has just put the cursor on
    // 0.
    d.scenarioCursor->MoveBy(d.result.scenario);
    if (d.result.scenario == kPrologueEntry) {
        d.ShowScenario();
        return;
    }
    d.page = kPageChapter;
    // The same header image and guides as in OpenChapterPage, so that OpenScenarioPage can undo
    // them on the way back.
    d.header->PushImage("Story_HeaderSubText_01.hip");
    d.SetGuides("GB_Return");
    d.BuildChapterButtons();
    const int32_t count = d.chapterCursor->Count();
    // After a first clear the cursor stays where BuildChapterButtons put it, towards the last
    // listed chapter; otherwise it returns to the one just played. The count test also prevents a
    // division by zero.
    if (!d.firstClear && count > 0) {
        // Adding `count` brings a negative remainder into range: with 7 chapters, -1 becomes 6 and
        // 8 becomes 1.
        const int32_t wrapped = ((d.result.chapterIndex % count) + count) % count;
        d.chapterCursor->current = wrapped;
        // Writing `current` directly bypasses the callback, so the visible list has to be told
        // here.
        d.chapterList->SetCursor(uint32_t(wrapped), false);
    }
    d.selectedChapter = d.chapterCursor->current;
    d.ShowSelectedChapter();
    // Pending rewards keep their state and play first; Update then goes on to the chapter input.
    if (d.state != kRewards)
        d.state = kChapterInput;
    d.page = kPageChapter;
}

// Returns 0 while the menu runs and 1 once it is decided. The deciding frame itself still returns
// 0, because the end states are looked at in the next call.
int32_t StoryMenuScreens::Update()
{
    Impl& d = *m_impl;
    if (!d.initialized)
        return 0;
    d.background->Update();
    d.header->Update();
    d.footer->Update();
    switch (d.state) {
    case kScenarioIn:
        if (d.Step(true))
            d.state = kScenarioInput;
        d.PlaceLists();
        break;
    case kScenarioInput:
        d.UpdateScenarioInput();
        break;
    case kScenarioDecided: {
        const StoryButtonBase* button = d.Current<StoryButtonBase>(d.scenarioList.get(), d.scenarioCursor.get());
        // Holds the state until the press is over; without a button there is nothing to wait for.
        if (button && button->IsPressed())
            break;
        if (d.selectedScenario == kPrologueEntry) {
            d.StartPrologue();
            d.state = kPrologueChosen;
        } else {
            d.state = kScenarioOut;
        }
        break;
    }
    case kScenarioOut:
        if (d.Step(false)) {
            // Places the outgoing list for the last time. After OpenChapterPage `page` would name
            // the other list, and this one would keep its previous place.
            d.PlaceLists();
            d.OpenChapterPage();
            break;
        }
        d.PlaceLists();
        break;
    case kChapterIn:
        if (d.Step(true))
            d.state = kChapterInput;
        d.PlaceLists();
        break;
    case kChapterInput:
        d.UpdateChapterInput();
        break;
    case kChapterDecided: {
        const StoryButtonBase* button = d.Current<StoryButtonBase>(d.chapterList.get(), d.chapterCursor.get());
        if (button && button->IsPressed())
            break;
        d.StartChapter();
        d.state = kChapterChosen;
        break;
    }
    case kChapterOut:
        if (d.Step(false)) {
            // As in the slide out of the scenario page, the lists are placed before the page
            // changes.
            d.PlaceLists();
            d.OpenScenarioPage();
            break;
        }
        d.PlaceLists();
        break;
    case kReturnToMainMenu:
    case kPrologueChosen:
    case kChapterChosen:
        return 1;
    case kRewards:
        d.rewards->Update();
        if (!d.rewards->IsBusy()) {
            d.state = kChapterInput;
            // The amounts are refreshed after the rewards have run, so the display takes in what
            // was just granted. SpeakGuide follows the state change and so picks the chapter
            // page's line.
            d.resources->UpdateAmounts();
            d.SpeakGuide();
        }
        break;
    case kTutorial:
        d.tutorial.Update();
        if (!d.tutorial.active)
            d.state = kScenarioInput;
        break;
    // A state without a case ends the menu instead of leaving it running with no way out.
    default:
        return 1;
    }
    return 0;
}

void StoryMenuScreens::Draw()
{
    Impl& d = *m_impl;
    if (!d.initialized)
        return;
    d.background->Draw(kBackgroundLayer);
    d.header->Draw(0.0f, kFrameLayer);
    d.footer->Draw(1.0f, 0.0f, kFrameLayer);
    const plat::math::Vec2 position{1580.0f * sd::kToScreen, 59.0f * sd::kToScreen};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    d.resources->DrawAtWithDepth(&position, &scale, 0.0f, 0.0f, kFrameLayer, 1.0f);
    // The figures are updated once per drawn frame, ahead of the panels that show them, on both
    // pages.
    d.characters->UpdateAll();
    if (d.page == kPageScenario) {
        if (d.drawPanelSide)
            d.teamPanel->Draw(d.panelAlpha, d.rightOffset);
        if (d.drawListSide) {
            d.scenarioList->SetAlpha(d.listAlpha);
            d.scenarioList->DrawAt(0.0f, kListLayer);
        }
    } else if (d.page == kPageChapter) {
        if (d.drawPanelSide) {
            // The banner shares the panel's alpha and draw flag but slides with the list's offset.
            d.banner->Draw(d.panelAlpha, d.leftOffset, kListLayer);
            d.rewardPanel->Draw(d.panelAlpha, d.rightOffset);
        }
        if (d.drawListSide) {
            d.chapterList->SetAlpha(d.listAlpha);
            d.chapterList->DrawAt(0.0f, kListLayer);
        }
    }
    if (d.state == kTutorial)
        d.tutorial.Draw(kTutorialLayer);
}

// Takes down users before what they use: lists and panels first, then the characters, then the
// status table and images they were built on. Each step copes with a missing object, so it can run
// before the first Initialize and twice in a row.
void StoryMenuScreens::Release()
{
    Impl& d = *m_impl;
    d.DeleteList(d.scenarioList);
    d.DeleteList(d.chapterList);
    d.teamPanel.reset();
    d.rewardPanel.reset();
    d.banner.reset();
    d.scenarioCursor.reset();
    d.chapterCursor.reset();
    if (d.characters)
        d.characters->ReleaseCharacters();
    d.characters.reset();
    d.statusTable.reset();
    if (d.imageSet)
        d.imageSet->ReleaseAll();
    d.imageSet.reset();
    d.resources.reset();
    d.rewards.reset();
    if (d.header)
        d.header->Release();
    d.header.reset();
    if (d.footer)
        d.footer->Reset();
    d.footer.reset();
    d.background.reset();
    if (d.storyData) {
        d.storyData->Clear();
        d.storyData->Destroy();
    }
    d.storyData.reset();
    d.tutorial.Release();
    d.initialized = false;
}

// Once Update has returned 1, this and IsPrologueChosen tell the outcomes apart; for a chosen
// chapter both are false.
bool StoryMenuScreens::IsReturnToMainMenu() const { return m_impl->state == kReturnToMainMenu; }
bool StoryMenuScreens::IsPrologueChosen() const { return m_impl->state == kPrologueChosen; }
int32_t StoryMenuScreens::GetSelectedScenario() const { return m_impl->selectedScenario; }
int32_t StoryMenuScreens::GetSelectedChapter() const { return m_impl->selectedChapter; }
void StoryMenuScreens::GetResult(StoryResultRecord* out) const
{
    if (out)
        *out = m_impl->result;
}
// Filled when a chapter is chosen. After the prologue or a return to the main menu it still holds
// the settings of an earlier choice.
void StoryMenuScreens::GetMatchSetup(StoryMatchSetup* out) const
{
    if (out)
        *out = m_impl->setup;
}
bool StoryMenuScreens::IsFirstClear() const { return m_impl->firstClear; }
// This and the other widget getters lend a pointer that Release ends; it is null until Initialize
// has run.
ui::game_MenuFooter* StoryMenuScreens::GetFooter() const { return m_impl->footer.get(); }
uint32_t StoryMenuScreens::GetState() const { return m_impl->state; }
// Changes the state number alone: page, header image, guides and slide counters stay as they are.
void StoryMenuScreens::SetState(uint32_t state) { m_impl->state = state; }
int32_t StoryMenuScreens::GetPage() const { return m_impl->page; }
bool StoryMenuScreens::IsInitialized() const { return m_impl->initialized; }
float StoryMenuScreens::GetLeftOffset() const { return m_impl->leftOffset; }
float StoryMenuScreens::GetRightOffset() const { return m_impl->rightOffset; }
uint8_t StoryMenuScreens::GetListAlpha() const { return m_impl->listAlpha; }
float StoryMenuScreens::GetPanelAlpha() const { return m_impl->panelAlpha; }
bool StoryMenuScreens::IsListSideDrawn() const { return m_impl->drawListSide; }
bool StoryMenuScreens::IsPanelSideDrawn() const { return m_impl->drawPanelSide; }
uint32_t StoryMenuScreens::GetSlideFrame() const { return m_impl->slideFrame; }
ui::game_MenuHeader* StoryMenuScreens::GetHeader() const { return m_impl->header.get(); }
Scene::AdvMenu::StoryTeamPanel* StoryMenuScreens::GetTeamPanel() const { return m_impl->teamPanel.get(); }
Scene::AdvMenu::StoryRewardPanel* StoryMenuScreens::GetRewardPanel() const { return m_impl->rewardPanel.get(); }
const Scene::AdvMenu::StoryScenarioBanner* StoryMenuScreens::GetBanner() const { return m_impl->banner.get(); }
// Null after Initialize until LoadLists or ApplyChapterClear has loaded the data.
Scene::AdvMenu::StoryDataManager* StoryMenuScreens::GetStoryData() const { return m_impl->storyData.get(); }
ui::game_ElementList* StoryMenuScreens::GetScenarioList() const { return m_impl->scenarioList.get(); }
ui::game_ElementList* StoryMenuScreens::GetChapterList() const { return m_impl->chapterList.get(); }
ui::ListCursor* StoryMenuScreens::GetScenarioCursor() const { return m_impl->scenarioCursor.get(); }
ui::ListCursor* StoryMenuScreens::GetChapterCursor() const { return m_impl->chapterCursor.get(); }
ui::game_TutorialStory& StoryMenuScreens::GetTutorial() { return m_impl->tutorial; }
ui::game_UserResource* StoryMenuScreens::GetResources() const { return m_impl->resources.get(); }
ui::RewardAcquireSequence* StoryMenuScreens::GetRewards() const { return m_impl->rewards.get(); }
