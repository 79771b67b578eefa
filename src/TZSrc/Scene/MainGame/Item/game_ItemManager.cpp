// The item manager's pool: 32 slots, ids from 0x8001 never reused in a match, walks in pool
// order. docs/items.md.
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"

#include <array>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/ItemSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

// Keeps the match's items in a fixed array of slots; lookups, counts, updates and draws are linear
// walks that skip slots not in use. The constructor gives each slot its implementation and Init
// its record, and CreateItem takes only slots that have both, so nothing can be made before Init.
// An id names one item for the whole match, while a pointer names a slot that a later item may
// occupy. The texture list is passed on when an item is made, the camera at each draw, so the
// textures must be set before the first item.
class game_ItemManager::Impl {
public:
    virtual ~Impl() = default;

    std::array<gameItemSlot, kSlots> slots;
    game_MainCameraManager* camera = nullptr;
    TextureHandleList* textures = nullptr;
    // The last id given out. CreateItem increments it before use, and neither Init nor Release
    // sets it back.
    int32_t idCounter = 0x8000;
    // The match's per-player hit history, installed from Init to Release.
    PlayerHitHistory history;
};

namespace {

// A loose dodgeball of Redorore blinks during its last 180 frames: hidden while the timer
// modulo 24 is 12 or less.
constexpr int32_t kBlinkFrames = 180;
constexpr int32_t kBlinkPeriod = 24;
constexpr int32_t kBlinkHidden = 12;

// True when the holder's state keeps a held item off the screen. An item whose holder can't be
// found is still drawn.
bool IsHiddenByHolder(const gameItemSlot& item)
{
    if (!item.IsHeld())
        return false;
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const gameCharacter* holder = characters != nullptr ? characters->GetCharacter(item.GetOwnerPlayer()) : nullptr;
    if (holder == nullptr)
        return false;
    if (!holder->IsEnabled())
        return true;
    // A holder with a second object shows only its dodgeball.
    return GetGameType() == kGameTypeRedorore && holder->GetHoldItemID() > 0 && holder->GetSecondItemID() > 0 &&
           !item.IsDodgeBall();
}

} // namespace

game_ItemManager::game_ItemManager() : impl_(new Impl)
{
    for (gameItemSlot& slot : impl_->slots)
        slot.CreateImpl();
}

game_ItemManager::~game_ItemManager()
{
    // Uninstalls the history only if it is still this manager's own, so one installed since by
    // someone else stays. Without this the global pointer would outlive the member it points to.
    if (GetPlayerHitHistory() == &impl_->history)
        SetPlayerHitHistory(nullptr);
    delete impl_;
}

int game_ItemManager::Init()
{
    for (gameItemSlot& slot : impl_->slots)
        slot.AllocateRecord();
    impl_->history.Reset();
    SetPlayerHitHistory(&impl_->history);
    return 1;
}

int game_ItemManager::Update()
{
    for (gameItemSlot& slot : impl_->slots) {
        if (slot.IsInUse())
            slot.GetImpl()->Update();
    }
    return 1;
}

int game_ItemManager::Release()
{
    for (gameItemSlot& slot : impl_->slots) {
        if (slot.IsInUse())
            slot.Destroy();
    }
    if (GetPlayerHitHistory() == &impl_->history)
        SetPlayerHitHistory(nullptr);
    return 1;
}

void game_ItemManager::Draw()
{
    for (gameItemSlot& item : impl_->slots) {
        if (!item.IsInUse() || !item.IsActive())
            continue;
        // An item with its motion effect on is drawn as afterimages alone, and neither the holder
        // test nor the blink applies to it.
        if (item.IsMotionEffectOn()) {
            DrawItemAfterimagesOnly(&item, impl_->camera);
            continue;
        }
        if (IsHiddenByHolder(item))
            continue;
        // At timer 180 the ball still shows; at 179 the remainder is 11, so it is hidden at once.
        // Each full cycle hides 13 values (0 to 12) and shows 11 (13 to 23).
        if (GetGameType() == kGameTypeRedorore && item.IsDodgeBall() && !item.IsHeld() &&
            item.GetLooseTimer() < kBlinkFrames && item.GetLooseTimer() % kBlinkPeriod <= kBlinkHidden)
            continue;
        DrawItem(&item, impl_->camera);
    }
}

void game_ItemManager::SetTextureList(TextureHandleList* list) { impl_->textures = list; }
void game_ItemManager::SetCameraManager(game_MainCameraManager* camera) { impl_->camera = camera; }
TextureHandleList* game_ItemManager::GetTextureList() const { return impl_->textures; }
game_MainCameraManager* game_ItemManager::GetCameraManager() const { return impl_->camera; }

gameItem* game_ItemManager::FindItemById(int32_t id)
{
    for (gameItemSlot& slot : impl_->slots) {
        if (slot.IsInUse() && slot.GetId() == id)
            return &slot;
    }
    return nullptr;
}

int32_t game_ItemManager::CreateItem(int32_t kind, const float point[3])
{
    if (kind < item_ball || kind >= kItemKindCount)
        return -1;
    for (gameItemSlot& slot : impl_->slots) {
        // A slot without a record (before Init, after Release) is not usable.
        if (slot.IsInUse() || slot.GetImpl() == nullptr || slot.GetImpl()->data == nullptr)
            continue;
        // The counter moves only once a usable slot is found, so a failed call uses up no id.
        const uint32_t id = static_cast<uint32_t>(++impl_->idCounter);
        slot.Init(kind, point, impl_->textures, id);
        return static_cast<int32_t>(id);
    }
    return -1;
}

int32_t game_ItemManager::SpawnItemOfKind(int32_t kind, int32_t) { return CreateItem(kind, nullptr); }

bool game_ItemManager::CanTakeItem(int32_t player, int32_t id)
{
    const gameItem* item = FindItemById(id);
    if (item == nullptr || (item->IsHeld() && item->GetOwnerPlayer() != player))
        return false;
    // FindItemById is virtual and may return an item that is not a pool slot. Such an item has no
    // holder byte to test and counts as takeable.
    const auto* slot = dynamic_cast<const gameItemSlot*>(item);
    return slot == nullptr || slot->GetHolderByte() != kItemHolderVanishing;
}

bool game_ItemManager::HasLaunchedItem(int32_t player) const
{
    for (const gameItemSlot& slot : impl_->slots) {
        if (slot.IsInUse() && slot.IsHeld() && slot.GetOwnerPlayer() == player && slot.IsLaunchFlagSet())
            return true;
    }
    return false;
}

int32_t game_ItemManager::CountItems() const
{
    int32_t n = 0;
    for (const gameItemSlot& slot : impl_->slots)
        n += slot.IsInUse() ? 1 : 0;
    return n;
}

gameItem* game_ItemManager::GetItemAt(int32_t n)
{
    for (gameItemSlot& slot : impl_->slots) {
        // The order of the two tests matters: n drops only for slots in use, so free slots don't
        // shift the index. A negative n never meets zero and gives null.
        if (slot.IsInUse() && n-- == 0)
            return &slot;
    }
    return nullptr;
}

gameItem* game_ItemManager::FindItemOfKind(int32_t kind, int32_t n, int32_t* count)
{
    gameItem* found = nullptr;
    int32_t matches = 0;
    for (gameItemSlot& slot : impl_->slots) {
        if (!slot.IsInUse() || slot.GetKind() != kind)
            continue;
        // With n = 1 and three matching items, the second is returned; the walk goes on to store 3
        // if a count is wanted, and otherwise stops there.
        if (matches++ == n) {
            found = &slot;
            if (count == nullptr)
                break;
        }
    }
    if (count != nullptr)
        *count = matches;
    return found;
}

void game_ItemManager::ClearLooseItems()
{
    const bool redorore = GetGameType() == kGameTypeRedorore;
    for (gameItemSlot& slot : impl_->slots) {
        if (!slot.IsInUse())
            continue;
        if (!slot.IsHeld() || (redorore && slot.IsDodgeBall()))
            slot.Wipe();
    }
}
