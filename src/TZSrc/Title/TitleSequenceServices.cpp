/*
 * Provides the title's services in two sets: one that does almost nothing, and one that forwards
 * to the engine's managers and free functions. A single pointer picks the set in use; it starts at
 * the do-nothing set and falls back to it on null, so callers can use the returned reference
 * without a check. Voice and music calls set their sound slot up from an already filled file
 * buffer before they play. The exit popup belongs to the engine set and exists between its create
 * and delete calls.
 */
#include "TZSrc/Title/TitleSequenceServices.h"

#include <memory>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/System/QX_CApplication.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

using Scene::Common::UI::YesNoPopupController;

namespace {

// The title's choices are local to this machine: the visual-effects stream.
constexpr int32_t kRandomStream = 1;
constexpr uint32_t kVoiceBuffer = 270;
constexpr uint32_t kMusicBuffer = 268;
constexpr int32_t kVoiceSlot = 21;
constexpr int32_t kMusicSlot = 5;
constexpr int32_t kMusicCue = 4;
constexpr int32_t kMusicVolume = 100;

// The buffer must have been filled earlier: a missing or empty one, or a package that does not
// open, gives false and leaves the slot alone. The size is tested before the cast because a
// negative value would become a huge size_t.
bool SetupSlotFromBuffer(int32_t slot, uint32_t buffer, const char* path)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage package;
    if (buffers.GetBuffer(buffer) == nullptr || buffers.GetSize(buffer) <= 0 ||
        !OpenLoadedPackage(buffers.GetBuffer(buffer), size_t(buffers.GetSize(buffer)), path, &package))
        return false;
    return SetupSoundSlot(slot, &package, 1, 0) != 0;
}

// The object is handled before its children, and one that does not match still passes the search
// on to them.
void StartTagged(GAME_CETCManager& objects, GAME_CETCObjParam* object, int32_t tag, int32_t script, int32_t depth)
{
    // Children never outnumber the object pool; the depth bound keeps a broken parent chain
    // (an object its own ancestor) from recursing for ever.
    if (object == nullptr || depth > 64)
        return;
    if (object->alphaMode == 1 && object->workWords[2] == tag)
        object->StartScript(script, 0);
    // Children are found by scanning the live list of the object's own group, so a child in
    // another group is not reached. The next link is read after the recursive call, so the child
    // must still be linked then.
    for (QX_ListNode* n = objects.GetLiveList(object->group).head; n; n = n->next) {
        auto* child = static_cast<GAME_CETCObjParam*>(n);
        // An object that names itself as parent is skipped here. Without this test it would be
        // visited at depths 0 to 64, starting its script 65 times.
        if (child != object && child->parentId == object->id)
            StartTagged(objects, child, tag, script, depth + 1);
    }
}

// The answers describe an idle game: object id 0, no pad, no fade running, no popup. Code that
// waits for a fade to end therefore goes straight on.
class NullServices : public ITitleSequenceServices {
public:
    int32_t CreateObject(const char*) override { return 0; }
    bool IsObjectAlive(int32_t) override { return false; }
    void DeleteObject(int32_t) override {}
    void SetObjectRenderLayer(int32_t, int32_t) override {}
    void StartTaggedScript(int32_t, int32_t, int32_t) override {}
    void FadeIn(int32_t) override {}
    void FadeOut(int32_t) override {}
    void FadeInAll(int32_t) override {}
    void FadeInSub(int32_t) override {}
    void FadeOutSub(int32_t) override {}
    bool IsFadeRunning(int32_t) override { return false; }
    int32_t GetPlayerPad(int32_t) override { return -1; }
    bool IsPadConnected(int32_t) override { return false; }
    bool IsKeyTrigger(int32_t, int32_t) override { return false; }
    bool PlayVoice(const char*, int32_t*) override { return false; }
    void PlayTitleMusic(int32_t* bank, int32_t* cue) override { *bank = 0, *cue = -1; }
    void FadeSoundSlotVolume(int32_t, int32_t, int32_t) override {}
    void StopAllSound() override {}
    void PlaySe(const char*) override {}
    void CreateExitPopup() override {}
    void DeleteExitPopup() override {}
    bool HasExitPopup() override { return false; }
    void UpdateExitPopup() override {}
    bool IsExitPopupShowing() override { return false; }
    void OpenExitPopup() override {}
    int32_t GetExitPopupAnswer() override { return 0; }
    // The one call that still reaches the game. The leading :: matters, since the bare name would
    // find this method and recurse without end.
    bool IsCharacterAvailable(int32_t id) override { return ::IsCharacterAvailable(id); }
    // Draws are repeatable: a range of 0 to 24 gives 0 every time.
    int32_t GetRandRange(int32_t min, int32_t) override { return min; }
    void Quit() override {}
};

class EngineServices : public ITitleSequenceServices {
public:
    int32_t CreateObject(const char* name) override
    {
        const GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
        return object ? object->id : 0;
    }
    bool IsObjectAlive(int32_t id) override { return id != 0 && GAME_CETCManager::GetInstance().IsObjectAlive(id) != 0; }
    void DeleteObject(int32_t id) override
    {
        if (id != 0)
            GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    }
    void SetObjectRenderLayer(int32_t id, int32_t layer) override
    {
        if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().FindObjectByID(id, 0))
            object->renderLayer = layer;
    }
    void StartTaggedScript(int32_t id, int32_t tag, int32_t script) override
    {
        GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
        StartTagged(objects, id != 0 ? objects.FindObjectByID(id, 0) : nullptr, tag, script, 0);
    }
    // As with the other forwarders of the same name, :: selects the free function; without it the
    // method would call itself.
    void FadeIn(int32_t frames) override { ::FadeIn(frames); }
    void FadeOut(int32_t frames) override { ::FadeOut(frames); }
    void FadeInAll(int32_t frames) override { ::FadeInAll(frames); }
    void FadeInSub(int32_t frames) override { ::FadeInSub(frames); }
    void FadeOutSub(int32_t frames) override { ::FadeOutSub(frames); }
    bool IsFadeRunning(int32_t kind) override { return IsFadeEnd(kind) == 0; }
    int32_t GetPlayerPad(int32_t player) override { return GetGameState()->GetPlayerPad(player); }
    bool IsPadConnected(int32_t pad) override { return GetGameState()->IsPadConnected(pad); }
    bool IsKeyTrigger(int32_t pad, int32_t key) override { return ::IsKeyTrigger(pad, key, ""); }
    bool PlayVoice(const char* cue, int32_t* length) override
    {
        // The slot is set up again on every call and the result is not tested; the play call below
        // decides whether this returns true.
        SetupSlotFromBuffer(kVoiceSlot, kVoiceBuffer, "data/sound/Voice/voicetitlecall.pac");
        int32_t bank = 0, slot = -1;
        if (!PlaySlot21ByName(-1, cue, &bank, &slot, 0))
            return false;
        // A voice whose bank is not found still counts as played, so the caller should give
        // *length a value beforehand.
        if (QX_CSoundBankManager::GetInstance().GetSoundBank(bank) != nullptr)
            *length = GetSoundCueLength(bank, slot);
        return true;
    }
    // Both handles get defaults first, so they hold 0 and -1 if the play call writes nothing.
    void PlayTitleMusic(int32_t* bank, int32_t* cue) override
    {
        *bank = 0;
        *cue = -1;
        SetupSlotFromBuffer(kMusicSlot, kMusicBuffer, "data/sound/BGM/bgm000.pac");
        PlayBgmById(kMusicCue, bank, cue, 0, kMusicVolume);
    }
    void FadeSoundSlotVolume(int32_t slot, int32_t percent, int32_t frames) override
    {
        ::FadeSoundSlotVolume(slot, percent, frames);
    }
    void StopAllSound() override { ::StopAllSound(); }
    void PlaySe(const char* wave) override { PlaySeByName(MakeName32(wave)); }
    // Calling this again replaces the popup, and the old one is destroyed.
    void CreateExitPopup() override { m_popup = std::make_unique<YesNoPopupController>(); }
    void DeleteExitPopup() override { m_popup.reset(); }
    bool HasExitPopup() override { return m_popup != nullptr; }
    void UpdateExitPopup() override
    {
        if (m_popup)
            m_popup->Update();
    }
    bool IsExitPopupShowing() override { return m_popup && m_popup->IsShowing(); }
    void OpenExitPopup() override
    {
        // Opening does not create the popup; CreateExitPopup has to come first, otherwise nothing
        // happens.
        if (!m_popup)
            return;
        m_popup->SetMessage("TS_End", "GB_Yes", "GB_No", 0);
        m_popup->Open();
    }
    // 0 also stands for having no popup, so it does not prove that the player answered.
    int32_t GetExitPopupAnswer() override { return m_popup ? m_popup->GetAnswer() : 0; }
    bool IsCharacterAvailable(int32_t id) override { return ::IsCharacterAvailable(id); }
    int32_t GetRandRange(int32_t min, int32_t max) override { return ::GetRandRange(min, max, kRandomStream); }
    void Quit() override
    {
        if (QX_SystemManager* system = GetSystemManager())
            if (QX_CApplication* application = system->GetApplication())
                application->Destroy();
    }

private:
    std::unique_ptr<YesNoPopupController> m_popup;
};

NullServices g_null;
ITitleSequenceServices* g_services = &g_null;

} // namespace

ITitleSequenceServices& GetTitleSequenceServices() { return *g_services; }

// Only the pointer is kept, so the object must stay alive until another set is installed.
void SetTitleSequenceServices(ITitleSequenceServices* services) { g_services = services ? services : &g_null; }

void InstallTitleEngineServices(bool on)
{
    static EngineServices engine;
    if (on) {
        SetTitleSequenceServices(&engine);
        return;
    }
    // The popup goes even when another set is installed, rather than living on in the static
    // object.
    engine.DeleteExitPopup();
    // Only the engine's own set is taken out; a test's fake installed since then stays in place.
    if (g_services == &engine)
        SetTitleSequenceServices(nullptr);
}
