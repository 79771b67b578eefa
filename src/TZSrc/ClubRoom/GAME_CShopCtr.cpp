/*
 * Runs the shop screen as a stack of state ids. Initialize builds the goods, scene trees, widgets
 * and states, pushes the first ids and enters the top one; Update then clears the last frame's
 * view flags, lets the current state handle the keys and reports the end once the stack is empty.
 * A state changes the screen by pushing or popping an id and calling ChangeState, and the Enter
 * that follows installs the key actions it wants. The views learn what to redraw from the shared
 * view state, through flag bits and event codes.
 */
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/GAME_CShopCtrImpl.h"
#include "TZSrc/ClubRoom/ShopPurchaseStates.h"
#include "TZSrc/ClubRoom/ShopServices.h"
#include "TZSrc/ClubRoom/game_ShopItemElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"

namespace ui = Scene::Common::UI;
using Impl = GAME_CShopCtr::Impl;

namespace {

// Indexed by tree slot, so the order must match the slot constants. The last slot has no name here
// and starts empty.
constexpr const char* const kTreeNames[Impl::kTreeCount - 1] = {"Header",  "Footer",           "BG",
                                                                  "TopMenu", "ItemDetailWindow", "UserResource"};
constexpr uint8_t kBackgroundMask = 128;
constexpr int32_t kMenuWait = 13;
constexpr int32_t kListWait = 15;
constexpr int32_t kGlyphCancel = 2;
constexpr int32_t kGlyphDecide = 0;
constexpr int32_t kHoldLimit = 72;   // 1.2 s at 60 frames
constexpr uint32_t kHeaderDatabaseSlot = 2421;

ui::ScrollViewParam ShopListLayout()
{
    ui::ScrollViewParam p;
    p.originX = 364.0f;
    p.originY = 205.333f;
    p.viewWidth = 408.0f;
    p.viewHeight = 370.667f;
    p.mode = ui::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = 5;
    p.wrap = 1;
    p.spacing = 9.333f;
    p.paging = 1;
    return p;
}

// A missing buffer gives null and size 0 together. The bytes stay in the buffer table, so the
// pointer is only good while the buffer is loaded.
const char* HeaderDatabase(size_t* size)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kHeaderDatabaseSlot);
    *size = bytes != nullptr ? size_t(buffers.GetSize(kHeaderDatabaseSlot)) : 0;
    return reinterpret_cast<const char*>(bytes);
}

} // namespace

// The wait between steps of a held key, shrinking with the cube of the hold time: 0 frames give 30
// / 6 = 5, 36 frames give 27 / 6 = 4, 60 frames give 14 / 6 = 2 and 72 frames give 1 / 6 = 0.
// DispatchInput stops counting at 72, so the result does not go below 0.
int32_t ShopHeldInterval(int32_t holdFrames)
{
    const float seconds = float(holdFrames) / 60.0f;
    const float x = seconds / 1.2f;
    return (30 - int32_t(29.0f * x * x * x)) / 6;
}

// ---- States of the menus, lists and waits ---------------------------------------------------

class Impl::MenuState final : public State {
public:
    explicit MenuState(Impl& owner) : State(owner, kShopStateMenuWait) {}

    void Enter() override
    {
        // Old actions go first; otherwise a key the new state does not use would still run the
        // previous state's action.
        m.ClearActions();
        m.InstallCancel();
        m.InstallDecide(*this);
        m.upDownAction = [this](int16_t d, bool fresh) { SelectEntry(d, fresh); };
        if (m.list)
            m.list->SetCurrentSelected(false);
        // The mask keeps the index inside the two-entry table.
        selected = kTable[v.menuEntry & 1];
        m.SetViewFlag(kShopFlagMenuEntry, v.eventCode);
        m.SetViewFlag(kShopFlagList, v.eventCode);
        v.listEvent = kShopListFromMenu;
        m.SetFooterGuides(m.fromClubRoom ? "GB_ToClubRoom" : "GB_Return");
    }

    void Update() override { m.DispatchInput(); }

    // Moves between the two menu entries and shows the matching list as a preview, while the keys
    // stay with the menu.
    void SelectEntry(int16_t direction, bool fresh)
    {
        // A held key stops at either end; a fresh press wraps, so up on entry 0 goes to entry 1.
        if (!fresh && ((v.menuEntry == 0 && direction < 0) || (v.menuEntry == 1 && direction > 0)))
            return;
        v.previousMenuEntry = v.menuEntry;
        v.menuEntry = uint8_t(WrapIndex(int32_t(v.menuEntry) + direction, 0, 1));
        selected = kTable[v.menuEntry];
        v.eventCode = kShopEventMoved;
        m.EnsureUiTree(kTreeDetail, "ItemDetailWindow");
        m.RebuildList(v.menuEntry == 0 ? kListModeFurniture : kListModeTickets);
        // The rebuilt list has a cursor row again, which must look unselected as long as the menu
        // has the focus.
        if (m.list)
            m.list->SetCurrentSelected(false);
        v.listMode = v.menuEntry;
        m.SetViewFlag(kShopFlagGoods, kShopEventMoved);
        m.SetViewFlag(kShopFlagList, kShopEventMoved);
        v.listEvent = kShopListFromMenu;
        m.SetViewFlag(kShopFlagMenuEntry, kShopEventMoved);
        m.PlaySe("se002.wav");
        m.Speak(v.menuEntry == 0 ? "GC_Shop_0" : "GC_Shop_1");
    }

    void OnDecide() override
    {
        m.SetViewFlag(kShopFlagMenuEntry, kShopEventDecided);
        // The wait state is told its follow-up state and length before it is pushed, because
        // ChangeState enters it at once.
        m.waitState->Start(selected, kMenuWait);
        m.PushState(nextId);
        m.ChangeState();
        m.PlaySe("se000.wav");
    }

    static constexpr uint8_t kTable[2] = {kShopStateItemList, kShopStateTicketList};
    uint8_t selected = kShopStateItemList;
};

class Impl::TutorialState final : public State {
public:
    explicit TutorialState(Impl& owner) : State(owner, 0) {}
    void Enter() override
    {
        m.ClearActions();
        if (m.list)
            m.list->SetCurrentSelected(false);
        m.EnsureUiTree(kTreePopup, "Tutorial");
        if (m.tutorial)
            m.tutorial->Open();
    }
    // Once the tutorial is no longer active its tree is deleted and its id popped, which enters
    // the state Initialize put beneath it. Without a tutorial object this happens on the first
    // update.
    void Update() override
    {
        if (m.tutorial)
            m.tutorial->Update();
        if (m.tutorial && m.tutorial->active != 0)
            return;
        m.DeleteUiTree(kTreePopup);
        m.PopState();
        m.ChangeState();
    }
};

// The furniture and the ticket lists share their list frame; the furniture list adds the
// category keys and the returning flag.
class ShopListState : public Impl::State {
public:
    ShopListState(Impl& owner, bool furniture) : State(owner, kShopStateWait), m_furniture(furniture) {}

    // The part of Enter common to both lists. It removes whatever tree is in the popup slot and
    // gives the cursor row its selected look, which the menu had taken away.
    void EnterList()
    {
        m.ClearActions();
        m.InstallCancel();
        m.DeleteUiTree(Impl::kTreePopup);
        if (m.list)
            m.list->SetCurrentSelected(true);
        m.InstallDecide(*this);
    }

    // The list moves its own cursor, and this copies the position into the view state. Goods and
    // flag are updated only when the row changes, and an empty list, having no current element,
    // leaves the stored cursor alone. Keys come last, so a decision applies to the row just
    // reached.
    void Update() override
    {
        if (m.list) {
            m.list->Update(-100);
            // A reference, so the position is remembered for each category separately and GoodsAt
            // can correct it in place.
            uint8_t& cursor = m_furniture ? v.categoryCursors[m.category] : v.ticketCursor;
            const uint32_t at = m.list->GetCursorIndex();
            if (m.list->GetCurrentElement() != nullptr && at != cursor) {
                cursor = uint8_t(at);
                v.currentGoods = m.GoodsAt(m_furniture ? *m.shown : m.tickets, cursor);
                m.SetViewFlag(kShopFlagGoods, v.eventCode);
            }
        }
        m.DispatchInput();
    }

    void OnDecide() override
    {
        // Sold-out goods get the refusal sound and the list stays in control.
        if (v.currentGoods == nullptr || v.currentGoods->stock <= 0) {
            m.PlaySe("se008.wav");
            return;
        }
        m.PlayCurrentRowDecided();
        m.waitState->Start(kShopStateBuyPopup, kListWait);
        // Must be set before the state changes; the next Enter of the furniture list reads it when
        // the purchase is over.
        if (m_furniture)
            returning = true;
        m.PushState(nextId);
        m.ChangeState();
        m.PlaySe("se000.wav");
    }

    bool returning = false;

private:
    bool m_furniture;
};

class Impl::ItemWindowState final : public ShopListState {
public:
    explicit ItemWindowState(Impl& owner) : ShopListState(owner, true) {}
    void Enter() override
    {
        EnterList();
        // Installed ahead of the early return below, since EnterList has just cleared the actions
        // and the category keys are needed on the way back too.
        m.categoryAction = [this](int16_t d, bool fresh) { MoveCategory(d, fresh); };
        m.SetViewFlag(kShopFlagGoods, v.eventCode);
        // Coming back from a purchase, the list and the footer are already in place, so only the
        // goods flag is raised. The mark is used up here, so an entry from the menu raises the
        // list flag again.
        if (returning) {
            returning = false;
            return;
        }
        m.SetViewFlag(kShopFlagList, v.eventCode);
        m.SetFooterGuides("GB_BuyEnd");
    }
    void MoveCategory(int16_t direction, bool fresh)
    {
        const int32_t last = kShopFurnitureCategories - 1;
        // As in the menu, holding the key stops at the first and last category, while a fresh
        // press wraps round.
        if (!fresh && ((m.category == 0 && direction < 0) || (m.category == last && direction > 0)))
            return;
        // The category must change before RebuildList, which picks the goods and the cursor by it.
        m.category = WrapIndex(m.category + direction, 0, last);
        m.RebuildList(kListModeFurniture);
        m.SetViewFlag(kShopFlagGoods, v.eventCode);
        m.SetViewFlag(kShopFlagList, v.eventCode);
        m.PlaySe("se002.wav");
    }
};

class Impl::TicketWindowState final : public ShopListState {
public:
    explicit TicketWindowState(Impl& owner) : ShopListState(owner, false) {}
    void Enter() override
    {
        EnterList();
        m.SetViewFlag(kShopFlagGoods, v.eventCode);
        m.SetFooterGuides("GB_BuyEnd");
    }
};

// ---- The private block ------------------------------------------------------------------------

Impl::Impl() = default;
Impl::~Impl() = default;

// Makes the state on top of the stack current and enters it, also when it is uncovered again by a
// pop. An id without a state object leaves the current one as it is. When the last id is gone,
// Update sees the empty stack and ends the shop.
void Impl::ChangeState()
{
    const uint8_t id = TopId();
    State* next = nullptr;
    switch (id) {
    case kShopStateMenu: next = menuState.get(); break;
    case kShopStateMenuWait:
    case kShopStateWait: next = waitState.get(); break;
    case kShopStateTutorial: next = tutorialState.get(); break;
    case kShopStateItemList: next = itemWindowState.get(); break;
    case kShopStateTicketList: next = ticketWindowState.get(); break;
    case kShopStateBuyPopup: next = buyPopupState.get(); break;
    case kShopStateBuyAnime: next = buyAnimeState.get(); break;
    case kShopStateBuyConfirm: next = buyConfirmState.get(); break;
    case kShopStateBuyService: next = buyServiveState.get(); break;
    default: return;
    }
    if (next == nullptr)
        return;
    current = next;
    current->Enter();
}

// Only changes the stack; nothing is entered until ChangeState runs. Id 0 stands for no state and
// is refused.
bool Impl::PushState(uint8_t id)
{
    if (id == 0)
        return false;
    stack.push_back(id);
    return true;
}

void Impl::PopState()
{
    if (!stack.empty())
        stack.pop_back();
}

void Impl::ClearActions()
{
    decideAction = nullptr;
    cancelAction = nullptr;
    upDownAction = nullptr;
    categoryAction = nullptr;
    heldAction = nullptr;
}

// Goes back one state. In the menu, the lowest id on the stack, this empties the stack and so
// closes the shop.
void Impl::InstallCancel()
{
    cancelAction = [this] {
        PopState();
        ChangeState();
        PlaySe("se001.wav");
    };
}

void Impl::InstallDecide(State& state)
{
    // The action keeps a reference to the state, so it must be cleared before the state is
    // destroyed; Release does so first.
    decideAction = [&state] { state.OnDecide(); };
}

void Impl::SetFooterGuides(const char* cancelGuide)
{
    if (!footer)
        return;
    footer->ClearGuides();
    footer->AddGuide(cancelGuide, kGlyphCancel);
    footer->AddGuide("GB_Decide", kGlyphDecide);
    // Laid out after both guides are in, since the old ones were cleared.
    footer->LayoutGuides();
}

// Creates a tree only if its slot is empty, so states may call this freely. If the script has no
// such entry the slot stays 0, and a later call tries again.
void Impl::EnsureUiTree(int32_t slot, const char* name)
{
    if (slot < 0 || slot >= int32_t(trees.size()) || trees[size_t(slot)] != 0)
        return;
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (object == nullptr) {
        std::fprintf(stderr, "shop: the scene script has no entry \"%s\"\n", name);
        return;
    }
    trees[size_t(slot)] = object->id;
}

void Impl::DeleteUiTree(int32_t slot)
{
    if (slot < 0 || slot >= int32_t(trees.size()) || trees[size_t(slot)] == 0)
        return;
    GAME_CETCManager::GetInstance().DeleteObjectByID(trees[size_t(slot)]);
    // Zeroing the slot makes a second delete harmless and lets EnsureUiTree create the tree anew.
    trees[size_t(slot)] = 0;
}

// Bits add up over a frame, while the event code is that of the last call. Bit 3, for example,
// sets the value 8.
void Impl::SetViewFlag(int32_t bit, uint8_t eventCode)
{
    view->changeFlags |= 1u << bit;
    view->eventCode = eventCode;
}

void Impl::Speak(const char* textId)
{
    if (footer)
        footer->GetGuideCharacter().Speak(textId, 0);
}

void Impl::PlaySe(const char* wave) { GetShopServices().PlaySe(wave); }

// Pulls a cursor past the end back to the last item and writes it back: with 5 goods, 9 becomes 4.
// The pointer leads into the vector and is valid only until the vector changes.
ShopGoods* Impl::GoodsAt(std::vector<ShopGoods>& source, uint8_t& cursor)
{
    if (source.empty())
        return nullptr;
    if (cursor >= source.size())
        cursor = uint8_t(source.size() - 1);
    return &source[cursor];
}

// Refills the list from the goods in the same order, so a row index is also an index into the
// goods; the list states rely on that.
void Impl::RebuildList(int32_t mode)
{
    if (!list)
        return;
    list->DeleteElements();
    list->ResetScroll();
    const bool furnitureList = mode == kListModeFurniture;
    shown = &furniture[category];
    std::vector<ShopGoods>& source = furnitureList ? *shown : tickets;
    const int8_t group = int8_t(GetLanguageFontGroup());
    for (ShopGoods& goods : source) {
        auto* row = new game_ShopItemElement(rowAnimations.get(), goods.name, group);
        // A row value of 1 stands for sold out, as in MarkCurrentRowSoldOut.
        row->SetValue(goods.stock < 1 ? 1 : 0);
        list->AddElement(row);
    }
    uint8_t& cursor = furnitureList ? view->categoryCursors[category] : view->ticketCursor;
    view->currentGoods = GoodsAt(source, cursor);
    // An empty list has no row to put the cursor on; currentGoods is then null.
    if (!source.empty())
        list->SetCursor(cursor, false);
}

void Impl::MarkCurrentRowSoldOut()
{
    if (list)
        if (ui::game_ElementBase* row = list->GetCurrentElement())
            row->SetValue(1);
}

void Impl::PlayCurrentRowDecided()
{
    if (list)
        if (ui::game_ElementBase* row = list->GetCurrentElement())
            row->OnCancel();
}

// Decide comes before cancel, and either one ends the frame's input, because the state may have
// changed under it. Otherwise the two direction pairs are tried and then the held keys.
void Impl::DispatchInput()
{
    IShopServices& keys = GetShopServices();
    if (decideAction && keys.IsKeyTrigger(GAME_CShopCtr::kKeyDecide)) {
        // Runs a copy: the action may change state, and the new state's Enter clears or replaces
        // decideAction while it is still running.
        auto action = decideAction;
        action();
        return;
    }
    if (cancelAction && keys.IsKeyTrigger(GAME_CShopCtr::kKeyCancel)) {
        auto action = cancelAction;
        action();
        return;
    }
    const auto pair = [&](std::function<void(int16_t, bool)>& action, int32_t back, int32_t on) {
        if (!action)
            return;
        auto run = action;
        // The back key wins if both are held. The second argument tells a fresh press from a
        // repeat, which decides whether the cursor may wrap.
        if (keys.IsKeyRepeat(back))
            run(-1, keys.IsKeyTrigger(back));
        else if (keys.IsKeyRepeat(on))
            run(+1, keys.IsKeyTrigger(on));
    };
    pair(upDownAction, GAME_CShopCtr::kKeyUp, GAME_CShopCtr::kKeyDown);
    pair(categoryAction, GAME_CShopCtr::kKeyCategoryBack, GAME_CShopCtr::kKeyCategoryNext);
    if (heldAction) {
        // The counter must exceed the interval: at 5 it takes six frames of counting before the
        // step, at 0 just one. It then stays there until a key is held, so a press after a pause
        // acts at once.
        if (stepCounter > ShopHeldInterval(holdCounter)) {
            if (keys.IsKeyPress(GAME_CShopCtr::kKeyLeft))
                StepHeldAction(-1, GAME_CShopCtr::kKeyLeft);
            else if (keys.IsKeyPress(GAME_CShopCtr::kKeyRight))
                StepHeldAction(+1, GAME_CShopCtr::kKeyRight);
        } else {
            ++stepCounter;
        }
        if (holdCounter < kHoldLimit)
            ++holdCounter;
    }
}

// A fresh press starts the acceleration over, so repeated taps do not inherit the speed of an
// earlier hold.
void Impl::StepHeldAction(int16_t direction, int32_t key)
{
    const bool fresh = GetShopServices().IsKeyTrigger(key);
    if (fresh)
        holdCounter = 0;
    if (heldAction) {
        auto run = heldAction;
        run(direction, fresh);
    }
    stepCounter = 0;
}

// ---- The controller ---------------------------------------------------------------------------

GAME_CShopCtr::GAME_CShopCtr() : m_impl(std::make_unique<Impl>()) {}

GAME_CShopCtr::~GAME_CShopCtr()
{
    // The run's controller outlives the scene objects' manager at exit: the trees are gone
    // with it, so only the memory goes here.
    if (m_impl)
        m_impl->trees.clear();
}

// Builds the whole screen and returns the scene that follows the shop. SetOpenedFromClubRoom or
// SetOpenedForTickets must be called before this, as the flags decide the header, the first state
// and that scene.
int32_t GAME_CShopCtr::Initialize()
{
    Impl& m = *m_impl;
    // Saved because Release clears both flags, and they describe the opening that is about to
    // happen.
    const bool fromClubRoom = m.fromClubRoom, openTickets = m.openTickets;
    if (m.initialized)
        Release();
    m.fromClubRoom = fromClubRoom;
    m.openTickets = openTickets;
    m.trees.assign(Impl::kTreeCount, 0);
    m.stepCounter = m.holdCounter = 0;
    m.view = std::make_unique<ShopViewState>();
    m.greeted = false;

    m.master = &ClubRoomMasterData::GetInstance();
    // A refused load is reported only if no catalogue is held from before; the shop opens either
    // way.
    if (!m.master->LoadCatalogue(kClubRoomDatabaseSlot) && !m.master->HasCatalogue())
        std::fprintf(stderr, "shop: the furniture catalogue was refused; the furniture lists stay empty\n");
    BuildFurnitureGoods(m.furniture);
    m.tickets.clear();
    BuildTicketGoods(m.tickets);
    // The ticket refresh also returns the money shown, so it runs before the first list is built.
    m.view->money = RefreshTicketStock(m.tickets);
    m.category = 0;
    m.shown = &m.furniture[0];

    for (int32_t slot = 0; slot < Impl::kTreeCount - 1; ++slot)
        m.EnsureUiTree(slot, kTreeNames[slot]);

    m.background = std::make_unique<ui::game_MenuBackground>();
    m.background->Load(kBackgroundMask);
    m.header = std::make_unique<ui::game_MenuHeader>();
    size_t databaseSize = 0;
    const char* database = HeaderDatabase(&databaseSize);
    if (database == nullptr)
        std::fprintf(stderr, "shop: the header image table is missing; the header shows without it\n");
    const std::string databaseName =
        std::string("ui_headerimage_database_") + CSaveDataManager::GetInstance()->GetLanguageCode() + ".json";
    if (m.fromClubRoom) {
        m.header->Setup("Shop_HeaderText_01.hip", database, databaseSize, databaseName.c_str());
        m.header->PushImage("Shop_HeaderSubText.hip");
    } else {
        m.header->Setup("Shop_HeaderText.hip", database, databaseSize, databaseName.c_str());
    }

    m.resource = std::make_unique<ui::game_UserResource>();
    m.resource->Setup(false);
    m.resource->UpdateAmounts();
    m.resource->SetUnitVisible(Impl::kUnitFans, false);
    m.resource->UpdateLayout();
    m.resource->SetPivot(1.0f, 0.5f);

    m.tutorial = std::make_unique<ui::game_TutorialShop>();
    m.tutorial->Setup();

    m.footer = std::make_unique<ui::game_MenuFooter>();
    m.footer->Initialize(1, nullptr, nullptr);
    // The tutorial state sets no guides of its own, so these stay on screen while it runs.
    m.SetFooterGuides(m.fromClubRoom ? "GB_BuyEnd" : "GB_Return");

    m.rowAnimations.reset(MakeShopRowAnimations());
    m.list = std::make_unique<ui::game_ElementList>();
    m.list->Create();
    m.list->Setup(ShopListLayout());

    // All states must exist before ChangeState below, which does nothing for one that is null.
    m.waitState = std::make_unique<Impl::WaitState>(m);
    m.buyAnimeState = std::make_unique<Impl::BuyAnimeState>(m);
    m.menuState = std::make_unique<Impl::MenuState>(m);
    m.tutorialState = std::make_unique<Impl::TutorialState>(m);
    m.itemWindowState = std::make_unique<Impl::ItemWindowState>(m);
    m.ticketWindowState = std::make_unique<Impl::TicketWindowState>(m);
    m.buyPopupState = std::make_unique<Impl::BuyPopupState>(m);
    m.buyConfirmState = std::make_unique<Impl::BuyConfirmState>(m);
    m.buyServiveState = std::make_unique<Impl::BuyServiveState>(m);

    ShopViewState& v = *m.view;
    m.RebuildList(kListModeFurniture);
    // Keeps the first Update from wiping the flags raised here before the views have seen them.
    m.firstFrame = true;
    m.SetViewFlag(kShopFlagGoods, v.eventCode);
    m.SetViewFlag(kShopFlagList, v.eventCode);
    v.listEvent = kShopListFromMenu;
    m.stack.clear();
    // The menu lies at the bottom, so cancelling a list opened directly leads to the menu. Opened
    // for tickets with the tutorial due, the stack is menu, ticket list, tutorial, and only the
    // top one is entered now.
    m.PushState(kShopStateMenu);
    if (m.openTickets) {
        v.menuEntry = 1;
        v.listMode = 1;
        // Starts on the second ticket; with just one ticket, GoodsAt brings the cursor back to 0.
        v.ticketCursor = 1;
        m.RebuildList(kListModeTickets);
        m.list->SetCurrentSelected(false);
        m.PushState(kShopStateTicketList);
        v.listEvent = kShopListDirect;
        m.SetViewFlag(kShopFlagMenuEntry, kShopEventDirect);
    } else if (m.fromClubRoom) {
        m.PushState(kShopStateItemList);
        v.listEvent = kShopListDirect;
        m.SetViewFlag(kShopFlagMenuEntry, kShopEventDirect);
    }
    if (CSaveDataManager::GetInstance()->IsFlagSet(kTutorialFlag) == 0)
        m.PushState(kShopStateTutorial);
    m.ChangeState();
    m.resultScene = m.fromClubRoom ? kSceneClubRoom : kSceneMainMenu;
    m.initialized = true;
    return m.resultScene;
}

// Returns true when the shop is over, or was not initialized. The widgets are updated during a
// fade too, but states and keys wait until it has finished.
bool GAME_CShopCtr::Update()
{
    Impl& m = *m_impl;
    if (!m.initialized)
        return true;
    if (m.background)
        m.background->Update();
    if (m.header)
        m.header->Update();
    if (m.resource)
        m.resource->UpdateTree();
    if (m.footer)
        m.footer->Update();
    if (!m.firstFrame) {
        m.view->changeFlags = 0;
        m.view->eventCode = 0;
        m.view->listEvent = 0;
    }
    m.firstFrame = false;
    if (!GetShopServices().IsFadeFinished())
        return false;
    // The greeting is spoken once, and waits until the tutorial has left the top of the stack.
    if (!m.greeted && m.TopId() != kShopStateTutorial) {
        m.greeted = true;
        m.Speak("GC_Shop_Default");
    }
    if (m.current != nullptr && !m.stack.empty())
        m.current->Update();
    // Tested after the state's update, so the cancel that empties the stack ends the shop in the
    // same frame.
    return m.stack.empty();
}

// Takes the screen down and clears the opening flags, so the next opening counts as one from the
// main menu unless it is set again. The result scene is kept, and GetNextSceneId still answers
// afterwards.
void GAME_CShopCtr::Release()
{
    Impl& m = *m_impl;
    // First of all, since the actions hold references to the states destroyed below.
    m.ClearActions();
    m.greeted = m.fromClubRoom = m.openTickets = false;
    for (int32_t slot = 0; slot < int32_t(m.trees.size()); ++slot)
        m.DeleteUiTree(slot);
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    for (std::vector<ShopGoods>& goods : m.furniture)
        std::vector<ShopGoods>().swap(goods);
    std::vector<ShopGoods>().swap(m.tickets);
    // Both pointers would otherwise lead to goods and states that are gone.
    m.shown = nullptr;
    m.current = nullptr;
    GetShopServices().ReleaseNotices();
    m.waitState.reset();
    m.buyAnimeState.reset();
    m.menuState.reset();
    m.tutorialState.reset();
    m.itemWindowState.reset();
    m.ticketWindowState.reset();
    m.buyPopupState.reset();
    m.buyConfirmState.reset();
    m.buyServiveState.reset();
    if (m.list) {
        m.list->DeleteElements();
        m.list->Destroy();
        m.list.reset();
    }
    m.rowAnimations.reset();
    m.stack.clear();
    if (m.header)
        m.header->Release();
    if (m.footer)
        m.footer->Reset();
    if (m.tutorial)
        m.tutorial->Release();
    m.resource.reset();
    m.background.reset();
    m.header.reset();
    m.footer.reset();
    m.tutorial.reset();
    m.view.reset();
    m.initialized = false;
}

bool GAME_CShopCtr::IsInitialized() const { return m_impl->initialized; }
int32_t GAME_CShopCtr::GetNextSceneId() const { return m_impl->resultScene; }
ShopViewState* GAME_CShopCtr::GetViewState() const { return m_impl->view.get(); }

bool GAME_CShopCtr::IsViewFlagSet(int32_t bit) const
{
    // The range test comes before the shift, which is undefined for a bit outside 0 to 31.
    return m_impl->view && bit >= 0 && bit < 32 && (m_impl->view->changeFlags & (1u << bit)) != 0;
}

// The money left after the chosen quantity: 1000 less 3 at 250 is 250. The factors are widened
// first so the product cannot overflow 32 bits, and the result may be negative, which CanBuyNow
// tests for.
int64_t Impl::AmountAfter() const
{
    const ShopViewState& v = *view;
    if (v.currentGoods == nullptr)
        return v.money;
    return v.money - int64_t(v.quantity) * int64_t(v.currentGoods->unitPrice);
}

// Needs goods, a quantity above 0, enough money and room below the ownership limit: owning 8 of at
// most 10 allows 2 more, but not 3.
bool Impl::CanBuyNow() const
{
    const ShopViewState& v = *view;
    if (v.currentGoods == nullptr || v.quantity == 0)
        return false;
    return AmountAfter() >= 0 && int32_t(v.currentGoods->owned) + v.quantity <= int32_t(v.currentGoods->maximum);
}

// Without a view state, before Initialize or after Release, this gives 0 and CanBuy gives false.
int64_t GAME_CShopCtr::GetAmountAfterPurchase() const { return m_impl->view ? m_impl->AmountAfter() : 0; }
bool GAME_CShopCtr::CanBuy() const { return m_impl->view && m_impl->CanBuyNow(); }
int32_t GAME_CShopCtr::GetCategoryIndex() const { return m_impl->category; }
int32_t GAME_CShopCtr::GetTopStateId() const { return m_impl->TopId(); }
int32_t GAME_CShopCtr::GetStackDepth() const { return int32_t(m_impl->stack.size()); }
bool GAME_CShopCtr::IsOpenedFromClubRoom() const { return m_impl->fromClubRoom; }
void GAME_CShopCtr::SetOpenedFromClubRoom() { m_impl->fromClubRoom = true; }

// Sets the club room flag as well, so the header and the scene to return to are those of the club
// room.
void GAME_CShopCtr::SetOpenedForTickets()
{
    m_impl->fromClubRoom = true;
    m_impl->openTickets = true;
}

// Category -1 stands for the tickets; other values outside the furniture categories give null.
const std::vector<ShopGoods>* GAME_CShopCtr::GetGoods(int32_t category) const
{
    if (category == -1)
        return &m_impl->tickets;
    return category >= 0 && category < kShopFurnitureCategories ? &m_impl->furniture[category] : nullptr;
}

ui::game_MenuBackground* GAME_CShopCtr::GetBackground() const { return m_impl->background.get(); }
ui::game_MenuHeader* GAME_CShopCtr::GetHeader() const { return m_impl->header.get(); }
ui::game_MenuFooter* GAME_CShopCtr::GetFooter() const { return m_impl->footer.get(); }
ui::game_UserResource* GAME_CShopCtr::GetResource() const { return m_impl->resource.get(); }
ui::game_ElementList* GAME_CShopCtr::GetList() const { return m_impl->list.get(); }
ui::game_TutorialShop* GAME_CShopCtr::GetTutorial() const { return m_impl->tutorial.get(); }

GAME_CShopCtr& GetShopController()
{
    static GAME_CShopCtr controller;
    return controller;
}
