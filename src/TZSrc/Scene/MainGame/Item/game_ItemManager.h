#pragma once
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class gameItem;
class TextureHandleList;
class game_MainCameraManager;

// The item manager: the match's fixed pool of 32 item slots (balls, pickups, thrown skill
// objects, traps). Built in src/TZSrc/Scene/MainGame/Item (docs/items.md); test fakes
// override the virtual queries.
class game_ItemManager : public gameDeclaredManager {
public:
    static constexpr int32_t kSlots = 32;
    class Impl;

    game_ItemManager();
    ~game_ItemManager() override;
    game_ItemManager(const game_ItemManager&) = delete;
    game_ItemManager& operator=(const game_ItemManager&) = delete;

    // Gives every slot a zeroed record (all free); 1.
    int Init() override;
    // The per-frame update of every item in use, in pool order.
    int Update() override;
    // Destroys every item in use (its event items removed, record and implementation freed).
    int Release() override;
    // Draws every item in use and active (docs/items.md, "Drawing").
    void Draw() override;
    // The character manager's shared texture list and the match camera; the match start
    // sets both before the first item is made.
    void SetTextureList(TextureHandleList* list);
    void SetCameraManager(game_MainCameraManager* camera);
    TextureHandleList* GetTextureList() const;
    game_MainCameraManager* GetCameraManager() const;

    // The live item with that id, or null (an id that names nothing any more: taken off the
    // court, removed, never made).
    virtual gameItem* FindItemById(int32_t id);
    // A new item of the kind at the point (the origin for null): the first free slot, the
    // next id (0x8001 first, never reused in a match). -1, nothing changed, when the pool is
    // full or the kind lies outside 1..34.
    virtual int32_t CreateItem(int32_t kind, const float point[3]);
    // Whether the player may take the item: it exists and allows that player, that is it
    // lies free, flies, or is already that player's; an item in another player's hand or
    // vanishing allows nobody.
    virtual bool CanTakeItem(int32_t player, int32_t id);
    // Whether the player has an item in flight that it launched and still carries with it
    // (launched in flight with its holder kept): the character's landing waits for it, and
    // the speed model adds the frame's pushes to its carry record.
    virtual bool HasLaunchedItem(int32_t player) const;
    // What the hub's item services ask of the manager: a new item of the kind at the origin
    // (the extra word is the caller's): its id, or -1.
    virtual int32_t SpawnItemOfKind(int32_t kind, int32_t extra);
    // The item lottery (docs/items.md, "The lottery"): a kind for a player of that placing
    // (0 the leader), drawn on random stream 1.
    virtual int32_t DrawItemKind(int32_t placing, int32_t player);
    int32_t DrawRaceItemKind(int32_t placing, int32_t player);
    // The catch-up draws of a trailing player: the kaiju in Basket, the point-up on the
    // race's final lap (false in every other game type).
    bool RollCatchUpKaiju(int32_t player);
    bool RollCatchUpPointUp(int32_t player);
    // The items in use in pool order: their number and the n-th (null when n is not below
    // the count).
    virtual int32_t CountItems() const;
    virtual gameItem* GetItemAt(int32_t n);
    // The n-th item in use of the kind (pool order), null when none; with `count` the whole
    // pool is walked and the number of items of that kind stored.
    gameItem* FindItemOfKind(int32_t kind, int32_t n, int32_t* count);
    // Play restarts: every item in use that is not held is wiped (in Redorore held
    // dodgeballs too).
    void ClearLooseItems();

private:
    Impl* impl_ = nullptr;
};
