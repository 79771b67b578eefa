#pragma once
// The event-script interpreter shared by the match events (GAME_CArcadeScript) and the
// events of a 3D background (GAME_CBGObjScript). A script holds one event program, a list
// of 64-byte command records with a string table, and runs up to 32 event instances, each
// with its own program counter, call stack, wait counter and the scene objects and events
// it owns.
//
// Programs come in our own container, "EVP0" (docs/scenes.md), read by LoadProgram. All
// offsets are checked at the boundary; a record naming an unregistered command is the
// fatal report "NoRegistCommand!! %s" with its full name, as a broken program always was.
//
//   header (32 bytes, little-endian u32 words): "EVP0", command count, record offset,
//          string-entry offset, string-entry count, string-data offset, string-data size, 0
//   records: command count x 64 bytes; word 0 the string index of the command name
//          without "Evt_", words 1-4 operands (integers or string indices), the rest 0
//   string entries: 16 bytes each; word 0 the offset of a NUL-terminated string in the
//          string data. String 0 is the empty string (an operand of 0 means "none").
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/CHashTable.h"

// A hash-table node: a 32-byte name and one value (command number or record index).
class CHashNodeEvent : public CHashNodeC32BYTE {
public:
    int32_t value = 0;
};
class CHashNodeFactoryEvent : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeEvent; }
};

struct GAME_EventInstance {
    static constexpr int32_t kCallDepth = 32;
    static constexpr int32_t kManaged = 32;
    static constexpr int32_t kMessageObjects = 8;

    char name[32];
    int32_t persist;
    int32_t ended;
    int32_t active;
    int32_t waiting;
    int32_t waitCounter;
    int32_t programCounter;
    int32_t callDepth;
    int32_t callStack[kCallDepth];
    int32_t managedEvents[kManaged];
    int32_t managedEventCount;
    int32_t managedObjects[kManaged];
    int32_t managedObjectCount;
    // Window 0, window 1, the white-out backdrop, the common window base, the bases of
    // windows 0 and 1, the face shadows of windows 0 and 1.
    int32_t messageObjects[kMessageObjects];
    // The command limit of a frame was said for this run of the event (once a run).
    int32_t commandLimitReported;

    // A free slot: "NoName", every flag, counter and list cleared (lists -1).
    void Clear();
};

// The message objects' slots in GAME_EventInstance::messageObjects.
enum GAME_EventMessageObject : int32_t {
    kEventWindow0 = 0,
    kEventWindow1 = 1,
    kEventBackdrop = 2,
    kEventCommonBase = 3,
    kEventBase0 = 4,
    kEventBase1 = 5,
    kEventShadow0 = 6,
    kEventShadow1 = 7,
};

class GAME_CEventScriptBase {
public:
    static constexpr int32_t kInstances = 32;
    static constexpr size_t kRecordBytes = 64;
    static constexpr size_t kHeaderBytes = 32;
    static constexpr size_t kStringEntryBytes = 16;
    // The most commands one instance runs in a frame. An event that loops without a wait (a
    // goto back to its own label) stops there for the frame instead of holding the game in
    // it, and goes on from where it stopped next frame; the content's events run a few dozen.
    static constexpr int32_t kCommandsPerFrame = 4096;

    // One command record as read from the program: word 0 and the four operands.
    struct Record {
        uint32_t words[5] = {};
    };

    GAME_CEventScriptBase();
    virtual ~GAME_CEventScriptBase();
    GAME_CEventScriptBase(const GAME_CEventScriptBase&) = delete;
    GAME_CEventScriptBase& operator=(const GAME_CEventScriptBase&) = delete;

    // Resolves every record's command number and fills the label table. 1 on success; 0
    // when no program is loaded or after a fatal report ("NoNameLabel!!",
    // "NoRegistCommand!! %s").
    virtual int32_t Build();
    // Runs the instance for this frame (see the .cpp), at most kCommandsPerFrame commands;
    // the last command's result.
    virtual int32_t UpdateInstance(int32_t instance);

    // Copies an "EVP0" container, checks it and builds it (the previous program is reset
    // first). 1 when it is loaded and built. A container that fails its checks loads
    // nothing: 0, with the reason in `error`. A build failure is the fatal report above.
    int32_t LoadProgram(const uint8_t* data, size_t size, std::string* error = nullptr);

    void RegisterCommand(int32_t number, const char* name);
    int32_t FindCommand(const char* name) const;
    int32_t FindLabel(const char* name) const;
    // The string of an index; null while no program is loaded or out of range.
    const char* GetString(int32_t index) const;
    int32_t GetCommandNumber(int32_t index) const;
    int32_t GetCommandCount() const { return m_loaded ? m_commandCount : 0; }
    bool IsLoaded() const { return m_loaded; }

    int32_t StartEvent(const char* name, int32_t persist);
    // StartEvent (not persistent) for the first event of a program a scene loaded, named on
    // stderr when it starts and again when it ends ("event: <what> event <name> started
    // (instance N)", "... ended"), so that a run shows its content's events ran. -1 when the
    // program has no such event (said too).
    int32_t StartNotedEvent(const char* what, const char* name);
    void FreeInstance(int32_t instance);
    // Frees all instances, forgets the program and empties the label table.
    void Reset();
    void UpdateInstances();

    GAME_EventInstance& GetInstanceSlot(int32_t instance) { return m_instances[instance & (kInstances - 1)]; }
    const GAME_EventInstance& GetInstanceSlot(int32_t instance) const
    {
        return m_instances[instance & (kInstances - 1)];
    }

protected:
    // Runs command `number` for the instance; the derived scripts dispatch their sets.
    virtual int32_t Execute(int32_t number, GAME_EventInstance& instance, const Record& record) = 0;
    // Bit n (1..4) set: operand word n of this command is a string index, checked when a
    // program is loaded.
    virtual uint32_t StringOperands(int32_t number) const = 0;
    // The arcade script's extra step of Build, for record k before its number is resolved.
    virtual void BuildStep(int32_t, const Record&) {}

    Record ReadRecord(int32_t index) const;
    // The string of operand word n, or "" (never null).
    const char* Operand(const Record& record, int32_t word) const;

    // Common commands.
    int32_t CmdNothing(GAME_EventInstance&, const Record&) { return 0; }
    int32_t CmdEventEnd(GAME_EventInstance& instance, const Record& record);
    int32_t CmdWait(GAME_EventInstance& instance, const Record& record);

    GAME_EventInstance m_instances[kInstances];

private:
    CHashTable m_commands{64};
    CHashTable m_labels{64};
    std::vector<uint8_t> m_program;
    bool m_loaded = false;
    int32_t m_commandCount = 0;
    size_t m_recordOffset = 0;
    size_t m_stringEntryOffset = 0;
    int32_t m_stringCount = 0;
    size_t m_stringBase = 0;
    size_t m_stringSize = 0;
    std::vector<int32_t> m_numbers;
    // The instance StartNotedEvent started and its words for the end note (-1: none).
    int32_t m_notedInstance = -1;
    std::string m_notedText;
};
