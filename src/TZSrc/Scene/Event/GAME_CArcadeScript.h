#pragma once
// The match events' interpreter: message windows with faces and voices, a white-out
// backdrop that fades, and named scene objects and sub-events. Its instances run every frame
// from the event-control task.
//
// The windows, bases, face shadows, flash effects and backdrop are named scene objects of
// the running scene's script table (group 0). Their message-window fields live beside the
// objects, by object id (GetEventMessageFields), until the scene bodies that read them keep
// them on the object record.
#include "TZSrc/Scene/Event/GAME_CEventScriptBase.h"

#include <map>

class QX_CText_ATF;

// The message-window fields of one scene object.
struct GAME_EventMessageFields {
    // Byte 0 the window number, byte 1 zero, byte 2 the face index (0xFF none), byte 3 the
    // face variant.
    uint32_t windowWord = 0;
    int32_t textLabel = -1;
    int32_t shownCharacters = 0;
    int32_t nextTextLabel = -1;
    int32_t faceShown = 0;
    int32_t finished = 0;
    int32_t keep = 0;
    int32_t faceEnabled = 0;
    int32_t voiceLength = 0;   // frames
    int32_t displayHold = 0;   // frames
};

// What the match events need of the match framework and the sound services, installed by
// them; until then the defaults answer (selector 0, character word 0, no voices).
struct GAME_EventGameHooks {
    // The main player's arcade-event selector, 0..3.
    int32_t (*arcadeSelector)() = nullptr;
    // Word 3 of a player's character record.
    int32_t (*characterWord3)(int32_t player) = nullptr;
    // Plays a voice cue on voice channel 0 or 1; its length in frames, -1 when there is no
    // such cue.
    int32_t (*playVoice)(int32_t channel, const char* cue) = nullptr;
    void (*stopVoice)(int32_t channel) = nullptr;
};
void GAME_SetEventGameHooks(const GAME_EventGameHooks& hooks);

class GAME_CArcadeScript : public GAME_CEventScriptBase {
public:
    enum Command : int32_t {
        kEventHead,
        kEventEnd,
        kLabel,
        kWait,
        kWaitCamMove,
        kWaitMessage,
        kGoto,
        kGotoIF,
        kCallEvent,
        kCreateEvent,
        kCreateManageEvent,
        kCreateObject,
        kCreateManageObject,
        kCreateMsgWindow,
        kDeleteMsgWindow,
        kSetMsgWindowFace,
        kDeleteMsgWindowFace,
        kRequstMessage,
        kSetMotion,
        kRequstEventVoice,
        kSetFadeColor,
        kReqFadeOut,
        kReqFadeIn,
        kCommandCount,
    };

    GAME_CArcadeScript();

    // The text table the message labels are looked up in (null: none; every message request
    // then does nothing).
    void SetMessageTextTable(const QX_CText_ATF* table) { m_texts = table; }
    const QX_CText_ATF* GetMessageTextTable() const { return m_texts; }

    // The message-window fields of a scene object (made on first use); null for id -1.
    GAME_EventMessageFields* GetEventMessageFields(int32_t id);
    // Reset also forgets every object's message-window fields.
    void ResetFields() { m_fields.clear(); }

protected:
    int32_t Execute(int32_t number, GAME_EventInstance& instance, const Record& record) override;
    uint32_t StringOperands(int32_t number) const override;
    void BuildStep(int32_t index, const Record& record) override;

private:
    int32_t Goto(GAME_EventInstance& instance, const Record& record);
    int32_t CallEvent(GAME_EventInstance& instance, const Record& record);
    int32_t WaitMessage(GAME_EventInstance& instance);
    int32_t CreateMsgWindow(GAME_EventInstance& instance);
    int32_t DeleteMsgWindow(GAME_EventInstance& instance);
    int32_t SetMsgWindowFace(GAME_EventInstance& instance, const Record& record);
    int32_t DeleteMsgWindowFace(GAME_EventInstance& instance, const Record& record);
    int32_t RequstMessage(GAME_EventInstance& instance, const Record& record);
    int32_t SetFadeColor(GAME_EventInstance& instance, const Record& record);
    int32_t ReqFade(GAME_EventInstance& instance, const Record& record, float direction);
    int32_t Backdrop(GAME_EventInstance& instance);

    const QX_CText_ATF* m_texts = nullptr;
    std::map<int32_t, GAME_EventMessageFields> m_fields;
    bool m_preRegisterFaces = false;
};
