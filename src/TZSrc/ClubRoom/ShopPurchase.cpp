/*
 * Carries a purchase from the quantity popup to the save record. Deciding on a button or
 * cancelling starts the closing animation and then the wait state, which goes on to the purchase
 * notice or leaves the popup. When the notice closes, the survival notice may take its place;
 * either way ConfirmPurchase ends the flow and ApplyPurchase updates the record, the goods and the
 * displayed amounts. The states share the view's current goods, quantity and popup focus, and
 * report changes through SetViewFlag.
 */
#include <algorithm>
#include <cstdio>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ShopPurchaseStates.h"
#include "TZSrc/ClubRoom/ShopServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/game_UserResource.h"

using Impl = GAME_CShopCtr::Impl;

namespace {

constexpr int32_t kPurchaseNotice = 0;
constexpr int32_t kSurvivalNotice = 1;
constexpr uint8_t kFocusQuantity = 0;
constexpr uint8_t kFocusBack = 1;
constexpr uint8_t kFocusBuy = 2;

} // namespace

// ---- Closing animation -------------------------------------------------------------------------

void Impl::BuyAnimeState::Enter()
{
    m.ClearActions();
    count = kFrames;
    waitLength = kWait;
}

void Impl::BuyAnimeState::Update()
{
    // With count starting at 13, twelve updates return here and the thirteenth goes on.
    if (--count > 0)
        return;
    // The animation leaves the stack before the wait state is pushed, so the wait state sits
    // directly on the popup. That depth matters, since WaitState pops a second state when its next
    // id is 0.
    m.PopState();
    m.SetViewFlag(kShopFlagPopupClosed, kShopEventClosed);
    m.waitState->Start(nextId, waitLength);
    m.PushState(kShopStateWait);
    m.ChangeState();
}

// ---- Quantity popup -------------------------------------------------------------------------

void Impl::BuyPopupState::Enter()
{
    m.ClearActions();
    m.cancelAction = [this] { OnCancel(); };
    m.EnsureUiTree(kTreePopup, "BuyPopup");
    m.PlaySe("se004.wav");
    m.InstallDecide(*this);
    m.upDownAction = [this](int16_t d, bool fresh) { ToggleFocus(d, fresh); };
    m.heldAction = [this](int16_t d, bool fresh) { ChangeQuantity(d, fresh); };
    v.popupFocus = kFocusQuantity;
    v.quantity = 1;
    button = 0;
}

// There are only two rows, so either direction leads to the other one. Held input stops at the
// outer edge instead of cycling, while a fresh press crosses. Returning to the buttons restores
// the last one used, since their focus value is button + 1.
void Impl::BuyPopupState::ToggleFocus(int16_t direction, bool fresh)
{
    if (!fresh && ((v.popupFocus == kFocusQuantity && direction < 0) || (v.popupFocus != kFocusQuantity && direction > 0)))
        return;
    v.previousPopupFocus = v.popupFocus;
    v.popupFocus = v.popupFocus == kFocusQuantity ? uint8_t(button + 1) : kFocusQuantity;
    m.SetViewFlag(kShopFlagPopupFocus, kShopEventMoved);
    m.PlaySe("se002.wav");
}

void Impl::BuyPopupState::ChangeQuantity(int16_t direction, bool fresh)
{
    // Input is dropped while a focus change is still flagged in changeFlags.
    if ((v.changeFlags & (1u << kShopFlagPopupFocus)) != 0)
        return;
    const ShopGoods* goods = v.currentGoods;
    if (goods == nullptr)
        return;
    if (v.popupFocus == kFocusQuantity) {
        const int32_t wanted = int32_t(v.quantity) + direction;
        if (wanted < 1 || wanted > goods->stock)
            return;
        // Holding to raise the quantity pauses at what the money covers: 50,000 with a unit price
        // of 20,000 pauses at 2. A fresh press may go past that, up to the stock, and OnDecide
        // then relies on CanBuyNow. The price check also prevents a division by zero.
        if (goods->unitPrice != 0 && direction > 0 && !fresh) {
            const int64_t affordable = std::max<int64_t>(v.money, 0) / int64_t(goods->unitPrice);
            if (int64_t(v.quantity) == affordable)
                return;
        }
        m.SetViewFlag(kShopFlagQuantity, kShopEventQuantity);
        v.quantity = int16_t(wanted);
        m.PlaySe("se002.wav");
        return;
    }
    if (!fresh && ((button == 0 && direction < 0) || (button == 1 && direction > 0)))
        return;
    v.previousPopupFocus = v.popupFocus;
    m.SetViewFlag(kShopFlagPopupFocus, kShopEventMoved);
    button = uint8_t(WrapIndex(int32_t(button) + direction, 0, 1));
    v.popupFocus = uint8_t(button + 1);
    m.PlaySe("se002.wav");
}

void Impl::BuyPopupState::CloseWith(uint8_t next, const char* wave)
{
    // Has to be set before the animation finishes, as its Update hands the id to the wait state.
    m.buyAnimeState->nextId = next;
    m.PushState(kShopStateBuyAnime);
    m.ChangeState();
    m.PlaySe(wave);
}

void Impl::BuyPopupState::OnDecide()
{
    switch (v.popupFocus) {
    case kFocusQuantity:
        if (v.quantity == 0) {
            m.PlaySe("se008.wav");
            return;
        }
        // Deciding on the quantity only moves the focus to the buy button; it takes another decide
        // to purchase.
        button = 1;
        v.previousPopupFocus = kFocusQuantity;
        v.popupFocus = kFocusBuy;
        m.SetViewFlag(kShopFlagPopupFocus, kShopEventMoved);
        m.PlaySe("se002.wav");
        return;
    case kFocusBack:
        v.previousPopupFocus = kFocusBack;
        m.SetViewFlag(kShopFlagPopupFocus, kShopEventDecided);
        CloseWith(0, "se000.wav");
        return;
    default:
        // A refusal leaves the popup open with its focus unchanged.
        if (!m.CanBuyNow()) {
            m.PlaySe("se008.wav");
            return;
        }
        v.previousPopupFocus = kFocusBuy;
        m.SetViewFlag(kShopFlagPopupFocus, kShopEventDecided);
        CloseWith(nextId, "se000.wav");
        return;
    }
}

void Impl::BuyPopupState::OnCancel()
{
    // Cancelling is presented as a decided back button, so both ways out raise the same flag and
    // close with id 0.
    button = 0;
    v.previousPopupFocus = v.popupFocus;
    v.popupFocus = kFocusBack;
    m.SetViewFlag(kShopFlagPopupFocus, kShopEventDecided);
    CloseWith(0, "se001.wav");
}

// ---- Notices --------------------------------------------------------------------------------

void Impl::BuyConfirmState::Enter()
{
    m.ClearActions();
    m.DeleteUiTree(kTreePopup);
    GetShopServices().OpenNotice(kPurchaseNotice, "Shop_purchase_pop", v.currentGoods ? v.currentGoods->name : nullptr,
                                 v.quantity);
}

void Impl::BuyConfirmState::Update()
{
    IShopServices& services = GetShopServices();
    services.UpdateNotice(kPurchaseNotice);
    if (services.IsNoticeShowing(kPurchaseNotice))
        return;
    // Nothing has been applied yet, so owned is still the count before this purchase and 0
    // identifies the first one. The survival state replaces this one, keeping the stack depth
    // ConfirmPurchase expects.
    const ShopGoods* goods = v.currentGoods;
    if (goods != nullptr && goods->kind != kShopKindTicket && goods->index == GAME_CShopCtr::kSurvivalGoodsIndex &&
        goods->owned == 0) {
        m.PopState();
        m.PushState(kShopStateBuyService);
        m.ChangeState();
        return;
    }
    m.ConfirmPurchase();
}

void Impl::BuyServiveState::Enter()
{
    m.ClearActions();
    GetShopServices().OpenNotice(kSurvivalNotice, "Shop_DUNEXunlock", nullptr, 0);
}

void Impl::BuyServiveState::Update()
{
    IShopServices& services = GetShopServices();
    services.UpdateNotice(kSurvivalNotice);
    if (services.IsNoticeShowing(kSurvivalNotice))
        return;
    m.ConfirmPurchase();
}

// ---- The purchase ---------------------------------------------------------------------------

void Impl::ConfirmPurchase()
{
    // Two pops remove the notice state and the popup beneath it. The sold-out check has to follow
    // ApplyPurchase, which lowers the stock; a refused purchase leaves the stock as it was.
    PopState();
    PopState();
    ChangeState();
    ApplyPurchase(AmountAfter());
    if (view->currentGoods != nullptr && view->currentGoods->stock <= 0)
        MarkCurrentRowSoldOut();
}

void Impl::ApplyPurchase(int64_t newMoney)
{
    ShopViewState& v = *view;
    ShopGoods* goods = v.currentGoods;
    if (goods == nullptr || v.quantity <= 0 || newMoney < 0) {
        PlaySe("se008.wav");
        return;
    }
    const int32_t quantity = v.quantity;
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    SystemData* record = save->GetSystemData();
    // What can refuse goes first: the money is taken only once the goods are in the record.
    if (goods->kind == kShopKindTicket) {
        const bool added = goods->index == 0 ? CSaveDataManager::AddScoutTickets(quantity)
                                             : CSaveDataManager::AddRoomTickets(quantity);
        if (!added) {
            std::fprintf(stderr, "shop: the save record refused %d of %s\n", quantity, goods->name);
            PlaySe("se008.wav");
            return;
        }
    } else {
        // The goods' index is a catalogue position, so it finds the item regardless of where
        // sorting put the offer.
        const ClubRoomCatalogueItem* item = master != nullptr ? master->GetItem(ShopCategoryOfKind(goods->kind), goods->index)
                                                              : nullptr;
        if (item == nullptr || item->possessionIndex >= uint32_t(SystemData::kCollectionCount)) {
            std::fprintf(stderr, "shop: %s has no possession counter; nothing bought\n", goods->name);
            PlaySe("se008.wav");
            return;
        }
        const uint32_t at = item->possessionIndex;
        // Zero marks goods never obtained, so a later purchase keeps the first time.
        if (record->collectionTimes[at] == 0)
            record->collectionTimes[at] = GetShopServices().Now();
        // The sum is formed in 32 bits and capped: 65,530 plus 10 is stored as 65,535 rather than
        // wrapping to 4.
        record->collectionCounts[at] = uint16_t(std::min<int32_t>(int32_t(record->collectionCounts[at]) + quantity, 0xFFFF));
    }
    goods->owned = uint16_t(std::min<int32_t>(int32_t(goods->owned) + quantity, 0xFFFF));
    goods->stock = int16_t(std::max<int32_t>(int32_t(goods->stock) - quantity, -32768));

    const int64_t before = v.money;
    v.money = newMoney;
    record->pointRecord.points = uint64_t(newMoney);
    if (resource) {
        resource->SetUnitAmount(kUnitMoney, newMoney);
        const SavePointRecord& points = record->pointRecord;
        // Ticket amounts are read back from the record, so this has to come after the tickets were
        // added.
        if (goods->kind == kShopKindTicket)
            resource->SetUnitAmount(goods->index == 0 ? kUnitScout : kUnitRoom,
                                    goods->index == 0 ? points.smallTotal : points.spare);
    }
    std::fprintf(stderr, "shop: bought %s x%d (money %lld -> %lld)\n", goods->name, quantity,
                 static_cast<long long>(before), static_cast<long long>(newMoney));
}
