#pragma once
// The online environment file: settings the operators of the online service can change
// without a new program (a message number to show when players connect, per language
// group; official player names; extra time for computer players; a connection-quality
// threshold). They arrive as a package read from title storage into a fixed 2 MiB buffer;
// the package holds the text file "tmsenv.info" of key lines. Until a package arrives, and
// whenever a read fails, every setting is 0 or empty.
//
// The package comes from outside: it is checked before use, and its text is read within
// fixed limits. A line holds at most 127 characters and its tokens at most 63 each; a
// longer line or token makes the line count as not written. An official name holds at
// most 19 characters; a longer one leaves its slot as it was.
#include <cstddef>
#include <cstdint>

class OnlineEnvFile {
public:
    static constexpr uint32_t kCapacity = 0x200000;
    static constexpr int kOfficialPlayers = 8;
    static constexpr int kNameBytes = 20; // 19 characters and the terminator
    static constexpr size_t kMaxLine = 127;
    static constexpr size_t kMaxToken = 63;
    static constexpr int kMaxTokens = 9;
    static constexpr size_t kSettingsSize = 2736;
    static constexpr const char* kInfoName = "tmsenv.info";

    static OnlineEnvFile& GetInstance();

    // Every flag, number and name 0 or empty; the settings block to its defaults.
    void Reset();
    // valid = 0, the buffer zeroed, Reset; the battle work refreshes.
    void Clear();
    // Checks the first `size` bytes of the buffer: a "BCSM" wrapper whose checksum and
    // length match, or an "FPAC" package whose own length is the size. Passing sets valid
    // and parses; failing leaves valid 0. Either way the battle work refreshes.
    bool CheckAndParse(uint32_t size);
    // Once per package: reads "tmsenv.info" when the package holds it.
    void Parse();
    // The data and size of the package entry of that exact name; null and 0 otherwise.
    const uint8_t* FindFile(const char* name, uint32_t* sizeOut) const;

    // By the save record's game language: English, Korean, traditional and simplified
    // Chinese have their own numbers, every other language the default group's.
    int32_t GetNetworkMessage() const;
    int32_t GetNetworkMessageFor(int32_t language) const;
    int32_t GetAddCPUTime() const { return m_addCpuTime; }
    int32_t GetAntennaThreshold() const { return m_antennaThreshold; }
    bool IsValid() const { return m_valid != 0; }
    bool IsParsed() const { return m_parsed != 0; }
    bool IsWrapped() const { return m_wrapped != 0; }
    uint32_t GetCapacity() const { return kCapacity; }
    uint8_t* GetBuffer() { return m_buffer; }
    // Official player name i (0 to 7); "" when empty or out of range.
    const char* GetOfficialPlayer(int index) const;
    // The range one per-match value of the online match control is clamped to.
    int32_t GetClampMax() const;
    int32_t GetClampMin() const;
    const uint8_t* GetSettingsBlock() const { return m_settings; }

private:
    OnlineEnvFile();
    void ResetSettings();
    void ParseText(const char* text, size_t size);
    void ApplyLine(const char* const* tokens, int count);

    uint8_t m_buffer[kCapacity] = {};
    int32_t m_valid = 0;
    int32_t m_parsed = 0;
    int32_t m_wrapped = 0;
    int32_t m_message = 0;
    int32_t m_messageEnglish = 0;
    int32_t m_messageKorean = 0;
    int32_t m_messageTraditionalChinese = 0;
    int32_t m_messageSimplifiedChinese = 0;
    int32_t m_addCpuTime = 0;
    int32_t m_antennaThreshold = 0;
    // Fixed values, not read from the file; the official names sit inside.
    uint8_t m_settings[kSettingsSize] = {};
};
