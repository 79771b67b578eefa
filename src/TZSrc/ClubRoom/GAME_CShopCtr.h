#pragma once
// The shop's logic (scene 20): the shop's widgets and goods lists, a stack of states (top
// menu, furniture list, ticket list, quantity popup, purchase notices, tutorial, waits),
// the keys, the purchases against the money of the save record, and the scene that comes
// next. The scene task calls Initialize once its archives are in, Update every frame until
// it answers true, and Release when it goes; the scene body reads the view record every
// frame to drive the script objects. One controller lives for the run (GetShopController).
//
// Stack road: [menu] -decide, wait 13-> [menu, list] -decide on goods in stock, wait 15->
// [menu, list, popup] -buy: popup animation 13, wait 7-> [menu, list, popup, notice]
// -closed-> [menu, list] with the purchase applied. Cancel from a list gives [menu], from the
// menu [] (the shop ends). The tutorial, when not yet seen, runs first and pops itself.
#include <cstdint>
#include <memory>
#include <vector>

struct ShopGoods;

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuHeader;
class game_MenuFooter;
class game_UserResource;
class game_ElementList;
class game_TutorialShop;
} // namespace Scene::Common::UI

enum ShopStateId : uint8_t {
    kShopStateNone = 0,
    kShopStateMenu = 1,
    kShopStateMenuWait = 2,      // the top menu's wait
    kShopStateTutorial = 3,
    kShopStateItemList = 4,
    kShopStateTicketList = 5,
    kShopStateWait = 6,          // the lists' and the popup animation's wait
    kShopStateBuyPopup = 7,
    kShopStateBuyAnime = 8,
    kShopStateBuyConfirm = 9,
    kShopStateBuyService = 10,
};

// Change flags of the view record, and the event codes that come with them.
enum ShopViewFlag : int32_t {
    kShopFlagMenuEntry = 1,   // top-menu selection
    kShopFlagGoods = 2,       // current goods
    kShopFlagList = 3,        // list contents
    kShopFlagQuantity = 4,
    kShopFlagPopupFocus = 5,
    kShopFlagPopupClosed = 6,
};
enum ShopEvent : uint8_t {
    kShopEventQuantity = 0,
    kShopEventMoved = 1,
    kShopEventDecided = 2,
    kShopEventClosed = 4,
    kShopEventDirect = 5,
};
// The list event: shown from the top menu, or opened directly on a list.
constexpr uint8_t kShopListFromMenu = 5;
constexpr uint8_t kShopListDirect = 0;

// What the scene body reads (zero at creation).
struct ShopViewState {
    uint32_t changeFlags = 0;     // bit n: change flag n
    uint8_t eventCode = 0;        // ShopEvent
    uint8_t listEvent = 0;
    uint8_t menuEntry = 0;        // 0 furniture, 1 tickets
    uint8_t previousMenuEntry = 0;
    uint8_t categoryCursors[6] = {};
    uint8_t ticketCursor = 0;
    uint8_t popupFocus = 0;       // 0 quantity, 1 back, 2 buy
    uint8_t previousPopupFocus = 0;
    int16_t quantity = 0;
    uint8_t listMode = 0;         // 0 furniture, 1 tickets
    ShopGoods* currentGoods = nullptr;
    int64_t money = 0;
};

class GAME_CShopCtr {
public:
    static constexpr int32_t kSceneMainMenu = 7;
    static constexpr int32_t kSceneClubRoom = 27;
    // The save record's flag of the shop's tutorial.
    static constexpr int32_t kTutorialFlag = 256;
    static constexpr int32_t kListModeFurniture = 4;
    static constexpr int32_t kListModeTickets = 5;
    // Goods whose first purchase shows the survival notice.
    static constexpr uint16_t kSurvivalGoodsIndex = 181;

    // Key codes of the main pad.
    enum Key : int32_t { kKeyCancel = 2, kKeyDecide = 3, kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10,
                         kKeyCategoryBack = 15, kKeyCategoryNext = 16 };

    GAME_CShopCtr();
    ~GAME_CShopCtr();
    GAME_CShopCtr(const GAME_CShopCtr&) = delete;
    GAME_CShopCtr& operator=(const GAME_CShopCtr&) = delete;

    // Builds everything from the loaded archives; the result scene id. False-free: a
    // catalogue that is refused leaves every furniture list empty (the scene reports it).
    int32_t Initialize();
    // One frame; true once the state stack is empty (the shop is finished).
    bool Update();
    void Release();
    bool IsInitialized() const;

    int32_t GetNextSceneId() const;
    ShopViewState* GetViewState() const;
    bool IsViewFlagSet(int32_t bit) const;
    // Money minus quantity times the current goods' unit price, in 64 bits (the money
    // itself without current goods).
    int64_t GetAmountAfterPurchase() const;
    // The money covers quantity x unit price, the quantity is not 0 and owned + quantity
    // does not pass the maximum.
    bool CanBuy() const;
    int32_t GetCategoryIndex() const;
    // The id on top of the stack, 0 when empty.
    int32_t GetTopStateId() const;
    int32_t GetStackDepth() const;
    bool IsOpenedFromClubRoom() const;
    // The club room calls one of these just before it asks for scene 20: opened from the
    // club room (furniture list first, leaving to 27), or also on the ticket list.
    void SetOpenedFromClubRoom();
    void SetOpenedForTickets();

    // The goods of a furniture category (0..5) or, with -1, the tickets.
    const std::vector<ShopGoods>* GetGoods(int32_t category) const;

    // The widgets the scene body draws (null before Initialize).
    Scene::Common::UI::game_MenuBackground* GetBackground() const;
    Scene::Common::UI::game_MenuHeader* GetHeader() const;
    Scene::Common::UI::game_MenuFooter* GetFooter() const;
    Scene::Common::UI::game_UserResource* GetResource() const;
    Scene::Common::UI::game_ElementList* GetList() const;
    Scene::Common::UI::game_TutorialShop* GetTutorial() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The interval of the held left/right steps after `holdFrames` frames of holding: 5 frames
// at first, down to 0 after 1.2 seconds.
int32_t ShopHeldInterval(int32_t holdFrames);

// The one controller of the run.
GAME_CShopCtr& GetShopController();
