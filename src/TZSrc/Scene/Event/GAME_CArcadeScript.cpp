/*
 * Implements the commands of event scripts. The constructor registers their names by number,
 * BuildStep scans records for faces to register ahead, and Execute runs one record for an
 * instance. Windows, shadows and the backdrop are scene objects known by id: the instance keeps
 * the ids in messageObjects, and the message fields hold text, face and voice state under the same
 * id. Ids are looked up again before use, since an object may have gone, and a command whose
 * object is missing does nothing more. Scripts therefore create the windows first, then set faces,
 * request messages and wait for them.
 */
#include "TZSrc/Scene/Event/GAME_CArcadeScript.h"

#include "QXLib/Layout/QX_CText_ATF.h"
#include "TZSrc/GameState/GAME_CEventFaceDataManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Shared by every script. Each hook may be left unset and is tested before it is called.
GAME_EventGameHooks g_hooks;

constexpr int32_t kStateWindow = 17;
constexpr int32_t kStateFaceShadow = 19;
constexpr int32_t kSceneGroup = 0;
constexpr int32_t kDisplayHold = 60;
constexpr int32_t kVoiceTail = 20;

constexpr uint32_t Bit(int32_t word) { return 1u << word; }

int32_t MainPlayer()
{
    const GameState* game = GetGameState();
    return game ? game->GetMainPlayer() : 0;
}

// The named objects of the two windows: with main player 0 window 0 is A, otherwise B.
const char* WindowName(int32_t window) { return (window == 0) == (MainPlayer() == 0) ? "MessageObjectA" : "MessageObjectB"; }
const char* BaseName(int32_t window)
{
    // With main player 1, window 1 compares false with false and gets A, while window 0 gets B. A
    // thus stays with the main player's window.
    return (window == 0) == (MainPlayer() == 0) ? "MessageObjectA_Base" : "MessageObjectB_Base";
}
const char* FlushName(int32_t window)
{
    return (window == 0) == (MainPlayer() == 0) ? "MessageObjectA_Flush" : "MessageObjectB_Flush";
}

// The id -1 stands for no object. Callers test the result for null, which also covers ids whose
// object has gone.
GAME_CETCObjParam* Find(int32_t id)
{
    return id == -1 ? nullptr : GAME_CETCManager::GetInstance().FindObjectByID(id, kSceneGroup);
}

GAME_CETCObjParam* Create(const char* name) { return GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, kSceneGroup); }

// Clears the object's first script flag and leaves the object itself in place; a missing object is
// ignored.
void EndObject(int32_t id)
{
    if (GAME_CETCObjParam* o = Find(id))
        o->scriptFlags[0] = 0;
}

// Any value but 1 selects window 0, so the result can be used as a slot offset and 1 minus it is
// the other window.
int32_t Window(const GAME_CEventScriptBase::Record& record) { return record.words[1] == 1 ? 1 : 0; }

} // namespace

void GAME_SetEventGameHooks(const GAME_EventGameHooks& hooks) { g_hooks = hooks; }

GAME_CArcadeScript::GAME_CArcadeScript()
{
    // The position in this table is the command number, so the order has to match the command
    // constants that Execute switches on.
    static const char* const kNames[kCommandCount] = {
        "Evt_EventHead",          "Evt_EventEnd",          "Evt_Label",
        "Evt_Wait",               "Evt_Btl_WaitCamMove",   "Evt_Btl_WaitMessage",
        "Evt_Goto",               "Evt_GotoIF",            "Evt_CallEvent",
        "Evt_CreateEvent",        "Evt_CreateManageEvent", "Evt_CreateObject",
        "Evt_CreateManageObject", "Evt_Btl_CreateMsgWindow", "Evt_Btl_DeleteMsgWindow",
        "Evt_Btl_SetMsgWindowFace", "Evt_Btl_DeleteMsgWindowFace", "Evt_Btl_RequstMessage",
        "Evt_Btl_SetMotion",      "Evt_Btl_RequstEventVoice", "Evt_Btl_SetFadeColor",
        "Evt_Btl_ReqFadeOut",     "Evt_Btl_ReqFadeIn",
    };
    for (int32_t n = 0; n < kCommandCount; ++n)
        RegisterCommand(n, kNames[n]);
}

// Null for -1, so callers dereference the result after Find has succeeded or with the id of an
// object just made.
GAME_EventMessageFields* GAME_CArcadeScript::GetEventMessageFields(int32_t id)
{
    return id == -1 ? nullptr : &m_fields[id];
}

// Bit n is set when word n of the command's record is a string. A message request gives 0x14: word
// 2 is the text label and word 4 the second voice, while word 3 between them is a number.
uint32_t GAME_CArcadeScript::StringOperands(int32_t number) const
{
    switch (number) {
    case kEventHead:
    case kLabel:
    case kGoto:
    case kGotoIF:
    case kCallEvent:
    case kCreateEvent:
    case kCreateManageEvent:
    case kCreateObject:
    case kCreateManageObject:
        return Bit(1);
    case kSetMsgWindowFace:
        return Bit(2);
    case kRequstMessage:
        return Bit(2) | Bit(4);
    default:
        return 0;
    }
}

// Records have to arrive in program order: an event head sets m_preRegisterFaces, and the face
// records after it are registered or skipped by that flag until the next head. Names are compared
// here without the "Evt_" prefix used at registration.
void GAME_CArcadeScript::BuildStep(int32_t, const Record& record)
{
    static const char* const kPairs[4] = {"ArcadeEvent03", "ArcadeEvent06", "ArcadeEvent07", "ArcadeEvent08"};
    const std::string name = Operand(record, 0);
    if (name == "EventHead") {
        // The selector is clamped to the table: 2 picks "ArcadeEvent07", so its _A and _B events
        // have their faces registered, and 7 is treated as 3. Without a hook the first pair is
        // taken.
        const int32_t s = g_hooks.arcadeSelector ? std::clamp(g_hooks.arcadeSelector(), 0, 3) : 0;
        const std::string event = Operand(record, 1);
        m_preRegisterFaces = event == std::string(kPairs[s]) + "_A" || event == std::string(kPairs[s]) + "_B";
        return;
    }
    if (name != "Btl_SetMsgWindowFace" || !m_preRegisterFaces)
        return;
    // The zeroed buffer and the length of 31 keep the copy terminated even when the name is
    // longer.
    char face[32] = {};
    std::strncpy(face, Operand(record, 2), sizeof face - 1);
    int32_t variant = int32_t(record.words[3]);
    const auto word3 = [](int32_t player) { return g_hooks.characterWord3 ? g_hooks.characterWord3(player) : 0; };
    // The face "NO" is registered as variant 1 if the word of either player is 1, whatever variant
    // the record names.
    if (std::strcmp(face, "NO") == 0 && (word3(0) == 1 || word3(1) == 1))
        variant = 1;
    GAME_CEventFaceDataManager::GetInstance()->AddFace(face, variant);
}

int32_t GAME_CArcadeScript::Execute(int32_t number, GAME_EventInstance& instance, const Record& record)
{
    switch (number) {
    case kEventEnd:
        return CmdEventEnd(instance, record);
    case kWait:
        return CmdWait(instance, record);
    case kWaitMessage:
        return WaitMessage(instance);
    // Both commands share one handler, which jumps whenever the label exists.
    case kGoto:
    case kGotoIF:
        return Goto(instance, record);
    case kCallEvent:
        return CallEvent(instance, record);
    case kCreateEvent:
        StartEvent(Operand(record, 1), 0);
        return 0;
    case kCreateManageEvent:
        // Once the instance's table is full the event is not started at all, unlike a managed
        // object, which is still made. An event that fails to start takes no place in the table.
        if (instance.managedEventCount < GAME_EventInstance::kManaged) {
            const int32_t started = StartEvent(Operand(record, 1), 1);
            if (started >= 0)
                instance.managedEvents[instance.managedEventCount++] = started;
        }
        return 0;
    case kCreateObject:
        Create(Operand(record, 1));
        return 0;
    case kCreateManageObject: {
        // Past 32 the object is still made, but nobody deletes it with the instance.
        GAME_CETCObjParam* object = Create(Operand(record, 1));
        if (object && instance.managedObjectCount < GAME_EventInstance::kManaged)
            instance.managedObjects[instance.managedObjectCount++] = object->id;
        return 0;
    }
    case kCreateMsgWindow:
        return CreateMsgWindow(instance);
    case kDeleteMsgWindow:
        return DeleteMsgWindow(instance);
    case kSetMsgWindowFace:
        return SetMsgWindowFace(instance, record);
    case kDeleteMsgWindowFace:
        return DeleteMsgWindowFace(instance, record);
    case kRequstMessage:
        return RequstMessage(instance, record);
    case kSetFadeColor:
        return SetFadeColor(instance, record);
    case kReqFadeOut:
        return ReqFade(instance, record, 1.0f);
    case kReqFadeIn:
        return ReqFade(instance, record, -1.0f);
    default:   // the labels and the commands without effect
        return 0;
    }
}

int32_t GAME_CArcadeScript::Goto(GAME_EventInstance& instance, const Record& record)
{
    const int32_t label = FindLabel(Operand(record, 1));
    // An unknown label leaves the program counter alone, so the script carries on without a jump.
    if (label >= 0)
        instance.programCounter = label;
    return 0;
}

int32_t GAME_CArcadeScript::CallEvent(GAME_EventInstance& instance, const Record& record)
{
    const int32_t label = FindLabel(Operand(record, 1));
    // With a full call stack or an unknown label the call is skipped before anything is pushed, so
    // stack and program counter stay in step.
    if (instance.callDepth >= GAME_EventInstance::kCallDepth || label < 0)
        return 0;
    instance.callStack[instance.callDepth++] = instance.programCounter;
    instance.programCounter = label;
    return 0;
}

// Keeps the instance waiting while any of the three message windows is unfinished. A window that
// no longer exists counts as finished, so deleting one cannot hold the script up. Voices are
// stopped once nothing is left to wait for.
int32_t GAME_CArcadeScript::WaitMessage(GAME_EventInstance& instance)
{
    bool finished = true;
    for (int32_t slot : {kEventWindow0, kEventWindow1, kEventCommonBase}) {
        const int32_t id = instance.messageObjects[slot];
        if (Find(id) && !GetEventMessageFields(id)->finished)
            finished = false;
    }
    if (!finished) {
        instance.waiting = 1;
        return 0;
    }
    if (g_hooks.stopVoice) {
        g_hooks.stopVoice(0);
        g_hooks.stopVoice(1);
    }
    instance.waiting = 0;
    return 0;
}

int32_t GAME_CArcadeScript::CreateMsgWindow(GAME_EventInstance& instance)
{
    const auto made = [](const char* name) {
        GAME_CETCObjParam* o = Create(name);
        return o ? o->id : -1;
    };
    const auto setUp = [this](int32_t id, uint32_t windowWord, bool faceEnabled) {
        GAME_CETCObjParam* o = Find(id);
        if (!o)
            return;
        GAME_EventMessageFields& f = *GetEventMessageFields(id);
        // The fields are reset first, so nothing stored earlier under this id carries over.
        f = GAME_EventMessageFields{};
        f.windowWord = windowWord;
        // A new window has no message, so it starts as finished and a wait directly after creation
        // passes at once.
        f.finished = 1;
        f.faceEnabled = faceEnabled ? 1 : 0;
        o->stateWord = kStateWindow;
    };
    instance.messageObjects[kEventWindow0] = made(WindowName(0));
    instance.messageObjects[kEventBase0] = made(BaseName(0));
    instance.messageObjects[kEventWindow1] = made(WindowName(1));
    instance.messageObjects[kEventBase1] = made(BaseName(1));
    instance.messageObjects[kEventCommonBase] = made("MessageObjectBase");
    // Bits 16 to 23 of the window word are the face index and bits 24 to 31 its variant. The index
    // 0xFF set here reads as -1 in RequstMessage, meaning that no face has been chosen yet.
    setUp(instance.messageObjects[kEventWindow0], 0xFFFF0000u, true);
    setUp(instance.messageObjects[kEventWindow1], 0xFFFF0001u, true);
    setUp(instance.messageObjects[kEventCommonBase], 0xFFFF0001u, false);
    return 0;
}

int32_t GAME_CArcadeScript::DeleteMsgWindow(GAME_EventInstance& instance)
{
    // The backdrop is not in this list, so a fade outlives the windows. The ids stay in their
    // slots, and later commands rely on Find to notice objects that have gone.
    for (int32_t slot : {kEventWindow0, kEventBase0, kEventShadow0, kEventWindow1, kEventBase1, kEventShadow1,
                         kEventCommonBase})
        EndObject(instance.messageObjects[slot]);
    return 0;
}

int32_t GAME_CArcadeScript::SetMsgWindowFace(GAME_EventInstance& instance, const Record& record)
{
    const int32_t window = Window(record);
    // Adding the window number to the slot needs the slots of windows 0 and 1 to be neighbours;
    // the shadow slots are addressed in the same way.
    const int32_t id = instance.messageObjects[kEventWindow0 + window];
    if (!Find(id))
        return 0;
    const char* face = Operand(record, 2);
    const int32_t variant = int32_t(record.words[3]);
    const GAME_CEventFaceDataManager* faces = GAME_CEventFaceDataManager::GetInstance();
    // The code is compared without regard to case, and the variant has to match too. If no entry
    // fits, index 0 remains and the first face is used.
    int32_t index = 0;
    for (int32_t i = 0; i < faces->GetCount(); ++i) {
        const EventFaceEntry* e = faces->GetEntry(i);
        if (strncasecmp(e->code, face, sizeof e->code) == 0 && e->id == variant) {
            index = i;
            break;
        }
    }
    GAME_EventMessageFields& f = *GetEventMessageFields(id);
    // The low half of the word is kept. Index 5 with variant 2 turns 0xFFFF0001 into 0x02050001.
    f.windowWord = (f.windowWord & 0x0000FFFFu) | uint32_t(index & 0xFF) << 16 | uint32_t(variant & 0xFF) << 24;
    f.faceShown = 1;
    f.faceEnabled = 1;
    return 0;
}

int32_t GAME_CArcadeScript::DeleteMsgWindowFace(GAME_EventInstance& instance, const Record& record)
{
    const int32_t window = Window(record);
    const int32_t id = instance.messageObjects[kEventWindow0 + window];
    // Just the enable flag is cleared; the window word keeps its face index and variant.
    if (Find(id))
        GetEventMessageFields(id)->faceEnabled = 0;
    EndObject(instance.messageObjects[kEventShadow0 + window]);
    return 0;
}

// Shows a text in one window and silences the other. An unknown label changes nothing. A nonzero
// word 4 means both sides speak, which decides between shading the listener's face and flashing
// both windows. Both windows have to exist, as the other one is updated first and its absence ends
// the command.
int32_t GAME_CArcadeScript::RequstMessage(GAME_EventInstance& instance, const Record& record)
{
    const char* label = Operand(record, 2);
    const int32_t text = m_texts ? m_texts->FindLabelIndex(label) : -1;
    if (text < 0)
        return 0;
    const int32_t window = Window(record), other = 1 - window;
    const bool secondVoice = record.words[4] != 0;
    Create(FlushName(window));
    const int32_t otherId = instance.messageObjects[kEventWindow0 + other];
    if (!Find(otherId))
        return 0;
    GAME_EventMessageFields& otherFields = *GetEventMessageFields(otherId);
    otherFields.textLabel = -1;
    // The speaking window's shadow goes.
    EndObject(instance.messageObjects[kEventShadow0 + window]);
    instance.messageObjects[kEventShadow0 + window] = -1;
    int32_t& otherShadow = instance.messageObjects[kEventShadow0 + other];
    if (!secondVoice) {
        // The listening window's face is darkened by a shadow, unless one is still on it.
        const bool showsFace = int8_t(otherFields.windowWord >> 16 & 0xFF) >= 0 && otherFields.faceEnabled == 1;
        const GAME_CETCObjParam* shadow = Find(otherShadow);
        // A shadow whose first script flag is still 1 is kept, so several messages in a row from
        // one side do not stack shadows on the listener. One already ended by EndObject is
        // replaced.
        if (showsFace && !(shadow && shadow->scriptFlags[0] == 1))
            if (GAME_CETCObjParam* made = Create("MessageFace_Shadow")) {
                made->stateWord = kStateFaceShadow;
                GAME_EventMessageFields& f = *GetEventMessageFields(made->id);
                // Takes the face index and the lowest byte from the listener's word: 0x02050001
                // contributes 0x00050001. The variant bits remain the shadow's own.
                f.windowWord = (f.windowWord & 0xFF00FF00u) | (otherFields.windowWord & 0x00FF00FFu);
                f.faceShown = 0;
                otherShadow = made->id;
            }
    } else {
        // With both sides speaking neither face stays dark: the other window flashes too and loses
        // its shadow.
        Create(FlushName(other));
        EndObject(otherShadow);
        otherShadow = -1;
    }
    const int32_t id = instance.messageObjects[kEventWindow0 + window];
    if (!Find(id))
        return 0;
    GAME_EventMessageFields& f = *GetEventMessageFields(id);
    f.textLabel = text;
    f.shownCharacters = 0;
    f.finished = 0;
    f.keep = record.words[3] == 1 ? 1 : 0;
    int32_t voice = -1;
    if (g_hooks.playVoice) {
        const int32_t length = g_hooks.playVoice(window, label);
        // A voice of length 100 is stored as 120. A negative length, like a missing hook, leaves
        // -1, which is raised to 1 below. The second voice's length is not used.
        voice = length >= 0 ? length + kVoiceTail : -1;
        if (secondVoice)
            g_hooks.playVoice(other, Operand(record, 4));
    }
    f.voiceLength = std::max(voice, 1);
    f.displayHold = kDisplayHold;
    return 0;
}

// Makes the backdrop on first use, or again if the old one has gone. If creation fails the old id
// is returned, so the caller still checks it with Find.
int32_t GAME_CArcadeScript::Backdrop(GAME_EventInstance& instance)
{
    int32_t& id = instance.messageObjects[kEventBackdrop];
    if (!Find(id))
        if (GAME_CETCObjParam* made = Create("WhiteOutMessageBackEx"))
            id = made->id;
    return id;
}

int32_t GAME_CArcadeScript::SetFadeColor(GAME_EventInstance& instance, const Record& record)
{
    if (GAME_CETCObjParam* o = Find(Backdrop(instance)))
        o->colorFrom = 0xFF000000u | (record.words[1] & 0xFF) << 16 | (record.words[2] & 0xFF) << 8 |
                       (record.words[3] & 0xFF);
    return 0;
}

int32_t GAME_CArcadeScript::ReqFade(GAME_EventInstance& instance, const Record& record, float direction)
{
    // A fade over 0 frames would be an infinite speed: it takes one frame instead.
    const int32_t frames = int32_t(record.words[1]) == 0 ? 1 : int32_t(record.words[1]);
    // Unlike SetFadeColor this does not make the backdrop, so a fade without an earlier colour
    // command has no effect. Over 20 frames the velocity is 0.05 for a fade out and -0.05 for a
    // fade in.
    if (GAME_CETCObjParam* o = Find(instance.messageObjects[kEventBackdrop]))
        o->alphaVelocity = direction / float(frames);
    return 0;
}
