#pragma once
// The compiled story scripts of one story scene and their interpreter.
//
// A compiled script is one little-endian buffer; every offset is from its start. Header:
// u32 command array offset at 16 and command count at 20, u32 string table offset at 32 and
// string count at 36, u32 string pool offset at 48; the other header bytes are not read (our
// compiler writes "FLSS" and a version there). A string table entry is 16 bytes, its first u32
// the offset of a NUL-terminated string in the pool. A command record is 116 bytes: u32 string
// index of the command name, then 14 argument slots of {u32 type, u32 value}: type 1 a string
// index, type 2 an IEEE single, any other type a signed integer.
//
// Load checks every offset, count, record and string of a buffer once, and refuses the whole
// load with a fatal report naming the file and the fault; after that every access is inside
// the copied buffers. Scenes, subs and labels share one sequence of up to 1,024 block ids.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/CHashTable.h"

namespace advlib {

// The command ids, in the order the constructor registers the names.
enum AdvCommandId : int32_t {
    kCmdScene = 0, kCmdSub = 1, kCmdEnd = 2, kCmdCall = 3, kCmdJump = 4, kCmdJumpSetScene = 5, kCmdGoto = 6,
    kCmdLabel = 7, kCmdWait = 8, kCmdElse = 9, kCmdEndif = 10, kCmdSetDebugSceneList = 11,
    kCmdStartDebugSceneSelect = 12, kCmdDebugLog = 13, kCmdWaitKey = 14, kCommandCount = 69
};

constexpr int32_t kScriptArgCount = 14;
constexpr int32_t kScriptCallDepth = 8;
// Commands one context may run in one frame before it is made to wait for the next: a script
// that loops without a wait (a goto back to its own label) would otherwise hold the game in
// one frame for ever. No sound script comes near it; at 100,000 such a loop of calls held one
// frame of the sanitizer build for over a second. A context's resource pre-scan reads at
// most as many.
constexpr int32_t kScriptCommandsPerFrame = 10000;
constexpr int32_t kScriptContextCount = 4;
constexpr int32_t kScriptBlockCount = 1024;
constexpr std::size_t kScriptHeaderSize = 52;
constexpr std::size_t kScriptRecordSize = 116;
constexpr std::size_t kScriptStringEntrySize = 16;
constexpr uint32_t kScriptArgString = 1;
constexpr uint32_t kScriptArgFloat = 2;

// The 69 registered names, indexed by command id.
extern const char* const kAdvCommandNames[kCommandCount];

// What the scripts ask of the story engine. The engine implements it; the script is made
// with one and never outlives it.
class AdvScriptEngineLink {
public:
    // The engine's state words that the flow commands read and write.
    enum State : int32_t { kStateRunning = 1, kStateLoadRequested = 4, kStateEnded = 10 };
    virtual ~AdvScriptEngineLink() = default;
    virtual int32_t GetState() const = 0;
    // Sets the state with the given pending state (-1: none).
    virtual void SetState(int32_t state, int32_t pending) = 0;
    virtual void ClearLoadList() = 0;
    virtual void AddLoadFile(int32_t type, const char* name, const char* subName) = 0;
    // The scene the scene player asked to jump to; empty when none.
    virtual const char* GetJumpTarget() const = 0;
    // Whether input kind `kind` fires this frame.
    virtual bool IsInputFired(int32_t kind) = 0;
    virtual void SetCurrentSceneName(const char* name) = 0;
};

struct AdvScriptArg {
    int32_t integer = 0;
    const char* string = "dummy";
    float real = 0.0f;
};

struct AdvScriptFrame {
    char name[32] = {};
    char paramNames[kScriptArgCount][32] = {};
    AdvScriptArg paramValues[kScriptArgCount];
    int32_t file = 0;
    int32_t command = 0;
};

struct AdvScriptContext {
    int32_t active = 0;
    int32_t stop = 0;
    int32_t main = 0;
    int32_t scanned = 0;
    int32_t wait = 0;
    int32_t waitCounter = 0;
    int32_t eventCounter = 0;
    int32_t messageFlags = 0;
    AdvScriptFrame frame;
    AdvScriptFrame callStack[kScriptCallDepth];
    int32_t depth = 0;
};

// One block entry: where a scene, sub or label starts.
struct AdvScriptBlock {
    int32_t file = 0;
    int32_t command = 0;
};

// A compiled script handed to Load: its bytes and the name reports give it (the package
// entry it came from).
struct AdvScriptBuffer {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::string name;
};

struct AdvScriptLoadRecord {
    std::vector<AdvScriptBuffer> files;
    std::string entryLabel;
};

// A name node of the block and command tables.
class CHashNodeEvent : public CHashNodeC32BYTE {
public:
    int32_t id = 0;
};

class CAdvScript {
public:
    explicit CAdvScript(AdvScriptEngineLink& engine);
    virtual ~CAdvScript();
    CAdvScript(const CAdvScript&) = delete;
    CAdvScript& operator=(const CAdvScript&) = delete;

    // Copies and indexes the buffers and resolves every command name. False, with a fatal
    // report, for a buffer that fails its checks, an unknown command name or a 1,025th
    // block; nothing is then loaded. Does nothing (true) when already loaded.
    virtual bool Load(const AdvScriptLoadRecord& record);
    // Runs the active contexts, 0 to 3; does nothing before a successful Load.
    virtual void Update();

    bool IsLoaded() const { return loaded_; }
    // Starts the first free context at a scene. A main start stops every running context.
    void StartScene(const char* name, int32_t main);
    // The resource pre-scan of every active context not yet scanned.
    void ScanResources();

    const AdvScriptBlock* FindScene(const char* name) const;
    const AdvScriptBlock* FindSub(const char* name) const;
    const AdvScriptBlock* FindLabel(const char* key) const;

    // Bounded accessors: nullptr, id 0 and nullptr out of range.
    const uint8_t* GetCommand(int32_t file, int32_t command) const;
    int32_t GetCommandId(int32_t file, int32_t command) const;
    const char* GetString(int32_t file, uint32_t index) const;
    int32_t GetCommandCount(int32_t file) const;
    // The file and string index a string view points at; false for a view outside the
    // loaded strings (an unbound slot's "dummy", the empty text of an index not in a table).
    bool LocateString(const char* text, int32_t* file, int32_t* index) const;

    void SaveContexts(AdvScriptContext (&destination)[kScriptContextCount]) const;
    const AdvScriptContext& GetContext(int32_t index) const { return contexts_[index]; }

    // The context and command running now, published before each command, and the command's
    // decoded arguments.
    AdvScriptContext* GetRunningContext() const { return running_; }
    const uint8_t* GetRunningCommand() const { return runningRecord_; }
    const AdvScriptArg& GetArg(int32_t k) const { return args_[k]; }
    AdvScriptEngineLink& Engine() const { return engine_; }

private:
    struct File {
        std::vector<uint8_t> bytes;
        uint32_t commandOffset = 0;
        uint32_t commandCount = 0;
        uint32_t stringTable = 0;
        uint32_t stringCount = 0;
        uint32_t stringPool = 0;
        std::vector<uint32_t> ids;
    };
    enum Table { kTableScene, kTableSub, kTableLabel, kTableCommand, kTableCount };

    bool Register(Table table, const char* key, int32_t file, int32_t command, const char* commandName,
                  const char* blockName);
    const AdvScriptBlock* Find(Table table, const char* key) const;
    void AddNode(Table table, const char* key, int32_t id);
    void RunContext(AdvScriptContext& ctx);
    void Decode(const uint8_t* record, const AdvScriptFrame& frame, AdvScriptArg (&args)[kScriptArgCount]) const;
    bool EnterSub(const AdvScriptArg (&args)[kScriptArgCount], AdvScriptFrame& callee) const;
    int32_t FindCommandId(const char* name) const;
    void ScanFrame(const AdvScriptFrame& frame, int32_t depth);
    void Execute(int32_t id, AdvScriptContext& ctx);
    void Jump(AdvScriptContext& ctx, const char* target);
    static void ResetContext(AdvScriptContext& ctx);
    static void ResetFrame(AdvScriptFrame& frame);

    AdvScriptEngineLink& engine_;
    std::vector<File> files_;
    std::vector<std::string> fileNames_;
    std::array<AdvScriptBlock, kScriptBlockCount> blocks_{};
    int32_t blockCount_ = 0;
    std::unique_ptr<CHashTable> tables_[kTableCount];
    AdvScriptContext contexts_[kScriptContextCount];
    AdvScriptContext* running_ = nullptr;
    const uint8_t* runningRecord_ = nullptr;
    AdvScriptArg args_[kScriptArgCount];
    bool loaded_ = false;
    uint32_t runawayReported_ = 0;   // a bit a context: its runaway loop is said once
    int32_t scanLeft_ = 0;           // commands the running pre-scan may still read
};

}  // namespace advlib
