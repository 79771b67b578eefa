#include "TZSrc/Legacy/StoryEngineServices.h"

#include "QXLib/Core/QX_Util.h"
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
    bool IsOpen() const override { return popup.GetState() != CmnPopupController::kStateIdle || popup.IsShowing(); }
    int32_t GetAnswer() const override { return popup.GetAnswer(); }

protected:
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
    void ClearItems() override {}
    void AddItem(const char*, const char*) override {}
    void AddCancelItem(const char*, const char*) override {}
};

class SelectionPopup final : public CommonPopup<PausePopupController> {
public:
    // The selection has a title instead of a question.
    void SetMessage(const char*, const char*, const char*) override {}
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

    uint8_t* GetStorySuspendBlock(std::size_t* size) override
    {
        *size = CSaveDataManager::kStoryBlockSize;
        return CSaveDataManager::GetInstance()->GetStoryBlock();
    }
    void PostViewEvent() override { CSaveDataManager::GetInstance()->PostViewEvent(0); }

    std::unique_ptr<advlib::AdvPopup> CreatePopup(PopupKind kind) override
    {
        if (kind == kPopupSelection)
            return std::make_unique<SelectionPopup>();
        return std::make_unique<QuestionPopup>();
    }
    void PushExclusiveName(const char* name) override
    {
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
        return ::PlaySound(type, channel, name, nullptr, nullptr, flags) != 0;
    }
    void StopSound(int32_t type, int32_t channel) override { ::StopSound(type, channel); }
    void SetCueVolume(int32_t bankHandle, int32_t cueSlot, int32_t percent, int32_t frames) override
    {
        SetCueVolumeByHandle(bankHandle, cueSlot, percent, frames);
    }

    bool IsStoryOptionMenuOpen() override { return ::IsStoryOptionMenuOpen() != 0; }
    void ReportGameAssert(const char* text) override { TzAssertWarn(__FILE__, __LINE__, "%s", text); }
};

}  // namespace

advlib::AdvGameServices& GetStoryEngineServices()
{
    static StoryEngineServices services;
    return services;
}
