/*
 * Steps a three-level story picker once per frame as a state machine. UpdateList turns keys into a
 * cursor move, a change of list or a departure. A change runs through UpdateChange, which slides
 * the column out, has RebuildList refill it and slides it back; a departure runs through
 * UpdateLeave and then UpdateLeaveFade. Both paths use counter as their sub-step, so it is set to
 * 0 whenever one begins. The three cursors keep the choice between lists, and QueueChosenPart
 * reads all of them at the end.
 */
#include "TZSrc/Debug/DummyAdvMenuWork.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/UIClip.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UIObject.h"
#include "platform/Math.h"

namespace ui = Scene::Common::UI;
using Scene::Adv::StoryChapterEntry;
using Scene::Adv::StoryChapterList;
using Scene::Adv::StoryChapterPart;

namespace {

constexpr int32_t kListCancel = 2;
constexpr int32_t kListDecide = 3;
constexpr int32_t kListUp = 7;
constexpr int32_t kListDown = 8;
constexpr const char* kListFocusName = "";
constexpr int32_t kListButtonIcon = 109;
constexpr float kColumnSpacing = -10.0f;
constexpr uint8_t kBackgroundMode = 128;
constexpr int32_t kFadeWhite = 1;
constexpr int32_t kFadeLoadingLines = 11;
constexpr int32_t kStoryFadeFrames = 30;
constexpr int32_t kBackFadeFrames = 20;

using ui::kPropColorA;
using ui::kPropPositionX;
using ui::kValueNormal;
using ui::kValueRelative;
using ui::UIValueKey;

// The column slides 100 units to the left while it fades, over eight frames.
constexpr ui::UIClipKey kInKeys[] = {
    UIValueKey("ButtonRoot", kPropColorA, 0, 0.0f, kValueNormal),
    UIValueKey("ButtonRoot", kPropPositionX, 0, -100.0f, kValueRelative),
    UIValueKey("ButtonRoot", kPropColorA, 8, 1.0f, kValueNormal),
    UIValueKey("ButtonRoot", kPropPositionX, 8, 0.0f, kValueRelative),
};
// Ends at the alpha and offset where the in clip begins, 0 and 100 units to the left, so the list
// can be swapped between the two clips without a jump.
constexpr ui::UIClipKey kOutKeys[] = {
    UIValueKey("ButtonRoot", kPropColorA, 0, 1.0f, kValueNormal),
    UIValueKey("ButtonRoot", kPropPositionX, 0, 0.0f, kValueRelative),
    UIValueKey("ButtonRoot", kPropColorA, 8, 0.0f, kValueNormal),
    UIValueKey("ButtonRoot", kPropPositionX, 8, -100.0f, kValueRelative),
};
constexpr ui::UIClipDef kClipIn = ui::MakeUIClip("in", "", false, kInKeys);
constexpr ui::UIClipDef kClipOut = ui::MakeUIClip("out", "", false, kOutKeys);

bool NewlyPressed(int32_t key) { return IsKeyTrigger(GAME_MENU_PAD, key, kListFocusName); }

// An index other than 0 or 1 gives the third part; nothing here rejects one out of range.
const StoryChapterPart& PartOf(const StoryChapterEntry& chapter, int32_t part)
{
    return part == 0 ? chapter.partA : part == 1 ? chapter.partB : chapter.partC;
}

bool AnimationEnded(const ui::game_UIObject& node) { return !node.IsAnimationPlaying(); }

} // namespace

int32_t MenuCursor::Clamp(int32_t value) const { return value < min ? min : std::min(value, max); }

bool MenuCursor::Step(int32_t pad, int32_t nextKey, int32_t previousKey)
{
    // Taken before the move, so the result compares with this call's starting place and the caller
    // can find the button that loses the highlight.
    previous = Clamp(current);
    const auto active = [pad](int32_t key) {
        return IsKeyTrigger(pad, key, kListFocusName) || IsKeyRepeat(pad, key, kListFocusName);
    };
    if (active(nextKey)) {
        current = Clamp(current + 1);
        // Returns even when the end of the range stopped the move, so a next key held there hides
        // the previous key. With max 3 and current 3, Clamp(4) gives 3 and the answer is false.
        return current != previous;
    }
    if (active(previousKey))
        return Move(-1);
    return false;
}

bool MenuCursor::Move(int32_t delta)
{
    if (delta == 0)
        return false;
    // previous is left as it was, so a Move on its own is compared with the position recorded by
    // the last Step or rebuild, not with the one just before this call.
    current = Clamp(current + delta);
    return current != previous;
}

// Constructor and destructor are defined here because the header only forward-declares the classes
// held by unique_ptr, and deleting them needs the full types.
DummyAdvMenuWork::DummyAdvMenuWork() = default;
DummyAdvMenuWork::~DummyAdvMenuWork() { Clear(); }

void DummyAdvMenuWork::Build()
{
    Clear();
    chapterLists = std::make_unique<Scene::Adv::StoryChapterListSet>();
    for (int32_t i = 0; i < kTeamCount; ++i)
        chapterLists->Load(i);
    background = std::make_unique<ui::game_MenuBackground>();
    background->Load(kBackgroundMode);
    header = std::make_unique<ui::game_MenuHeader>();
    header->Setup("", nullptr, 0, nullptr);

    uiRoot = std::make_unique<ui::game_UIObject>();
    uiRoot->Initialize(true);
    uiRoot->SetName("UIRoot", 0);
    // The screen's centre and size as the layout stores them, a few units in the last place
    // above 640 x 360 and 1280 x 720.
    uiRoot->SetPosition(std::bit_cast<float>(0x44200005u), std::bit_cast<float>(0x43B40006u));
    uiRoot->SetSize(std::bit_cast<float>(0x44A00005u), std::bit_cast<float>(0x44340006u));
    uiRoot->SaveState(false);

    buttonRoot = std::make_unique<ui::game_UIObject>();
    buttonRoot->Initialize(true);
    buttonRoot->SetName("ButtonRoot", 0);
    buttonRoot->SetAnchor(0.0f, 0.0f);
    buttonRoot->SetPivot(0.0f, 0.0f);
    buttonRoot->SetPosition(50.0f, 100.0f);
    buttonRoot->SaveState(false);
    if (uiRoot->GetChildCount() < ui::game_UIObject::kMaxChildren)
        uiRoot->AddChild(buttonRoot.get());

    // The whole pool is made once and starts inactive; RebuildList then sets up as many of its
    // first buttons as the list needs.
    buttons.clear();
    buttons.resize(kButtonCount);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        buttons[size_t(i)] = std::make_unique<ui::game_DesignButton>();
        ui::game_DesignButton& button = *buttons[size_t(i)];
        button.Initialize(false);
        char name[32];
        std::snprintf(name, sizeof name, "MenuButton%02d", int(i));
        button.SetName(name, 0);
        button.SetActive(false);
        if (buttonRoot->GetChildCount() < ui::game_UIObject::kMaxChildren)
            buttonRoot->AddChild(&button);
    }
    uiRoot->SetDepth(0.0f, kButtonLayer, true);

    state = kStateFadeIn;
    targetState = kStateNone;
    counter = 0;
    // The values follow the member order current, previous, max, min. The chapter and part cursors
    // are not reset here; they keep their place until RebuildList clamps them to a new range.
    teamCursor = {0, 0, kTeamCount - 1, 0};
    RebuildList(0);

    FadeInAll(kStoryFadeFrames);
    PlayBgmById(0, nullptr, nullptr, 0, 100);
    // Volume drops to 0 in no time before the rise begins, so the music comes up from silence over
    // the same 30 frames as the picture.
    FadeBgmVolume(0, 0);
    FadeBgmVolume(100, kStoryFadeFrames);
}

void DummyAdvMenuWork::Clear()
{
    background.reset();
    if (header)
        header->Release();
    header.reset();
    // These are bare pointers into the pool, so they go before the buttons do; otherwise VisibleAt
    // could hand out a deleted one.
    visibleButtons.clear();
    buttons.clear();
    buttons.shrink_to_fit();
    buttonRoot.reset();
    uiRoot.reset();
    chapterLists.reset();
    // With no active cursor IsSelectionSettled answers true, so nothing waits for a button that is
    // gone.
    activeCursor = nullptr;
}

int32_t DummyAdvMenuWork::OfferedChapters(int32_t team) const
{
    const StoryChapterList* list = chapterLists ? chapterLists->GetList(team) : nullptr;
    if (!list)
        return 0;
    // The smallest of the stated count, the entries present and the pool size wins, so the result
    // bounds an index into both entries and buttons. Ten chapters give 8, and a negative count
    // gives 0.
    const int32_t count = std::min(list->count, int32_t(list->entries.size()));
    return std::clamp(count, 0, kButtonCount);
}

ui::game_DesignButton* DummyAdvMenuWork::VisibleAt(int32_t index) const
{
    // Null for a position outside the list shown, which is why callers test the result before they
    // play a clip.
    return index >= 0 && size_t(index) < visibleButtons.size() ? visibleButtons[size_t(index)] : nullptr;
}

// Refills the column from the pool: hides the old buttons, collects labels and the cursor's row,
// sets up one button per label, then attaches, measures and places them again. Modes 1 to 3 equal
// the State values of the three lists, which lets UpdateChange pass targetState straight in.
void DummyAdvMenuWork::RebuildList(int32_t mode)
{
    if (!buttonRoot)
        return;
    // A shorter list does not reuse every button: going from eight chapters to three parts would
    // otherwise leave five old rows showing.
    for (ui::game_DesignButton* button : visibleButtons)
        button->SetActive(false);
    visibleButtons.clear();

    const StoryChapterList* list = chapterLists ? chapterLists->GetList(teamCursor.current) : nullptr;
    const int32_t offered = OfferedChapters(teamCursor.current);
    // Stays null when the chapter cursor lies outside the offered chapters; the part list then
    // shows empty labels.
    const StoryChapterEntry* chapter =
        list && chapterCursor.current >= 0 && chapterCursor.current < offered ? &list->entries[size_t(chapterCursor.current)]
                                                                              : nullptr;
    std::vector<std::string> labels;
    int32_t selected = 0;
    switch (mode) {
    case 0:
    case 1:
        for (int32_t i = 0; i < kTeamCount; ++i) {
            const StoryChapterList* team = chapterLists ? chapterLists->GetList(i) : nullptr;
            // A team without a list still takes a row, so row i remains team i and the cursor can
            // index teams and buttons alike.
            labels.push_back(team ? team->textId : std::string());
        }
        selected = teamCursor.current;
        break;
    case 2:
        // Five chapters give the range 0 to 4, so a cursor left on 6 by a longer list is pulled
        // back to 4. With none offered the range is -1 to 0. Setting previous along with current
        // keeps a rebuild from looking like a move.
        chapterCursor.min = std::min(0, offered - 1);
        chapterCursor.max = std::max(0, offered - 1);
        chapterCursor.current = chapterCursor.previous = chapterCursor.Clamp(chapterCursor.current);
        // list needs no null test in this loop, because offered is 0 when there is no list.
        for (int32_t i = 0; i < offered; ++i)
            labels.push_back(list->entries[size_t(i)].textId);
        selected = chapterCursor.current;
        break;
    case 3:
        partCursor.min = 0;
        partCursor.max = kPartCount - 1;
        partCursor.current = partCursor.previous = partCursor.Clamp(partCursor.current);
        for (int32_t i = 0; i < kPartCount; ++i)
            labels.push_back(chapter ? PartOf(*chapter, i).debugTextId : std::string());
        selected = partCursor.current;
        break;
    default:
        break;
    }
    // The labels fit the pool of eight in each mode: four teams, at most eight chapters or three
    // parts.
    for (size_t i = 0; i < labels.size(); ++i) {
        ui::game_DesignButton& button = *buttons[i];
        button.Initialize(false);
        button.Setup(labels[i].c_str(), 0, kListButtonIcon, 0);
        visibleButtons.push_back(&button);
    }
    // Initialising a button forgets its parent, whose rectangle places it: the column is
    // attached again, in pool order.
    buttonRoot->RemoveAllChildren();
    for (const auto& button : buttons)
        buttonRoot->AddChild(button.get());

    ui::UIObjectList column(visibleButtons.begin(), visibleButtons.end());
    // Every button takes the layout of its new label before the column is measured, since the
    // measured size becomes the root's size below.
    for (ui::game_DesignButton* button : visibleButtons)
        button->UpdateLayout();
    const ui::UIPoint size = ui::MeasureUIObjectsColumn(column, kColumnSpacing, false);
    ui::LayoutUIObjectsInColumn(column, kColumnSpacing, {0.0f, 0.0f}, 0.5f, false);
    buttonRoot->SetSize(size.x, size.y);
    buttonRoot->SaveProperty(ui::kPropWidth);
    buttonRoot->SaveProperty(ui::kPropHeight);
    buttonRoot->SetDepth(0.0f, kButtonLayer, true);
    for (size_t i = 0; i < visibleButtons.size(); ++i) {
        if (int32_t(i) == selected)
            visibleButtons[i]->PlayCommonAnimation(ui::game_DesignButton::kClipIn, false);
        else
            visibleButtons[i]->PlayCommonAnimation(ui::game_DesignButton::kClipOut, true);
    }
}

bool DummyAdvMenuWork::IsSelectionSettled() const
{
    if (!activeCursor)
        return true;
    const ui::game_DesignButton* button = VisibleAt(activeCursor->current);
    if (!button || !button->IsAnimationPlaying())
        return true;
    // A looping clip does not end by itself, so waiting for it would hold up the transition for
    // ever; it counts as settled.
    return button->GetCurrentClip()->loop;
}

int32_t DummyAdvMenuWork::Update()
{
    int32_t finished = 0;
    switch (state) {
    case kStateFadeIn:
        // This case only switches the state, so keys are first read on the frame after the fade
        // has ended.
        if (IsFadeEnd(kFadeLoadingLines)) {
            state = kStateTeams;
            targetState = kStateNone;
            counter = 0;
        }
        break;
    case kStateTeams:
    case kStateChapters:
    case kStateParts:
        UpdateList(state == kStateTeams ? teamCursor : state == kStateChapters ? chapterCursor : partCursor);
        break;
    case kStateLeave:
        // At counter 0 UpdateLeave waits for the button and starts the fade, and the comma
        // expression yields 0; afterwards UpdateLeaveFade is polled. The frame that starts the
        // fade therefore never ends the scene.
        finished = counter == 0 ? (UpdateLeave(), 0) : UpdateLeaveFade();
        break;
    case kStateChange:
        UpdateChange();
        break;
    default:
        break;
    }
    // Runs in every state, because updating the tree also advances the clips that leaving and
    // changing lists wait for.
    DrawFrame();
    return finished;
}

void DummyAdvMenuWork::UpdateList(MenuCursor& cursor)
{
    // Remembered because state soon becomes leave or change and no longer tells which list the
    // selected button belongs to.
    activeCursor = &cursor;
    // Cancel is tested before decide, and decide before movement, so one frame performs at most
    // one of them.
    if (NewlyPressed(kListCancel)) {
        PlaySeDecide();
        counter = 0;
        if (state == kStateTeams) {
            ui::SetLinkUnlessLocked(0);
            state = kStateLeave;
            targetState = kStateNone;
            nextScene = kSceneDummyMainMenu;
        } else {
            // Worked out before state is overwritten, since it depends on the list being left:
            // parts go back to chapters, chapters to teams.
            targetState = state == kStateChapters ? kStateTeams : kStateChapters;
            state = kStateChange;
        }
        return;
    }
    if (NewlyPressed(kListDecide)) {
        Decided();
        return;
    }
    if (cursor.Step(GAME_MENU_PAD, kListDown, kListUp)) {
        PlaySeCursor();
        if (ui::game_DesignButton* was = VisibleAt(cursor.previous))
            was->PlayCommonAnimation(ui::game_DesignButton::kClipOut, false);
        if (ui::game_DesignButton* now = VisibleAt(cursor.current))
            now->PlayCommonAnimation(ui::game_DesignButton::kClipIn, false);
    }
}

void DummyAdvMenuWork::Decided()
{
    std::fprintf(stderr, "dummy story menu: %d %d %d\n", int(teamCursor.current), int(chapterCursor.current),
                 int(partCursor.current));
    // A team with no chapters is stopped before state or counter changes, so the team list simply
    // goes on taking input.
    if (state == kStateTeams && OfferedChapters(teamCursor.current) == 0) {
        PlaySeBuzzer();
        return;
    }
    PlaySeConfirm();
    if (ui::game_DesignButton* button = VisibleAt(activeCursor->current))
        button->PlayCommonAnimation(ui::game_DesignButton::kClipSelect, false);
    counter = 0;
    switch (state) {
    case kStateTeams:
        state = kStateChange;
        targetState = kStateChapters;
        break;
    case kStateChapters:
        state = kStateChange;
        targetState = kStateParts;
        break;
    // This is the part list: UpdateList is the only caller and runs only in the three list states.
    default:
        QueueChosenPart();
        state = kStateLeave;
        targetState = kStateNone;
        nextScene = kSceneAdvPlay;
        break;
    }
}

void DummyAdvMenuWork::QueueChosenPart()
{
    const StoryChapterList* list = chapterLists ? chapterLists->GetList(teamCursor.current) : nullptr;
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    // Emptied before the choice is checked, so a choice that fails the test leaves an empty queue
    // instead of names from an earlier visit.
    queue.Reset();
    if (!list || chapterCursor.current < 0 || chapterCursor.current >= OfferedChapters(teamCursor.current))
        return;
    const StoryChapterEntry& chapter = list->entries[size_t(chapterCursor.current)];
    // The queue's first name is the script package, the second the scene in it.
    queue.SetSceneName(list->packageFileName.c_str());
    queue.SetSubSceneName(PartOf(chapter, partCursor.current).scriptScene.c_str());
}

void DummyAdvMenuWork::UpdateLeave()
{
    if (!IsSelectionSettled())
        return;
    // The fade begun here has to be the one UpdateLeaveFade polls for the same nextScene: the
    // white one on the way to the story player, the loading one on the way back.
    if (nextScene == kSceneAdvPlay) {
        FadeBgmVolume(0, kStoryFadeFrames);
        FadeOutSub(kStoryFadeFrames);
    } else {
        FadeBgmVolume(0, kBackFadeFrames);
        ShowLoadingFade();
    }
    // Hands the following frames to UpdateLeaveFade and keeps the fade from being started again.
    counter = 1;
}

int32_t DummyAdvMenuWork::UpdateLeaveFade()
{
    if (!IsFadeEnd(nextScene == kSceneAdvPlay ? kFadeWhite : kFadeLoadingLines))
        return 0;
    // Written only once the fade is over, together with the 1 that tells the caller to end the
    // scene.
    GetGameState()->nextScene = nextScene;
    return 1;
}

// Spreads a change of list over several frames: step 0 waits for the decided button and starts the
// slide out, step 1 swaps the list, and step 2 waits for the slide in. Keys are not read
// meanwhile, as Update calls UpdateList only in the list states.
void DummyAdvMenuWork::UpdateChange()
{
    switch (counter) {
    case 0:
        if (IsSelectionSettled()) {
            buttonRoot->PlayAnimationEntry(&kClipOut);
            counter = 1;
        }
        break;
    case 1:
        if (AnimationEnded(*buttonRoot)) {
            // The column has faded to alpha 0 by now, so the new labels and positions are not seen
            // jumping into place.
            RebuildList(targetState);
            buttonRoot->PlayAnimationEntry(&kClipIn);
            counter = 2;
        }
        break;
    default:
        if (AnimationEnded(*buttonRoot)) {
            state = targetState;
            targetState = kStateNone;
            counter = 0;
        }
        break;
    }
}

void DummyAdvMenuWork::DrawFrame()
{
    // Before Build and after Clear these pointers are null, and the frame is then left undrawn.
    if (!background || !header || !uiRoot)
        return;
    background->Update();
    header->Update();
    background->Draw(kBackgroundLayer);
    header->Draw(0.0f, kHeaderLayer);
    uiRoot->UpdateTree();
    const plat::math::Vec2 origin{0.0f, 0.0f};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    uiRoot->DrawTreeAt(&origin, &scale, 0.0f, 1.0f);
}
