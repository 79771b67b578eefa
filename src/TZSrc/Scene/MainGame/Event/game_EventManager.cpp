// The event-item table: 320 slots, items created by type id through one factory, keyed by
// (owner, type id), stepped and drawn in slot order and deleted when they end.
#include <memory>

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"
#include "TZSrc/Scene/MainGame/Event/EventItemRanking.h"
#include "TZSrc/Scene/MainGame/Event/EventItemSurvival.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Event/EventItemShadows.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"

namespace {

// The class a type id makes; null for the ids without one here.
game_EventItemBase* MakeEventItem(int32_t type)
{
    // Single ids are matched first, so they take precedence over the id ranges tested below.
    switch (type) {
    case kEventItemShadow: return new game_EventItemShadow;
    case kEventItemCharacterShadow: return new game_EventItemCharacterShadow;
    case kEventItemKivtanShadow: return new game_EventItemKivtanShadow;
    case kEventItemColCylinder: return new game_EventItemColCylinder;
    case kEventItemDamageNumber: return new game_EventItemDamage;
    case kEventItemJustCatch: return new game_EventItemJustCatch;
    case kEventItemOut: return new game_EventItemOutDisp;
    case kEventItemWin: return new game_EventItemWinDisp;
    case kEventItemDodgeRoundEnd: return new game_EventItemDodgeRoundEnd;
    case kEventItemDodgeRanking: return new game_EventItemDodgeRankingDisp;
    case kEventItemKivtanFloor: return new game_EventItemKivtanFloor;
    case kEventItemOverheadText: return new game_EventItemKivtanOverheadText;
    case kEventItemKivtanHpGauge: return new game_EventItemKivtanHPGauge;
    case kEventItemKivtanLight: return new game_EventItemKivtanLight;
    case kEventItemEnemyCluster: return new game_EventItemKivtanEnemyCluster;
    case kEventItemRewardGuide: return new game_EventItemKivtanRewardGuide;
    case kEventItemBossMeter: return new game_EventItemKivtanBossDestroyMeter;
    case kEventItemAreaCircle:
    case kEventItemAreaCircleFront:
    case kEventItemAreaCircleRear: return new game_EventItemAoECircle;
    case kEventItemBallMarker: return new game_EventItemAoESquareTex;
    default: break;
    }
    // The special shot's marker families.
    if (type >= kEventItemShotGuide && type < kEventItemTargetMarker)
        return new game_EventItemAoESquareTex2;
    if (type >= kEventItemTargetMarker && type < kEventItemLineEdgeA)
        return new game_EventItemAoECircleTex;
    // Each line uses a block of kEventItemLineStride consecutive ids. The remainder folds an id
    // back onto the first block, so kEventItemLineEdgeA + kEventItemLineStride gives the same
    // piece as kEventItemLineEdgeA, and one comparison picks the class for all the lines.
    if (type >= kEventItemLineEdgeA && type < kEventItemPocketFloor) {
        const int32_t piece = (type - kEventItemLineEdgeA) % kEventItemLineStride + kEventItemLineEdgeA;
        return piece <= kEventItemPocketEdge ? static_cast<game_EventItemBase*>(new game_EventItemAoESquareTex2)
                                             : new game_EventItemAoESquareScr;
    }
    if (type >= kEventItemPocketFloor && type < kEventItemBossMeter)
        return new game_EventItemSquareMove;
    // The caller treats null as a refused creation and leaves the table unchanged.
    return nullptr;
}

// Takes the slot by reference so that it is emptied along with the deletion; the loops over the
// table can then skip it. Destroy comes first because the kind's Release needs the complete
// object.
void Dispose(game_EventItemBase*& item)
{
    item->Destroy();
    delete item;
    item = nullptr;
}

} // namespace

class game_EventManager::Impl {
public:
    // The table owns its items: a non-null entry is deleted only through Dispose. The two manager
    // pointers below are borrowed and are not deleted here.
    game_EventItemBase* slots[kSlots] = {};
    game_3DObjectResourceManager* resources = nullptr;
    game_MainCameraManager* camera = nullptr;

    // Compares owner and type only; the owner kind is not part of the key. It does not mark the
    // item alive, which is left to the callers that want it.
    game_EventItemBase* Find(int32_t type, intptr_t owner) const
    {
        for (game_EventItemBase* item : slots)
            if (item != nullptr && item->GetOwner() == owner && item->GetTypeId() == type)
                return item;
        return nullptr;
    }
};

game_EventManager::game_EventManager() : impl_(new Impl) {}

// The items go first, since they are reached through impl_.
game_EventManager::~game_EventManager()
{
    Release();
    delete impl_;
}

// The pointers are handed to items at creation, so a later change reaches new items but not those
// already in the table.
void game_EventManager::SetManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera)
{
    impl_->resources = resources;
    impl_->camera = camera;
}

// Asking again for the same key returns the existing item and keeps it alive, which lets an object
// call this every frame. In that case the follow point, slot choice and owner kind of the new call
// are ignored.
game_EventItemBase* game_EventManager::CreateEventItemFor(int32_t type, intptr_t owner, const float* followPoint,
                                                          int32_t anySlot, int32_t ownerKind)
{
    if (game_EventItemBase* found = impl_->Find(type, owner)) {
        found->KeepAlive();
        return found;
    }
    if (type < 0 || type >= 60)
        return nullptr;
    // With anySlot the search starts at slot 0 and may run on into the upper range; without it,
    // only slots from kAnySlotEnd upward are tried. The choice matters beyond space, because
    // Update keeps the lower slots alive by itself. The lowest free slot wins.
    int32_t slot = -1;
    for (int32_t i = anySlot != 0 ? 0 : kAnySlotEnd; i < kSlots && slot < 0; ++i)
        if (impl_->slots[i] == nullptr)
            slot = i;
    // Every candidate slot taken: an item in no slot would never be stepped or deleted.
    if (slot < 0)
        return nullptr;
    game_EventItemBase* item = MakeEventItem(type);
    if (item == nullptr)
        return nullptr;
    // Resources and camera are set before Initialize, because Initialize ends in the kind's
    // Create, which may already use them.
    if (item->UsesModels())
        item->SetResources(impl_->resources);
    item->SetCamera(impl_->camera);
    item->Initialize(type, owner, followPoint, ownerKind);
    impl_->slots[slot] = item;
    return item;
}

// Looking an item up also counts as a sign of life, so an owner that finds its item each frame
// keeps it from going stale.
game_EventItemBase* game_EventManager::FindEventItemFor(int32_t type, intptr_t owner)
{
    game_EventItemBase* item = impl_->Find(type, owner);
    if (item != nullptr)
        item->KeepAlive();
    return item;
}

void game_EventManager::DeleteEventItemFor(intptr_t owner, int32_t type)
{
    for (game_EventItemBase*& item : impl_->slots)
        if (item != nullptr && item->GetOwner() == owner && item->GetTypeId() == type)
            Dispose(item);
}

// Removes the owner's items of all types by comparing the address as a number; the owner is not
// dereferenced.
void game_EventManager::DeleteEventItemsOf(const void* owner)
{
    const intptr_t key = reinterpret_cast<intptr_t>(owner);
    for (game_EventItemBase*& item : impl_->slots)
        if (item != nullptr && item->GetOwner() == key)
            Dispose(item);
}

int game_EventManager::Update()
{
    // The table is read live: an item created during a step is stepped in this same pass if it
    // lands in a later slot, and otherwise waits for the next update.
    for (int32_t i = 0; i < kSlots; ++i) {
        game_EventItemBase*& item = impl_->slots[i];
        if (item == nullptr)
            continue;
        // Items in the lower slots need no caller to keep them alive, so they do not end through
        // staleness. Those from kAnySlotEnd upward depend on their owners' calls.
        if (i < kAnySlotEnd)
            item->KeepAlive();
        item->Step();
        // Both tests are needed: a stale item reaches phase 3 without an end request, and an item
        // that asked to end may have changed phase since. A stale item is deleted right here, so
        // its PhaseStep4 does not run.
        if (item->IsEndRequested() || item->GetPhase() == 3)
            Dispose(item);
    }
    return 1;
}

// Slot order is the drawing order, so an item in a higher slot is drawn after one in a lower slot.
void game_EventManager::Draw()
{
    for (game_EventItemBase* item : impl_->slots)
        if (item != nullptr)
            item->DrawIfVisible();
}

// Leaves the slots empty and the manager usable, so a second call, such as the destructor's after
// an explicit one, does nothing.
int game_EventManager::Release()
{
    for (game_EventItemBase*& item : impl_->slots)
        if (item != nullptr)
            Dispose(item);
    return 1;
}

// A plain look into the table: an index out of range gives null, and the item is not marked alive.
game_EventItemBase* game_EventManager::GetSlot(int32_t slot) const
{
    return slot >= 0 && slot < kSlots ? impl_->slots[slot] : nullptr;
}
game_3DObjectResourceManager* game_EventManager::GetResources() const { return impl_->resources; }
game_MainCameraManager* game_EventManager::GetCamera() const { return impl_->camera; }

// Uses the upper slots, so an item set to end when stale lasts only while calls keep coming. The
// position is copied on each call, which also moves an item that already existed; null leaves it
// where it is.
game_EventBase* game_EventManager::CreateEventItem(int32_t kind, int32_t owner, const float position[3], uint32_t,
                                                   int32_t)
{
    game_EventItemBase* item = CreateEventItemFor(kind, owner, nullptr, 0, 0);
    if (item != nullptr && position != nullptr)
        item->SetPosition(position[0], position[1], position[2]);
    return item;
}

// The search may take a lower slot, where the item stays alive without further calls.
game_EventBase* game_EventManager::CreateEventItemAnySlot(int32_t kind, int32_t owner, const float position[3])
{
    game_EventItemBase* item = CreateEventItemFor(kind, owner, nullptr, 1, 0);
    if (item != nullptr && position != nullptr)
        item->SetPosition(position[0], position[1], position[2]);
    return item;
}

// The order of owner and kind is reversed between deleting and finding; both are integers, so a
// swapped call would still compile.
void game_EventManager::DeleteEventItem(int32_t owner, int32_t kind) { DeleteEventItemFor(owner, kind); }

game_EventBase* game_EventManager::FindEventItem(int32_t kind, int32_t owner) { return FindEventItemFor(kind, owner); }

namespace {

// The address serves as the key, so the same object must be passed to find or delete the item
// later. As no follow point is given, a moving owner has to set the position again.
game_EventBase* CreateAddressOwned(game_EventManager& events, const void* owner, int32_t kind, const float position[3],
                                   bool anySlot, int32_t ownerKind)
{
    game_EventItemBase* item =
        events.CreateEventItemFor(kind, reinterpret_cast<intptr_t>(owner), nullptr, anySlot ? 1 : 0, ownerKind);
    if (item != nullptr && position != nullptr)
        item->SetPosition(position[0], position[1], position[2]);
    return item;
}

} // namespace

game_EventBase* game_EventManager::CreateEventItemOf(const void* owner, int32_t kind, const float position[3],
                                                     bool anySlot)
{
    return CreateAddressOwned(*this, owner, kind, position, anySlot, kEventOwnerStageObject);
}

// Goes straight to the table search, so unlike FindEventItem it does not keep the item alive.
game_EventBase* game_EventManager::FindEventItemOf(const void* owner, int32_t kind)
{
    return impl_->Find(kind, reinterpret_cast<intptr_t>(owner));
}

// The point's address is stored and read again at each step while following is on, so it must stay
// valid until the item is deleted or following is switched off.
game_EventBase* game_EventManager::CreateFollowingEventItem(int32_t kind, int32_t owner, const float* followPoint,
                                                            int32_t ownerKind)
{
    return CreateEventItemFor(kind, owner, followPoint, 1, ownerKind);
}
