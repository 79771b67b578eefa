/*
 * Holds the widgets behind the UI test menus with their fixed test content, and passes open,
 * update and draw requests on to them. Build sets up the lasting parts before the pages use them;
 * the privacy-policy, news, licence and survival-notice windows are made on first request and then
 * kept. Those windows share one path: a start that returns true when its page may be entered, an
 * update that returns true once nothing is showing, and a draw that does nothing until the object
 * exists. Popups are found by menu number and handled through their common base.
 */
#include "TZSrc/Scene/UITest/UITestPages.h"

#include <array>
#include <cstdio>
#include <vector>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"
#include "TZSrc/Scene/UITest/UITestWork.h"
#include "TZSrc/Scene/UITest/game_FormTestUI.h"
#include "TZSrc/SurvivalHub/SurvivalPlayableNotice.h"
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/game_NoticeWindow.h"
#include "TZSrc/Title/game_LicenseUI.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Reward/RewardDisplayList.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"
#include "TZSrc/UI/Tutorial/game_TutorialControlPages.h"
#include "TZSrc/UI/Tutorial/game_TutorialPages.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "platform/Math.h"

namespace Scene::UITest {

using namespace Scene::Common::UI;

namespace {

// The form and the movie are both placed at this point.
constexpr float kCentreX = 640.0f, kCentreY = 360.0f;
constexpr float kWidgetDepth = 0.5f;
constexpr float kMovieWidth = 640.0f, kMovieHeight = 360.0f;

// Says once per run that a menu item's screen belongs to a subsystem not built yet.
void SayNotBuilt(bool* said, const char* what)
{
    // The flag belongs to the caller, so a screen that passes its own flag gets a single line
    // however often its menu item is picked.
    if (*said)
        return;
    *said = true;
    std::fprintf(stderr, "UITest: %s is not built yet\n", what);
}

// A text longer than the field is cut and still ends with a zero. Going through "%s" also keeps a
// percent sign in the text from being read as a format.
void CopyText(char* to, size_t size, const char* text) { std::snprintf(to, size, "%s", text); }

// Both formats must take exactly one int, because n is printed into each: "test check %02d" with n
// = 3 gives "test check 03".
ToggleButtonDesc Button(const char* labelFormat, const char* descFormat, int32_t n, bool on)
{
    ToggleButtonDesc b;
    std::snprintf(b.label, sizeof b.label, labelFormat, n);
    std::snprintf(b.description, sizeof b.description, descFormat, n);
    b.initialOn = on;
    b.defaultOn = on;
    return b;
}

// Makes count buttons numbered from 0 and turns only button 0 on, so a radio group starts with one
// choice made. A count of 0 gives a group without buttons.
ToggleGroupDesc Group(const char* title, int32_t kind, const char* labelFormat, const char* descFormat, int32_t count)
{
    ToggleGroupDesc g;
    CopyText(g.title, sizeof g.title, title);
    g.kind = kind;
    g.m_LineButtonNum = 2;
    for (int32_t i = 0; i < count; ++i)
        g.buttons.push_back(Button(labelFormat, descFormat, i, i == 0));
    return g;
}

// The music popup's tracks: the label is a placeholder, the file the track's name.
constexpr const char* kTracks[] = {
    "Default",         "Random",           "0000_select_menu", "0001_battle_scene", "0002_battle_result",
    "0006_basket_scene_prt", "0007_GM192_ver1", "0008_GM192_ver2", "0009_GM193_ver1", "0010_GM193_ver2",
    "0011_DM020",      "0012_DM037",       "0013_GM013",       "0014_GM015",       "0015_GM026",
    "0016_GM028",      "0017_GM037",       "0018_GM063",       "0019_GM179",       "BGM_04_PRT",
    "BGM_07_PRT",      "BGM_08_PRT",       "BGM_09_PRT",       "BGM_10_PRT",       "BGM_11_PRT",
};

// The reward page's prepared rewards: a header, one resource (0 fans, 1 coins, 2 scout
// tickets, 3 room tickets) and the amounts before and gained.
struct RewardVariant {
    const char* header;
    const char* item;
    // Index into the pairs array in OpenPopup, so it must stay within 0 to 3. The same number
    // looks up the icon.
    int32_t resource;
    // The amount before goes into the amount pair only; the amount gained goes there and onto the
    // item line as well.
    int64_t before, amount;
};
constexpr RewardVariant kRewardVariants[] = {
    {"Story_ScenarioClear", "Common_TP", 1, 500, 1000},
    {"Common_ScoutTicket", "Common_ScoutTicket", 2, 3, 100},
    {"Story_CompetitionClear", "Common_TP", 1, 2000, 1500},
    {"Common_CompetitionClear", "Common_Fan", 0, 100, 150},
};

// Shared between pages: entries 0 and 1 go to the second tutorial page, 2 and 3 to the third, and
// the control page takes the whole array. A changed text therefore shows on two pages.
const TutorialControlEntry kControlEntries[game_TutorialControlPage::kEntries] = {
    {0, 0, "UITest_Tutorial_Name_0", "UITest_Tutorial_Desc_0", 1},
    {0, 1, "UITest_Tutorial_Name_1", "UITest_Tutorial_Desc_1", 1},
    {0, 2, "UITest_Tutorial_Name_2", "UITest_Tutorial_Desc_2", 1},
    {0, 3, "UITest_Tutorial_Name_3", "UITest_Tutorial_Desc_3", 1},
};

} // namespace

// The header only declares this type, so its users do not need the widget headers. The popup
// controllers are plain members and live as long as the pages; one controller serves every opening
// of its popup, which is why OpenPopup clears old items before it adds new ones.
struct UITestPages::Parts {
    YesNoPopupController yesNo;
    CostPopupController cost;
    SelectPopupController twoButtons, threeButtons;
    TaskWaitPopupController taskWait;
    NoticePopupController notice;
    ErrorNoticePopupController errorNotice;
    PausePopupController pause;
    ToggleButtonPopupController toggleButton;
    BGMSelectPopupController bgmSelect;
    ResultPopupController result;
    ToggleSelectPopupController toggleSelect;
    RewardPopupController reward;
    // The prepared reward that the next opening shows. Build does not reset it.
    int32_t rewardVariant = 0;
    bool noticeSaid = false;

    game_MenuHeader header;
    game_MenuFooter footer;
    // Filled by Build in the order of the tutorial menu, whose cursor is used directly as the
    // index.
    std::vector<std::unique_ptr<game_TutorialBasePage>> tutorials;
    UI::game_FormTestUI form;
    game_MovieBackground movie;
    game_LoadingUIManager loading;
    std::unique_ptr<Scene::Title::game_PrivacyPolicySequence> privacyPolicy;
    // The news package's buffer: the screen's for as long as the program runs, because the
    // kept package stays in it between visits.
    std::unique_ptr<Scene::VantoMainMenu::NewsController> news;
    std::unique_ptr<Scene::Title::game_LicenseUI> licence;
    std::unique_ptr<SurvivalPlayableNotice> survivalNotice;

    // The controller of a popup-menu item; null for item 0.
    CmnPopupController* Popup(int32_t item)
    {
        // A new popup item needs a case here besides its line in kPopupItems; without one
        // OpenPopup returns false and the menu stays where it is.
        switch (item) {
        case UITestWork::kPopupYesNo: return &yesNo;
        case UITestWork::kPopupCost: return &cost;
        case UITestWork::kPopupTwoButtons: return &twoButtons;
        case UITestWork::kPopupThreeButtons: return &threeButtons;
        case UITestWork::kPopupTaskWait: return &taskWait;
        case UITestWork::kPopupNotice: return &notice;
        case UITestWork::kPopupErrorNotice: return &errorNotice;
        case UITestWork::kPopupPause: return &pause;
        case UITestWork::kPopupToggleButton: return &toggleButton;
        case UITestWork::kPopupBgmSelect: return &bgmSelect;
        case UITestWork::kPopupResult: return &result;
        case UITestWork::kPopupToggleWindow2: return &toggleSelect;
        case UITestWork::kPopupReward: return &reward;
        default: return nullptr;
        }
    }
};

// Parts is complete here and not in the header, so the constructor that makes it and the
// destructor that deletes it both have to be defined in this file.
UITestPages::UITestPages() : m_parts(std::make_unique<Parts>()) {}

UITestPages::~UITestPages()
{
    // A showing that is cut short never reaches the end of UpdateNews, so the source set by
    // StartNews is taken back here. If no news controller was made, this object has not set a
    // source and leaves it alone.
    if (m_parts && m_parts->news)
        Scene::VantoMainMenu::SetNewsNetworkStatusSource(nullptr);
}

// Sets up the content that stays the same from one opening to the next. Popups whose texts are set
// again at each opening are left to OpenPopup, and the windows made on first use are not touched.
void UITestPages::Build()
{
    Parts& p = *m_parts;
    p.header.Setup("Common_MatchSelect_Text.hip", nullptr, 0, nullptr);
    p.footer.Initialize(0, nullptr, nullptr);
    p.footer.AddGuide("GB_OK", 0);
    p.footer.AddGuide("GB_Cancel", 2);
    p.footer.LayoutGuides();

    // The toggle-button popup: two tabs of check, radio and carrot groups.
    std::vector<ToggleTabDesc> tabs(2);
    CopyText(tabs[0].label, sizeof tabs[0].label, "tab L");
    tabs[0].groups = {Group("test group Check", kToggleCheck, "test check %02d", "test check desc %02d", 4),
                      Group("test group Radio", kToggleRadio, "test radio %02d", "test radio desc %02d", 4),
                      Group("test group Carrot", kToggleCarrot, "test carrot %02d", "test carrot desc %02d", 4)};
    CopyText(tabs[1].label, sizeof tabs[1].label, "tab R");
    tabs[1].groups = {Group("test group A", kToggleCheck, "test check %02d", "test check desc %02d", 3),
                      Group("test group B", kToggleRadio, "test radio %02d", "test radio desc %02d", 3)};
    p.toggleButton.SetText("test title", "test desc", nullptr, nullptr);
    p.toggleButton.SetupGroups(tabs, 0, 0);

    std::vector<ToggleGroupDesc> groups;
    // Makes "test group 00" to "test group 02" with four buttons each. The title buffer can be
    // reused on every pass because Group copies the text into its own field.
    for (int32_t g = 0; g < 3; ++g) {
        char title[32];
        std::snprintf(title, sizeof title, "test group %02d", g);
        groups.push_back(Group(title, kToggleCarrot, "test carrot %02d", "test carrot desc %02d", 4));
    }
    p.toggleSelect.SetTitle("test title");
    p.toggleSelect.SetGroups(groups, 1, 0);

    std::vector<BgmTrackEntry> tracks;
    for (size_t i = 0; i < std::size(kTracks); ++i) {
        BgmTrackEntry entry;
        // The position decides the kind: 0 is the default entry, 1 the random one and the rest are
        // tracks. Index 2, "0000_select_menu", is thus the first real track and gets the label
        // "test bgm 02".
        entry.kind = i == 0 ? BgmTrackEntry::kDefault : i == 1 ? BgmTrackEntry::kRandom : BgmTrackEntry::kTrack;
        std::snprintf(entry.label, sizeof entry.label, "test bgm %02d", int(i));
        CopyText(entry.fileName, sizeof entry.fileName, kTracks[i]);
        tracks.push_back(entry);
    }
    p.bgmSelect.SetTitle("test title");
    p.bgmSelect.SetBufferSlots(kBgmChoiceSlot, kBgmPreviewSlot);
    p.bgmSelect.SetTracks(tracks, 0, 0);
    // 2 is the index of the first kTrack entry, so it has to change together with the kind rule in
    // the loop above.
    p.bgmSelect.SetRandomFrom(2);

    // The old pages go first, or a second Build would append behind them and the menu would keep
    // opening the old ones. The order of the pushes must match the tutorial menu: index 3, "Start
    // CompetitionFlow Tutorial", opens the flow page.
    p.tutorials.clear();
    p.tutorials.push_back(std::make_unique<game_TutorialDefaultPage>("Tutorial_ImageSample_00.hip",
                                                                     "UITest_Tutorial_Title", "UITest_Tutorial_Text"));
    p.tutorials.push_back(std::make_unique<game_TutorialSpecialWithTitlePage>(
        "UITest_Tutorial_Title", "Tutorial_ImageSample_01", "UITest_Tutorial_Name_0", "Tutorial_ImageSample_01",
        "UITest_Tutorial_Name_1", kControlEntries[0], kControlEntries[1]));
    p.tutorials.push_back(std::make_unique<game_TutorialSpecialPage>(
        "UITest_Tutorial_Title", "Tutorial_ImageSample_02", "Tutorial_ImageSample_01", kControlEntries[2],
        kControlEntries[3]));
    p.tutorials.push_back(std::make_unique<game_TutorialFlowPage>(
        "Tutorial_ImageSample_03.hip", "UITest_Tutorial_Name_0", "UITest_Tutorial_Desc_0",
        "Tutorial_ImageSample_03.hip", "UITest_Tutorial_Name_1", "UITest_Tutorial_Desc_1", 1));
    p.tutorials.push_back(std::make_unique<game_TutorialControlPage>("UITest_Tutorial_Title", kControlEntries));
    // The pages have just been replaced, so an index kept from before would update and draw a page
    // that has not been through Initialize.
    m_tutorial = -1;

    p.form.Initialize(true);
    p.form.Layout(0, 0.5f, 0.5f, 0.5f);

    p.movie.Initialize(kMovieWidth, kMovieHeight, 1, 0, 1);
    m_movieOn = false;
    p.loading.Build();
}

void UITestPages::UpdateFrame()
{
    Parts& p = *m_parts;
    p.header.Update();
    p.footer.Update();
    // The movie advances only between ChangeMovie and StopMovie. The second flag makes the
    // first-frame line appear once for each ChangeMovie and not on every frame that has a picture.
    if (m_movieOn) {
        p.movie.Update();
        if (!m_movieShown && p.movie.HasFrame()) {
            m_movieShown = true;
            std::fprintf(stderr, "uitest: the movie shows its first frame\n");
        }
    }
    p.loading.Update();
}

void UITestPages::DrawAlways(int32_t layer)
{
    Parts& p = *m_parts;
    p.header.Draw(kWidgetDepth, layer);
    p.footer.Draw(1.0f, kWidgetDepth, layer);
    // This does not depend on the page, so a loading UI that was started on its own page goes on
    // showing after that page is left.
    if (p.loading.IsActive())
        p.loading.Draw();
}

void UITestPages::SpeakGuide(const char* textId) { m_parts->footer.GetGuideCharacter().Speak(textId, 0); }

void UITestPages::RequestSlideMessage(const char* textId) { SetSlideMessage(textId, 0, 0); }

// Fills in the texts of the chosen popup, then opens it through the common base. The two toggle
// popups and the music popup have no case in the switch because Build has already set them up. The
// guide text is used by the yes/no popup only. Item 0, the guide-message line, has no controller
// and gives false.
bool UITestPages::OpenPopup(int32_t item, const char* guideText)
{
    Parts& p = *m_parts;
    switch (item) {
    case UITestWork::kPopupYesNo:
        p.yesNo.SetMessage(guideText, nullptr, nullptr, 0);
        p.yesNo.AddText("OshokujiDokoro", true);
        break;
    case UITestWork::kPopupCost:
        p.cost.SetCost("NM_IconBuyMsg", 99, 99);
        break;
    case UITestWork::kPopupTwoButtons:
        // The controller still holds the items of the last opening; without this the list would
        // grow by two each time.
        p.twoButtons.ClearItems();
        p.twoButtons.SetMessage("test 1", false);
        p.twoButtons.AddItem("test 2");
        p.twoButtons.AddItem("test 3");
        break;
    case UITestWork::kPopupThreeButtons:
        p.threeButtons.ClearItems();
        p.threeButtons.SetMessage("test 1", false);
        p.threeButtons.AddItem("test 2");
        p.threeButtons.AddItem("test 3");
        p.threeButtons.AddItem("test 4");
        p.threeButtons.AddCancelItem("MSGW_NG");
        break;
    case UITestWork::kPopupTaskWait:
        p.taskWait.SetMessage("title", "CTRL_EpisodeMode", "cancel", 0, 0);
        break;
    case UITestWork::kPopupNotice:
        p.notice.SetMessage("CharaName_Amber", "MSGW_OK", NoticePopupController::kKindButton);
        break;
    case UITestWork::kPopupErrorNotice:
        p.errorNotice.SetMessage("title", "CTRL_EpisodeMode", "MSGW_OK", "errorcode12345");
        break;
    case UITestWork::kPopupPause:
        p.pause.ClearItems();
        p.pause.SetTitle("PAUSE_Title", 0);
        p.pause.AddItem("PAUSE_ReturnMainMenu", "PAUSE_ReturnMainMenu_Info");
        p.pause.AddItem("PAUSE_ReturnCharaCelect", "PAUSE_ReturnCharaCelect_Info");
        p.pause.AddItem("PAUSE_KeyConfig", "PAUSE_KeyConfig_Info");
        p.pause.AddItem("PAUSE_Help", "PAUSE_Help_Info");
        p.pause.AddCancelItem("PAUSE_ReturnGame", "PAUSE_ReturnGame_Info");
        break;
    case UITestWork::kPopupResult:
        p.result.ClearItems();
        p.result.SetTitle("test title");
        p.result.AddItem("test 1", "test desc 1");
        p.result.AddItem("test 2", "test desc 2");
        break;
    case UITestWork::kPopupReward: {
        // Four prepared rewards in turn; nothing is applied to the save record.
        const RewardVariant& v = kRewardVariants[size_t(p.rewardVariant)];
        // Moves on for the next opening while v still refers to the current one. The first opening
        // shows variant 0 and stores 1; after variant 3, (3 + 1) % 4 brings it back to 0.
        p.rewardVariant = (p.rewardVariant + 1) % int32_t(std::size(kRewardVariants));
        RewardDisplayList list;
        list.AddHeader(v.header);
        // When nothing is found for the number, the item line is still made, with an empty icon
        // name.
        const UserResourceInfo* resource = GetUserResourceInfo(v.resource);
        list.AddItem(v.item, resource ? resource->iconImage : "", v.amount);
        // The order of this array gives the resource numbers their meaning. Variant 0 has resource
        // 1, so list.money gets 500 before and 1000 gained, while the other three pairs stay as
        // the list made them.
        RewardAmountPair* pairs[] = {&list.fans, &list.money, &list.scoutTickets, &list.roomTickets};
        *pairs[v.resource] = {v.before, v.amount};
        p.reward.ClearText();
        p.reward.SetupResourceGet(list);
        break;
    }
    default:
        break;
    }
    CmnPopupController* popup = p.Popup(item);
    if (!popup)
        return false;
    popup->Open();
    // A popup was found, so item is one of the kPopup constants and can index the names.
    std::fprintf(stderr, "uitest: %s opened\n", UITestWork::kPopupItems[item]);
    return true;
}

void UITestPages::UpdatePopup(int32_t item)
{
    if (CmnPopupController* popup = m_parts->Popup(item))
        popup->Update();
}

// Asks the concrete controllers and not the common base, because the music popup answers through
// GetDecided and the others through GetAnswer. The task-wait, notice, error-notice and reward
// popups fall to the default, so their 0 says nothing about a choice.
int32_t UITestPages::GetPopupAnswer(int32_t item) const
{
    const Parts& p = *m_parts;
    switch (item) {
    case UITestWork::kPopupYesNo: return p.yesNo.GetAnswer();
    case UITestWork::kPopupCost: return p.cost.GetAnswer();
    case UITestWork::kPopupTwoButtons: return p.twoButtons.GetAnswer();
    case UITestWork::kPopupThreeButtons: return p.threeButtons.GetAnswer();
    case UITestWork::kPopupPause: return p.pause.GetAnswer();
    case UITestWork::kPopupResult: return p.result.GetAnswer();
    case UITestWork::kPopupToggleButton: return p.toggleButton.GetAnswer();
    case UITestWork::kPopupToggleWindow2: return p.toggleSelect.GetAnswer();
    case UITestWork::kPopupBgmSelect: return p.bgmSelect.GetDecided();
    default: return 0;
    }
}

bool UITestPages::IsPopupUp(int32_t item) const
{
    const CmnPopupController* popup = m_parts->Popup(item);
    // A popup counts as up until it has stopped showing and its state is idle again. An item
    // without a controller is never up, so a page waiting on it moves on.
    return popup && (popup->IsShowing() || popup->GetState() != CmnPopupController::kStateIdle);
}

void UITestPages::LayoutForm(int32_t direction, float anchorX, float anchorY, float align)
{
    m_parts->form.Layout(direction, anchorX, anchorY, align);
}

void UITestPages::RandomizeForm() { m_parts->form.Randomize(); }

void UITestPages::DrawForm(int32_t layer)
{
    const plat::math::Vec2 position{kCentreX, kCentreY}, scale{1.0f, 1.0f};
    m_parts->form.DrawAtWithDepth(&position, &scale, 0.0f, kWidgetDepth, layer, 1.0f);
}

void UITestPages::ChangeMovie(const char* name)
{
    m_parts->movie.ChangeMovie(name);
    m_movieOn = true;
    // Cleared so that UpdateFrame reports the first frame of this movie too.
    m_movieShown = false;
    std::fprintf(stderr, "uitest: movie %s\n", name);
}

void UITestPages::StopMovie()
{
    m_parts->movie.Stop();
    // Also ends the movie updates in UpdateFrame.
    m_movieOn = false;
}

void UITestPages::DrawMovie(int32_t layer) { m_parts->movie.Draw(kCentreX, kCentreY, kWidgetDepth, layer, true); }

void UITestPages::ShowLoading(int32_t mode)
{
    game_LoadingUIManager& loading = m_parts->loading;
    // Mode 0 gives the letters and any other number the version with background. The mode is set
    // before Show so that the UI comes up in it.
    loading.SetMode(mode == 0 ? game_LoadingUIManager::kModeLetters : game_LoadingUIManager::kModeWithBackground);
    loading.Show();
    std::fprintf(stderr, "uitest: loading UI shown (mode %d)\n", int(mode));
}

void UITestPages::HideLoading()
{
    m_parts->loading.Hide();
    std::fprintf(stderr, "uitest: loading UI hidden\n");
}

bool UITestPages::IsLoadingShown() const { return m_parts->loading.IsActive(); }

void UITestPages::OpenTutorial(int32_t index)
{
    // Refusing a bad index before it is stored keeps m_tutorial at -1 or a valid index. The update
    // and draw methods rely on this and test only the sign.
    if (index < 0 || index >= int32_t(m_parts->tutorials.size()))
        return;
    m_tutorial = index;
    // The page object is kept from Build, so each opening initializes it again.
    m_parts->tutorials[size_t(index)]->Initialize();
    std::fprintf(stderr, "uitest: tutorial page %d opened\n", int(index));
}

void UITestPages::UpdateTutorial()
{
    if (m_tutorial >= 0)
        m_parts->tutorials[size_t(m_tutorial)]->Update();
}

void UITestPages::CloseTutorial()
{
    if (m_tutorial >= 0)
        std::fprintf(stderr, "uitest: tutorial page %d closed\n", int(m_tutorial));
    // The page object stays in the list for the next opening; dropping the index is what stops its
    // updates and draws.
    m_tutorial = -1;
}

void UITestPages::DrawTutorial(int32_t layer)
{
    if (m_tutorial >= 0)
        m_parts->tutorials[size_t(m_tutorial)]->Draw(1.0f, layer);
}

bool UITestPages::StartPrivacyPolicy()
{
    Parts& p = *m_parts;
    // Made and loaded once; later visits reuse the sequence and only give it new parts.
    if (!p.privacyPolicy) {
        p.privacyPolicy = std::make_unique<Scene::Title::game_PrivacyPolicySequence>();
        p.privacyPolicy->Load();
    }
    // A running sequence is left alone, since new parts would replace the ones it is working with.
    if (p.privacyPolicy->IsActive())
        return true;
    // The test screen's parts: agreement is kept in the container only, so every visit
    // shows both documents again and the save record is never touched.
    auto* parts = new Scene::Title::game_PrivacyPolicySequence::SequencePartsContainer();
    // The container is filled before it is handed over, and no pointer to it is kept here after
    // SetParts.
    parts->SetUpMockParts();
    p.privacyPolicy->SetParts(parts);
    p.privacyPolicy->Start();
    std::fprintf(stderr, "uitest: privacy policy started\n");
    return true;
}

bool UITestPages::UpdatePrivacyPolicy()
{
    Parts& p = *m_parts;
    // No sequence counts as finished, so a page waiting on the result goes back and does not stay
    // for good.
    if (!p.privacyPolicy)
        return true;
    p.privacyPolicy->Update();
    // The end is noticed in the same call as the last update. A caller should stop calling after
    // true, or the line below is printed on each further call.
    if (p.privacyPolicy->IsActive())
        return false;
    std::fprintf(stderr, "uitest: privacy policy ended\n");
    return true;
}

void UITestPages::DrawPrivacyPolicy(int32_t layer)
{
    if (m_parts->privacyPolicy)
        m_parts->privacyPolicy->Draw(kWidgetDepth, layer);
}

Scene::Title::game_PrivacyPolicySequence* UITestPages::GetPrivacyPolicy() const { return m_parts->privacyPolicy.get(); }

namespace {
constexpr uint32_t kNewsCapacity = 1u << 20;
uint8_t* NewsBuffer()
{
    // One block of 1 << 20 = 1048576 bytes, allocated on the first call and given to every
    // controller after that, including one made by a later UITestPages. The bytes are not cleared
    // when allocated.
    static std::unique_ptr<uint8_t[]> buffer(new uint8_t[kNewsCapacity]);
    return buffer.get();
}
// The test screen has no online flow; its news showing counts as online.
int32_t TestScreenOnline() { return 2; }
} // namespace

bool UITestPages::StartNews()
{
    Parts& p = *m_parts;
    if (!p.news)
        p.news = std::make_unique<Scene::VantoMainMenu::NewsController>(NewsBuffer(), kNewsCapacity);
    if (p.news->IsNewsActive())
        return true;
    // Set before StartNews, so the status can already be asked for when the showing begins. The
    // setting lives outside this object, which is why both UpdateNews and the destructor take it
    // back.
    Scene::VantoMainMenu::SetNewsNetworkStatusSource(&TestScreenOnline);
    p.news->StartNews();
    std::fprintf(stderr, "uitest: news started\n");
    return true;
}

bool UITestPages::UpdateNews()
{
    Parts& p = *m_parts;
    if (!p.news)
        return true;
    p.news->UpdateNews();
    if (p.news->IsNewsActive())
        return false;
    // Only the source is given back; the controller is kept for the next start and can still be
    // drawn.
    Scene::VantoMainMenu::SetNewsNetworkStatusSource(nullptr);
    std::fprintf(stderr, "uitest: news ended (%u pages)\n", unsigned(p.news->Window().PageCount()));
    return true;
}

void UITestPages::DrawNews(int32_t layer)
{
    // UITestWork calls this on every page, so the check covers all frames before the news was
    // first started.
    if (m_parts->news)
        m_parts->news->DrawNews(kWidgetDepth, layer);
}

Scene::VantoMainMenu::NewsController* UITestPages::GetNews() const { return m_parts->news.get(); }

bool UITestPages::StartLicense()
{
    Parts& p = *m_parts;
    // OpenLicense runs once, when the window is made; later visits go straight to StartLicense.
    if (!p.licence) {
        p.licence = std::make_unique<Scene::Title::game_LicenseUI>();
        p.licence->OpenLicense(nullptr);
    }
    if (!p.licence->IsActive())
        p.licence->StartLicense();
    std::fprintf(stderr, "uitest: licence opened\n");
    return true;
}

bool UITestPages::UpdateLicense()
{
    Parts& p = *m_parts;
    if (!p.licence)
        return true;
    p.licence->UpdateLicense();
    if (p.licence->IsActive())
        return false;
    std::fprintf(stderr, "uitest: licence closed\n");
    return true;
}

void UITestPages::DrawLicense(int32_t layer)
{
    if (m_parts->licence)
        m_parts->licence->DrawLicense(kWidgetDepth, layer);
}

Scene::Title::game_LicenseUI* UITestPages::GetLicense() const { return m_parts->licence.get(); }

bool UITestPages::OpenSurvivalNotice()
{
    Parts& p = *m_parts;
    // Asked for again at each try while there is none, so a notice that becomes available later is
    // still picked up. The smart pointer takes over the raw pointer.
    if (!p.survivalNotice)
        p.survivalNotice.reset(CreateSurvivalPlayableNotice());
    if (!p.survivalNotice) {
        SayNotBuilt(&p.noticeSaid, "the survival playable notice");
        // False keeps the caller on the main menu; the message comes only the first time.
        return false;
    }
    p.survivalNotice->Open();
    return true;
}

bool UITestPages::UpdateSurvivalNotice()
{
    Parts& p = *m_parts;
    if (!p.survivalNotice)
        return true;
    p.survivalNotice->Update();
    // True means closed, the reverse of IsOpen, to match the other window updates.
    return !p.survivalNotice->IsOpen();
}

void UITestPages::DrawSurvivalNotice(int32_t layer)
{
    if (m_parts->survivalNotice)
        m_parts->survivalNotice->Draw(kWidgetDepth, layer);
}

// Three lines go through DrawTextAt at x 100, 640 and 1180, with the argument after the colour at
// 0, 1 and 2. The last goes through DrawFontTextPlain as a UTF-16 literal, so both text paths
// appear on one screen.
void UITestPages::DrawLanguageTest(int32_t layer)
{
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    DrawTextAt(100.0f, 160.0f, kWidgetDepth, layer, "_DrawLanguage_^n;test_", kWhite, 0, 0, 1, 1.0f, 1.0f, 0);
    DrawTextAt(640.0f, 260.0f, kWidgetDepth, layer, "_DrawLanguage_AutoAdjust^n;test_", kWhite, 1, 0, 1, 1.0f,
               1.0f, 0);
    DrawTextAt(1180.0f, 360.0f, kWidgetDepth, layer, "_DrawLanguage_AutoAdjust", kWhite, 2, 0, 1, 1.0f, 1.0f, 0);
    DrawFontTextPlain(u"TZ_DrawOSFontW\nabcdeFGHIJK", 100.0f, 460.0f, layer, 0, kWidgetDepth, kWhite);
}

} // namespace Scene::UITest
