#pragma once
// Sprite back objects' action lists ("obj_<name>_anim.json"): named lists of entries that
// show an image for some frames, play an effect (at a point or attached to the object),
// play or stop a sound, and end by looping, going on with another list, deleting the object
// or holding their last entry.
//
// Text format: a JSON object whose "ObjList" array holds the lists. Whatever follows a
// "ZZZ" trailer or the first empty line ("\r\n\r\n") is notes, not JSON. The loader reads
// exactly the given bytes (never up to a NUL) and throws the JSON library's errors and
// StageDataError (a "Loop" text that is no number); the stage load's boundary reports them.
//
// ObjectActionPlayer steps one object's current list; what an entry does to the object
// (its image, effects, sounds, hit state, facing, deletion) goes through ObjectActionHost.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ObjectActionEntry {
    enum Type : uint8_t { kImage = 0, kEffect = 1, kAttachedEffect = 2, kSound = 3 };
    static constexpr size_t kNameSize = 32;   // 31 characters and the NUL

    uint8_t type = kImage;
    char name[kNameSize] = {};   // image file name (with ".hip") or effect name
    int32_t sound = 0;
    int32_t stop = 0;            // sound entries: stop the sound group instead of playing
    float offset[3] = {};
    float scale = 1.0f;
    int32_t frames = 0;          // image entries: shown frames + 1 frames
};

struct ObjectActionList {
    static constexpr size_t kNameSize = 32;
    static constexpr uint32_t kLoopForever = 0xFFFFFFFFu;

    char name[kNameSize] = {};
    uint8_t id = 255;
    uint32_t loop = 0;           // extra plays after the first; kLoopForever for "TRUE"
    uint8_t flip = 0;
    int32_t hasAnimMove = 0;
    float animMove[3] = {};      // units per second
    std::vector<std::unique_ptr<ObjectActionEntry>> entries;
    char nextAction[kNameSize] = {};
    int32_t deleteAtEnd = 0;

    using Lists = std::vector<std::unique_ptr<ObjectActionList>>;
    // Appends the lists of the text (`size` bytes) to `out`, in array order.
    static void Load(const char* text, size_t size, Lists& out);
};

// The in-game sound number of an "SE" text: its index in the sound symbol table, 0 when the
// table does not hold it (texts compare exactly).
int32_t FindActionSoundNumber(const char* text);
// The symbol of a sound number, null outside the table.
const char* GetActionSoundName(int32_t number);
constexpr int32_t kActionSoundCount = 84;

// What the player asks of the object it animates.
class ObjectActionHost {
public:
    virtual ~ObjectActionHost() = default;
    // An image entry acts while the object is visible: show entry.name.
    virtual void ShowActionImage(const ObjectActionEntry& entry) = 0;
    virtual void PlayActionEffect(const ObjectActionEntry& entry) = 0;
    virtual void PlayActionSound(const ObjectActionEntry& entry) = 0;
    // "normal" was selected: the object's hit state returns to idle.
    virtual void ResetActionHitState() = 0;
    // A flip list was selected: the object turns around.
    virtual void ToggleActionFacing() = 0;
    // A list with IsDeleteByEndAnim ended.
    virtual void RequestActionDelete() = 0;
};

class ObjectActionPlayer {
public:
    // The lists played (not owned; null plays nothing). Back to list 0, entry 0.
    void SetLists(const ObjectActionList::Lists* lists);
    const ObjectActionList::Lists* GetLists() const { return m_lists; }

    // Selects the first list of that name (nothing when none): "normal" resets the hit
    // state; a different list restarts at its entry 0; the list's move is taken; a flip
    // list turns the object on every call, also when it was already current.
    void SetAction(const char* name, ObjectActionHost& host);
    // One frame: the current entry acts at its first frame, then the frame and entry
    // counters advance; at the list's end it loops, follows NextAction, asks for deletion
    // or holds its last entry (which then acts again every frames + 1 frames). Nothing when
    // the current list has no entries (see Playable).
    void Step(bool visible, ObjectActionHost& host);

    // Whether there is a current list with at least one entry.
    bool Playable() const;
    const ObjectActionList* GetCurrentList() const;
    // The current entry, null when not Playable.
    const ObjectActionEntry* GetCurrentEntry() const;

    int16_t GetActionIndex() const { return m_actionIndex; }
    // The current list's ID byte, -1 when there is no current list.
    int32_t GetActionId() const;
    uint32_t GetLoopCount() const { return m_loopCount; }
    int32_t GetEntryIndex() const { return m_entryIndex; }
    int32_t GetEntryFrame() const { return m_entryFrame; }
    void SetEntryFrame(int32_t frame) { m_entryFrame = frame; }
    const float* GetAnimMove() const { return m_animMove; }

private:
    const ObjectActionList::Lists* m_lists = nullptr;
    int16_t m_actionIndex = 0;
    uint32_t m_loopCount = 0;
    int32_t m_entryIndex = 0;
    int32_t m_entryFrame = 0;
    float m_animMove[3] = {};
};
