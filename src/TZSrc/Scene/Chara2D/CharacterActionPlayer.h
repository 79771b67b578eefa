#pragma once
// Plays compiled character actions (ActionData.h) outside the matches: runs an action's
// main command list frame by frame and hands each command to its owner, which turns it into
// drawing state. The owner answers per command: stay (0), next (1) or action changed (2).
//
// An update runs commands until one waits. Commands that never wait (a looping list of
// attribute changes, an action change cycle) would keep it running for ever, so one update
// runs at most kMaxCommandsPerUpdate commands; past that it stops for the frame and names
// the action once per binding in "assert.txt".
#include <cstdint>

struct ActionCommand;
struct ActionHeader;

namespace Scene::Common::Object::Character {

constexpr uint32_t kAttributeGround = 0x1;
constexpr uint32_t kAttributeAir = 0x2;
constexpr uint32_t kAttributeAnimLoop = 0x20;

class ICharacterActionProvider {
public:
    virtual ~ICharacterActionProvider() = default;
    virtual const ActionHeader* FindActionByName(const char* name) = 0;
    virtual const ActionHeader* FindActionByNumber(int32_t number) = 0;
};

class ICharacterActionProcesser {
public:
    enum Result : int32_t { kStay = 0, kNext = 1, kChanged = 2 };
    virtual int32_t ProcessCommand(const ActionCommand& command, int32_t counter) = 0;
    virtual void OnActionStart() = 0;

protected:
    ~ICharacterActionProcesser() = default;
};

class CharacterActionPlayer {
public:
    static constexpr int32_t kMaxCommandsPerUpdate = 256;

    virtual ~CharacterActionPlayer() = default;

    void Bind(ICharacterActionProvider* provider, ICharacterActionProcesser* processor, uint32_t* attributes);
    void PlayByName(const char* name);
    void PlayByNumber(int32_t number);
    // Finalizes the current action, makes `action` current (null: stopped) and initializes it.
    void StartAction(const ActionHeader* action);
    // Queues the provider's action of that name to follow the current one (null clears).
    void SetNextByName(const char* name);
    void Update();
    void Clear();

    const ActionHeader* GetCurrent() const { return m_current; }
    const ActionHeader* GetQueued() const { return m_queued; }
    uint32_t GetIndex() const { return m_index; }
    int32_t GetCounter() const { return m_counter; }
    int32_t GetElapsed() const { return m_elapsed; }

private:
    ICharacterActionProcesser* m_processor = nullptr;
    uint32_t* m_attributes = nullptr;
    ICharacterActionProvider* m_provider = nullptr;
    const ActionHeader* m_current = nullptr;
    const ActionHeader* m_queued = nullptr;
    uint32_t m_index = 0;
    int32_t m_counter = 0;
    int32_t m_elapsed = 0;
    bool m_reportedRunaway = false;
};

} // namespace Scene::Common::Object::Character
