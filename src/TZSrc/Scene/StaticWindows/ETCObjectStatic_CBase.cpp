/*
 * Runs the objects of the static group: script commands create children with a state word, and
 * update and draw switch on that word to pick a handler. The handlers share one work record, which
 * holds the notice and message slots, their anchors and the popup windows. The spawner state gives
 * an opening popup its drawing object, and the window root state follows that window and frees it
 * when it is handed back or dropped. InstallStaticWindows connects the body, the popup pool and
 * the lookups to the scene system, or disconnects them.
 */
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"

#include <algorithm>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CmnPopupWindow;

void InstallStaticSaveState(bool install);

namespace {

const GAME_CETCObjectBase::Numbering& StaticNumbering()
{
    // Looked up once, at the first call. The name must be one that FindBodyNumbering knows,
    // because the result is dereferenced without a test.
    static const GAME_CETCObjectBase::Numbering* numbering = FindBodyNumbering("ETCObjectStatic_CBase");
    return *numbering;
}

void SetHidden(Obj& o, bool hidden)
{
    if (hidden)
        o.flags |= Obj::kFlagHiddenUnderParent;
    else
        o.flags &= ~Obj::kFlagHiddenUnderParent;
}

// Both conditions count: a set can be built and still be loading, and the notice and message
// handlers hold their request back until neither stands in the way.
bool ResidentImagesReady()
{
    const cons_Base& set = GetResidentImageSet();
    return set.IsBuilt() && !set.IsLoading();
}

int32_t ResidentImage(const char* name)
{
    // The handle starts at -1 and stays so unless the lookup writes it; `found` is taken because
    // the call needs it and is not read.
    int32_t handle = -1, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, name, &found);
    return handle;
}

// Indexed by pad number 0 to 3, as is the table below, so both must keep four entries in this
// order.
constexpr const char* kPopupBackground01[4] = {"Common_PopBg_01.hip", "Common_PopBg_01_2P.hip",
                                               "Common_PopBg_01_3P.hip", "Common_PopBg_01_4P.hip"};
constexpr const char* kPopupBackground00[4] = {"Common_PopBg_00.hip", "Common_PopBg_00_2P.hip",
                                               "Common_PopBg_00_3P.hip", "Common_PopBg_00_4P.hip"};

// The static objects' work record as the scene-object manager sees the popup pool: the
// one-frame script signals of the last open or opening window are cleared after each
// update of the static group.
class StaticPopupPool final : public IStaticPopupPool {
public:
    int32_t GetWindowCount() override { return StaticWindowWork::kWindowCount; }
    bool IsOpenOrOpening(int32_t window) override
    {
        // An index without a window answers false here, and ClearFlags ignores it in the same way.
        const CmnPopupWindow* w = FindPoolWindow(window);
        return w && (w->IsOpen() || w->IsOpening());
    }
    void ClearFlags(int32_t window, uint32_t bits) override
    {
        if (CmnPopupWindow* w = FindPoolWindow(window))
            w->PopupInfo().flags &= ~bits;
    }
};

// Just before the return sequence makes the eternal object again, both guide display
// slots go off: their texts belong to the scene that is leaving.
void SwitchOffGuideDisplay()
{
    StaticWindowWork& work = GetStaticWindowWork();
    work.messageSlot.on = 0;
    work.noticeSlot.on = 0;
}

int32_t LookUpResidentImage(const char* name) { return ResidentImage(name); }

} // namespace

ETCObjectStatic_CBase::ETCObjectStatic_CBase() : GAME_CETCObjectBase(StaticNumbering()) {}

int32_t ETCObjectStatic_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    using Command = int32_t (ETCObjectStatic_CBase::*)(const int32_t*);
    // The position in this table is the command number: an entry's index is its slot minus
    // kFirstClassSlot. Reserved10300 at index 7 and Reserved10317 at index 24 lie 17 apart, like
    // their numbers. Inserting or removing an entry shifts the commands after it; the assertion
    // below catches a wrong length but not a wrong order.
    static constexpr Command kCommands[] = {
        &ETCObjectStatic_CBase::Cmd_CreateStaticChild,       &ETCObjectStatic_CBase::Cmd_SetDrawLayer282,
        &ETCObjectStatic_CBase::Cmd_SetDrawLayer249,         &ETCObjectStatic_CBase::Cmd_SetDrawLayer250,
        &ETCObjectStatic_CBase::Cmd_SetDrawLayer251,         &ETCObjectStatic_CBase::Cmd_SetDrawLayer252,
        &ETCObjectStatic_CBase::Cmd_SetBodyMode,             &ETCObjectStatic_CBase::Cmd_Reserved10300,
        &ETCObjectStatic_CBase::Cmd_CreateStaticChildAt,     &ETCObjectStatic_CBase::Cmd_CreateNoticeTicker,
        &ETCObjectStatic_CBase::Cmd_SetResidentImageByString, &ETCObjectStatic_CBase::Cmd_CreateScrollingMessage,
        &ETCObjectStatic_CBase::Cmd_CreateStatusLineAnchor,  &ETCObjectStatic_CBase::Cmd_CreatePopupSpawner,
        &ETCObjectStatic_CBase::Cmd_CreateWindowPainter,     &ETCObjectStatic_CBase::Cmd_CreateWindowPainterAt,
        &ETCObjectStatic_CBase::Cmd_SetDrawLayer254,         &ETCObjectStatic_CBase::Cmd_SetDrawLayer142,
        &ETCObjectStatic_CBase::Cmd_WaitWhileOnline,         &ETCObjectStatic_CBase::Cmd_CreateStaticChild13,
        &ETCObjectStatic_CBase::Cmd_CreateStaticChild14,     &ETCObjectStatic_CBase::Cmd_CreateStaticChild15,
        &ETCObjectStatic_CBase::Cmd_CreateStaticChild16,     &ETCObjectStatic_CBase::Cmd_CreateStaticChild17,
        &ETCObjectStatic_CBase::Cmd_Reserved10317,           &ETCObjectStatic_CBase::Cmd_SetPopupBackground01,
        &ETCObjectStatic_CBase::Cmd_SetPopupBackground00,
    };
    static_assert(std::size(kCommands) == kLastClassOpcode - kFirstClassOpcode + 1);
    const int32_t n = slot - kFirstClassSlot;
    // The handlers use `current` without testing it, so this check covers them. A slot outside the
    // table answers 0, whereas the handlers here answer 1 when they have done their work.
    if (n < 0 || n >= int32_t(std::size(kCommands)) || !current)
        return 0;
    return (this->*kCommands[n])(a);
}

// ---- Class commands ------------------------------------------------------------------------

GAME_CETCObjParam* ETCObjectStatic_CBase::CreateChild(int32_t entry, int32_t state)
{
    // Null when no child was made. Commands that go on to fill in the child test for this, and
    // they answer 1 either way, so a failed creation does not show in the result.
    Obj* child = current->CreateChildByID(entry);
    if (child)
        child->stateWord = state;
    return child;
}

int32_t ETCObjectStatic_CBase::CreatePlacedChild(const int32_t* a, int32_t state)
{
    // The operands are the entry, two parameter words, then x and y as whole numbers. States 15,
    // 16 and 17 share this layout and differ just in the state word.
    if (Obj* child = CreateChild(a[0], state)) {
        child->paramWords[0] = a[1];
        child->paramWords[1] = a[2];
        child->position[0] = float(a[3]);
        child->position[1] = float(a[4]);
    }
    return 1;
}

int32_t ETCObjectStatic_CBase::SetDrawLayer(int32_t layer)
{
    current->renderLayer = layer;
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild(const int32_t* a)
{
    Obj* child = CreateChild(a[0], kStateChild);
    // The index is checked against the count for the child's own group, which need not be judged
    // by the parent's. A negative or too large index leaves the child with the layout it was
    // created with.
    if (child && a[1] >= 0 && a[1] < GAME_CETCManager::GetInstance().GetCollisionCount(child->group))
        child->SetSpriteLayout(a[1]);
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer282(const int32_t*) { return SetDrawLayer(282); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer249(const int32_t*) { return SetDrawLayer(249); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer250(const int32_t*) { return SetDrawLayer(250); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer251(const int32_t*) { return SetDrawLayer(251); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer252(const int32_t*) { return SetDrawLayer(252); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer254(const int32_t*) { return SetDrawLayer(254); }
int32_t ETCObjectStatic_CBase::Cmd_SetDrawLayer142(const int32_t*) { return SetDrawLayer(142); }

int32_t ETCObjectStatic_CBase::Cmd_SetBodyMode(const int32_t*)
{
    // This is the body's mode, not a field of the current object. UpdateStaticChild reads it and
    // acts only at 2, so 1 keeps that handler idle.
    mode = 1;
    return 1;
}

// Does nothing, but its table entry must stay so that the commands after it keep their numbers.
int32_t ETCObjectStatic_CBase::Cmd_Reserved10300(const int32_t*) { return 1; }
int32_t ETCObjectStatic_CBase::Cmd_Reserved10317(const int32_t*) { return 1; }

int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChildAt(const int32_t* a)
{
    if (Obj* child = CreateChild(a[0], kStateChild)) {
        child->position[0] = float(a[1]);
        child->position[1] = float(a[2]);
    }
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateNoticeTicker(const int32_t* a)
{
    if (Obj* child = CreateChild(a[0], kStateNoticeTicker))
        child->SetImageByResidentName(1, "tuto_grad.hip");
    // The anchor is stored even when no child was made. UpdateNoticeTicker copies it into the
    // object's offset whenever it shows the notice, so moving the ticker means changing the anchor
    // and not the object.
    StaticWindowWork& work = GetStaticWindowWork();
    work.noticeAnchor[0] = kNoticeAnchorX;
    work.noticeAnchor[1] = kNoticeAnchorY;
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_SetResidentImageByString(const int32_t* a)
{
    // Operand 0 is the image layer and operand 1 the string, which is looked up in the current
    // object's group. Without such a string the present image stays.
    const char* name = GAME_CETCManager::GetInstance().GetScriptString(a[1], current->group);
    if (name)
        current->SetImageByResidentName(a[0], name);
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateScrollingMessage(const int32_t* a)
{
    CreateChild(a[0], kStateScrollingMessage);
    StaticWindowWork& work = GetStaticWindowWork();
    // UpdateScrollingMessage reads the y value back at each showing and places its bars 16 below
    // it.
    work.messagePosition[0] = kMessageX;
    work.messagePosition[1] = kMessageY;
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateStatusLineAnchor(const int32_t* a)
{
    CreateChild(a[0], kStateStatusAnchor);
    StaticWindowWork& work = GetStaticWindowWork();
    work.statusLineFlag = 1;
    work.statusOrigin[0] = kStatusOriginX;
    work.statusOrigin[1] = kStatusOriginY;
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreatePopupSpawner(const int32_t* a)
{
    CreateChild(a[0], kStatePopupSpawner);
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateWindowPainter(const int32_t* a)
{
    const int32_t layer = current->renderLayer;
    // The child takes over the parent's layer when operand 1 is nonzero; with 0 it keeps the layer
    // it was created with.
    if (Obj* child = CreateChild(a[0], kStateWindowPainter); child && a[1] != 0)
        child->renderLayer = layer;
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateWindowPainterAt(const int32_t* a)
{
    const int32_t layer = current->renderLayer;
    if (Obj* child = CreateChild(a[0], kStateWindowPainter)) {
        if (a[1] != 0)
            child->renderLayer = layer;
        // The placement goes into the offset because the follow-centre kinds overwrite the
        // position at each update; an offset survives that.
        child->offset[0] = float(a[2]);
        child->offset[1] = float(a[3]);
    }
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_WaitWhileOnline(const int32_t* a)
{
    const NetSession* session = GetNetSession();
    // With a started session the ordinary wait decides, using the same operands. Without one the
    // command answers 1 at once and nothing is waited for.
    if (session && session->flowStarted)
        return Cmd_Wait(a);
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild13(const int32_t* a)
{
    if (Obj* child = CreateChild(a[0], kStateChild13))
        child->paramWords[0] = a[1];
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild14(const int32_t* a)
{
    if (Obj* child = CreateChild(a[0], kStateChild14))
        child->paramWords[0] = a[1];
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild15(const int32_t* a) { return CreatePlacedChild(a, kStateChild15); }
int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild16(const int32_t* a) { return CreatePlacedChild(a, kStateChild16); }
int32_t ETCObjectStatic_CBase::Cmd_CreateStaticChild17(const int32_t* a) { return CreatePlacedChild(a, kStateChild17); }

int32_t ETCObjectStatic_CBase::SetPopupBackground(int32_t layer, const char* const (&images)[4])
{
    const int32_t pad = GetPausePad();
    // Pads 1 to 3 pick their own picture, so pad 2 gets the one ending in _3P. Pad 0, a negative
    // number or 4 and above falls back to the first picture, which also keeps the index inside the
    // table.
    current->SetImage(layer, images[pad >= 1 && pad <= 3 ? pad : 0]);
    return 1;
}

int32_t ETCObjectStatic_CBase::Cmd_SetPopupBackground01(const int32_t* a)
{
    return SetPopupBackground(a[0], kPopupBackground01);
}

int32_t ETCObjectStatic_CBase::Cmd_SetPopupBackground00(const int32_t* a)
{
    return SetPopupBackground(a[0], kPopupBackground00);
}

// ---- Per-state update ----------------------------------------------------------------------

void ETCObjectStatic_CBase::UpdateState()
{
    if (!current)
        return;
    // A handler may delete the current object, as UpdateStaticChild does, which is why the script
    // hook after the switch tests `current` and its finished mark again.
    switch (current->stateWord) {
    case kStateChild: UpdateStaticChild(); break;
    case kStateLoadingIndicator: UpdateLoadingIndicator(); break;
    case kStateNoticeTicker: UpdateNoticeTicker(); break;
    case kStateScrollingMessage: UpdateScrollingMessage(); break;
    case kStatePopupSpawner: SpawnPopupWindowObjects(); break;
    case kStateWindowRoot: WatchPopupWindowClose(); break;
    case kStateWindowPainter: UpdateInfoWindowByKind(); break;
    case kStateSaveIndicator: UpdateSaveIndicator(); break;
    case kStateNetworkIndicator: UpdateNetworkIndicator(); break;
    default: break;
    }
    // The popup-script hook: scripts that asked for reactions (the reaction flag and a first
    // selector of 0 or 3) follow their window's open and close signals.
    if (current && !current->finished && current->alphaMode == 1 &&
        (current->workWords[1] == 0 || current->workWords[1] == 3))
        SyncWindowFrameScript(current);
}

void ETCObjectStatic_CBase::UpdateStaticChild()
{
    // Nothing happens in other modes. In mode 2 the first script flag is cleared at each update,
    // and the object is deleted as well when the match mode is the static test.
    if (mode != 2)
        return;
    current->scriptFlags[0] = 0;
    if (GetGameState()->matchMode == kSceneModeStaticTest)
        GAME_CETCManager::GetInstance().DeleteObjectByID(current->id);
}

void ETCObjectStatic_CBase::UpdateLoadingIndicator()
{
    const bool requested = (GAME_CETCManager::GetInstance().flags & GAME_CETCManager::kFlagSceneLoading) != 0;
    Scene::Common::UI::UpdateLoadingIndicator(GetStaticWindowWork().GetLoadingUI(), requested);
}

void ETCObjectStatic_CBase::UpdateNoticeTicker()
{
    StaticWindowWork& work = GetStaticWindowWork();
    // A request made while the images are still loading is not used up: the slot stays on and the
    // notice appears once they are ready.
    if (!work.noticeSlot.on || !ResidentImagesReady()) {
        SetHidden(*current, true);
        return;
    }
    SetHidden(*current, false);
    // The request is good for one update. Whoever wants the notice to stay must raise the slot
    // again before the next one, or the object is hidden.
    work.noticeSlot.on = 0;
    current->offset[0] = work.noticeAnchor[0];
    current->offset[1] = work.noticeAnchor[1];
    current->flags |= Obj::kFlagSkipFirst;
    current->renderLayer = kOverlayLayer;
    current->priority1 = kNoticePriority;
}

void ETCObjectStatic_CBase::UpdateScrollingMessage()
{
    StaticWindowWork& work = GetStaticWindowWork();
    if (!work.messageSlot.on || !ResidentImagesReady()) {
        SetHidden(*current, true);
        return;
    }
    SetHidden(*current, false);
    // Used up like the notice request, so the message too must be asked for again before each
    // update.
    work.messageSlot.on = 0;
    current->entryCount = 0;
    // The counter restarts every 110 frames, giving t a range of 0 to 109.
    const int32_t t = EngineFrameCounter() % 110;
    const float pulse = 0.7f * InterpolateThreePhase(t, 0.7f, 120, 1.0f, 240, 0.5f, -1, -1.0f, -1, -1.0f);
    current->renderLayer = kOverlayLayer;
    const float y = work.messagePosition[1] + 16.0f;
    const float depth = current->GetDepth();
    // Both bars are drawn here, during the update, and not in DrawObject; a hidden message returns
    // earlier and so draws neither.
    DrawSprite2DCentered(ResidentImage("guide_bar00.hip"), 640.0f, y, 1400.0f, 0.0f, depth, kOverlayLayer, 0xFFFFFFFFu,
                         1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    // The pulse becomes the alpha byte over white: 0.7 gives 178, hence 0xB2FFFFFF. It must not be
    // negative or go above 1, because bits beyond the top byte are lost in the shift.
    const uint32_t glow = (uint32_t(pulse * 255.0f) << 24) | 0x00FFFFFFu;
    DrawSprite2DCentered(ResidentImage("guide_bar01.hip"), 640.0f, y, 1400.0f, 0.0f, depth, kOverlayLayer, glow, 1, 1,
                         nullptr, 0, 0, 0, 1.0f, 1.0f);
    if (work.messageSlot.text) {
        TextDrawParam request;
        request.textId = work.messageSlot.text;
        // The measured width is kept in parameter word 0. Without a text nothing is measured and
        // the word keeps its last value.
        current->paramWords[0] = cons_LocalizeText::MeasureText(&request);
        current->flags |= Obj::kFlagSkipFirst;
    }
}

void ETCObjectStatic_CBase::SpawnPopupWindowObjects()
{
    StaticWindowWork& work = GetStaticWindowWork();
    for (int32_t i = 0; i < StaticWindowWork::kWindowCount; ++i) {
        CmnPopupWindow* window = work.GetWindow(i);
        // Only a window in the opening state is handled, and the loop ends by setting it open, so
        // each opening creates one object at most.
        if (!window->IsOpening())
            continue;
        char name[32] = {};
        // The array is zeroed and one byte longer than the copy, so a name that fills all 31
        // characters is still terminated.
        std::copy_n(window->GetLayoutName(), 31, name);
        if (Obj* child = current->CreateChildByName(name)) {
            window->SetDrawingObject(child);
            // A resource of -1 means none was chosen, and the child keeps the state word it was
            // created with.
            if (window->GetResource() != -1)
                child->stateWord = window->GetResource();
            // Windows stack by pool index: window 1 is drawn at the popup layer plus 1, or plus 5
            // when it asks to be drawn above.
            child->renderLayer = work.GetPopupLayer() + i +
                                 ((window->PopupInfo().flags & Scene::Common::UI::CCmnPopupInfo::kFlagDrawAbove) ? 4 : 0);
            // This word is the link back to the pool: WatchPopupWindowClose uses it to find the
            // window, so it must not be reused for other data on a window root.
            child->paramWords[1] = i;
            child->offset[0] = window->GetPlacementOffsetX();
            child->offset[1] = window->GetPlacementOffsetY();
        }
        // Open even without an object: the popup must not wait for a layout nobody drew.
        window->SetState(CmnPopupWindow::kStateOpen);
    }
}

void ETCObjectStatic_CBase::WatchPopupWindowClose()
{
    // Parameter word 1 holds the pool index written by SpawnPopupWindowObjects. Without a window
    // the object is left as it is.
    CmnPopupWindow* window = FindPoolWindow(current->paramWords[1]);
    if (!window)
        return;
    // The root carries the painters: the whole window stands where its owner moved it.
    current->offset[0] = window->GetPlacementOffsetX();
    current->offset[1] = window->GetPlacementOffsetY();
    // Both endings free the window, reset its popup data and detach the drawing object, so the
    // pool entry can be used again. A handed-back window leaves its children in place, while a
    // dropped one has them deleted at once.
    if (window->IsHandedBack()) {
        current->scriptFlags[0] = 0;
        window->SetState(CmnPopupWindow::kStateFree);
        window->PopupInfo().Reset();
        window->SetDrawingObject(nullptr);
    } else if (window->IsDropped()) {
        window->SetState(CmnPopupWindow::kStateFree);
        window->PopupInfo().Reset();
        window->SetDrawingObject(nullptr);
        GAME_CETCManager::GetInstance().DeleteChildren(current->id);
        current->scriptFlags[0] = 0;
    }
}

void ETCObjectStatic_CBase::UpdateInfoWindowByKind()
{
    Obj& o = *current;
    StaticWindowWork& work = GetStaticWindowWork();
    switch (o.paramWords[0]) {
    case kWindowAnchoredUnderList: {
        // Placement is done once, guarded by work word 0, because the steps below add to the
        // offset and position and would move the object further at each update. If the window is
        // not found the guard stays 0 and the next update tries again.
        if (o.workWords[0] != 0)
            break;
        CmnPopupWindow* window = GetPainterWindow(&o);
        if (!window)
            break;
        const int32_t rows = std::min(window->GetItemCount(), window->GetVisibleRows());
        // Half the shown rows, rounded down, at 40 each plus 28: five items in a window of three
        // rows give 3 / 2 = 1, so 68 up; four shown rows give 108.
        o.offset[1] -= float(rows / 2) * 40.0f + 28.0f;
        o.position[0] += float(window->GetX());
        o.position[1] += float(window->GetY());
        o.workWords[0] = 1;
        break;
    }
    case kWindowExtraUI: UpdateWindowExtraUI(&o); break;
    case kWindowTextItem: UpdateWindowTextItem(&o); break;
    case kWindowFitFrame: FitWindowFrameToImage(&o); break;
    case kWindowFollowCentre:
    case kWindowFollowCentre2:
        if (CmnPopupWindow* window = GetPainterWindow(&o)) {
            // Assigned and not added, so repeating it at each update is harmless. When the window
            // is gone the object stays where it last stood.
            o.position[0] = float(window->GetX());
            o.position[1] = float(window->GetY());
        }
        break;
    case kWindowPlayerListHeader:
        // Counts 0 to 360 and then starts again, a cycle of 361 updates.
        if (++o.paramWords[7] > 360)
            o.paramWords[7] = 0;
        break;
    case kWindowPlayerInfo:
        o.entryCount = 0;
        // Shown while there is own data or the player info is open, the same condition the page
        // arrows use below.
        SetHidden(o, !(work.ownData != 0 || work.playerInfo.IsOpen()));
        break;
    case kWindowInfoPageArrow:
        if (work.ownData != 0 || work.playerInfo.IsOpen())
            UpdateInfoPageArrow();
        else
            SetHidden(o, true);
        break;
    default: break;
    }
}

void ETCObjectStatic_CBase::UpdateInfoPageArrow()
{
    Obj& o = *current;
    const PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    // Shown first, then hidden at the ends: arrow 3 on the first page, arrow 4 on the last. With
    // three pages arrow 4 disappears at scroll 2. With one page or none, scroll 0 hides both.
    SetHidden(o, false);
    const int32_t s = request.GetScroll();
    if (o.paramWords[1] == 3 && s == 0)
        SetHidden(o, true);
    if (o.paramWords[1] == 4 && s >= request.GetScrollCount() - 1)
        SetHidden(o, true);
}

void ETCObjectStatic_CBase::UpdateSaveIndicator()
{
    Obj& o = *current;
    // A full step of 1 makes the change immediate: from 0 a busy save gives 1, and the first idle
    // update returns it to 0. The clamp stops it running past either end, and a smaller step would
    // turn this into a fade.
    o.alpha += SaveSequenceState::GetInstance().IsBusy() ? 1.0f : -1.0f;
    o.alpha = std::clamp(o.alpha, 0.0f, 1.0f);
    if (o.alpha > 0.0f)
        o.flags |= Obj::kFlagVisible;
    else
        o.flags &= ~Obj::kFlagVisible;
}

void ETCObjectStatic_CBase::UpdateNetworkIndicator()
{
    Obj& o = *current;
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    if (flow.activity != 0)
        o.flags |= Obj::kFlagVisible;
    else
        o.flags &= ~Obj::kFlagVisible;
    // Cleared after being read, so the indicator stays visible only while network code marks
    // activity again between updates.
    flow.activity = 0;
}

// ---- Per-state draw ------------------------------------------------------------------------

void ETCObjectStatic_CBase::DrawObject()
{
    if (!current)
        return;
    // Extra drawing for a state comes before the object's own layers, which Draw adds after the
    // switch. The loading indicator returns early and skips them.
    switch (current->stateWord) {
    case kStateLoadingIndicator:
        DrawLoadingScreenOverlay(current);
        return;   // the indicator is all this object shows
    case kStateNoticeTicker: DrawNoticeTicker(current); break;
    case kStateScrollingMessage: DrawScrollingMessage(current); break;
    case kStateStatusLine: DrawStatusTextLine(current); break;
    case kStateWindowPainter: DrawInfoWindowByKind(current); break;
    default: break;
    }
    current->Draw(0, 0.0f);
}

// ---- Installation ----------------------------------------------------------------------------

ETCObjectStatic_CBase& GetStaticBody()
{
    // Built at the first call, which is also when its command numbering is looked up; the
    // numbering must be available by then.
    static ETCObjectStatic_CBase body;
    return body;
}

void InstallStaticWindows(bool install)
{
    // Static because the body set keeps the pointer after this call returns.
    static StaticPopupPool pool;
    CETCSceneBodySet& bodies = CETCSceneBodySet::GetInstance();
    // Uninstalling passes null for the body, pool, reset and image lookup, and hands the same flag
    // to the three other installers. A new hook needs both directions too, or it would stay
    // connected after an uninstall.
    bodies.SetStaticBody(install ? &GetStaticBody() : nullptr);
    bodies.SetPopupPool(install ? &pool : nullptr);
    bodies.SetStaticStateReset(install ? &SwitchOffGuideDisplay : nullptr);
    GAME_CETCManager::SetResidentImageLookup(install ? &LookUpResidentImage : nullptr);
    InstallStaticSaveState(install);
    InstallListWindowPainters(install);
    InstallOnlineWindowPainters(install);
}
