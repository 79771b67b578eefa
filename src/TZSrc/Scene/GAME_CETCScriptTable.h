#pragma once
// A loaded scene script ("Script.bin"): named entries, each a run of fixed 32-byte
// commands, and a table of strings the commands refer to by index. The table is a view
// into the loaded file, which stays in the scene's file buffer.
//
// File (32-bit little-endian words, offsets from the file start):
//   0x00 "FLSB" (not read)   0x04 version (not read)     0x08 entry count
//   0x0C command count (not read)                        0x10 entry table offset
//   0x14 string bytes (not read)                         0x18 command area offset
//   0x1C not read            0x20 string offset table    0x24 string count
//   0x28 string data offset
//   entry record (40 bytes): name[32] (NUL-terminated, compared on 31 characters), first
//     command (index in 32-byte units from the command area), command count (int32)
//   command (32 bytes): opcode, then seven int32 operands
//   string record (8 bytes): offset from the string data, a word that is not read
//
// The file comes from outside the program, so SetData checks it whole before anything is
// used: every table inside the file, every entry's commands inside the command area, every
// string terminated inside the file. A refused file leaves the table empty. Fields are read
// little-endian from the bytes wherever they lie; nothing is cast onto the buffer.
#include <cstdint>
#include <string>

// An entry as read from its 40-byte record.
struct GAME_CETCScriptEntry {
    const char* name; // the 32-byte name field in the file (compare at most 31 characters)
    int32_t firstCommand;
    int32_t commandCount;
};

struct GAME_CETCScriptCommand {
    int32_t opcode;
    int32_t operands[7];
};

class GAME_CETCScriptTable {
public:
    static constexpr uint32_t kHeaderBytes = 0x2C;
    static constexpr uint32_t kEntryBytes = 40;
    static constexpr uint32_t kCommandBytes = 32;
    static constexpr uint32_t kStringRecordBytes = 8;

    // Checks and attaches the file. True when accepted; false (table emptied, the reason in
    // `error` when given) for a file that does not hold together.
    bool SetData(const void* file, uint32_t size, std::string* error = nullptr);
    // Empties the table (the file is not owned).
    void Clear();
    // Where the attached file came from ("data/ETC/title_obj.pac: Script.bin"), for the
    // reports of what its commands ask; empty until given (and after Clear or SetData).
    void SetSourceName(std::string name) { m_source = std::move(name); }
    const std::string& GetSourceName() const { return m_source; }

    bool IsLoaded() const { return m_file != nullptr; }
    int32_t GetEntryCount() const { return int32_t(m_entryCount); }
    // Entry i read into *out; false (out untouched) when i is outside 0..count-1.
    bool GetEntry(int32_t index, GAME_CETCScriptEntry* out) const;
    // The bytes of entry i's record (its name first); null when the index is invalid.
    const uint8_t* GetEntryRecord(int32_t index) const;
    // The bytes of the entry's first command; null when the index is invalid.
    const uint8_t* GetEntryCode(int32_t index) const;
    // Command n of the run of commands that starts at `code`.
    static GAME_CETCScriptCommand ReadCommand(const uint8_t* code, int32_t n);
    // The command count of an entry record.
    static int32_t ReadCommandCount(const uint8_t* record);
    // String i, or null when i is not below the string count.
    const char* GetString(int32_t index) const;
    // The first entry whose name equals `name`, both cut to 31 characters (byte-wise,
    // case-sensitive); -1 when none does.
    int32_t FindEntry(const char* name) const;

    const uint8_t* GetFile() const { return m_file; }

private:
    const uint8_t* m_file = nullptr;
    const uint8_t* m_entries = nullptr;
    const uint8_t* m_commands = nullptr;
    const uint8_t* m_stringOffsets = nullptr;
    const char* m_strings = nullptr;
    uint32_t m_entryCount = 0;
    uint32_t m_stringCount = 0;
    std::string m_source;
};
