/*
 * Runs the event page and the game page of the local match menu, each a wrapping vertical cursor
 * plus a handler for the decide and back keys. Setup copies the MenuFrame and installs the cursor
 * callback, Open sets header, footer guides and speech, Input runs once per input frame, and
 * Release drops the callback. The pages never change page themselves: Input writes nextPage and
 * pageState through its references and restarts the shared wait, and the menu's state machine acts
 * on them when the wait has run out.
 */
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuPages.h"

#include <functional>
#include <utility>
#include <vector>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace Scene::LocalMatchMenu {

namespace {

using W = LocalMatchMenuWork;

// Indexed by cursor position, like the movie and guide tables below, so the orders must stay in
// step. Position and game type differ: position 1 is type 3 and position 2 is type 2.
constexpr int32_t kGameTypes[GameSelectPage::kPositions] = {1, 3, 2, 4};
constexpr const char* kMovies[GameSelectPage::kPositions] = {"match_run_1280", "match_basket_1280",
                                                             "match_dodge_1280", "match_didaz_1280"};
constexpr const char* kGameGuides[GameSelectPage::kPositions] = {"GC_GameSelect_Run", "GC_GameSelect_Basket",
                                                                 "GC_GameSelect_Dodge", "GC_GameSelect_Didaz"};
// Indexed by the item value of EventSelectPage, 0 to 2.
constexpr const char* kEventGuides[3] = {"GC_EventSelect_All", "GC_EventSelect_One",
                                         "GC_EventSelect_CustomSelect"};

// A page's wrapping vertical cursor over its items: on a move, the cursor sound and then
// what the page does for the new position.
void SetupPageCursor(Common::UI::ListCursor& cursor, std::vector<int32_t> items, std::function<void(int32_t)> moved)
{
    cursor.SetItems(std::move(items));
    cursor.mode = Common::UI::ListCursor::kVertical;
    cursor.wrap = 1;
    cursor.pageKeys = 0;
    cursor.onChanged = [moved = std::move(moved)](int32_t from, int32_t to) {
        // A move that ends where it began stays silent and does not restart the speech or the
        // movie.
        if (from == to)
            return;
        PlaySeCursor();
        moved(to);
    };
}

} // namespace

bool IsMenuKeyTrigger(int32_t key) { return IsKeyTrigger(GAME_MENU_PAD, key, ""); }
bool IsMenuKeyRepeat(int32_t key) { return IsKeyRepeat(GAME_MENU_PAD, key, ""); }

// ---- Menu frame ------------------------------------------------------------------------------

void MenuFrame::Wait(int32_t limit) const
{
    // Both pointers lead into the menu's record, which counts one up per frame before it compares.
    // Wait(13) called in frame N therefore lets the next state act in frame N + 13 at the
    // earliest, later if a fade or the tutorial is still running.
    if (waitCounter)
        *waitCounter = 0;
    if (waitLimit)
        *waitLimit = limit;
}

void MenuFrame::Say(const char* textId, const char* argumentTextId) const
{
    if (!footer || !textId)
        return;
    // The running voice is stopped first, so quick cursor moves replace the line instead of piling
    // up speech.
    Common::UI::game_GuideCharacter& guide = footer->GetGuideCharacter();
    guide.StopVoice();
    if (argumentTextId)
        guide.SpeakWithArgument(textId, 0, argumentTextId);
    else
        guide.Speak(textId, 0);
}

void MenuFrame::SetGuides(std::initializer_list<std::pair<const char*, int32_t>> guides) const
{
    if (!footer)
        return;
    // The old guides are cleared before the new ones go in; without this each page opened would
    // add its guides to those of the page before.
    footer->ClearGuides();
    for (const auto& [text, action] : guides)
        footer->AddGuide(text, action);
    footer->LayoutGuides();
}

void MenuFrame::PopHeaderToBase() const
{
    if (!header)
        return;
    while (header->GetDepth() > 0)
        header->PopImage();
}

// ---- Event page ------------------------------------------------------------------------------

void EventSelectPage::Setup(const MenuFrame& frame)
{
    m_frame = frame;
    // The callback holds this page's address, so the page must stay where it is between Setup and
    // Release; the menu keeps it behind a unique_ptr.
    SetupPageCursor(m_cursor, {kItemAll, kItemOne, kItemCustom},
                    [this](int32_t to) { m_frame.Say(kEventGuides[m_cursor.items[size_t(to)]]); });
}

void EventSelectPage::Open()
{
    // Coming back from the game page leaves that page's sub title pushed on the header; this takes
    // it off again.
    m_frame.PopHeaderToBase();
    m_frame.SetGuides({{"GB_ReturnMainMenu", 2}, {"GB_Decide", 0}});
    m_frame.Say("GC_EventSelect_Idle");
}

bool EventSelectPage::Input(int32_t& nextPage, int32_t& pageState)
{
    // Decide is tested before back, so with both pressed in one frame decide wins and back is
    // dropped.
    if (IsMenuKeyTrigger(kKeyDecide)) {
        switch (GetItem()) {
        // All has nothing more to choose, so it leaves for team select directly and fades to the
        // loading screen, with the long wait of 30 frames.
        case kItemAll:
            nextPage = W::kPageTeamSelect;
            ShowLoadingFade();
            m_frame.Wait(W::kWaitLeave);
            break;
        // One stays in the menu, so no fade starts. The wait of 13 frames is followed by 8 before
        // the objects switch and 14 before the game page opens, 35 in all.
        case kItemOne:
            nextPage = W::kPageGame;
            m_frame.Wait(W::kWaitNextPage);
            break;
        default:
            nextPage = W::kPageCustom;
            m_frame.Wait(W::kWaitNextPage);
            break;
        }
        PlaySeConfirm();
        pageState = W::kStateLeaveOrSwitch;
        return true;
    }
    if (IsMenuKeyTrigger(kKeyBack)) {
        nextPage = W::kPageMainMenu;
        // Going back skips kStateLeaveOrSwitch, and with it the writing of match settings.
        pageState = W::kStateSwitch;
        m_frame.Wait(W::kWaitLeave);
        ShowLoadingFade();
        PlaySeDecide();
        return true;
    }
    // Reached only when no key decided, so the item cannot change in the frame in which it was
    // chosen.
    m_cursor.UpdateInput(GAME_MENU_PAD, "");
    return false;
}

void EventSelectPage::Release()
{
    // The callback goes first, so emptying the list cannot call into a page that is being taken
    // down.
    m_cursor.onChanged = nullptr;
    m_cursor.SetItems({});
}

// ---- Game page -------------------------------------------------------------------------------

int32_t GameSelectPage::GameTypeAt(int32_t position)
{
    // 0 stands for no game here; the table itself holds only 1 to 4.
    return position >= 0 && position < kPositions ? kGameTypes[position] : 0;
}

const char* GameSelectPage::MovieAt(int32_t position)
{
    return position >= 0 && position < kPositions ? kMovies[position] : nullptr;
}

const char* GameSelectPage::GuideAt(int32_t position)
{
    return position >= 0 && position < kPositions ? kGameGuides[position] : nullptr;
}

void GameSelectPage::Setup(const MenuFrame& frame)
{
    m_frame = frame;
    // The cursor's items are game types, but the callback receives positions, which is what the
    // movie and guide lookups expect.
    SetupPageCursor(m_cursor, {kGameTypes[0], kGameTypes[1], kGameTypes[2], kGameTypes[3]}, [this](int32_t to) {
        m_movie.ChangeMovie(MovieAt(to));
        m_frame.Say(GuideAt(to));
    });
    m_movie.Initialize(kMovieWidth, kMovieHeight, 1, 0, 1);
    for (const char* movie : kMovies)
        m_movie.AddMovie(movie);
}

void GameSelectPage::Open()
{
    if (m_frame.header)
        m_frame.header->PushImage("Local_HeaderSubText_02.hip");
    m_frame.SetGuides({{"GB_Return", 2}, {"GB_Decide", 0}});
    m_frame.Say("GC_GameSelect_Idle");
    // The cursor keeps its position while the menu is up, so on a second visit this starts the
    // movie of the game last pointed at, not the first one.
    m_movie.ChangeMovie(MovieAt(GetPosition()));
}

bool GameSelectPage::Input(int32_t& nextPage, int32_t& pageState)
{
    if (IsMenuKeyTrigger(kKeyDecide)) {
        // The chosen game is not passed along: WriteMatchSettings reads it later through
        // GetGameType, so the cursor must be left alone until then.
        nextPage = W::kPageTeamSelect;
        pageState = W::kStateLeaveOrSwitch;
        m_frame.Wait(W::kWaitLeave);
        ShowLoadingFade();
        PlaySeConfirm();
        m_movie.Stop();
        return true;
    }
    if (IsMenuKeyTrigger(kKeyBack)) {
        nextPage = W::kPageEvent;
        pageState = W::kStateSwitch;
        m_frame.Wait(W::kWaitBeforeSwitch);
        PlaySeDecide();
        m_movie.Stop();
        return true;
    }
    m_movie.Update();
    m_cursor.UpdateInput(GAME_MENU_PAD, "");
    return false;
}

void GameSelectPage::Release()
{
    m_cursor.onChanged = nullptr;
    m_cursor.SetItems({});
    m_movie.Release();
}

} // namespace Scene::LocalMatchMenu
