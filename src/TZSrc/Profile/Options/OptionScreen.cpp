/*
 * Drives the whole options screen: it owns the category list, the page controller, the key popups,
 * the notices and the scene objects, and moves between them with one state machine. Build creates
 * everything and starts the fade; Update then runs once per frame and returns 1 when the scene may
 * be changed. From the category list, control passes to the controller, whose returned state
 * StepPage turns into popups, sub-screens or a wait for the background save. Most paths come back
 * through CategorySelect; leaving goes through Leave, which reverts uncommitted rows and starts
 * the exit count. GetNextScene depends on whether a language change was saved.
 */
#include "TZSrc/Profile/Options/OptionScreen.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/KeyConfigPopup.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"
#include "TZSrc/Profile/Options/OptionCategoryList.h"
#include "TZSrc/Profile/Options/OptionItems.h"
#include "TZSrc/Profile/Options/OptionPageController.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/game_LicenseUI.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace Scene::Options {

namespace {

namespace ui = Common::UI;
using Ctl = OptionPageController;

// Build walks this table with a fixed count of four and stores the ids in the same order, so a new
// name needs that loop and kObjectIds changed with it.
const char* const kObjectNames[] = {"Header", "GuideCharacter", "BG", "Canvas"};
constexpr uint8_t kBackgroundValue = 128;
constexpr int32_t kMusicCue = 0;

// Returns 0 when the object could not be made; Teardown takes 0 as nothing to delete, and the
// screen carries on without it.
int32_t CreateObject(const char* name)
{
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (object)
        return object->id;
    std::fprintf(stderr, "option: the scene script has no entry \"%s\"\n", name);
    return 0;
}


// The bindings the key popups edit, as the record holds them: the four pad rows, the
// keyboard's action keys and its menu keys.
std::vector<uint8_t> Bindings()
{
    const SystemData& r = *GetSystemData();
    // A copy of the bytes, so later edits to the record do not alter a snapshot taken earlier.
    std::vector<uint8_t> bytes(sizeof r.padKeyRows + sizeof r.actionKeySet + sizeof r.menuKeySet);
    uint8_t* out = bytes.data();
    std::memcpy(out, r.padKeyRows, sizeof r.padKeyRows);
    std::memcpy(out + sizeof r.padKeyRows, r.actionKeySet, sizeof r.actionKeySet);
    std::memcpy(out + sizeof r.padKeyRows + sizeof r.actionKeySet, r.menuKeySet, sizeof r.menuKeySet);
    return bytes;
}

bool SaveRunning() { return GetOptionServices().isSaving(); }

} // namespace

OptionScreen::OptionScreen() = default;

// The screen lives for the run: at exit the scene objects' manager may already be gone, and
// the scene's own teardown has taken its objects back.
OptionScreen::~OptionScreen()
{
    // With the ids gone, Teardown's delete loop has nothing to do and no object is deleted through
    // the manager.
    m_objectIds.clear();
    Teardown();
}

OptionScreen& GetOptionScreen()
{
    static OptionScreen screen;
    return screen;
}

// Has its final value once the language notice has closed; read it after Update has returned 1.
int32_t OptionScreen::GetNextScene() const { return m_languageChanged ? kSceneTitleLoop5 : kSceneVantoMainMenu; }

// Begins with Teardown, so it can be called again on a screen that is still built. The footer has
// to exist before the controller, whose Setup keeps a plain pointer to it.
void OptionScreen::Build()
{
    Teardown();
    m_objectIds.assign(kObjectIds, 0);
    for (int32_t i = 0; i < 4; ++i)
        m_objectIds[size_t(i)] = CreateObject(kObjectNames[i]);

    m_header = std::make_unique<ui::game_MenuHeader>();
    m_header->Setup("Option_HeaderText.hip", nullptr, 0, "ui_headerimage_database");
    m_footer = std::make_unique<ui::game_MenuFooter>();
    m_footer->Initialize(1, nullptr, nullptr);
    // The greeting stays until the cursor moves to another category or a page is left, because the
    // fade-in ends in kStateCategory without going through CategorySelect.
    m_lastGuide = GetCategoryGuide(kGreetingGuide);
    m_footer->GetGuideCharacter().Speak(m_lastGuide, 0);
    m_background = std::make_unique<ui::game_MenuBackground>();
    m_background->Load(kBackgroundValue);

    m_controller = std::make_unique<OptionPageController>();
    m_controller->Setup(m_footer.get());
    m_categories = std::make_unique<OptionCategoryList>();
    m_categories->Build();
    m_keyPopup = std::make_unique<KeyConfigPopup>();
    m_keyPopup->Build();
    m_menuKeyPopup = std::make_unique<MenuKeyConfigPopup>();
    m_menuKeyPopup->Build();

    m_savePopup = std::make_unique<ui::YesNoPopupController>();
    m_savePopup->SetMessage("Option_SaveConfirmation", "GB_Yes", "GB_No", 0);
    m_backPopup = std::make_unique<ui::SelectPopupController>();
    m_backPopup->ClearItems();
    m_backPopup->SetMessage("Option_BackQuestion", false);
    m_backPopup->AddItem("GB_ReturnSave");
    m_backPopup->AddItem("GB_ReturnNotSave");
    m_backPopup->AddCancelItem("MSGW_NG");
    m_languagePopup = std::make_unique<ui::NoticePopupController>();
    m_languagePopup->SetMessage("Option_LanguageChange", "MSGW_OK", ui::NoticePopupController::kKindButton);

    // View only: the policy is shown, no agreement is recorded.
    m_privacy = std::make_unique<Scene::Title::game_PrivacyPolicySequence>();
    m_privacy->Load();
    auto* parts = new Scene::Title::game_PrivacyPolicySequence::SequencePartsContainer();
    parts->SetUpLookOnlyParts();
    m_privacy->SetParts(parts);
    m_licence = std::make_unique<Scene::Title::game_LicenseUI>();
    // Opened here, but it does not run until StepPage calls StartLicense.
    m_licence->OpenLicense(nullptr);

    m_state = kStateStart;
    m_exitLength = kExitFrames;
    m_exitCounter = 0;
    m_languageChanged = 0;
    m_category = 0;

    FadeOutInstant();
    FadeIn(30);
    PlayBgmById(kMusicCue, nullptr, nullptr, 0, 100);
    // The music drops to 50 at once and then rises to 100 with the same length, 30, as the
    // picture's fade.
    FadeBgmVolume(50, 0);
    FadeBgmVolume(100, 30);
}

// Releases whatever exists; the null tests make it valid on a screen that was not built or was
// already torn down. The footer goes before the controller, which still points at it, so
// ReleasePages and the controller's destructor must not use the footer.
void OptionScreen::Teardown()
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (const int32_t id : m_objectIds)
        if (id != 0)
            objects.DeleteObjectByID(id);
    m_objectIds.clear();
    if (m_header)
        m_header->Release();
    m_header.reset();
    m_footer.reset();
    m_background.reset();
    if (m_controller)
        m_controller->ReleasePages();
    m_controller.reset();
    if (m_categories)
        m_categories->Release();
    m_categories.reset();
    if (m_keyPopup)
        m_keyPopup->ReleasePanels();
    m_keyPopup.reset();
    m_privacy.reset();
    m_licence.reset();
    // The popups have different types; the casts to their common base let one loop release them.
    for (ui::CmnPopupController* popup :
         {static_cast<ui::CmnPopupController*>(m_savePopup.get()), static_cast<ui::CmnPopupController*>(m_backPopup.get()),
          static_cast<ui::CmnPopupController*>(m_languagePopup.get())})
        if (popup)
            popup->ReleaseWindow();
    m_savePopup.reset();
    m_backPopup.reset();
    m_languagePopup.reset();
    if (m_menuKeyPopup)
        m_menuKeyPopup->ReleasePanel();
    m_menuKeyPopup.reset();
}

void OptionScreen::SpeakCategoryGuide()
{
    m_lastGuide = GetCategoryGuide(m_category);
    if (m_footer)
        m_footer->GetGuideCharacter().Speak(m_lastGuide, 0);
}

// Returns 1 when there is nothing built or the exit count has run out, otherwise 0. The start,
// fade and leaving states bypass UpdateState, so no input is handled in them.
int32_t OptionScreen::Update()
{
    if (!IsBuilt())
        return 1;
    switch (m_state) {
    case kStateStart:
        FadeInAll(0);
        m_state = kStateFadeIn;
        break;
    case kStateFadeIn:
        if (IsFadeFinished())
            m_state = kStateCategory;
        break;
    case kStateLeaving:
        // Compared before counting: with a length of n, n updates return 0 and the next one
        // returns 1.
        if (m_exitCounter == m_exitLength)
            return 1;
        ++m_exitCounter;
        break;
    default:
        UpdateState();
        break;
    }
    return 0;
}

// Gives the input back to the category list. The controller may still hold a request state here,
// which its next SetActive overwrites.
void OptionScreen::CategorySelect()
{
    m_state = kStateCategory;
    m_categories->SetActive(true);
    SpeakCategoryGuide();
}

// Also correct right after a save, since the rows revert to their committed values and SavePage
// has just renewed those.
void OptionScreen::Leave()
{
    // What the player did not keep leaves with the screen: the record's volumes play again.
    m_controller->RestoreAll();
    m_state = kStateLeaving;
    PlaySeDecide();
    FadeBgmVolume(0, 30);
    ShowLoadingFade();
    std::fprintf(stderr, "option: leaving for scene %d\n", GetNextScene());
}

// Has to run before a key popup opens, because SaveBindingsIfChanged compares the record with this
// snapshot.
void OptionScreen::RememberBindings() { m_bindings = Bindings(); }

// Compares the record's bindings byte by byte with the snapshot. If nothing differs, the save is
// skipped; otherwise kStatePageSaved waits for it before the category list returns.
void OptionScreen::SaveBindingsIfChanged()
{
    if (Bindings() == m_bindings) {
        CategorySelect();
        return;
    }
    GetOptionServices().startSave();
    std::fprintf(stderr, "option: key bindings saved\n");
    m_state = kStatePageSaved;
}

void OptionScreen::StepCategory()
{
    const int32_t pad = GetOptionServices().mainPad();
    // Cancel is ignored while a category's press is still running, so the page being entered is
    // not lost halfway.
    if (!m_categories->IsPressing() && GetKeyConfigInput().trigger(pad, kCodeCancel)) {
        if (m_controller->AnyPageChanged()) {
            m_backPopup->Open();
            m_state = kStateBackQuestion;
        } else {
            Leave();
        }
        return;
    }
    // The controller learns the new page here, ahead of the list's own update, so that SetActive
    // below acts on the category under the cursor.
    if (m_categories->GetCursor() != m_category) {
        m_category = m_categories->GetCursor();
        m_controller->SelectPage(m_category);
        SpeakCategoryGuide();
    }
    // A result of 0 means the category was decided; its page starts on the first row.
    if (m_categories->Update() == 0) {
        m_state = kStatePage;
        m_controller->SetActive(true, true);
    }
}

// Runs the controller for a frame and answers the state it returns. States without a case, such as
// an active page or the display confirmation, leave the screen where it is.
void OptionScreen::StepPage()
{
    switch (m_controller->Update()) {
    case Ctl::kStateIdle:
        CategorySelect();
        break;
    case Ctl::kStateConfirmSave:
        m_savePopup->Open();
        m_state = kStateSaveQuestion;
        break;
    case Ctl::kStateActionKeys:
        m_state = kStateActionKeys;
        // The snapshot is taken before the popup opens and can edit anything.
        RememberBindings();
        m_keyPopup->OpenForFirstPlayer(m_categories->GetDecidedWithPad() != 0);
        m_keyPopup->Update();
        break;
    case Ctl::kStatePrivacy:
        m_state = kStatePrivacy;
        m_privacy->Start();
        break;
    case Ctl::kStateLicence:
        m_state = kStateLicence;
        m_licence->StartLicense();
        break;
    case Ctl::kStateSavedLanguage:
        m_state = kStateSavedLanguage;
        break;
    case Ctl::kStateSaved:
        m_state = kStatePageSaved;
        break;
    case Ctl::kStateMenuKeys:
        m_state = kStateMenuKeys;
        RememberBindings();
        m_menuKeyPopup->Open();
        break;
    default:
        break;
    }
    // Refreshed every frame, also in the one where the page is left, so the category list shows
    // the page's last changed word.
    m_categories->SetChangedMark(m_category, m_controller->GetPageChangedWord(m_category));
}

void OptionScreen::StepBackQuestion()
{
    // The answer is read once the popup has closed; UpdateState has already updated it this frame.
    if (m_backPopup->IsShowing())
        return;
    switch (m_backPopup->GetAnswer()) {
    case kAnswerSave:
        // The screen compares the language itself, because SaveAll's later pages overwrite the
        // state in which the controller would report the change.
        m_languageBefore = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        m_controller->SaveAll();
        m_state = GetRecordWord(*GetSystemData(), SaveOption::kLanguage) == m_languageBefore ? kStateSavedLeaving
                                                                                      : kStateSavedLanguage;
        break;
    case kAnswerDiscard:
        m_controller->RestoreAll();
        Leave();
        break;
    default:
        // Cancelling the question keeps the edits and returns to the category list.
        CategorySelect();
        break;
    }
}

// Advances the shared parts first, then the current state. The back popup is updated up here,
// ahead of StepBackQuestion; the save and language popups are updated in their own states.
void OptionScreen::UpdateState()
{
    if (m_backPopup->IsShowing())
        m_backPopup->Update();
    m_header->Update();
    m_footer->Update();
    m_background->Update();
    switch (m_state) {
    case kStateCategory:
        StepCategory();
        break;
    case kStatePage:
        StepPage();
        break;
    case kStateBackQuestion:
        StepBackQuestion();
        break;
    case kStateSavedLanguage:
        // The notice waits for the background save, so the language is written before the player
        // is told about it.
        if (!SaveRunning()) {
            m_languagePopup->Open();
            m_state = kStateLanguageNotice;
        }
        break;
    case kStateSavedLeaving:
        if (!SaveRunning())
            Leave();
        break;
    case kStatePageSaved:
        if (!SaveRunning()) {
            // Clears the controller's saved state and the button's focus before the category list
            // takes over.
            m_controller->ResetState();
            CategorySelect();
        }
        break;
    case kStateLanguageNotice:
        m_languagePopup->Update();
        if (!m_languagePopup->IsShowing()) {
            // Set before Leave, which already asks GetNextScene for its log line.
            m_languageChanged = 1;
            Leave();
        }
        break;
    case kStateSaveQuestion:
        m_savePopup->Update();
        if (m_savePopup->IsShowing())
            break;
        if (m_savePopup->GetAnswer() == 1) {
            GetOptionServices().startSave();
            std::fprintf(stderr, "option: the whole record saved\n");
            m_state = kStateSaving;
        } else {
            m_state = kStatePage;
            // Returns to the row the question was asked from, since the cursor is not reset; the
            // path after a save does the same.
            m_controller->SetActive(true, false);
        }
        break;
    case kStateSaving:
        if (!SaveRunning()) {
            m_state = kStatePage;
            m_controller->SetActive(true, false);
        }
        break;
    case kStateActionKeys:
        // A result of 1 means the popup is still open; anything else ends the editing and leads to
        // the comparison with the snapshot.
        if (m_keyPopup->Update() != 1)
            SaveBindingsIfChanged();
        break;
    case kStateMenuKeys:
        if (m_menuKeyPopup->Update() != 1)
            SaveBindingsIfChanged();
        break;
    case kStatePrivacy:
        m_privacy->Update();
        if (!m_privacy->IsActive())
            CategorySelect();
        break;
    case kStateLicence:
        m_licence->UpdateLicense();
        if (!m_licence->IsActive())
            CategorySelect();
        break;
    default:
        break;
    }
}

} // namespace Scene::Options
