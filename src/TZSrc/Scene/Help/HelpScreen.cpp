/*
 * Runs the help screen from building its parts to the end of the leaving fade. A change flows one
 * way: a tab rebuilds the button list, the list's selection sets the page count and footer guides,
 * and the selected element's page goes to the painter. Update does this once a frame and takes at
 * most one of the screen's own key actions. The painter keeps pointers into the help data, so both
 * live from Initialize to Release. The list pointer marks whether the screen is built.
 */
#include "TZSrc/Scene/Help/HelpScreen.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Help/HelpDataStore.h"
#include "TZSrc/Scene/Help/HelpPagePainter.h"
#include "TZSrc/Scene/Help/game_HelpButtonElement.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace Scene::Help {

namespace ui = Scene::Common::UI;

namespace {

constexpr float k = 2.0f / 3.0f;
constexpr int32_t kBackgroundLayer = 30;
constexpr int32_t kFrameLayer = 138;
constexpr int32_t kPageLayer = 137;
constexpr int32_t kFadeFrames = 30;

// These wrappers fit the engine's calls to the signatures of HelpScreenServices. The fade one also
// inverts the answer: the engine tells whether the fade is finished, the screen asks whether it is
// running.
bool EngineKeyTrigger(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, ""); }
void EnginePlaySe(const char* wave) { PlaySeByName(MakeName32(wave)); }
bool EngineFadeRunning() { return !IsFadeFinished(); }
void EnginePlayBgm(int32_t cue, int32_t volume) { PlayBgmById(cue, nullptr, nullptr, 0, volume); }
void EngineFadeBgmVolume(int32_t percent, int32_t frames) { FadeBgmVolume(percent, frames); }

HelpScreenServices EngineServices()
{
    HelpScreenServices s;
    s.keyTrigger = EngineKeyTrigger;
    s.playSe = EnginePlaySe;
    s.isFadeRunning = EngineFadeRunning;
    s.showLoadingFade = ShowLoadingFade;
    s.fadeOutInstant = FadeOutInstant;
    s.fadeIn = FadeIn;
    s.playBgm = EnginePlayBgm;
    s.fadeBgmVolume = EngineFadeBgmVolume;
    return s;
}

// The set as the caller gave it, null fields included. g_services is the same set with the gaps
// filled, and is what the screen calls.
HelpScreenServices g_installed;
HelpScreenServices g_services = EngineServices();

template <class F>
void Fill(F& field, F engine)
{
    if (!field)
        field = engine;
}

} // namespace

const HelpScreenServices& GetHelpScreenServices() { return g_services; }

HelpScreenServices SetHelpScreenServices(const HelpScreenServices* services)
{
    // The unfilled set is handed back, so a test can pass it in again later and restore exactly
    // what was there. A set of nulls restores the engine's functions.
    const HelpScreenServices before = g_installed;
    g_installed = services ? *services : HelpScreenServices{};
    const HelpScreenServices engine = EngineServices();
    g_services = g_installed;
    Fill(g_services.keyTrigger, engine.keyTrigger);
    Fill(g_services.playSe, engine.playSe);
    Fill(g_services.isFadeRunning, engine.isFadeRunning);
    Fill(g_services.showLoadingFade, engine.showLoadingFade);
    Fill(g_services.fadeOutInstant, engine.fadeOutInstant);
    Fill(g_services.fadeIn, engine.fadeIn);
    Fill(g_services.playBgm, engine.playBgm);
    Fill(g_services.fadeBgmVolume, engine.fadeBgmVolume);
    return before;
}

HelpScreen::HelpScreen() = default;
HelpScreen::~HelpScreen() { Release(); }

void HelpScreen::Initialize()
{
    // Lets Initialize be called again on a screen that is already built.
    Release();
    const HelpScreenServices& s = GetHelpScreenServices();
    background = std::make_unique<ui::game_MenuBackground>();
    background->Load(128);
    background->SetMode(ui::game_MenuBackground::kMaskNone);

    header = std::make_unique<ui::game_MenuHeader>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* database = buffers.GetBuffer(kHeaderDatabaseSlot);
    const int32_t databaseSize = buffers.GetSize(kHeaderDatabaseSlot);
    const std::string databaseName = std::string("data/ui/ui_headerimage_database_") +
                                     CSaveDataManager::GetInstance()->GetLanguageCode() + ".json";
    // An absent or empty buffer is passed as null with size 0. The sign is tested before the cast,
    // because a negative size would become a huge size_t.
    header->Setup("Help_HeaderText.hip", database && databaseSize > 0 ? database : nullptr,
                  databaseSize > 0 ? size_t(databaseSize) : 0, databaseName.c_str());

    footer = std::make_unique<ui::game_MenuFooter>();
    footer->Initialize(0, nullptr, nullptr);
    footer->SetGuideCharacterVisible(false);

    data = std::make_unique<HelpDataStore>();
    data->Load();
    tabCount = data->GetTabCount();
    currentTab = 0;
    previousTab = 0;

    list = std::make_unique<ui::game_ElementList>();
    list->Create();
    ui::ScrollViewParam p;
    // The origin is the area's top left corner on the screen: (319 - 314.5) * 2/3 = 3 across and
    // (645 - 320) * 2/3 = 216.67 down.
    p.originX = (kListCentreX - kListWidth / 2.0f) * k;
    p.originY = (kListCentreY - kListHeight / 2.0f) * k;
    p.viewWidth = kListWidth * k;
    p.viewHeight = kListHeight * k;
    p.mode = ui::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = -6.0f;
    p.barOffsetY = 0.0f;
    p.rightStick = 0;
    p.unused = 0;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = 5;
    p.wrap = 1;
    p.spacing = -6.0f;
    p.topMargin = 40.0f;
    p.bottomMargin = -40.0f;
    p.trackExtra = 0.0f;
    p.clamp = 1;
    p.paging = 0;
    list->Setup(p);

    painter = std::make_unique<HelpPagePainter>();
    painter->Clear();
    painter->SetTabCount(tabCount);

    reserved = 0;
    // Needs the data, list, footer and painter, because it goes on through OnSelectionChanged to
    // ShowPage. It therefore comes after all of them are made.
    BuildButtonList();
    // The same controller serves every visit, so the flags of the last one must be cleared or
    // Update would stop at once.
    finished = 0;
    leaving = 0;

    // The screen is covered at once and then revealed over 30 frames, while the music rises from
    // 50 to 100 percent over the same frames.
    s.fadeOutInstant();
    s.fadeIn(kFadeFrames);
    s.playBgm(0, 100);
    s.fadeBgmVolume(50, 0);
    s.fadeBgmVolume(100, kFadeFrames);
}

game_HelpButtonElement* HelpScreen::GetSelectedElement() const
{
    // The cast holds because BuildButtonList is the one place here that adds elements, and it adds
    // only this type.
    return list ? static_cast<game_HelpButtonElement*>(list->GetCurrentElement()) : nullptr;
}

void HelpScreen::BuildButtonList()
{
    list->Clear();
    list->ResetScroll();
    const HelpTab* tab = data->GetTab(currentTab);
    if (tab) {
        // Elements go in in the order of the tab's buttons, so the list's cursor index is also the
        // index into tab->buttons. ShowPage relies on that.
        for (const HelpButton& button : tab->buttons) {
            auto* element = new game_HelpButtonElement;
            element->Initialize();
            element->SetLabel(button.label);
            element->SetPageCount(int32_t(button.pages.size()));
            list->AddElement(element);
        }
    }
    painter->SetTab(tab ? tab->record->titleTextId.c_str() : nullptr, currentTab);
    // Both are set together so that the next Update sees no change while the cursor is at 0; the
    // first button is shown by the direct call below instead.
    selectedButton = 0;
    previousSelectedButton = 0;
    OnSelectionChanged();
}

void HelpScreen::OnSelectionChanged()
{
    const game_HelpButtonElement* element = GetSelectedElement();
    const int32_t pages = element ? element->GetPageCount() : 0;
    painter->SetPageCount(pages);
    // The guides are rebuilt for each selection because the page-switch guide belongs only to
    // buttons with at least two pages.
    footer->ClearGuides();
    if (pages > 1)
        footer->AddGuide("GB_SwitchPage", kGlyphSwitchPage);
    footer->AddGuide("GB_ReturnMainMenu", kGlyphBack);
    footer->LayoutGuides();
    // Forced, because the page number alone does not show the change: going from page 0 of one
    // button to page 0 of another needs a new picture.
    ShowPage(true);
}

void HelpScreen::ShowPage(bool forced)
{
    game_HelpButtonElement* element = GetSelectedElement();
    const HelpTab* tab = data->GetTab(currentTab);
    // An empty tab has no element to ask: no page.
    if (!element || !tab || selectedButton < 0 || size_t(selectedButton) >= tab->buttons.size()) {
        painter->SetPage(nullptr, 0);
        shownPage = 0;
        return;
    }
    const int32_t page = element->GetCurrentPage();
    if (page == shownPage && !forced)
        return;
    const HelpButton& button = tab->buttons[size_t(selectedButton)];
    // A page number outside the button's pages becomes null, which the painter shows as no page.
    painter->SetPage(page >= 0 && size_t(page) < button.pages.size() ? button.pages[size_t(page)].get() : nullptr,
                     page);
    // Only a turn within the same button starts an arrow. The direction is read after the flag is
    // cleared, so clearing the flag must leave the direction alone.
    if (!forced && element->IsPageChanged()) {
        element->ClearPageChanged();
        std::fprintf(stderr, "help: page %d of %d\n", page, element->GetPageCount());
        if (element->GetPageChangeDirection() == game_HelpButtonElement::kPrevious)
            painter->StartLeftArrow();
        else
            painter->StartRightArrow();
    }
    shownPage = page;
}

void HelpScreen::ChangeTab(int32_t step)
{
    // Without tabs there is nothing to switch to (and nothing to take the step modulo).
    if (tabCount <= 0)
        return;
    // The remainder of a negative number is negative in C++, hence the second step. With 3 tabs,
    // -1 from tab 0 gives -1, then 2; +1 from tab 2 gives 0.
    currentTab = ((currentTab + step) % tabCount + tabCount) % tabCount;
    // With a single tab the step lands on the same one, and the list keeps its selection and page.
    if (currentTab != previousTab) {
        BuildButtonList();
        previousTab = currentTab;
        std::fprintf(stderr, "help: tab %d\n", currentTab);
    }
}

void HelpScreen::Update()
{
    if (!list)
        return;
    const HelpScreenServices& s = GetHelpScreenServices();
    // Comes before the early returns, so the background keeps moving during fades and after the
    // screen has finished.
    background->Update();
    if (finished)
        return;
    // Leaving is set in the frame that starts the loading fade, so the earliest finish is the next
    // Update. From then on no key is read.
    if (leaving) {
        if (!s.isFadeRunning())
            finished = 1;
        return;
    }
    if (s.isFadeRunning())
        return;
    // Back wins over the tab keys, and previous over next. In a frame with one of these keys the
    // list is not updated.
    if (s.keyTrigger(kHelpPad, kKeyBack)) {
        s.playSe("se001.wav");
        s.showLoadingFade();
        leaving = 1;
        std::fprintf(stderr, "help: back to the main menu\n");
    } else if (s.keyTrigger(kHelpPad, kKeyPreviousTab)) {
        s.playSe("se002.wav");
        ChangeTab(-1);
    } else if (s.keyTrigger(kHelpPad, kKeyNextTab)) {
        s.playSe("se002.wav");
        ChangeTab(1);
    } else {
        list->Update(kHelpPad);
        selectedButton = int32_t(list->GetCursorIndex());
        if (selectedButton == previousSelectedButton) {
            // The arrows advance before ShowPage, so an animation started by a page turn shows its
            // frame 0 in this frame and moves on in the next.
            painter->UpdateArrows();
            ShowPage(false);
            footer->Update();
        } else {
            // The old selection's arrows and page are not advanced in this frame; the new button's
            // page is set up instead.
            OnSelectionChanged();
            previousSelectedButton = selectedButton;
        }
    }
}

void HelpScreen::Draw()
{
    if (!list)
        return;
    background->Draw(kBackgroundLayer);
    header->Draw(0.0f, kFrameLayer);
    footer->Draw(1.0f, 0.0f, kFrameLayer);
    // The painter's left mask reaches from x = 0 to 482.67 and so spans the list's area, about 3
    // to 422.33. The list is drawn after it at the same depth and layer.
    painter->Draw(0.0f, kPageLayer);
    list->DrawAt(0.0f, kPageLayer);
}

// Each part is tested first, so this also works before Initialize and when called twice. The
// finished flag and the tab numbers keep their values until the next Initialize.
void HelpScreen::Release()
{
    background.reset();
    if (header)
        header->Release();
    header.reset();
    if (footer)
        footer->Reset();
    footer.reset();
    if (data)
        data->Release();
    data.reset();
    painter.reset();
    if (list) {
        list->Clear();
        list->Destroy();
    }
    list.reset();
}

HelpScreen& GetHelpScreen()
{
    // Made on the first call and destroyed at program exit, where the destructor releases whatever
    // parts are still there.
    static HelpScreen screen;
    return screen;
}

} // namespace Scene::Help
