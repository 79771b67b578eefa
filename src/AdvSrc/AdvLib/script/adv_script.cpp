/*
 * Runs compiled story scripts as a small command interpreter. Load checks and copies the files,
 * records where scenes, subs and labels start, and turns command names into numbers, so running
 * needs no command lookup by text. StartScene puts a scene into a free context. Update steps the
 * active contexts through RunContext, which decodes a record's arguments and hands them to Execute
 * until the context waits, stops or spends its frame's allowance. ScanResources reads ahead
 * through the same records to list what a scene will load, without moving the contexts.
 */
#include "AdvSrc/AdvLib/script/adv_script.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"

namespace advlib {

// A command's id is its position here: "scene" is 0, "bgmodel" 26. The constructor registers the
// names in this order, and kScanProducers holds such positions as plain numbers, so a name
// inserted in the middle shifts every later id and that table must follow.
const char* const kAdvCommandNames[kCommandCount] = {
    "scene", "sub", "end", "call", "jump", "jump_setscene", "goto", "label", "wait", "else", "endif",
    "set_debug_scene_list", "start_debug_scene_select", "debug_log", "wait_key", "message",
    "hide_message_window", "fadeout", "fadein", "filter", "set_bloom", "delete_bloom", "show_chaptertitle",
    "show_staffroll", "play_staffroll", "end_staffroll", "bgmodel", "bgmotion", "stageobject",
    "move_stageobject", "anim_stageobject", "face_stageobject", "set_stageobject_shadow_visible", "bgm",
    "stop_bgm", "set_volume_bgm", "se", "stop_se", "set_volume_se", "create_character", "set_character_flag",
    "set_character_eventaction", "reset_character_eventaction", "warp_character", "anim_character",
    "move_character", "move_character_ex", "face_character", "hold_stageobject", "release_stageobject",
    "set_character_shadow_visible", "effect", "loopeffect", "clear_effect", "delete_effect",
    "lookat_position", "lookat_character", "zoom", "shake", "delete", "cg", "sprite2d", "param",
    "param_wait", "set_blend_mode", "reverse", "offset", "objflag", "layer",
};

namespace {

// A sub writes this name in a slot that takes no parameter; EnterSub leaves such a slot's name
// empty, and Decode passes over empty names.
constexpr const char* kDummy = "dummy";

// Puts a little-endian value together byte by byte, so neither the alignment of the data nor the
// machine's byte order matters: 01 02 00 00 reads as 513. Each byte is widened before its shift,
// which keeps the top one out of a sign bit.
uint32_t ReadU32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// The integer view of a float argument: truncated, as a cast, but the cast of a NaN or of a
// value outside the int range is undefined: NaN reads 0, the others the nearest int.
int32_t IntegerView(float real)
{
    if (std::isnan(real))
        return 0;
    // 2147483648 is the first float above the int range, hence >= here. Its negative is INT32_MIN
    // itself and converts exactly, hence the strict < below. Between them the cast drops the
    // fraction: 2.9 gives 2 and -2.9 gives -2.
    if (real >= 2147483648.0f)
        return INT32_MAX;
    if (real < -2147483648.0f)
        return INT32_MIN;
    return int32_t(real);
}

// The load list types the pre-scan produces, by the command that produces them.
struct ScanProducer {
    int32_t command;
    int32_t type;
};
constexpr ScanProducer kScanProducers[] = {
    {26, 12},  // bgmodel
    {33, 9},   // bgm
    {28, 14},  // stageobject
    {39, 13},  // create_character
    {60, 7},   // cg
    {61, 8},   // sprite2d
    {23, 15},  // show_staffroll
};

// AddNode casts what the table creates to CHashNodeEvent, which holds only because this factory
// makes nothing else.
class EventNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeEvent; }
};

// Checks the sections of one compiled script against its size. Empty when it is sound, else
// the fault.
std::string CheckBuffer(const uint8_t* data, std::size_t size, uint32_t (&fields)[5])
{
    // The header must be complete before its fields are read. They come out as command offset,
    // command count, string table offset, string count and string pool offset, the order in which
    // Load stores them.
    if (data == nullptr || size < kScriptHeaderSize)
        return "the header is cut short";
    fields[0] = ReadU32(data + 16);
    fields[1] = ReadU32(data + 20);
    fields[2] = ReadU32(data + 32);
    fields[3] = ReadU32(data + 36);
    fields[4] = ReadU32(data + 48);
    // Summed in 64 bits: a large count times the record size would wrap in 32 bits and could pass
    // as a small end.
    const uint64_t commandsEnd = uint64_t(fields[0]) + uint64_t(fields[1]) * kScriptRecordSize;
    if (commandsEnd > size)
        return "the command records run past the end";
    const uint64_t tableEnd = uint64_t(fields[2]) + uint64_t(fields[3]) * kScriptStringEntrySize;
    if (tableEnd > size)
        return "the string table runs past the end";
    if (fields[4] > size)
        return "the string pool starts past the end";
    // Each table entry is an offset from the pool's start. The string must begin inside the file
    // and have its terminating zero there too, because GetString hands out bare pointers that are
    // later read as C strings with no further check.
    for (uint32_t i = 0; i < fields[3]; ++i) {
        const uint64_t at = uint64_t(fields[4]) + ReadU32(data + fields[2] + uint64_t(i) * kScriptStringEntrySize);
        if (at >= size)
            return "string " + std::to_string(i) + " starts outside the file";
        if (std::memchr(data + at, 0, size - at) == nullptr)
            return "string " + std::to_string(i) + " ends outside the file";
    }
    return {};
}

}  // namespace

CAdvScript::CAdvScript(AdvScriptEngineLink& engine) : engine_(engine)
{
    for (AdvScriptContext& ctx : contexts_)
        ResetContext(ctx);
    // The tables must exist before AddNode. The command names go in here, not in Load, since they
    // are the same for every script and Load needs them to resolve the records.
    for (auto& table : tables_)
        table = std::make_unique<CHashTable>(64);
    for (int32_t id = 0; id < kCommandCount; ++id)
        AddNode(kTableCommand, kAdvCommandNames[id], id);
}

CAdvScript::~CAdvScript() = default;

// The id means different things by table: a command number in kTableCommand, a position in blocks_
// in the others. Build is run after every insertion.
void CAdvScript::AddNode(Table table, const char* key, int32_t id)
{
    EventNodeFactory factory;
    auto* node = static_cast<CHashNodeEvent*>(tables_[table]->CreateNode(&factory));
    node->key.Set(key);
    node->id = id;
    tables_[table]->Build();
}

// Stores the place of a scene, sub or label in blocks_ and files its position under the key. The
// limit is tested before anything is written, so a full list changes nothing; Load then gives up
// the whole load.
bool CAdvScript::Register(Table table, const char* key, int32_t file, int32_t command, const char* commandName,
                          const char* blockName)
{
    if (blockCount_ >= kScriptBlockCount) {
        ReportFatalError("LabelOverFlow!! %s (pos=%d)(block=%s)", commandName, command, blockName);
        return false;
    }
    blocks_[blockCount_] = {file, command};
    AddNode(table, key, blockCount_);
    ++blockCount_;
    return true;
}

// Works in two passes: first every buffer is checked and copied, then every record is walked to
// register blocks and resolve command ids. Once a load has succeeded, later calls answer true and
// ignore their record.
bool CAdvScript::Load(const AdvScriptLoadRecord& record)
{
    if (loaded_)
        return true;
    std::vector<File> files(record.files.size());
    for (std::size_t i = 0; i < record.files.size(); ++i) {
        const AdvScriptBuffer& buffer = record.files[i];
        uint32_t fields[5] = {};
        const std::string fault = CheckBuffer(buffer.data, buffer.size, fields);
        if (!fault.empty()) {
            ReportFatalError("Story script %s refused: %s", buffer.name.c_str(), fault.c_str());
            return false;
        }
        File& file = files[i];
        // The bytes are copied, so the buffers of the record are not needed after Load. Strings
        // and records handed out later point into this copy.
        file.bytes.assign(buffer.data, buffer.data + buffer.size);
        file.commandOffset = fields[0];
        file.commandCount = fields[1];
        file.stringTable = fields[2];
        file.stringCount = fields[3];
        file.stringPool = fields[4];
        file.ids.assign(file.commandCount, 0);
        fileNames_.push_back(buffer.name);
    }
    // The second pass reads through GetCommand and GetString, which look in files_, so the files
    // must be in place before it starts.
    files_ = std::move(files);

    const auto fail = [this] {
        // A refused load leaves nothing behind: the tables of names go with the files.
        files_.clear();
        fileNames_.clear();
        blockCount_ = 0;
        // Only the scene, sub and label tables are made anew; the loop stops before kTableCommand,
        // whose names were entered once by the constructor and are needed by a later load.
        for (int t = kTableScene; t < kTableCommand; ++t)
            tables_[t] = std::make_unique<CHashTable>(64);
        return false;
    };
    for (int32_t f = 0; f < int32_t(files_.size()); ++f) {
        // Name of the latest scene or sub in this file. It starts empty for each file and prefixes
        // the labels that follow.
        char block[32] = {};
        for (int32_t c = 0; c < int32_t(files_[f].commandCount); ++c) {
            const uint8_t* rec = GetCommand(f, c);
            char name[32] = {};
            CopyString32(name, GetString(f, ReadU32(rec)));
            if (const char* arg0 = GetString(f, ReadU32(rec + 8))) {
                if (std::strcmp(name, "scene") == 0 || std::strcmp(name, "sub") == 0) {
                    CopyString32(block, arg0);
                    // Only "scene" and "sub" get here, and their second letter tells them apart.
                    if (!Register(name[1] == 'c' ? kTableScene : kTableSub, block, f, c, name, block))
                        return fail();
                } else if (std::strcmp(name, "label") == 0) {
                    // A label is filed under its block's name joined to its own: "loop" in block
                    // "op" becomes "oploop". Two blocks can thus use the same label name, and goto
                    // must build its key in the same way, through the same 32-byte buffer.
                    char key[32] = {};
                    CopyString32(key, (std::string(block) + arg0).c_str());
                    if (!Register(kTableLabel, key, f, c, name, block))
                        return fail();
                }
            }
            const int32_t id = FindCommandId(name);
            if (id == -1) {
                ReportFatalError("NoRegistCommand!! %s (pos=%d)(block=%s)", name, c, block);
                return fail();
            }
            files_[f].ids[c] = uint32_t(id);
        }
    }
    loaded_ = true;
    return true;
}

// For the scene, sub and label tables only: the node's id is used as a position in blocks_, which
// the ids of kTableCommand are not.
const AdvScriptBlock* CAdvScript::Find(Table table, const char* key) const
{
    if (key == nullptr)
        return nullptr;
    const CHashKeyC32BYTE wanted(key);
    const auto* node = static_cast<const CHashNodeEvent*>(tables_[table]->Find(&wanted));
    if (node == nullptr)
        return nullptr;
    return &blocks_[node->id];
}

int32_t CAdvScript::FindCommandId(const char* name) const
{
    const CHashKeyC32BYTE wanted(name);
    const auto* node = static_cast<const CHashNodeEvent*>(tables_[kTableCommand]->Find(&wanted));
    return node != nullptr ? node->id : -1;
}

const AdvScriptBlock* CAdvScript::FindScene(const char* name) const { return Find(kTableScene, name); }
const AdvScriptBlock* CAdvScript::FindSub(const char* name) const { return Find(kTableSub, name); }
const AdvScriptBlock* CAdvScript::FindLabel(const char* key) const { return Find(kTableLabel, key); }

// An unknown file counts as having no commands, so the range tests in GetCommand and GetCommandId
// reject a bad file number without a test of their own.
int32_t CAdvScript::GetCommandCount(int32_t file) const
{
    return file >= 0 && file < int32_t(files_.size()) ? int32_t(files_[file].commandCount) : 0;
}

const uint8_t* CAdvScript::GetCommand(int32_t file, int32_t command) const
{
    if (command < 0 || command >= GetCommandCount(file))
        return nullptr;
    return files_[file].bytes.data() + files_[file].commandOffset + std::size_t(command) * kScriptRecordSize;
}

// The 0 given for a position out of range is also the id of "scene", so a caller must know that
// the position exists. RunContext tests the record first, and the loops stay below
// GetCommandCount.
int32_t CAdvScript::GetCommandId(int32_t file, int32_t command) const
{
    if (command < 0 || command >= GetCommandCount(file))
        return 0;
    return int32_t(files_[file].ids[command]);
}

// Null for an unknown file or index. Otherwise the pointer leads into the file's own bytes, where
// CheckBuffer has found the terminating zero.
const char* CAdvScript::GetString(int32_t file, uint32_t index) const
{
    if (file < 0 || file >= int32_t(files_.size()) || index >= files_[file].stringCount)
        return nullptr;
    const File& f = files_[file];
    const uint8_t* entry = f.bytes.data() + f.stringTable + std::size_t(index) * kScriptStringEntrySize;
    return reinterpret_cast<const char*>(f.bytes.data() + f.stringPool + ReadU32(entry));
}

// Turns a pointer from GetString back into its file and index. It compares addresses, not text, so
// an equal string stored elsewhere is not found, nor is a pointer into the middle of an entry.
// Where two entries share an offset the lower index is given. The outputs are written only on
// success.
bool CAdvScript::LocateString(const char* text, int32_t* file, int32_t* index) const
{
    if (text == nullptr)
        return false;
    // Compared as integers, because ordering pointers into different arrays has no defined result.
    const auto at = reinterpret_cast<uintptr_t>(text);
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const File& source = files_[f];
        const auto begin = reinterpret_cast<uintptr_t>(source.bytes.data());
        if (at < begin || at - begin >= source.bytes.size())
            continue;
        for (uint32_t i = 0; i < source.stringCount; ++i) {
            if (GetString(int32_t(f), i) == text) {
                *file = int32_t(f);
                *index = int32_t(i);
                return true;
            }
        }
    }
    return false;
}

void CAdvScript::SaveContexts(AdvScriptContext (&destination)[kScriptContextCount]) const
{
    for (int i = 0; i < kScriptContextCount; ++i)
        destination[i] = contexts_[i];
}

void CAdvScript::ResetFrame(AdvScriptFrame& frame) { frame = AdvScriptFrame{}; }

void CAdvScript::ResetContext(AdvScriptContext& ctx) { ctx = AdvScriptContext{}; }

// An unknown scene name changes nothing, and neither does a name for which no context is free,
// apart from the stops already requested for a main scene.
void CAdvScript::StartScene(const char* name, int32_t main)
{
    const AdvScriptBlock* scene = FindScene(name);
    if (scene == nullptr)
        return;
    // A main scene asks the active contexts to stop but does not free them: they keep their slots
    // until Update resets them, so the new scene needs a slot that is free now.
    if (main != 0) {
        for (AdvScriptContext& ctx : contexts_) {
            if (ctx.active)
                ctx.stop = 1;
        }
    }
    for (AdvScriptContext& ctx : contexts_) {
        if (ctx.active)
            continue;
        ResetContext(ctx);
        ctx.frame.file = scene->file;
        ctx.frame.command = scene->command;
        ctx.active = 1;
        ctx.main = main;
        CopyString32(ctx.frame.name, name);
        return;
    }
}

// Contexts run in array order. One started by a running command has its first turn in this same
// call if its slot comes later in the array, otherwise in the next.
void CAdvScript::Update()
{
    if (!loaded_)
        return;
    for (AdvScriptContext& ctx : contexts_) {
        if (!ctx.active)
            continue;
        RunContext(ctx);
        // Stop is tested after the run, so it covers both a context that has just ended and one
        // told to stop earlier, for which RunContext returns at once.
        if (ctx.stop)
            ResetContext(ctx);
    }
    running_ = nullptr;
    runningRecord_ = nullptr;
}

// Reads a record's arguments: after a 4-byte command name index, argument k has its type at 4 + 8k
// and its value at 8 + 8k. An argument whose text equals a parameter name of the frame is replaced
// by the caller's whole value, and the first match wins. If a sub declares "who" and is called
// with "hero" there, "who" in its body reads as "hero".
void CAdvScript::Decode(const uint8_t* record, const AdvScriptFrame& frame, AdvScriptArg (&args)[kScriptArgCount]) const
{
    const char* string0 = GetString(frame.file, 0);
    for (int32_t k = 0; k < kScriptArgCount; ++k) {
        const uint32_t type = ReadU32(record + 4 + 8 * k);
        const uint32_t value = ReadU32(record + 8 + 8 * k);
        AdvScriptArg arg;
        if (type == kScriptArgString) {
            const char* text = GetString(frame.file, value);
            // A bad index yields no string; the commands read an empty one.
            arg.string = text != nullptr ? text : "";
        } else if (type == kScriptArgFloat) {
            // The value's bits are the float itself, so they are copied and not converted.
            std::memcpy(&arg.real, &value, sizeof arg.real);
            arg.integer = IntegerView(arg.real);
        } else {
            arg.integer = int32_t(value);
            arg.real = float(arg.integer);
            arg.string = string0 != nullptr ? string0 : "";
        }
        // An empty name is a slot the sub declared no parameter for: it binds nothing, or an
        // empty string argument (and every integer one of a file whose string 0 is empty)
        // would take the caller's value of that unnamed slot.
        for (int32_t p = 0; p < kScriptArgCount; ++p) {
            if (frame.paramNames[p][0] != '\0' && std::strcmp(arg.string, frame.paramNames[p]) == 0) {
                arg = frame.paramValues[p];
                break;
            }
        }
        args[k] = arg;
    }
}

// Prepares the frame of a call without touching the context, so a call to an unknown sub can
// simply be passed over. The values were already decoded in the caller's frame, so a parameter
// handed on through several subs arrives as its final value.
bool CAdvScript::EnterSub(const AdvScriptArg (&args)[kScriptArgCount], AdvScriptFrame& callee) const
{
    const AdvScriptBlock* sub = FindSub(args[0].string);
    if (sub == nullptr)
        return false;
    const uint8_t* subRecord = GetCommand(sub->file, sub->command);
    ResetFrame(callee);
    CopyString32(callee.name, args[0].string);
    callee.file = sub->file;
    callee.command = sub->command;
    for (int32_t k = 0; k < kScriptArgCount; ++k) {
        // Names are read raw from the sub's record, not through Decode, which would replace them
        // with the caller's values.
        const char* name = GetString(sub->file, ReadU32(subRecord + 8 + 8 * k));
        if (name != nullptr && std::strcmp(name, kDummy) != 0)
            CopyString32(callee.paramNames[k], name);
        callee.paramValues[k] = args[k];
    }
    return true;
}

// The frame's command stays on the record being executed. A waiting command is therefore executed
// again on the next update, and the step at the bottom of the loop is taken only once it neither
// waits nor stops.
void CAdvScript::RunContext(AdvScriptContext& ctx)
{
    if (ctx.stop)
        return;
    for (int32_t run = 0;; ++run) {
        if (run == kScriptCommandsPerFrame) {
            // Goes on where it stopped next frame; said once a context.
            const auto bit = uint32_t(1) << (&ctx - contexts_);
            if ((runawayReported_ & bit) == 0) {
                runawayReported_ |= bit;
                WriteAssertLog("Story script block %s ran %d commands without waiting; it goes on next frame",
                               ctx.frame.name, int(kScriptCommandsPerFrame));
            }
            return;
        }
        const uint8_t* record = GetCommand(ctx.frame.file, ctx.frame.command);
        if (record == nullptr) {
            // Past the file's last command without an end: there is no record to read, so
            // the context ends as an end at depth 0 would.
            WriteAssertLog("Story script %s ran past its last command in block %s",
                           ctx.frame.file >= 0 && ctx.frame.file < int32_t(fileNames_.size())
                               ? fileNames_[ctx.frame.file].c_str() : "?",
                           ctx.frame.name);
            ctx.depth = 0;
            Execute(kCmdEnd, ctx);
            return;
        }
        running_ = &ctx;
        runningRecord_ = record;
        for (AdvScriptArg& arg : args_)
            arg = AdvScriptArg{};
        Decode(record, ctx.frame, args_);
        Execute(GetCommandId(ctx.frame.file, ctx.frame.command), ctx);
        if (ctx.wait || ctx.stop)
            return;
        // Also applies after a command that moved the frame: goto lands on the label's record,
        // call on the sub's and a returning end on the call's, and this step goes past each of
        // them.
        ++ctx.frame.command;
    }
}

// Moves the context to another scene's first record and holds it there. An unknown scene leaves
// the context as it was, and the run goes on with the next command.
void CAdvScript::Jump(AdvScriptContext& ctx, const char* target)
{
    char name[32] = {};
    CopyString32(name, target);
    const AdvScriptBlock* scene = FindScene(name);
    if (scene == nullptr)
        return;
    ctx.frame.file = scene->file;
    ctx.frame.command = scene->command;
    ctx.wait = 1;
    CopyString32(ctx.frame.name, name);
    // ScanResources passes over contexts already scanned, so the mark is cleared first. The old
    // list is emptied before the scan fills it, and loading is requested only when the new list is
    // ready.
    ctx.scanned = 0;
    engine_.ClearLoadList();
    ScanResources();
    engine_.SetState(AdvScriptEngineLink::kStateLoadRequested, -1);
}

// Commands that hold the script set `wait` and are executed again each update until they clear it.
// Those that redirect it change ctx.frame and rely on the step in RunContext.
void CAdvScript::Execute(int32_t id, AdvScriptContext& ctx)
{
    switch (id) {
    case kCmdScene:
        // After a jump `wait` is set, which keeps the context on this record until the engine
        // reports the running state.
        if (engine_.GetState() == AdvScriptEngineLink::kStateRunning)
            ctx.wait = 0;
        break;
    case kCmdEnd:
        if (ctx.depth == 0) {
            ctx.stop = 1;
            if (ctx.main)
                engine_.SetState(AdvScriptEngineLink::kStateEnded, -1);
        } else {
            // Returns to the frame saved by the call, which still stands on the call's record.
            ctx.frame = ctx.callStack[ctx.depth - 1];
            ResetFrame(ctx.callStack[ctx.depth - 1]);
            --ctx.depth;
        }
        break;
    case kCmdCall: {
        // At full depth, or for an unknown sub, the call is skipped and the script goes on after
        // it.
        if (ctx.depth >= kScriptCallDepth)
            break;
        AdvScriptFrame callee;
        if (!EnterSub(args_, callee))
            break;
        ctx.callStack[ctx.depth] = ctx.frame;
        ++ctx.depth;
        ctx.frame = callee;
        break;
    }
    case kCmdJump:
        Jump(ctx, args_[0].string);
        break;
    case kCmdJumpSetScene: {
        const char* target = engine_.GetJumpTarget();
        if (target != nullptr && target[0] != '\0')
            Jump(ctx, target);
        break;
    }
    case kCmdGoto: {
        char key[32] = {};
        CopyString32(key, (std::string(ctx.frame.name) + args_[0].string).c_str());
        if (const AdvScriptBlock* label = FindLabel(key)) {
            ctx.frame.file = label->file;
            ctx.frame.command = label->command;
        }
        break;
    }
    case kCmdWait:
        // The first visit only sets the counter. With 3 the next updates count 2, 1, 0 and the
        // script goes on in the third; 0 or less still holds it for one update.
        if (!ctx.wait) {
            ctx.waitCounter = args_[0].integer;
            ctx.wait = 1;
        } else if (--ctx.waitCounter <= 0) {
            ctx.wait = 0;
        }
        break;
    case kCmdElse:
        // Reached when the commands before the else have run, so the other branch is skipped up to
        // the nearest of the three ids. Nesting is not counted. If none follows, the command stays
        // where it is.
        for (int32_t c = ctx.frame.command + 1; c < GetCommandCount(ctx.frame.file); ++c) {
            const int32_t other = GetCommandId(ctx.frame.file, c);
            if (other == kCmdEnd || other == kCmdEndif || other == kCmdElse) {
                ctx.frame.command = c;
                break;
            }
        }
        break;
    case kCmdWaitKey:
        // Input is not looked at on the first visit, so a press in that same update does not end
        // the wait.
        if (!ctx.wait)
            ctx.wait = 1;
        else if (engine_.IsInputFired(0))
            ctx.wait = 0;
        break;
    default:
        // sub, label, endif, the debug scene list and log: nothing when executed. The other
        // commands run their bodies; one without a body does nothing.
        if (AdvCommandBody body = FindCommandBody(id))
            body(*this, ctx);
        break;
    }
}

void CAdvScript::ScanResources()
{
    for (AdvScriptContext& ctx : contexts_) {
        if (!ctx.active || ctx.scanned)
            continue;
        // The allowance is shared by all call levels of one context's scan. It falls below 0 only
        // when a further command was due, so a scan that uses exactly all of it is not reported.
        scanLeft_ = kScriptCommandsPerFrame;
        ScanFrame(ctx.frame, 0);
        if (scanLeft_ < 0)
            WriteAssertLog("Story script %s: the resource pre-scan of block %s stopped after %d commands; the "
                           "resources of the rest are not listed",
                           ctx.frame.file >= 0 && ctx.frame.file < int32_t(fileNames_.size())
                               ? fileNames_[ctx.frame.file].c_str() : "?",
                           ctx.frame.name, int(kScriptCommandsPerFrame));
        ctx.scanned = 1;
    }
}

// Reads records in file order up to the first end and follows calls, but not goto, jump or else,
// so the resources of both branches are listed.
void CAdvScript::ScanFrame(const AdvScriptFrame& frame, int32_t depth)
{
    // Each level has its own arguments. Jump starts a scan while a command is being executed, and
    // args_ must keep that command's values.
    AdvScriptArg args[kScriptArgCount];
    for (int32_t c = frame.command; c < GetCommandCount(frame.file); ++c) {
        // Every call is followed with its own arguments, so a sub that calls others several
        // times, eight deep, is read a number of times exponential in the depth (eight calls
        // a level held a scene's start for minutes): one scan reads a bounded number of
        // commands, and then every level stops.
        if (--scanLeft_ < 0)
            return;
        Decode(GetCommand(frame.file, c), frame, args);
        const int32_t id = GetCommandId(frame.file, c);
        if (id == kCmdEnd)
            return;
        if (id == kCmdCall) {
            // Bounded as call is, so a sub that calls itself ends its scan.
            AdvScriptFrame callee;
            if (depth < kScriptCallDepth && EnterSub(args, callee))
                ScanFrame(callee, depth + 1);
            continue;
        }
        if (id == kCmdScene) {
            engine_.SetCurrentSceneName(args[0].string);
            continue;
        }
        // The first argument names the resource. A name met twice is passed on twice.
        for (const ScanProducer& producer : kScanProducers) {
            if (producer.command == id)
                engine_.AddLoadFile(producer.type, args[0].string, nullptr);
        }
    }
}

}  // namespace advlib
