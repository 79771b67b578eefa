#pragma once
// The shop controller's private block and its states (GAME_CShopCtr.cpp holds the menus,
// lists and waits, ShopPurchase.cpp the purchase states). Only the controller's own files
// include this.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/ClubRoom/ShopGoods.h"
#include "TZSrc/UI/UIAnimSequence.h"

class GAME_CETCObjParam;
class ClubRoomMasterData;

class GAME_CShopCtr::Impl {
public:
    // UI tree slots.
    enum Tree : int32_t { kTreeHeader = 0, kTreeFooter = 1, kTreeBG = 2, kTreeTopMenu = 3, kTreeDetail = 4,
                          kTreeResource = 5, kTreePopup = 6, kTreeCount = 7 };
    // The resource display's units.
    enum Unit : int32_t { kUnitFans = 0, kUnitMoney = 1, kUnitScout = 2, kUnitRoom = 3 };

    class State {
    public:
        State(Impl& owner, uint8_t next) : m(owner), v(*owner.view), nextId(next) {}
        virtual ~State() = default;
        virtual void Enter() {}
        virtual void Update() {}
        virtual void OnDecide() {}
        virtual void OnCancel() {}

    protected:
        Impl& m;
        ShopViewState& v;

    public:
        uint8_t nextId;
    };
    class WaitState;
    class BuyAnimeState;
    class MenuState;
    class TutorialState;
    class ItemWindowState;
    class TicketWindowState;
    class BuyPopupState;
    class BuyConfirmState;
    class BuyServiveState;

    Impl();
    ~Impl();

    // ---- Operations of the states -------------------------------------------------------
    void ChangeState();
    bool PushState(uint8_t id);
    void PopState();
    uint8_t TopId() const { return stack.empty() ? uint8_t(0) : stack.back(); }
    void ClearActions();
    // The footer's guides: the cancel guide (glyph 2) and "GB_Decide" (glyph 0).
    void SetFooterGuides(const char* cancelGuide);
    void EnsureUiTree(int32_t slot, const char* name);
    void DeleteUiTree(int32_t slot);
    void SetViewFlag(int32_t bit, uint8_t eventCode);
    void DispatchInput();
    void StepHeldAction(int16_t direction, int32_t key);
    void ConfirmPurchase();
    void ApplyPurchase(int64_t newMoney);
    // Shows the category on show (kListModeFurniture) or the tickets (any other mode).
    void RebuildList(int32_t mode);
    void InstallCancel();
    void InstallDecide(State& state);
    void Speak(const char* textId);
    void PlaySe(const char* wave);
    // The goods of the current list under `cursor`: null on an empty list, the last row for
    // a cursor past the end.
    ShopGoods* GoodsAt(std::vector<ShopGoods>& source, uint8_t& cursor);
    void MarkCurrentRowSoldOut();
    void PlayCurrentRowDecided();
    bool CanBuyNow() const;
    int64_t AmountAfter() const;

    // ---- Members -------------------------------------------------------------------------
    std::vector<int32_t> trees;   // object ids (0: empty)
    std::unique_ptr<Scene::Common::UI::game_MenuBackground> background;
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> header;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> footer;
    std::unique_ptr<Scene::Common::UI::game_UserResource> resource;
    std::unique_ptr<Scene::Common::UI::game_ElementList> list;
    std::unique_ptr<Scene::Common::UI::UIAnimSequenceSet> rowAnimations;
    std::unique_ptr<Scene::Common::UI::game_TutorialShop> tutorial;

    std::deque<uint8_t> stack;
    std::unique_ptr<ShopViewState> view;
    ClubRoomMasterData* master = nullptr;
    State* current = nullptr;

    std::unique_ptr<WaitState> waitState;
    std::unique_ptr<BuyAnimeState> buyAnimeState;
    std::unique_ptr<MenuState> menuState;
    std::unique_ptr<TutorialState> tutorialState;
    std::unique_ptr<ItemWindowState> itemWindowState;
    std::unique_ptr<TicketWindowState> ticketWindowState;
    std::unique_ptr<BuyPopupState> buyPopupState;
    std::unique_ptr<BuyConfirmState> buyConfirmState;
    std::unique_ptr<BuyServiveState> buyServiveState;

    std::vector<ShopGoods> furniture[kShopFurnitureCategories];
    std::vector<ShopGoods>* shown = nullptr;
    int32_t category = 0;
    std::vector<ShopGoods> tickets;

    std::function<void()> decideAction;
    std::function<void()> cancelAction;
    std::function<void(int16_t, bool)> upDownAction;
    std::function<void(int16_t, bool)> categoryAction;
    std::function<void(int16_t, bool)> heldAction;

    int32_t stepCounter = 0;
    int32_t holdCounter = 0;
    int32_t resultScene = kSceneMainMenu;
    bool firstFrame = false;
    bool greeted = false;
    bool fromClubRoom = false;
    bool openTickets = false;
    bool initialized = false;
};
