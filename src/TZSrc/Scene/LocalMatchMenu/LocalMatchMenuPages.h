#pragma once
// The local match menu's pages: the event page (All / One / Custom) and the game page (One,
// with a looping preview movie per game type); the custom page is CustomSelectPage.h. A
// page's input handler reads the main pad and, when it decides something, writes the
// menu's next page and page state and restarts the menu's wait with the wait of that
// decision.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/game_MovieBackground.h"

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuHeader;
class game_MenuFooter;
} // namespace Scene::Common::UI

namespace Scene::LocalMatchMenu {

// What the pages share with the menu.
struct MenuFrame {
    Common::UI::game_MenuHeader* header = nullptr;
    Common::UI::game_MenuFooter* footer = nullptr;
    Common::UI::game_MenuBackground* background = nullptr;
    int32_t* waitCounter = nullptr;
    int32_t* waitLimit = nullptr;

    // Restarts the menu's wait with `limit` frames.
    void Wait(int32_t limit) const;
    // The guide character stops its voice and says the text (nothing for null).
    void Say(const char* textId, const char* argumentTextId = nullptr) const;
    // The footer's guides, (text, action) pairs, laid out.
    void SetGuides(std::initializer_list<std::pair<const char*, int32_t>> guides) const;
    // The header's images popped down to its base image.
    void PopHeaderToBase() const;
};

// The menu keys the pages read on the main pad.
enum MenuKey : int32_t {
    kKeyDecide = 1,
    kKeyBack = 2,
    kKeyStart = 5,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyRemove = 11,
    kKeyRandom = 14,
    kKeySwap = 16,
};
bool IsMenuKeyTrigger(int32_t key);
bool IsMenuKeyRepeat(int32_t key);

class EventSelectPage {
public:
    enum Item : int32_t { kItemAll = 0, kItemOne = 1, kItemCustom = 2 };

    void Setup(const MenuFrame& frame);
    void Open();
    // True when it decided (nextPage and pageState written).
    bool Input(int32_t& nextPage, int32_t& pageState);
    void Release();
    int32_t GetItem() const { return m_cursor.CurrentItem(); }
    Common::UI::ListCursor& Cursor() { return m_cursor; }

private:
    MenuFrame m_frame;
    Common::UI::ListCursor m_cursor;
};

class GameSelectPage {
public:
    static constexpr int32_t kPositions = 4;
    static constexpr float kMovieWidth = 682.667f;
    static constexpr float kMovieHeight = 384.0f;

    // Display order: Run, Basket, Dodge (Redorore), Didaz.
    static int32_t GameTypeAt(int32_t position);
    static const char* MovieAt(int32_t position);
    static const char* GuideAt(int32_t position);

    void Setup(const MenuFrame& frame);
    void Open();
    bool Input(int32_t& nextPage, int32_t& pageState);
    void Release();
    int32_t GetPosition() const { return m_cursor.current; }
    int32_t GetGameType() const { return m_cursor.CurrentItem(); }
    Common::UI::ListCursor& Cursor() { return m_cursor; }
    Common::UI::game_MovieBackground& Movie() { return m_movie; }

private:
    MenuFrame m_frame;
    Common::UI::ListCursor m_cursor;
    Common::UI::game_MovieBackground m_movie;
};

} // namespace Scene::LocalMatchMenu
