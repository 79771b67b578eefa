/*
 * Loads event programs and steps their running instances. Derived scripts register their commands
 * first, because LoadProgram looks names up while it checks the container; it then copies the
 * bytes and has Build turn names into numbers and labels into record indices. StartEvent claims an
 * instance slot at a label, and UpdateInstances drives each active slot through the derived
 * Execute until a command waits or ends the event. Instances share the program bytes, labels and
 * numbers but keep their own position, call stack and owned objects, which FreeInstance gives up.
 */
#include "TZSrc/Scene/Event/GAME_CEventScriptBase.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

#include <cstdio>
#include <cstring>

namespace {

// Built byte by byte, so the result is little-endian on any host and p needs no alignment.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A section of `count` items of `size` bytes at `offset` lies inside `total` bytes.
bool Inside(uint64_t offset, uint64_t count, uint64_t size, uint64_t total)
{
    // Subtracting from total, after offset is known to fit, keeps a huge offset from wrapping
    // round. With offset 32, two records of 64 bytes need total >= 160: 128 <= 160 - 32 passes,
    // while a total of 159 fails.
    return offset <= total && count * size <= total - offset;
}

void Name32(char (&to)[32], const char* text)
{
    // Zeroing first and copying at most 31 characters keeps the name terminated; null gives an
    // empty name.
    std::memset(to, 0, sizeof to);
    if (text)
        std::memcpy(to, text, strnlen(text, sizeof to - 1));
}

// Said once a run of the event: it ran the frame's commands without a wait and is held
// where it stopped until the next frame.
void ReportCommandLimit(GAME_EventInstance& instance)
{
    if (instance.commandLimitReported)
        return;
    instance.commandLimitReported = 1;
    std::fprintf(stderr, "event: event %s ran %d commands in one frame without a wait; held until the next frame\n",
                 instance.name, GAME_CEventScriptBase::kCommandsPerFrame);
    WriteAssertLog("Event %s ran %d commands in one frame without a wait\n", instance.name,
                   GAME_CEventScriptBase::kCommandsPerFrame);
}

} // namespace

void GAME_EventInstance::Clear()
{
    Name32(name, "NoName");
    persist = ended = active = waiting = 0;
    waitCounter = programCounter = callDepth = 0;
    std::memset(callStack, 0, sizeof callStack);
    // -1 marks an unused entry, since 0 is a valid instance number and FreeInstance would act on
    // it.
    for (int32_t& e : managedEvents)
        e = -1;
    for (int32_t& o : managedObjects)
        o = -1;
    for (int32_t& o : messageObjects)
        o = -1;
    managedEventCount = managedObjectCount = 0;
    commandLimitReported = 0;
}

GAME_CEventScriptBase::GAME_CEventScriptBase()
{
    for (GAME_EventInstance& i : m_instances)
        i.Clear();
}

// Does not call Reset, so scene objects still owned by instances are not deleted here; an owner
// that wants them gone calls Reset beforehand.
GAME_CEventScriptBase::~GAME_CEventScriptBase() = default;

void GAME_CEventScriptBase::RegisterCommand(int32_t number, const char* name)
{
    CHashNodeFactoryEvent factory;
    auto* node = static_cast<CHashNodeEvent*>(m_commands.CreateNode(&factory));
    node->key.Set(name);
    node->value = number;
    m_commands.Build();
}

int32_t GAME_CEventScriptBase::FindCommand(const char* name) const
{
    const CHashKeyC32BYTE key(name ? name : "");
    const auto* node = static_cast<const CHashNodeEvent*>(m_commands.Find(&key));
    return node ? node->value : -1;
}

int32_t GAME_CEventScriptBase::FindLabel(const char* name) const
{
    if (!m_loaded)
        return -1;
    const CHashKeyC32BYTE key(name ? name : "");
    const auto* node = static_cast<const CHashNodeEvent*>(m_labels.Find(&key));
    return node ? node->value : -1;
}

const char* GAME_CEventScriptBase::GetString(int32_t index) const
{
    // The string's offset is not checked here because LoadProgram has already verified each entry.
    // The pointer leads into m_program, so it is good only until the next load or Reset.
    if (!m_loaded || index < 0 || index >= m_stringCount)
        return nullptr;
    const uint32_t offset = U32(&m_program[m_stringEntryOffset + size_t(index) * kStringEntryBytes]);
    return reinterpret_cast<const char*>(&m_program[m_stringBase + offset]);
}

int32_t GAME_CEventScriptBase::GetCommandNumber(int32_t index) const
{
    return index >= 0 && size_t(index) < m_numbers.size() ? m_numbers[size_t(index)] : -1;
}

GAME_CEventScriptBase::Record GAME_CEventScriptBase::ReadRecord(int32_t index) const
{
    // Has no range check: callers keep index within 0..m_commandCount - 1. Only the first 20 of
    // the record's 64 bytes are read.
    Record r;
    const uint8_t* p = &m_program[m_recordOffset + size_t(index) * kRecordBytes];
    for (int32_t w = 0; w < 5; ++w)
        r.words[w] = U32(p + 4 * w);
    return r;
}

const char* GAME_CEventScriptBase::Operand(const Record& record, int32_t word) const
{
    const char* s = GetString(int32_t(record.words[word]));
    return s ? s : "";
}

int32_t GAME_CEventScriptBase::LoadProgram(const uint8_t* data, size_t size, std::string* error)
{
    const auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return 0;
    };
    // Runs before the checks, so even a rejected container costs the previous program and its
    // running instances.
    Reset();
    if (!data || size < kHeaderBytes || std::memcmp(data, "EVP0", 4) != 0)
        return fail("not an event program (no \"EVP0\" header)");
    const uint32_t count = U32(data + 4), records = U32(data + 8), entries = U32(data + 12),
                   entryCount = U32(data + 16), strings = U32(data + 20), stringSize = U32(data + 24);
    // Both counts are kept as int32_t, so larger values would turn negative.
    if (count > 0x7FFFFFFF || entryCount > 0x7FFFFFFF)
        return fail("the counts are out of range");
    if (!Inside(records, count, kRecordBytes, size))
        return fail("the command records lie outside the data");
    if (!Inside(entries, entryCount, kStringEntryBytes, size))
        return fail("the string entries lie outside the data");
    if (!Inside(strings, stringSize, 1, size))
        return fail("the string data lies outside the data");
    // Each string must start inside the string data and meet a NUL before its end, which lets
    // GetString hand out plain C strings. With 10 bytes of data, offset 10 is already refused.
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint32_t offset = U32(data + entries + size_t(i) * kStringEntryBytes);
        if (offset >= stringSize || !std::memchr(data + strings + offset, 0, stringSize - offset))
            return fail("string " + std::to_string(i) + " is not terminated inside the string data");
    }
    // Names and operands must name strings that exist; which operands are strings depends
    // on the command, so each record is checked against its command's set.
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t* p = data + records + size_t(k) * kRecordBytes;
        const uint32_t nameIndex = U32(p);
        if (nameIndex >= entryCount)
            return fail("record " + std::to_string(k) + ": the command name is string " + std::to_string(nameIndex) +
                        " of " + std::to_string(entryCount));
        const char* shortName =
            reinterpret_cast<const char*>(data + strings + U32(data + entries + size_t(nameIndex) * kStringEntryBytes));
        // Must form the name exactly as Build does, prefix and cut to 31 characters included, or
        // the operands would be checked against a different command.
        const int32_t number = FindCommand(("Evt_" + std::string(shortName)).substr(0, 31).c_str());
        if (number < 0)
            continue;   // Build reports it, as it always did
        // A mask of 1u << 2, for example, has only operand word 2 compared with the entry count;
        // the other words pass as plain integers.
        const uint32_t mask = StringOperands(number);
        for (int32_t w = 1; w <= 4; ++w)
            if ((mask >> w & 1u) && U32(p + 4 * w) >= entryCount)
                return fail("record " + std::to_string(k) + ": operand " + std::to_string(w) + " is string " +
                            std::to_string(U32(p + 4 * w)) + " of " + std::to_string(entryCount));
    }
    // Members are filled only after every check has passed, so a refused container leaves the
    // script empty.
    m_program.assign(data, data + size);
    m_commandCount = int32_t(count);
    m_recordOffset = records;
    m_stringEntryOffset = entries;
    m_stringCount = int32_t(entryCount);
    m_stringBase = strings;
    m_stringSize = stringSize;
    m_numbers.assign(count, -1);
    // Has to be set before Build, which returns 0 on an unloaded script and reads its names
    // through GetString.
    m_loaded = true;
    return Build();
}

int32_t GAME_CEventScriptBase::Build()
{
    if (!m_loaded)
        return 0;
    CHashNodeFactoryEvent factory;
    for (int32_t k = 0; k < m_commandCount; ++k) {
        const Record record = ReadRecord(k);
        const std::string name = ("Evt_" + std::string(Operand(record, 0))).substr(0, 31);
        if (name == "Evt_Label" || name == "Evt_EventHead") {
            // String index 0 stands for "none", so a label or event head without a name stops the
            // build.
            if (record.words[1] == 0) {
                ReportFatalError("NoNameLabel!!");
                return 0;
            }
            auto* node = static_cast<CHashNodeEvent*>(m_labels.CreateNode(&factory));
            node->key.Set(Operand(record, 1));
            // The value is the label's own record, so an event started by name executes its head
            // or label record first.
            node->value = k;
            m_labels.Build();
        }
        BuildStep(k, record);
        const int32_t number = FindCommand(name.c_str());
        if (number < 0) {
            ReportFatalError("NoRegistCommand!! %s", name.c_str());
            return 0;
        }
        m_numbers[size_t(k)] = number;
    }
    return 1;
}

// Takes the lowest free slot and returns its number, or -1 when the label is unknown or all 32
// slots are active. Nothing runs yet; the first command waits for UpdateInstance.
int32_t GAME_CEventScriptBase::StartEvent(const char* name, int32_t persist)
{
    const int32_t label = FindLabel(name);
    if (label < 0)
        return -1;
    for (int32_t i = 0; i < kInstances; ++i) {
        GAME_EventInstance& slot = m_instances[i];
        if (slot.active)
            continue;
        // The slot carries the event's name, so that a report about the instance names it.
        Name32(slot.name, name);
        slot.programCounter = label;
        slot.persist = persist;
        slot.active = 1;
        return i;
    }
    return -1;
}

int32_t GAME_CEventScriptBase::StartNotedEvent(const char* what, const char* name)
{
    const int32_t instance = StartEvent(name, 0);
    if (instance < 0) {
        std::fprintf(stderr, "event: the %s events have no event %s to start\n", what, name);
        return -1;
    }
    // Only one instance is noted at a time: a second call replaces the first, whose end then goes
    // unannounced.
    m_notedInstance = instance;
    m_notedText = std::string(what) + " event " + name;
    std::fprintf(stderr, "event: %s started (instance %d)\n", m_notedText.c_str(), instance);
    return instance;
}

// Execute steers this loop through the instance's flags. Setting ended leaves the loop for the
// cleanup below, setting waiting returns with the program counter unmoved so that the same record
// runs again next frame, and setting neither moves on to the next record. An instance that is
// already ended skips the loop and goes straight to the cleanup.
int32_t GAME_CEventScriptBase::UpdateInstance(int32_t number)
{
    if (number < 0 || number >= kInstances)
        return 0;
    GAME_EventInstance& instance = m_instances[number];
    if (!instance.active)
        return 0;
    int32_t result = 0;
    for (int32_t ran = 0; !instance.ended; ++ran) {
        // Tested before the next command is read, so exactly 4096 have run and the program counter
        // already points at the one to resume with.
        if (ran == kCommandsPerFrame) {
            ReportCommandLimit(instance);
            return result;
        }
        // A program that runs off its end (no "Evt_EventEnd") ends the instance there
        // rather than reading past its records.
        if (instance.programCounter < 0 || instance.programCounter >= m_commandCount) {
            instance.ended = 1;
            break;
        }
        const Record record = ReadRecord(instance.programCounter);
        result = Execute(m_numbers[size_t(instance.programCounter)], instance, record);
        if (instance.ended)
            break;
        if (instance.waiting)
            return result;
        // Also applies after a command has changed the program counter, so a jump has to store the
        // index before the record it wants next.
        ++instance.programCounter;
    }
    // Clearing the number keeps a persistent instance, which passes here again every frame, from
    // repeating the note.
    if (number == m_notedInstance) {
        std::fprintf(stderr, "event: %s ended\n", m_notedText.c_str());
        m_notedInstance = -1;
    }
    // A persistent instance stays active after its end and keeps its objects until FreeInstance is
    // called on it or its managing event is freed.
    if (!instance.persist)
        FreeInstance(number);
    return result;
}

void GAME_CEventScriptBase::UpdateInstances()
{
    if (!m_loaded)
        return;
    // Slots run in ascending order, so an event that slot 3 starts in slot 5 still runs this
    // frame, while one placed in slot 1 waits for the next.
    for (int32_t i = 0; i < kInstances; ++i)
        UpdateInstance(i);
}

void GAME_CEventScriptBase::FreeInstance(int32_t number)
{
    if (number < 0 || number >= kInstances)
        return;
    GAME_EventInstance& instance = m_instances[number];
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t id : instance.managedObjects)
        if (id != -1)
            objects.DeleteObjectByID(id);
    for (int32_t id : instance.messageObjects)
        if (id != -1)
            objects.DeleteObjectByID(id);
    // Managed events are flagged, not freed on the spot. An active one is freed by its next
    // UpdateInstance, which skips its commands and passes the release on to the events it manages
    // itself.
    for (int32_t e : instance.managedEvents)
        if (e >= 0 && e < kInstances) {
            m_instances[e].ended = 1;
            m_instances[e].persist = 0;
        }
    // Comes last because it wipes the lists the loops above read.
    instance.Clear();
}

// The command table is left alone: registrations belong to the script, not the program, and the
// next LoadProgram needs them.
void GAME_CEventScriptBase::Reset()
{
    for (int32_t i = 0; i < kInstances; ++i)
        FreeInstance(i);
    m_notedInstance = -1;
    m_loaded = false;
    m_program.clear();
    m_commandCount = 0;
    m_recordOffset = m_stringEntryOffset = m_stringBase = m_stringSize = 0;
    m_stringCount = 0;
    m_labels.DeleteAll();
    m_numbers.clear();
}

int32_t GAME_CEventScriptBase::CmdEventEnd(GAME_EventInstance& instance, const Record&)
{
    // Inside a called event this returns to the caller instead of ending the instance. The loop in
    // UpdateInstance then adds one, so a stored index of 7 resumes at record 8.
    if (instance.callDepth > 0) {
        instance.programCounter = instance.callStack[--instance.callDepth];
        return 0;
    }
    instance.ended = 1;
    return 0;
}

// The first call only arms the counter; later frames count it down. An operand of 3 set in frame 1
// gives 2, 1 and 0 in frames 2 to 4, and the next command runs in frame 4 itself. An operand of 0
// or less still holds the event until the next frame, just as 1 does.
int32_t GAME_CEventScriptBase::CmdWait(GAME_EventInstance& instance, const Record& record)
{
    if (!instance.waiting) {
        instance.waitCounter = int32_t(record.words[1]);
        instance.waiting = 1;
        return 0;
    }
    if (--instance.waitCounter <= 0)
        instance.waiting = 0;
    return 0;
}
