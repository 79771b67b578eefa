/*
 * Gives the story engine a set of services that can be called at any time, even with no game
 * installed. Callers reach them through GetAdvGameServices, which hands out whatever object
 * g_services points to, at first g_inert. The base class bodies are the neutral answers, so a
 * derived class that leaves a method alone inherits its answer. Those answers are chosen so that
 * waits end: popups are never open and fades are always finished.
 */
#include "AdvSrc/AdvLib/AdvGameServices.h"

#include "QXLib/System/QX_Report.h"

namespace advlib {

namespace {

// A popup nobody draws: closed the moment it is opened, with no answer.
class InertPopup final : public AdvPopup {
public:
    explicit InertPopup(int32_t noAnswer) : noAnswer_(noAnswer) {}
    void SetMessage(const char*, const char*, const char*) override {}
    void AddText(const char*) override {}
    void SetTitle(const char*) override {}
    void ClearItems() override {}
    void AddItem(const char*, const char*) override {}
    void AddCancelItem(const char*, const char*) override {}
    void SetPad(int32_t) override {}
    void SetExclusiveName(const char*) override {}
    void SetInitialCursor(int32_t) override {}
    void Open() override {}
    void Update() override {}
    bool IsOpen() const override { return false; }
    int32_t GetAnswer() const override { return noAnswer_; }

private:
    int32_t noAnswer_;
};

// Static storage, so the fallback needs no allocation and no owner.
AdvGameServices g_inert;
// Never null: it starts at g_inert and SetAdvGameServices turns null back into g_inert, which is
// why the getter dereferences it unchecked.
AdvGameServices* g_services = &g_inert;

}  // namespace

bool AdvGameServices::IsKeyTrigger(int32_t, int32_t, const char*) { return false; }
bool AdvGameServices::IsKeyRepeat(int32_t, int32_t, const char*) { return false; }
bool AdvGameServices::IsKeyPress(int32_t, int32_t, const char*) { return false; }
bool AdvGameServices::IsMenuControllerTrigger(uint32_t) { return false; }
bool AdvGameServices::IsMainPlayerControllerTrigger(uint32_t) { return false; }
int32_t AdvGameServices::GetStorySkipMode() { return 0; }
int32_t AdvGameServices::GetPopupPadNumber() { return 0; }
void AdvGameServices::SetStoryGuideMenuShown(int32_t) {}
void AdvGameServices::SetStoryChapterSkipEnabled(int32_t) {}

uint8_t* AdvGameServices::GetStorySuspendBlock(std::size_t* size)
{
    // The size is written even though there is no block, so a caller's variable is not left unset;
    // a null size is accepted.
    if (size != nullptr)
        *size = 0;
    return nullptr;
}

void AdvGameServices::PostViewEvent() {}

std::unique_ptr<AdvPopup> AdvGameServices::CreatePopup(PopupKind kind)
{
    // The two kinds spell a refusal differently: a yes/no question gives 0 for no, while a
    // selection gives -1, because 0 there would not mean none.
    return std::make_unique<InertPopup>(kind == kPopupYesNo ? 0 : -1);
}

void AdvGameServices::PushExclusiveName(const char*) {}
void AdvGameServices::PopExclusiveName() {}
void AdvGameServices::FadeOut(int32_t) {}
// FadeOut starts nothing here, so answering false would hold up a caller that waits for the fade.
bool AdvGameServices::IsFadeFinished() { return true; }
void AdvGameServices::FadeBgmVolume(int32_t, int32_t) {}
void AdvGameServices::FadeOtherSoundVolumes(int32_t, int32_t) {}
void AdvGameServices::SetCueVolume(int32_t, int32_t, int32_t, int32_t) {}
void AdvGameServices::PlayBgmByName(const char*, int32_t) {}
void AdvGameServices::StopBgm() {}
bool AdvGameServices::PlaySound(int32_t, int32_t, const char*, int32_t) { return false; }
void AdvGameServices::StopSound(int32_t, int32_t) {}
void AdvGameServices::FadeSeVolume(int32_t, int32_t) {}
bool AdvGameServices::IsStoryOptionMenuOpen() { return false; }

// Before the game is installed a report must still not be lost.
void AdvGameServices::ReportGameAssert(const char* text) { WriteAssertLog("%s", text); }

bool AdvGameServices::PlaySoundCue(int32_t, int32_t, const char*, int32_t* bank, int32_t* cue)
{
    // Both handles become -1 along with the false result, so a stale bank or cue is not mistaken
    // for a playing one. Either pointer may be null.
    if (bank != nullptr)
        *bank = -1;
    if (cue != nullptr)
        *cue = -1;
    return false;
}

void AdvGameServices::PlaySe(const char*) {}
int32_t AdvGameServices::GetSoundCueLength(int32_t, int32_t) { return 0; }
bool AdvGameServices::IsSoundCuePlaying(int32_t, int32_t) { return false; }
int32_t AdvGameServices::GetMessageSpeed() { return 0; }
int32_t AdvGameServices::GetNameDisplay() { return 0; }
int32_t AdvGameServices::GetAllTextRead() { return 0; }
int32_t AdvGameServices::GetLanguage() { return 0; }
bool AdvGameServices::IsTextRead(int32_t) { return false; }
void AdvGameServices::MarkTextRead(int32_t) {}
int32_t AdvGameServices::GetStoryGuideMenuShown() { return 0; }
int32_t AdvGameServices::GetStoryChapterSkipEnabled() { return 0; }
void AdvGameServices::OpenLegacyMessage(const char*, const char*, const char*) {}
bool AdvGameServices::IsLegacyMenuOpen() { return false; }
const char16_t* AdvGameServices::LocalizeText(const char*) { return nullptr; }

int32_t AdvGameServices::CreateFontTexture(const void*, std::size_t, float* width, float* height)
{
    // The size is zeroed on failure, so check for -1 before dividing by the width or height.
    if (width != nullptr)
        *width = 0.0f;
    if (height != nullptr)
        *height = 0.0f;
    return -1;
}

AdvGameServices& GetAdvGameServices() { return *g_services; }

// Only the pointer is kept: the installed object must outlive its use here, and its owner should
// pass nullptr before destroying it.
void SetAdvGameServices(AdvGameServices* services) { g_services = services != nullptr ? services : &g_inert; }

}  // namespace advlib
