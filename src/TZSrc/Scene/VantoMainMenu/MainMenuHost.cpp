// The game's own side of the main menu: the scene objects, fades, keys, sounds and the
// save record of the process, and the view built on the widgets.
#include <cstdio>
#include <memory>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/CharaMenu/CharaMenuPlace.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Online/OnlineMatchMenuWords.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuView.h"
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace Scene::VantoMainMenu {

namespace {

constexpr int32_t kMenuMusicCue = 0;
// The footer draws on 141, while the news and the tutorial share 142.
constexpr int32_t kFooterLayer = 141;
constexpr int32_t kOverlayLayer = 142;
// The save record's auto-save option word.
constexpr int32_t kAutoSaveWord = 616;

// The view of the current visit, owned here and shared by every host that uses these default
// methods. It is null before BuildView and after ReleaseView, so the methods below check it and
// then do nothing or give a neutral answer.
std::unique_ptr<MainMenuView> g_view;

} // namespace

int32_t MainMenuHost::CreateSceneObject(const char* name, int32_t layer)
{
    // Callers get the id and not the pointer, and hand that id back to DeleteSceneObject. A name
    // that yields no object ends as id 0.
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (!object)
        return 0;
    object->renderLayer = layer;
    return object->id;
}

void MainMenuHost::DeleteSceneObject(int32_t id) { GAME_CETCManager::GetInstance().DeleteObjectByID(id); }
// The leading :: matters in these forwards: without it the name would find the member itself, and
// a fade call would recurse without end.
bool MainMenuHost::IsFadeFinished() { return ::IsFadeFinished(); }
void MainMenuHost::FadeInAll(int32_t frames) { ::FadeInAll(frames); }
void MainMenuHost::FadeOut(int32_t frames) { ::FadeOut(frames); }
void MainMenuHost::FadeOutSub(int32_t frames) { ::FadeOutSub(frames); }
void MainMenuHost::ShowLoadingFade() { ::ShowLoadingFade(); }
bool MainMenuHost::IsKeyTrigger(int32_t key) { return ::IsKeyTrigger(GAME_MENU_PAD, key, ""); }
bool MainMenuHost::IsKeyRepeat(int32_t key) { return ::IsKeyRepeat(GAME_MENU_PAD, key, ""); }
void MainMenuHost::PlaySe(const char* wave) { PlaySeByName(MakeName32(wave)); }

void MainMenuHost::PlayMenuMusic() { PlayBgmById(kMenuMusicCue, nullptr, nullptr, 0, 100); }

void MainMenuHost::SetNextScene(int32_t scene)
{
    // This only records the request and logs it. The menu goes on running until the controller's
    // Update reports that the scene may end.
    GetGameState()->nextScene = scene;
    std::fprintf(stderr, "mainmenu: scene %d requested\n", scene);
}

// A scene counts as built when its registration has a create function, which is what lets the
// controller stay in the menu instead of leaving for a scene that cannot be made.
bool MainMenuHost::IsSceneBuilt(int32_t scene) { return GetSceneRegistration(scene).create != nullptr; }
void MainMenuHost::Note(const char* text) { std::fprintf(stderr, "mainmenu: %s\n", text); }
void MainMenuHost::SetLoadingStyle(int32_t style) { Common::UI::SetLinkUnlessLocked(style); }
void MainMenuHost::PresetTitleScreen() { GetTitleSequenceController().PresetTitleScreen(); }
void MainMenuHost::SetPopupBaseLayer(int32_t layer) { GetStaticWindowWork().popupLayerBase = layer; }
void MainMenuHost::ResetLocalMatchStyle() { GetLocalMatchMenuWork().style = 0; }
void MainMenuHost::ResetCharaMenuPlace() { OpenAtTeam(0, 0); }
void MainMenuHost::ResetOnlineMatchMenuMode() { GetOnlineMatchMenuWords().Mode() = 0; }

int64_t MainMenuHost::GetRegistrationTime() { return CSaveDataManager::GetInstance()->GetRegistrationTime(); }
uint64_t MainMenuHost::GetFanCount() { return CSaveDataManager::GetInstance()->GetFanCount(); }
uint8_t MainMenuHost::GetProgressByte(int32_t n) { return CSaveDataManager::GetInstance()->GetProgressByte(n); }
void MainMenuHost::SetProgressBit(int32_t n, int32_t bit) { CSaveDataManager::GetInstance()->SetProgressBit(n, bit); }
bool MainMenuHost::IsSaveFlagSet(int32_t mask) { return CSaveDataManager::GetInstance()->IsFlagSet(mask) != 0; }
// Read straight from the system data by word index, unlike its neighbours, which ask the save
// manager; any nonzero word counts as on.
bool MainMenuHost::IsAutoSaveOn() { return GetRecordWord(*GetSystemData(), kAutoSaveWord) != 0; }
void MainMenuHost::RequestAutoSave() { SaveSequenceState::GetInstance().RequestAutoSave(); }
void MainMenuHost::SetMainMenuReached() { CSaveDataManager::GetInstance()->SetMainMenuReached(); }

// A static call, so no profile store has to exist for the offline registration.
void MainMenuHost::CreateDefaultProfile() { Scene::Profile::Store::MakeDefaultPlayerName(); }

bool MainMenuHost::IsEntryAvailable(int32_t entry) { return IsMainMenuEntryAvailable(entry); }

void MainMenuHost::BuildView(bool rewardsPending)
{
    // The new view is constructed before the assignment destroys an old one, so calling this
    // without ReleaseView first has two views alive for a moment.
    g_view = std::make_unique<MainMenuView>();
    MainMenuView& v = *g_view;
    v.LoadAnimations();
    // With no rewards waiting the flag is false; StartReward prepares the character again with
    // true, so a reward can still be started later in the visit.
    v.PrepareRewardCharacter(rewardsPending);
    v.footer.Initialize(1, nullptr, nullptr);
    v.footer.AddGuide("GB_ReturnTitle", 2);
    v.footer.AddGuide("GB_Decide", 0);
    // Laid out once both guides are in, so that the layout covers the two of them.
    v.footer.LayoutGuides();
    v.resourceBar.Setup(false);
    v.resourceBar.UpdateAmounts();
    v.resourceBar.UpdateLayout();
    v.resourceBar.SetAnchor(1.0f, 0.5f);
    v.SetupWidgets();
    v.tutorial->Setup();
}

// Pointers obtained from GetView dangle from here on, so fetch the view again on each visit.
void MainMenuHost::ReleaseView() { g_view.reset(); }
MainMenuView* MainMenuHost::GetView() { return g_view.get(); }

void MainMenuHost::SelectTab(int32_t tab)
{
    if (g_view)
        g_view->tabBar.Select(tab);
}

void MainMenuHost::LayoutButtons(const std::vector<int32_t>& list, int32_t entry)
{
    if (g_view)
        g_view->buttons.Layout(list, entry);
}

void MainMenuHost::PlayButtonAnim(int32_t entry, int32_t kind)
{
    if (g_view)
        g_view->buttons.PlayAnim(entry, kind);
}

// Without a view the answer is false, so a caller waiting for the animation to end is not held up.
bool MainMenuHost::IsButtonAnimating() { return g_view && g_view->buttons.IsAnimating(); }

void MainMenuHost::ShowImage(int32_t entry)
{
    if (g_view)
        g_view->imageDisplay.Show(entry);
}

void MainMenuHost::SpeakGuide(const char* textId)
{
    if (!g_view)
        return;
    Common::UI::game_GuideCharacter& guide = g_view->footer.GetGuideCharacter();
    // The stop has to come first; after Speak it would cut off the new line instead of the old
    // one.
    guide.StopVoice();
    guide.Speak(textId, 0);
}

void MainMenuHost::UpdateFooter()
{
    if (g_view)
        g_view->footer.Update();
}

// Only the news, the footer and the tutorial are drawn from here; the buttons, tab bar and
// resource bar are not.
void MainMenuHost::DrawView()
{
    if (!g_view)
        return;
    MainMenuView& v = *g_view;
    // The news controller is made on demand, so it is null until StartNews has run in this visit.
    if (v.news)
        v.news->DrawNews(0.0f, kOverlayLayer);
    v.footer.Draw(1.0f, 0.0f, kFooterLayer);
    v.tutorial->Draw(kOverlayLayer);
}

// The two popups are different widget types. Any id other than kPopupReturnTitle is taken as the
// unlock popup, here and in the three methods that follow.
void MainMenuHost::OpenPopup(int32_t popup)
{
    if (!g_view)
        return;
    if (popup == kPopupReturnTitle) {
        g_view->returnPopup.SetMessage("MM_YNPOPUP_ReturnTitle", "MSGW_OK", "MSGW_NG", 0);
        g_view->returnPopup.Open();
        return;
    }
    Common::UI::SelectPopupController& select = g_view->unlockPopup;
    // The popup object lives as long as the view, so a second opening in one visit would otherwise
    // add the three items to those already there.
    select.ClearItems();
    select.SetMessage("MM_DUNEXunlock", false);
    select.AddItem("GB_ToShop");
    select.AddItem("GB_ToClubRoom");
    select.AddCancelItem("MSGW_NG");
    select.Open();
}

void MainMenuHost::UpdatePopup(int32_t popup)
{
    if (!g_view)
        return;
    if (popup == kPopupReturnTitle)
        g_view->returnPopup.Update();
    else
        g_view->unlockPopup.Update();
}

bool MainMenuHost::IsPopupShowing(int32_t popup)
{
    if (!g_view)
        return false;
    return popup == kPopupReturnTitle ? g_view->returnPopup.IsShowing() : g_view->unlockPopup.IsShowing();
}

int32_t MainMenuHost::GetPopupAnswer(int32_t popup)
{
    // The answers without a view differ, 0 for the return popup and -1 for the unlock popup, so
    // one test does not serve both.
    if (!g_view)
        return popup == kPopupReturnTitle ? 0 : -1;
    return popup == kPopupReturnTitle ? g_view->returnPopup.GetAnswer() : g_view->unlockPopup.GetAnswer();
}

void MainMenuHost::StartTutorial()
{
    if (g_view)
        g_view->tutorial->Open();
}

void MainMenuHost::UpdateTutorial()
{
    if (g_view)
        g_view->tutorial->Update();
}

bool MainMenuHost::IsTutorialActive() { return g_view && g_view->tutorial->active != 0; }

// Both tutorial questions answer false without a view, so "not active" does not imply "skipped".
bool MainMenuHost::IsTutorialSkipped() { return g_view && g_view->tutorial->IsSkipped(); }

void MainMenuHost::StartReward(int32_t character)
{
    if (!g_view)
        return;
    MainMenuView& v = *g_view;
    // Must come before the rest, which uses the character, its images and its action file without
    // further checks.
    v.PrepareRewardCharacter(true);
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The action document as a terminated text (the file buffer holds its bytes only).
    const uint32_t slot = uint32_t(MainMenuView::kCharacterActionSlot);
    const auto* bytes = reinterpret_cast<const char*>(buffers.GetBuffer(slot));
    // The size is passed because the buffer has no end mark: a 1000-byte document becomes 1000
    // characters plus the terminator that c_str adds. A missing buffer becomes an empty text, and
    // Load is still called with it.
    const std::string actions = bytes ? std::string(bytes, size_t(buffers.GetSize(slot))) : std::string();
    v.characterActions.Load(actions.c_str(), nullptr, nullptr, nullptr, nullptr);
    const Common::Object::Character::UICharacterTextureSet images = v.characterImages->GetTextureSet();
    // The character receives the address of the view's own action set, and the sequence below gets
    // a plain pointer to the character. The view keeps ownership of both, so neither pointer may
    // be used after ReleaseView.
    v.rewardCharacter->Setup(character, images, &v.characterActions);
    v.rewardSequence->AddCharacterRequest(character, v.rewardCharacter.get());
}

void MainMenuHost::UpdateReward()
{
    if (!g_view)
        return;
    // Only the view is checked, so call this after StartReward in the same visit. The character
    // advances before the sequence that presents it.
    g_view->rewardCharacter->Update();
    g_view->rewardSequence->Update();
}

bool MainMenuHost::IsRewardBusy() { return g_view && g_view->rewardSequence->IsBusy(); }

void MainMenuHost::StartNews()
{
    if (g_view)
        g_view->StartNews();
}

bool MainMenuHost::HasNews() { return g_view && g_view->news; }
bool MainMenuHost::IsNewsActive() { return g_view && g_view->news && g_view->news->IsNewsActive(); }

void MainMenuHost::UpdateNews()
{
    // HasNews covers both the view and its news controller. It is virtual, so a derived host that
    // overrides it and answers true must also override this method or have a real view with news.
    if (HasNews())
        g_view->news->UpdateNews();
}

std::unique_ptr<Scene::Profile::Store> MainMenuHost::CreateProfileStore()
{
    // Each call makes a new store, and the caller owns it.
    return std::make_unique<Scene::Profile::Store>();
}

} // namespace Scene::VantoMainMenu
