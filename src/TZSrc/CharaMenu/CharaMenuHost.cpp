// The game's own side of the character menu: scene objects, fades, keys, sounds, the save
// record and save sequence, the frame widgets around the menu, the popups, the keyboard
// and the online flow of the process.
#include <cstdio>
#include <memory>
#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/CharaMenu/CharaMenuController.h"
#include "TZSrc/CharaMenu/CharaMenuFrame.h"
#include "TZSrc/ClubRoom/ClubRoomEntryMode.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace Scene::CharaMenu {

namespace {

constexpr int32_t kBackgroundValue = 128;
constexpr int32_t kImageMode = 1;
// The on-screen keyboard: at most 13 characters (its capacity counts the terminator), in
// the name entry's mode (the online flow steps it and keeps its answer).
constexpr int32_t kKeyboardUnits = 14;

// Set by BuildFrame and cleared by ReleaseFrame; the frame functions below test it, so a call
// outside that span does nothing or returns null, false or -1. The frame also owns the image set,
// status table and characters of BuildCharacters. ReleaseCharacters works only while the frame
// exists, so it has to come before ReleaseFrame.
std::unique_ptr<CharaMenuFrame> g_frame;

// Looked up on each call and not kept, because the generator may not exist yet. Callers test for
// null, so without a keyboard the open and detach calls do nothing.
GAME_VirtualKeyboard* Keyboard()
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    return generator ? generator->GetVirtualKeyboard() : nullptr;
}

// Maps a popup number to the frame's widget through the common base class, so UpdatePopup and
// IsPopupShowing need no code per popup type. It gives null without a frame and for a number
// outside the five cases.
Common::UI::CmnPopupController* PopupOf(int32_t popup)
{
    if (!g_frame)
        return nullptr;
    switch (popup) {
    case CharaMenuHost::kPopupNotice: return &g_frame->noticePopup;
    case CharaMenuHost::kPopupYesNo: return &g_frame->yesNoPopup;
    case CharaMenuHost::kPopupSelect: return &g_frame->selectPopup;
    case CharaMenuHost::kPopupCost: return &g_frame->costPopup;
    case CharaMenuHost::kPopupSort: return &g_frame->sortPopup;
    default: return nullptr;
    }
}

} // namespace

// The pointer is only borrowed. BuildFrame puts a new object in place and ReleaseFrame deletes it,
// so it must not be kept across either call.
CharaMenuFrame* GetCharaMenuFrame() { return g_frame.get(); }

CharaMenuHost::~CharaMenuHost() = default;

// Scene objects are handed to the menu as ids, not pointers; 0 stands for an object that could not
// be created.
int32_t CharaMenuHost::CreateSceneObject(const char* name)
{
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    return object ? object->id : 0;
}

void CharaMenuHost::DeleteSceneObject(int32_t id) { GAME_CETCManager::GetInstance().DeleteObjectByID(id); }
// The leading :: is needed: without it the name would find this member function, which would then
// call itself without end. IsSceneBuilt below is in the same position.
bool CharaMenuHost::IsFadeFinished() { return ::IsFadeFinished(); }
bool CharaMenuHost::IsKeyTrigger(int32_t key) { return ::IsKeyTrigger(GAME_MENU_PAD, key, ""); }
bool CharaMenuHost::IsKeyRepeat(int32_t key) { return ::IsKeyRepeat(GAME_MENU_PAD, key, ""); }
void CharaMenuHost::PlaySe(const char* wave) { PlaySeByName(MakeName32(wave)); }
void CharaMenuHost::Note(const char* text) { std::fprintf(stderr, "charamenu: %s\n", text); }

SystemData* CharaMenuHost::Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }
bool CharaMenuHost::IsSaveFlagSet(uint32_t mask)
{
    // The cast changes only the type. A mask with bit 31 set is passed on as a negative number
    // with the same bits.
    return CSaveDataManager::GetInstance()->IsFlagSet(int32_t(mask)) != 0;
}
// Only starts the sequence. IsSaveRunning asks the same singleton, so a caller polls that to learn
// when the save is over.
void CharaMenuHost::StartSave() { SaveSequenceState::GetInstance().Start(); }
bool CharaMenuHost::IsSaveRunning() { return SaveSequenceState::GetInstance().IsRunning(); }
void CharaMenuHost::SetClubRoomEntryMode(int32_t mode) { ClubRoomEntryMode() = mode; }
bool CharaMenuHost::IsSceneBuilt(int32_t scene) { return ::IsSceneBuilt(scene); }

// Builds every frame widget anew; fromClubRoom changes nothing but the header image. The popups
// need no setup here, since the Open functions below fill them before each showing.
void CharaMenuHost::BuildFrame(bool fromClubRoom)
{
    // The new frame is constructed before the old one is destroyed, so on a second call both exist
    // for a moment. Whatever the old frame owned, characters included, goes with it.
    g_frame = std::make_unique<CharaMenuFrame>();
    CharaMenuFrame& f = *g_frame;
    f.background.Load(kBackgroundValue);
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The header gets its database straight from the file buffer table, so that slot has to be
    // filled before BuildFrame is called.
    f.header.Setup(fromClubRoom ? "Customize_HeaderText_01.hip" : "Customize_HeaderText.hip",
                   buffers.GetBuffer(kSlotHeaderDatabase), size_t(buffers.GetSize(kSlotHeaderDatabase)),
                   "ui_headerimage_database");
    f.userResource.Setup(false);
    f.userResource.SetUnitVisible(1, false);
    f.userResource.SetUnitVisible(0, false);
    f.userResource.UpdateAmounts();
    // Layout comes after visibility and amounts have been set, the same order as in
    // ShowResourceUnit and UpdateResourceAmounts. Units 0 and 1 stay hidden until ShowResourceUnit
    // shows them.
    f.userResource.UpdateLayout();
    f.tutorial.Setup();
    f.footer.Initialize(1, nullptr, nullptr);
}

void CharaMenuHost::ReleaseFrame() { g_frame.reset(); }

// Steps only the widgets around the menu. The tutorial, the characters and the popups have their
// own update calls, which the menu has to make as well.
void CharaMenuHost::UpdateFrame()
{
    if (!g_frame)
        return;
    g_frame->background.Update();
    g_frame->header.Update();
    g_frame->footer.Update();
    g_frame->userResource.UpdateTree();
}

// Replaces the whole set of guides. With a count of 0 the footer ends up without guides, and the
// array is not read.
void CharaMenuHost::SetFooterGuides(const FooterGuide* guides, int32_t count)
{
    if (!g_frame)
        return;
    Common::UI::game_MenuFooter& footer = g_frame->footer;
    footer.ClearGuides();
    for (int32_t i = 0; i < count; ++i)
        footer.AddGuide(guides[i].textId, guides[i].glyph);
    footer.LayoutGuides();
}

void CharaMenuHost::SetGuideCharacterVisible(bool visible)
{
    if (g_frame)
        g_frame->footer.SetGuideCharacterVisible(visible);
}

void CharaMenuHost::SpeakGuide(const char* textId)
{
    if (!g_frame)
        return;
    Common::UI::game_GuideCharacter& guide = g_frame->footer.GetGuideCharacter();
    // The running voice is stopped first, so the new line replaces it and the two do not overlap.
    guide.StopVoice();
    guide.Speak(textId, 0);
}

// Header images are pushed and popped in pairs: a view that pushed one has to pop it on its way
// out, as character select does both on the back key and after a choice.
void CharaMenuHost::PushHeaderImage(const char* name)
{
    if (g_frame)
        g_frame->header.PushImage(name);
}

void CharaMenuHost::PopHeaderImage()
{
    if (g_frame)
        g_frame->header.PopImage();
}

void CharaMenuHost::ShowResourceUnit(int32_t unit, bool shown)
{
    if (!g_frame)
        return;
    g_frame->userResource.SetUnitVisible(unit, shown);
    g_frame->userResource.UpdateLayout();
}

void CharaMenuHost::StartTutorial()
{
    if (g_frame)
        g_frame->tutorial.Open();
}

void CharaMenuHost::UpdateTutorial()
{
    if (g_frame)
        g_frame->tutorial.Update();
}

bool CharaMenuHost::IsTutorialActive() { return g_frame && g_frame->tutorial.active != 0; }

// Creates the characters and the two sets they draw on; the frame owns all three. The returned
// pointer is borrowed and ends with ReleaseCharacters or the frame. It is null when there is no
// frame.
TeamCharacterSet* CharaMenuHost::BuildCharacters()
{
    if (!g_frame)
        return nullptr;
    CharaMenuFrame& f = *g_frame;
    f.imageSet = std::make_unique<CharaImageSet>();
    f.imageSet->Create();
    f.imageSet->Load(kImageMode);
    f.statusTable = std::make_unique<CharaStatusTable>();
    f.statusTable->Create();
    f.statusTable->Load();
    f.characters = std::make_unique<TeamCharacterSet>();
    f.characters->Create();
    // The characters get raw pointers to both sets, so the sets must be loaded before this call
    // and must outlive the characters.
    f.characters->Build(f.imageSet.get(), f.statusTable.get());
    return f.characters.get();
}

// Takes things down in the reverse of the building order, because the characters were built on
// pointers to the other two. Each part is tested by itself, so a second call finds nothing to do.
void CharaMenuHost::ReleaseCharacters()
{
    if (!g_frame)
        return;
    CharaMenuFrame& f = *g_frame;
    if (f.characters) {
        f.characters->ReleaseCharacters();
        f.characters.reset();
    }
    if (f.statusTable) {
        f.statusTable->Destroy();
        f.statusTable.reset();
    }
    if (f.imageSet) {
        f.imageSet->ReleaseAll();
        f.imageSet.reset();
    }
}

void CharaMenuHost::UpdateCharacters()
{
    if (g_frame && g_frame->characters)
        g_frame->characters->UpdateAll();
}

void CharaMenuHost::OpenNotice(const char* messageId, const char* itemId)
{
    if (!g_frame)
        return;
    g_frame->noticePopup.SetMessage(messageId, itemId, Common::UI::NoticePopupController::kKindButton);
    g_frame->noticePopup.Open();
}

void CharaMenuHost::OpenYesNo(const char* messageId, const char* yesId, const char* noId)
{
    if (!g_frame)
        return;
    g_frame->yesNoPopup.SetMessage(messageId, yesId, noId, 0);
    g_frame->yesNoPopup.Open();
}

void CharaMenuHost::OpenSelect(const char* messageId, const char* item0, const char* item1, const char* cancelId)
{
    if (!g_frame)
        return;
    Common::UI::SelectPopupController& select = g_frame->selectPopup;
    // The same popup object serves every question. Without this, the items of the last question
    // would still be there when the new ones are added.
    select.ClearItems();
    select.SetMessage(messageId, false);
    select.AddItem(item0);
    select.AddItem(item1);
    select.AddCancelItem(cancelId);
    select.Open();
}

void CharaMenuHost::UpdatePopup(int32_t popup)
{
    if (Common::UI::CmnPopupController* p = PopupOf(popup))
        p->Update();
}

// False also without a frame or for an unknown number, so a caller waiting for the popup to go
// away is not held up.
bool CharaMenuHost::IsPopupShowing(int32_t popup)
{
    const Common::UI::CmnPopupController* p = PopupOf(popup);
    return p && p->IsShowing();
}

// Gives -1 when there is no frame and for the notice and sort popups, which have no answer here;
// the sort popup is read through GetToggleAnswer. UpdateScoutCost takes only 0 as consent, so -1
// counts as a refusal there.
int32_t CharaMenuHost::GetPopupAnswer(int32_t popup)
{
    if (!g_frame)
        return -1;
    if (popup == kPopupYesNo)
        return g_frame->yesNoPopup.GetAnswer();
    if (popup == kPopupSelect)
        return g_frame->selectPopup.GetAnswer();
    if (popup == kPopupCost)
        return g_frame->costPopup.GetAnswer();
    return -1;
}

void CharaMenuHost::OpenCost(const char* textId, const char* argumentId, int32_t before, int32_t after)
{
    if (!g_frame)
        return;
    g_frame->costPopup.SetCost(textId, before, after);
    g_frame->costPopup.SetMessageArgument(argumentId);
    g_frame->costPopup.Open();
}

void CharaMenuHost::OpenToggle(const char* titleId, const char* messageId,
                               const std::vector<Common::UI::ToggleTabDesc>& tabs, int32_t viewOption,
                               uint32_t viewFlag)
{
    if (!g_frame)
        return;
    Common::UI::ToggleButtonPopupController& popup = g_frame->sortPopup;
    popup.SetText(titleId, messageId, nullptr, nullptr);
    popup.SetupGroups(tabs, viewOption, viewFlag);
    // The popup object is reused, so texts, groups and tab are all set again before it opens.
    popup.ResetTab();
    popup.Open();
}

// True only when the popup was answered with 1; otherwise chosen is left untouched. It receives
// one index per group of the first tab: groups {off, on} and {on, off} give {1, 0}, which
// UpdateSortAnswer reads as name order, ascending. A null chosen asks only whether the popup was
// confirmed.
bool CharaMenuHost::GetToggleAnswer(std::vector<int32_t>* chosen)
{
    if (!g_frame || g_frame->sortPopup.GetAnswer() != 1)
        return false;
    const Common::UI::ToggleValues& values = g_frame->sortPopup.GetValues();
    if (chosen) {
        chosen->clear();
        // Without any tab the result is an empty list but still true, so a caller has to check the
        // size before indexing.
        if (!values.empty())
            for (const std::vector<bool>& group : values[0]) {
                // A group with no item on reports 0, the same as its first item; with several on,
                // the first one counts.
                int32_t on = 0;
                for (size_t i = 0; i < group.size(); ++i)
                    if (group[i]) {
                        on = int32_t(i);
                        break;
                    }
                chosen->push_back(on);
            }
    }
    return true;
}

void CharaMenuHost::UpdateResourceAmounts()
{
    if (!g_frame)
        return;
    g_frame->userResource.UpdateAmounts();
    g_frame->userResource.UpdateLayout();
}

int64_t CharaMenuHost::GetFileSize(const char* path) { return ::GetFileSize(path, 1); }

void* CharaMenuHost::GetFileBuffer(int32_t slot)
{
    // A negative slot is caught before the conversion, which would turn -1 into 4294967295.
    return slot < 0 ? nullptr : FileBufferTable::GetInstance().GetBuffer(uint32_t(slot));
}

// On true, *request is the handle to poll with IsReadDone and to hand back through ReleaseRead or
// CancelRead. The buffer has to stay in place until then, since the read goes on after this
// returns.
bool CharaMenuHost::RequestRead(void* buffer, const char* path, uint32_t size, int32_t* request)
{
    return QX_CFileRequestManager::GetInstance().RequestRead(buffer, path, 0, size, 0, request) != 0;
}

bool CharaMenuHost::IsReadDone(int32_t request) { return QX_CFileRequestManager::GetInstance().IsDone(request) != 0; }

bool CharaMenuHost::IsReadFailed(int32_t request)
{
    // Ask this once IsReadDone is true and before ReleaseRead gives the handle back, as
    // UpdateVoice does.
    return QX_CFileRequestManager::GetInstance().IsFailed(request) != 0;
}

void CharaMenuHost::ReleaseRead(int32_t request) { QX_CFileRequestManager::GetInstance().Release(request); }
void CharaMenuHost::CancelRead(int32_t request) { QX_CFileRequestManager::GetInstance().Cancel(request); }

// Opens the pack in memory and checks it before the sound slot gets it, so a null or malformed
// pack returns false without touching the slot. The banks stay in the caller's memory, which must
// not be overwritten until ClearVoiceSlot has run.
bool CharaMenuHost::SetupVoiceSlot(const void* pack, uint32_t size)
{
    QX_CPackage package;
    std::string why;
    if (!pack || !OpenLoadedPackage(pack, size, "character voice pack", &package) ||
        !CheckSoundPackage(package, &why))
        return false;
    return SetupSoundSlot(CharaMenuController::kVoiceSoundSlot, &package, 1, 1) != 0;
}

// A null package empties the slot. This has to happen before the buffer behind the slot is used
// for another pack.
void CharaMenuHost::ClearVoiceSlot() { SetupSoundSlot(CharaMenuController::kVoiceSoundSlot, nullptr, 0, 1); }

void CharaMenuHost::PlayVoice(const char* cue)
{
    ::PlaySound(CharaMenuController::kVoiceSoundType, CharaMenuController::kVoiceChannel, cue, nullptr, nullptr, 0);
}

void CharaMenuHost::StopVoice() { ::StopSound(CharaMenuController::kVoiceSoundType, CharaMenuController::kVoiceChannel); }

bool CharaMenuHost::HasKeyboard() { return Keyboard() != nullptr; }

bool CharaMenuHost::IsKeyboardShowing()
{
    GAME_VirtualKeyboard* keyboard = Keyboard();
    return keyboard && keyboard->IsOpen();
}

// Passes on the smaller of the two capacities, terminator included: a 32-unit buffer is offered as
// 14, an 8-unit one as 8. Does nothing without a keyboard, so HasKeyboard should be asked first.
void CharaMenuHost::OpenKeyboard(char16_t* buffer, int32_t units)
{
    if (GAME_VirtualKeyboard* keyboard = Keyboard())
        keyboard->OpenEmpty(0, buffer, kKeyboardUnits < units ? kKeyboardUnits : units, 0,
                            GAME_VirtualKeyboard::kModeNameOnline);
}

int32_t CharaMenuHost::GetKeyboardStatus() { return NetworkFlow::GetInstance().keyboardStatus; }

void CharaMenuHost::DetachKeyboard(const char16_t* buffer)
{
    if (GAME_VirtualKeyboard* keyboard = Keyboard())
        keyboard->Detach(buffer);
}

bool CharaMenuHost::IsOnline() { return NetworkFlow::IsOnline(); }
bool CharaMenuHost::IsFlowBusy() { return NetworkFlow::IsBusy(); }
int32_t CharaMenuHost::GetFlowStep() { return NetworkFlow::GetInstance().step; }

void CharaMenuHost::RequestOnlineName(char16_t* buffer)
{
    // The name is put in place before the request is pushed, so the flow cannot take up the
    // request with an earlier one.
    NetworkFlow::GetInstance().nameText = buffer;
    NetworkFlow::PushRequest(CharaMenuController::kRequestTeamName);
}

int32_t CharaMenuHost::CheckName(char16_t* text, std::size_t units) { return CheckBannedWords(text, units); }

game_ThreadObject* CharaMenuHost::CreateWorker() { return CreateThreadObject(); }

} // namespace Scene::CharaMenu
