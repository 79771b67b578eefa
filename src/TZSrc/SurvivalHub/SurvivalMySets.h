#pragma once
// My-sets: up to ten remembered loadouts, each the serials of the five items worn when it was
// registered (HEAD, BODY, ARMS, BACK, FEET; 0 an empty position or an item no longer owned).
// The store loads them from the save record when the hub's tables load, keeps the owned
// items' my-set bits in step, writes all ten back and asks for a save after every register
// and delete, and tells its subscribers when a set was deleted.
//
// Save layout: ten sets of 21 bytes from block offset 0x33310 (210 bytes), set 0 first; each
// the registered byte, then the five serials little-endian at offsets 1, 5, 9, 13 and 17.
//
// The my-set window is the equipment screen's list of the ten sets: each set's number and its
// items' names in their rarity colours, a cursor over the sets and the owner's callbacks. It
// draws on the objects of "VANTO_MySetEquip" by draw-hook word: 103 the title, 102 a set's
// number, 100 an item's name, 101 the cursor; the set in the user value, the position in the
// column word.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GAME_CETCObjParam;
class OwnedEquipmentList;
class Survival_KeyManager;
struct Survival_Equipment;
namespace Scene::Common::UI {
template <class Item>
class BasicListCursor;
}

struct game_EquipmentMySet {
    uint8_t registered = 0;
    uint32_t serial[5] = {};
};

class SurvivalMySetList {
public:
    static constexpr size_t kSaveOffset = 0x33310;
    static constexpr int32_t kSets = 10, kPositions = 5, kSetSize = 21;
    using Sets = std::array<game_EquipmentMySet, kSets>;
    using Observer = std::function<void(const Sets& sets)>;
    using Items = std::array<Survival_Equipment*, kPositions>;

    SurvivalMySetList() = default;
    ~SurvivalMySetList();
    SurvivalMySetList(const SurvivalMySetList&) = delete;
    SurvivalMySetList& operator=(const SurvivalMySetList&) = delete;

    // The sets from the save record; a saved serial that no owned item has loads as 0.
    void Load(OwnedEquipmentList* owned);
    // False (nothing changed) for a set of 10 or above or one already registered.
    bool Register(int32_t set, const Items& items);
    // Nothing for an unregistered set or one of 10 or above; the subscribers hear of it before
    // the save is asked for.
    void Delete(int32_t set);
    void Subscribe(int32_t key, std::shared_ptr<Observer> observer);
    void Unsubscribe(int32_t key);

    const Sets& GetSets() const { return m_sets; }
    size_t GetSubscriberCount() const { return m_subscribers.size(); }

private:
    void WriteBack();

    Sets m_sets{};
    OwnedEquipmentList* m_owned = nullptr;
    std::vector<std::pair<int32_t, std::shared_ptr<Observer>>> m_subscribers;
};

struct SurvivalMySetItemView {
    char name[32] = {};  // the item's name text id; empty: nothing in that position
    uint8_t rarity = 0;
};
struct SurvivalMySetView {
    uint8_t registered = 0;
    std::array<SurvivalMySetItemView, SurvivalMySetList::kPositions> items{};
};
using SurvivalMySetBlock = std::array<SurvivalMySetView, SurvivalMySetList::kSets>;

class SurvivalMySetWindow {
public:
    using OnSet = std::function<void(int32_t set)>;
    static constexpr int32_t kNameWord = 100, kCursorWord = 101, kNumberWord = 102, kTitleWord = 103;
    static constexpr int32_t kConfirmKey = 11, kDiscardKey = 14;

    SurvivalMySetWindow();
    ~SurvivalMySetWindow();
    SurvivalMySetWindow(const SurvivalMySetWindow&) = delete;
    SurvivalMySetWindow& operator=(const SurvivalMySetWindow&) = delete;

    // The owner sets `open` (the window does not).
    void Open(const SurvivalMySetBlock& block, std::function<void()> close, OnSet decide, OnSet discard, OnSet confirm,
              OnSet cursorMoved, Survival_KeyManager* keyManager);
    void SetBlock(const SurvivalMySetBlock& replacement) { block = replacement; }
    // Open again after a shortcut closed it for a view.
    void Reshow();
    // onClose must be set.
    void Close();
    void Update();
    void DrawTexts(const GAME_CETCObjParam& object) const;

    bool open = false;
    SurvivalMySetBlock block{};
    int32_t selectedSet = 0;
    std::function<void()> onClose;
    OnSet onDecide, onDiscard, onConfirm, onCursorMoved;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<uint8_t>> cursor;
    Survival_KeyManager* keys = nullptr;

private:
    void Shut();
};
