/*
 * Answers the story engine's requests by passing them on to the game's free functions, its game
 * state, its save data manager and its popup controllers. One shared object serves the engine; it
 * declares no data of its own, so an answer comes from whatever those owners hold at the time of
 * the call. Popups are the exception: CreatePopup hands the caller a new object that wraps its own
 * controller. The older message window is a second path for questions, opened by OpenLegacyMessage
 * and watched through IsLegacyMenuOpen.
 */
#include "TZSrc/Legacy/StoryEngineServices.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"
#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

using Scene::Common::UI::CmnPopupController;
using Scene::Common::UI::PausePopupController;
using Scene::Common::UI::YesNoPopupController;

// The parts every common popup answers alike.
template <class Controller>
class CommonPopup : public advlib::AdvPopup {
public:
    void SetPad(int32_t pad) override { popup.SetPad(pad); }
    void SetExclusiveName(const char* name) override { popup.SetExclusiveName(name); }
    void SetInitialCursor(int32_t index) override { popup.SetInitialCursor(index); }
    void Open() override { popup.Open(); }
    void Update() override { popup.Update(); }
    // Two conditions, because a controller may be back at idle while its window still shows, or be
    // active before anything shows. The popup counts as closed once neither holds.
    bool IsOpen() const override { return popup.GetState() != CmnPopupController::kStateIdle || popup.IsShowing(); }
    int32_t GetAnswer() const override { return popup.GetAnswer(); }

protected:
    // Held by value, so the controller lives exactly as long as the popup object that CreatePopup
    // returned.
    Controller popup;
};

class QuestionPopup final : public CommonPopup<YesNoPopupController> {
public:
    void SetMessage(const char* textId, const char* okId, const char* ngId) override
    {
        popup.SetMessage(textId, okId, ngId, 0);
    }
    void AddText(const char* textId) override { popup.AddText(textId, true); }
    // A question has no title and no items.
    void SetTitle(const char*) override {}
    // Both popup kinds share one interface, so a call that does not fit the kind does nothing. The
    // engine can run the same set-up sequence on either.
    void ClearItems() override {}
    void AddItem(const char*, const char*) override {}
    void AddCancelItem(const char*, const char*) override {}
};

class SelectionPopup final : public CommonPopup<PausePopupController> {
public:
    // The selection has a title instead of a question.
    void SetMessage(const char*, const char*, const char*) override {}
    // Extra text is dropped here; a selection shows what SetTitle, AddItem and AddCancelItem give
    // it.
    void AddText(const char*) override {}
    void SetTitle(const char* textId) override { popup.SetTitle(textId, 0); }
    void ClearItems() override { popup.ClearItems(); }
    void AddItem(const char* textId, const char* descriptionId) override { popup.AddItem(textId, descriptionId); }
    void AddCancelItem(const char* textId, const char* descriptionId) override
    {
        popup.AddCancelItem(textId, descriptionId);
    }
};

class StoryEngineServices final : public advlib::AdvGameServices {
public:
    bool IsKeyTrigger(int32_t pad, int32_t button, const char* focusName) override
    {
        // The leading :: is needed here and in the other methods that share their name with a free
        // function. Without it the call would find this method itself and recurse without end.
        return ::IsKeyTrigger(pad, button, focusName);
    }
    bool IsKeyRepeat(int32_t pad, int32_t button, const char* focusName) override
    {
        return ::IsKeyRepeat(pad, button, focusName);
    }
    bool IsKeyPress(int32_t pad, int32_t button, const char* focusName) override
    {
        return ::IsKeyPress(pad, button, focusName);
    }
    bool IsMenuControllerTrigger(uint32_t buttons) override
    {
        // The controller pointer may be null; the query then reads as "not pressed". The same
        // holds for the main player's controller below.
        GAME_KeyControler* keys = GetGameState()->GetMenuPadKeyControler();
        return keys != nullptr && keys->IsTriggerMask(buttons);
    }
    bool IsMainPlayerControllerTrigger(uint32_t buttons) override
    {
        GAME_KeyControler* keys = GetGameState()->GetMainPlayerKeyControler();
        return keys != nullptr && keys->IsTriggerMask(buttons);
    }
    int32_t GetStorySkipMode() override { return GetGameState()->StorySkipMode; }
    int32_t GetPopupPadNumber() override { return GetGameState()->PopupPadNumber; }
    void SetStoryGuideMenuShown(int32_t value) override { GetGameState()->StoryGuideMenuShown = value; }
    void SetStoryChapterSkipEnabled(int32_t value) override { GetGameState()->StoryChapterSkipEnabled = value; }

    // Gives the block's address and its size together. The size is written without a check, so the
    // caller must pass a valid pointer.
    uint8_t* GetStorySuspendBlock(std::size_t* size) override
    {
        *size = CSaveDataManager::kStoryBlockSize;
        return CSaveDataManager::GetInstance()->GetStoryBlock();
    }
    void PostViewEvent() override { CSaveDataManager::GetInstance()->PostViewEvent(0); }

    std::unique_ptr<advlib::AdvPopup> CreatePopup(PopupKind kind) override
    {
        // Any kind other than the selection yields a question popup, so a newly added kind would
        // become a question until it gets a case here.
        if (kind == kPopupSelection)
            return std::make_unique<SelectionPopup>();
        return std::make_unique<QuestionPopup>();
    }
    void PushExclusiveName(const char* name) override
    {
        // The name goes into a fixed-size record first, because the push takes a record and not a
        // bare string. PopExclusiveName passes no name, so the caller has to pair its pushes and
        // pops.
        UIExclusiveName record;
        CopyString32(record.name, name);
        PushUIExclusiveName(record);
    }
    void PopExclusiveName() override { PopUIExclusiveName(); }

    void FadeOut(int32_t frames) override { ::FadeOut(frames); }
    bool IsFadeFinished() override { return ::IsFadeFinished(); }
    void FadeBgmVolume(int32_t percent, int32_t frames) override { ::FadeBgmVolume(percent, frames); }
    // Every sound slot outside the music slots: the sound-effect, voice and jingle groups.
    void FadeOtherSoundVolumes(int32_t percent, int32_t frames) override { ::FadeOtherSoundVolumes(percent, frames); }
    void FadeSeVolume(int32_t percent, int32_t frames) override { ::FadeSeVolume(percent, frames); }
    void PlayBgmByName(const char* file, int32_t volume) override { ::PlayBgmByName(file, nullptr, nullptr, 0, volume); }
    void StopBgm() override { ::StopBgm(); }
    bool PlaySound(int32_t type, int32_t channel, const char* name, int32_t flags) override
    {
        // The two null pointers stand where PlaySoundCue passes bank and cue, so this form reports
        // just whether the sound started. It lets the caller choose the flags, which PlaySoundCue
        // fixes at 0.
        return ::PlaySound(type, channel, name, nullptr, nullptr, flags) != 0;
    }
    void StopSound(int32_t type, int32_t channel) override { ::StopSound(type, channel); }
    void SetCueVolume(int32_t bankHandle, int32_t cueSlot, int32_t percent, int32_t frames) override
    {
        SetCueVolumeByHandle(bankHandle, cueSlot, percent, frames);
    }

    bool IsStoryOptionMenuOpen() override { return ::IsStoryOptionMenuOpen() != 0; }
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands. The file and line reported are those of this method, not of the engine's
    // caller.
    void ReportGameAssert(const char* text) override { TzAssertWarn(__FILE__, __LINE__, "%s", text); }

    bool PlaySoundCue(int32_t type, int32_t channel, const char* name, int32_t* bank, int32_t* cue) override
    {
        // The values returned through bank and cue are what GetSoundCueLength and
        // IsSoundCuePlaying expect later.
        return ::PlaySound(type, channel, name, bank, cue, 0) != 0;
    }
    void PlaySe(const char* name) override { PlaySeByName(MakeName32(name)); }
    int32_t GetSoundCueLength(int32_t bank, int32_t cue) override { return ::GetSoundCueLength(bank, cue); }
    bool IsSoundCuePlaying(int32_t bank, int32_t cue) override { return ::IsSoundCuePlaying(bank, cue); }
    int32_t GetMessageSpeed() override { return Word(SaveOption::kMessageSpeed); }
    int32_t GetNameDisplay() override { return Word(SaveOption::kNameDisplay); }
    // Read by a bare number instead of a SaveOption name, so a change in the system data's layout
    // has to be carried over here by hand.
    int32_t GetAllTextRead() override { return Word(19552); }
    int32_t GetLanguage() override { return CSaveDataManager::GetInstance()->GetLanguage(); }
    bool IsTextRead(int32_t index) override { return CSaveDataManager::GetInstance()->IsTextRead(index); }
    void MarkTextRead(int32_t index) override { CSaveDataManager::GetInstance()->MarkTextRead(index); }
    int32_t GetStoryGuideMenuShown() override { return GetGameState()->StoryGuideMenuShown; }
    int32_t GetStoryChapterSkipEnabled() override { return GetGameState()->StoryChapterSkipEnabled; }
    void OpenLegacyMessage(const char* textId, const char* okId, const char* ngId) override
    {
        MessageWindow* window = MessageWindow::GetInstance(0);
        // Without a window nothing opens and the caller is not told; the message window then adds
        // nothing to IsLegacyMenuOpen either.
        if (window == nullptr)
            return;
        // Value-initialised, so the fields not filled in below do not hold leftover stack
        // contents.
        MessageWindowParam param{};
        // snprintf cuts an id that is too long for its field and still ends it with a zero. The
        // three ids must not be null, since they are printed with %s.
        std::snprintf(param.textId, sizeof param.textId, "%s", textId);
        param.buttonCount = 2;
        std::snprintf(param.buttonTextIds[0], sizeof param.buttonTextIds[0], "%s", okId);
        std::snprintf(param.buttonTextIds[1], sizeof param.buttonTextIds[1], "%s", ngId);
        // Results are matched to buttons by index: button 0 carries okId and answers OK, button 1
        // carries ngId and answers NG. Reordering one pair of arrays without the other would swap
        // the answers.
        param.buttonResults[0] = MessageWindowParam::kResultOk;
        param.buttonResults[1] = MessageWindowParam::kResultNg;
        window->Open(param);
    }
    bool IsLegacyMenuOpen() override
    {
        const MessageWindow* window = MessageWindow::GetInstance(0);
        // Either window counts as the legacy menu, and a missing message window counts as closed.
        return ::IsStoryOptionMenuOpen() != 0 || (window != nullptr && window->IsOpen() != 0);
    }
    const char16_t* LocalizeText(const char* textId) override
    {
        return cons_LocalizeText::GetInstance().FindText(textId);
    }
    int32_t CreateFontTexture(const void* image, std::size_t size, float* width, float* height) override
    {
        // The size is capped before it is narrowed to 32 bits. A plain cast would wrap: 4294967312
        // bytes would become 16.
        return CreateFontImageList(image, uint32_t(std::min<std::size_t>(size, UINT32_MAX)), width, height);
    }

private:
    // Fetches the system data anew for each read, so an option changed in the save record shows up
    // at the next query.
    static int32_t Word(int32_t offset) { return GetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), offset); }
};

}  // namespace

advlib::AdvGameServices& GetStoryEngineServices()
{
    // Built on the first call and kept until the program ends, so the returned reference may be
    // stored.
    static StoryEngineServices services;
    return services;
}
