/*
 * Runs the main menu as a state machine that Update steps once per frame between Build and Clear.
 * A decide press plays the button's clip, after which Decide turns the cursor into a destination
 * and BeginLeave starts the fades. UpdateLeave finishes the departure, either by writing the next
 * scene and returning 1 or by opening the debug top menu. Key config is the exception: it comes
 * back to input and asks for a save, which UpdateSave carries through beside the other states.
 */
#include "TZSrc/Debug/DummyMainMenuWork.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "TZSrc/UI/game_UIObject.h"

namespace ui = Scene::Common::UI;

namespace {

constexpr int32_t kKeyDecide = 1;
constexpr int32_t kKeyUp = 7;
constexpr int32_t kKeyDown = 8;
constexpr const char* kNoExclusiveName = "";
constexpr int32_t kMoveHoldFrames = 3;
constexpr int32_t kCommonIcon = 109;
constexpr int32_t kFadeLoading = 11;
constexpr int32_t kFadeFrames = 30;
constexpr int32_t kLeaveFrames = 20;
constexpr int32_t kSaveKindSystem = 0;
constexpr int32_t kDummyGameTypeRun = 1;

// The values are cursor positions, so they have to follow the order of kLabels, from which Build
// makes the buttons.
enum Button : int32_t { kTeamSelect = 0, kLocalMatch = 1, kStoryMenu = 2, kKeyConfig = 3, kDebugMenu = 4 };

// The debug parameter "GameType" as the game type of the preset event.
int32_t PresetGameType(int32_t parameter)
{
    // A parameter of 6 gives type 2; a value outside 5 to 7, 0 included, gives type 1.
    switch (parameter) {
    case 5:
        return 3;
    case 6:
        return 2;
    case 7:
        return 4;
    default:
        return 1;
    }
}

bool Active(int32_t key)
{
    return IsKeyTrigger(GAME_MENU_PAD, key, kNoExclusiveName) || IsKeyRepeat(GAME_MENU_PAD, key, kNoExclusiveName);
}

} // namespace

DummyMainMenuWork::DummyMainMenuWork() = default;
DummyMainMenuWork::~DummyMainMenuWork() = default;

ui::game_DesignButton* DummyMainMenuWork::GetButton(int32_t index) const
{
    // Null also before Build and after Clear, when there is no button array.
    return buttons && index >= 0 && index < kButtonCount ? &buttons[index] : nullptr;
}

void DummyMainMenuWork::Build()
{
    objectIds.assign(kObjectSlots, 0);
    buttonRoot = std::make_unique<ui::game_UIObject>();
    buttonRoot->Initialize(true);
    buttonRoot->SetName("ButtonRoot", 0);
    buttonRoot->SaveState(false);
    buttons = std::make_unique<ui::game_DesignButton[]>(kButtonCount);
    float widest = 0.0f;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        ui::game_DesignButton& button = buttons[i];
        button.SetName(kLabels[i], 0);
        button.Setup(kLabels[i], 0, kCommonIcon, 0);
        ui::UIPoint size{};
        button.Measure(&size, nullptr, nullptr, nullptr, nullptr);
        widest = std::max(widest, size.x);
        if (buttonRoot->GetChildCount() < ui::game_UIObject::kMaxChildren)
            buttonRoot->AddChild(&button);
    }
    // A second pass is needed because the widest label is known only after all are measured:
    // widths of 180, 240 and 200 would all become 240. The column is placed after that, with the
    // final sizes.
    for (int32_t i = 0; i < kButtonCount; ++i) {
        buttons[i].SetFixedWidth(widest);
        buttons[i].UpdateLayout();
    }
    ui::UIObjectList column;
    buttonRoot->GetChildren(column);
    ui::LayoutUIObjectsInColumn(column, 0.0f, {0.5f, 0.5f}, 0.0f, false);
    state = kStateFadeIn;
    waitFrames = 0;
    cursor = 0;
    m_saveWaiting = m_saveRunning = false;

    FadeInAll(kFadeFrames);
    PlayBgmById(0, nullptr, nullptr, 0, 100);
    FadeBgmVolume(0, 0);
    FadeBgmVolume(100, kFadeFrames);

    if (objectIds[0] == 0) {
        if (GAME_CETCObjParam* canvas = GAME_CETCManager::GetInstance().CreateObjectByName(kCanvasEntry, 0, 0)) {
            canvas->renderLayer = kCanvasLayer;
            // A nonzero id marks the canvas as present: Clear deletes the object by it, and Update
            // then leaves the buttons' clips to the canvas.
            objectIds[0] = canvas->id;
        } else {
            // Without the canvas nothing brings the buttons on screen; the menu still works.
            std::fprintf(stderr, "dummy menu: the scene script has no \"%s\" entry; no buttons are drawn\n",
                         kCanvasEntry);
        }
    }
    buttons[cursor].PlayCommonAnimation(ui::game_DesignButton::kClipIn, false);
}

void DummyMainMenuWork::Clear()
{
    buttons.reset();
    buttonRoot.reset();
    // Zero marks an empty slot, so only objects that were really created are deleted.
    for (int32_t& id : objectIds) {
        if (id != 0)
            GAME_CETCManager::GetInstance().DeleteObjectByID(id);
        id = 0;
    }
    objectIds.clear();
    // A save still waiting is dropped here, and the result of one already running is no longer
    // reported.
    m_saveWaiting = m_saveRunning = false;
}

int32_t DummyMainMenuWork::Update()
{
    // Counts down in every state and stops at 0. A hold of 3 set in one frame reads 2, 1 and 0 in
    // the next three, so a held key moves the cursor every third frame at most.
    waitFrames = std::max(waitFrames - 1, 0);
    // Without the canvas nothing else runs the buttons' clips, and a decided button would
    // wait for its clip for ever.
    if (buttonRoot && (objectIds.empty() || objectIds[0] == 0))
        buttonRoot->UpdateTree();
    // Called ahead of the state's own step, so a save goes on while the cursor moves or the menu
    // fades out.
    UpdateSave();
    switch (state) {
    case kStateFadeIn:
        if (IsFadeEnd(kFadeLoading))
            state = kStateInput;
        return 0;
    case kStateInput:
        UpdateInput();
        return 0;
    case kStateDecided:
        // The choice takes effect only when the select clip has ended; until then the cursor
        // cannot move, as input is not read in this state.
        if (!buttons[cursor].IsAnimationPlaying())
            Decide();
        return 0;
    case kStateKeyConfig:
        if (IsKeyConfigOnTop())
            return 0;
        state = kStateInput;
        buttons[cursor].PlayCommonAnimation(ui::game_DesignButton::kClipPick, false);
        waitFrames = kMoveHoldFrames;
        m_saveWaiting = true;
        // This frame's earlier call came before the flag was set; calling again sends the request
        // at once instead of a frame later.
        UpdateSave();
        return 0;
    case kStateLeave:
        return UpdateLeave();
    default:
        return 0;
    }
}

void DummyMainMenuWork::UpdateInput()
{
    if (waitFrames != 0)
        return;
    // Only a new press decides, while movement also accepts key repeat, so holding the key does
    // not choose again after returning to the menu.
    if (IsKeyTrigger(GAME_MENU_PAD, kKeyDecide, kNoExclusiveName)) {
        PlaySeConfirm();
        buttons[cursor].PlayCommonAnimation(ui::game_DesignButton::kClipSelect, false);
        state = kStateDecided;
        std::fprintf(stderr, "dummy menu: button %d\n", int(cursor));
        return;
    }
    const int32_t was = cursor;
    if (Active(kKeyUp))
        MoveCursor(-1);
    // Up on the first button gives way to down in the same frame.
    if (cursor == was && Active(kKeyDown))
        MoveCursor(+1);
    // At either end the clamp leaves the cursor where it was; no clip, sound or hold follows.
    if (cursor == was)
        return;
    waitFrames = kMoveHoldFrames;
    buttons[cursor].PlayCommonAnimation(ui::game_DesignButton::kClipIn, false);
    buttons[was].PlayCommonAnimation(ui::game_DesignButton::kClipOut, false);
    PlaySeCursor();
}

void DummyMainMenuWork::MoveCursor(int32_t step) { cursor = std::clamp(cursor + step, 0, kButtonCount - 1); }

void DummyMainMenuWork::Decide()
{
    switch (cursor) {
    case kTeamSelect:
        game_MainGameCommon::GetInstance()->SetGameType(kDummyGameTypeRun);
        BeginLeave(kSceneTeamSelect);
        break;
    case kLocalMatch:
        BeginLeave(kSceneLocalMatchMenu);
        // Set after BeginLeave whether or not it accepted the scene.
        GetLocalMatchMenuWork().style = LocalMatchMenuWork::kStyleNone;
        break;
    case kStoryMenu:
        BeginLeave(kSceneDummyAdvMenu);
        break;
    case kKeyConfig:
        state = kStateKeyConfig;
        OpenKeyConfigMenu(GetGameState()->GetMainPlayerPad());
        // Ignores keys for the first frames after returning only through the fresh hold set on
        // closing; this one runs out while the window is open.
        waitFrames = kMoveHoldFrames;
        break;
    default:
        BeginLeave(kToDebugMenu);
        break;
    }
}

void DummyMainMenuWork::BeginLeave(int32_t scene)
{
    // A scene nobody registered would leave an empty screen: the menu stays instead.
    if (scene != kToDebugMenu && !IsSceneBuilt(scene)) {
        std::fprintf(stderr, "dummy menu: scene %d (%s) is not built yet; the menu stays\n", int(scene),
                     GetSceneClassName(scene) ? GetSceneClassName(scene) : "?");
        // The state is still the decided one here; left so, Decide would run again as soon as the
        // clip ended.
        state = kStateInput;
        buttons[cursor].PlayCommonAnimation(ui::game_DesignButton::kClipIn, false);
        return;
    }
    FadeBgmVolume(0, kLeaveFrames);
    ShowLoadingFade();
    state = kStateLeave;
    // Kept until the fade is over, when UpdateLeave picks its path by this value.
    nextScene = scene;
}

int32_t DummyMainMenuWork::UpdateLeave()
{
    if (!IsFadeEnd(kFadeLoading))
        return 0;
    StopBgm();
    GameState& game = *GetGameState();
    // Ids below kToDebugMenu are real scenes and end this one with 1; kToDebugMenu itself falls
    // through to the sound and debug menu steps.
    if (nextScene < kToDebugMenu) {
        if (nextScene == kSceneTeamSelect) {
            // Team select needs its match rules beforehand: the type goes into event 0 and its
            // default rules, and that event is made current. A GameType of 7, for example, stores
            // type 4 in both.
            const int32_t type = PresetGameType(GetDebugParam(kDbgGameType));
            game.eventRules[0].gameTypes[0] = type;
            game.SetDefaultMatchRules(0, type);
            game.currentEvent = 0;
        }
        ui::SetLinkUnlessLocked(0);
        game.nextScene = nextScene;
        return 1;
    }
    StopAllSound();
    SetAllSoundBanksFlag(0);
    // The loading fade still covers the screen, so it is lifted in 0 frames to let the debug menu
    // show.
    FadeInAll(0);
    if (QX_TaskList* tasks = GetDebugTaskList())
        OpenDebugTopMenu(*tasks);
    // The return value does not end the scene on this path; OpenDebugTopMenu ends the scene tasks
    // itself at the end of the frame.
    return 0;
}

// Moves one request from waiting to running to done, a step per call at most. A refused request
// keeps m_saveWaiting set and is tried again on the next call.
void DummyMainMenuWork::UpdateSave()
{
    CSaveDataManager& saves = *CSaveDataManager::GetInstance();
    if (m_saveWaiting) {
        // The service takes one request at a time: a busy one refuses it, and the new key
        // bindings would be lost with the refusal.
        if (saves.BeginSave(kSaveKindSystem, -1) != 0) {
            m_saveWaiting = false;
            m_saveRunning = true;
        }
        return;
    }
    // First asked on a call after the one that began the save, because the waiting branch returns
    // early.
    if (m_saveRunning && !saves.IsSaving()) {
        m_saveRunning = false;
        const int32_t result = saves.GetSaveResult();
        if (result == 105 || result == 106)
            std::fprintf(stderr, "dummy menu: the system data save ended with %d\n", int(result));
    }
}

DummyMainMenuWork& GetDummyMainMenuWork()
{
    // Made on the first call and shared by all callers, so it outlives a visit; Build therefore
    // has to reset the state, cursor and save flags.
    static DummyMainMenuWork work;
    return work;
}
