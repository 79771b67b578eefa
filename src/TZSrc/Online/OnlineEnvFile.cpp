/*
 * Turns a package placed in a fixed buffer into message numbers, thresholds and official player
 * names. The caller writes the bytes through GetBuffer and then calls CheckAndParse, which
 * validates them, finds the text entry with FindFile and splits it into lines and tokens for
 * ApplyLine to store. The valid flag gates every lookup, and the parsed flag keeps the text from
 * being read twice. Names go into the settings block, whose other words are fixed by
 * ResetSettings. Both CheckAndParse and Clear ask the battle work for a refresh.
 */
#include "TZSrc/Online/OnlineEnvFile.h"

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "platform/ByteReader.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// 2460 plus 8 names of 20 bytes is 2620, and the 116 bytes after them reach the block size of
// 2736.
constexpr size_t kNamesOffset = 2460;
static_assert(kNamesOffset + OnlineEnvFile::kOfficialPlayers * OnlineEnvFile::kNameBytes + 48 + 4 + 64 ==
                  OnlineEnvFile::kSettingsSize,
              "the names sit before the last 116 bytes of the block");

// The leading integer of a token, as the C library reads it, held within 32 bits.
int32_t LeadingInteger(const char* token)
{
    // Reading stops at the first character that is not a digit: "12ab" gives 12 and "abc" gives 0.
    // "3000000000" is held at 2147483647.
    const long long v = std::strtoll(token, nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A zero byte also separates tokens, so a copied token never has a terminator in its middle. CR
// and LF are missing because ParseText has already split on them.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0'; }

} // namespace

OnlineEnvFile& OnlineEnvFile::GetInstance()
{
    // The object contains the 2 MiB buffer itself, so it belongs in static storage and not on a
    // stack.
    static OnlineEnvFile instance;
    return instance;
}

OnlineEnvFile::OnlineEnvFile() { Reset(); }

void OnlineEnvFile::ResetSettings()
{
    std::memset(m_settings, 0, sizeof m_settings);
    // The third and fourth words, 50 and -10, are the ones GetClampMax and GetClampMin read at
    // offsets 8 and 12.
    const int32_t head[12] = {9, 6, 50, -10, 0, 180, 180, 600, 300, 1800, 1, 1};
    for (size_t i = 0; i < 12; ++i)
        plat::bytes::Put32(m_settings + i * 4, uint32_t(head[i]));
    // 47 zero words, 256 zero bytes and three zero words, then nine more words.
    const int32_t middle[9] = {4, 9, 4, 4, 4, 1, 0, 600, 0};
    // Offset 504 is 48 bytes of head, 188 of zero words, 256 zero bytes and 12 more. All bytes
    // from 540 on stay zero, which makes the names empty.
    for (size_t i = 0; i < 9; ++i)
        plat::bytes::Put32(m_settings + 504 + i * 4, uint32_t(middle[i]));
}

// Leaves the buffer's bytes alone, but with the valid flag at 0 FindFile no longer looks at them.
void OnlineEnvFile::Reset()
{
    m_valid = 0;
    m_parsed = 0;
    m_wrapped = 0;
    m_message = 0;
    m_messageEnglish = 0;
    m_messageKorean = 0;
    m_messageTraditionalChinese = 0;
    m_messageSimplifiedChinese = 0;
    m_addCpuTime = 0;
    m_antennaThreshold = 0;
    ResetSettings();
}

void OnlineEnvFile::Clear()
{
    m_valid = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    Reset();
    NetworkBattleWork::GetInstance().RequestRefresh();
}

// The parsed flag is not cleared here, so after one package has been parsed, the text of another
// is read only if Reset or Clear came in between. Clear also wipes the buffer, so it has to come
// before the new bytes are written.
bool OnlineEnvFile::CheckAndParse(uint32_t size)
{
    // The size is tested first, so the package check never gets a size beyond the buffer.
    const bool ok = size <= kCapacity && OpenPackageInMemory(m_buffer, size, nullptr) == 1;
    if (ok) {
        // Must be set before Parse, which returns at once while it is 0, as does FindFile.
        m_valid = 1;
        m_wrapped = std::memcmp(m_buffer, "BCSM", 4) == 0 ? 1 : 0;
        Parse();
    } else {
        m_valid = 0;
    }
    NetworkBattleWork::GetInstance().RequestRefresh();
    return ok;
}

const uint8_t* OnlineEnvFile::FindFile(const char* name, uint32_t* sizeOut) const
{
    // Zeroed up front so that each early return leaves a size of 0.
    if (sizeOut)
        *sizeOut = 0;
    if (!m_valid || name == nullptr)
        return nullptr;
    // In a wrapped file the package starts 16 bytes in, after the wrapper's header.
    const QX_CPackage package(m_wrapped ? m_buffer + 16 : m_buffer);
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    if (!found.found)
        return nullptr;
    if (sizeOut)
        *sizeOut = package.GetFileSize(found.index);
    return package.GetFileData(found.index);
}

void OnlineEnvFile::Parse()
{
    if (!m_valid || m_parsed)
        return;
    uint32_t size = 0;
    const uint8_t* text = FindFile(kInfoName, &size);
    // A package without this entry leaves the parsed flag at 0, so a later call searches again.
    if (text == nullptr)
        return;
    ParseText(reinterpret_cast<const char*>(text), size);
    m_parsed = 1;
}

// Works from the size alone; the text needs no terminator.
void OnlineEnvFile::ParseText(const char* text, size_t size)
{
    size_t i = 0;
    while (i < size) {
        // Any run of CR and LF separates lines.
        while (i < size && (text[i] == '\r' || text[i] == '\n'))
            ++i;
        const size_t start = i;
        while (i < size && text[i] != '\r' && text[i] != '\n')
            ++i;
        const size_t length = i - start;
        // A length of 0 arises only when the text ends in line breaks. A line of 128 characters is
        // dropped whole, not cut.
        if (length == 0 || length > kMaxLine)
            continue;
        const char* line = text + start;
        if (length >= 2 && line[0] == '/' && line[1] == '/')
            continue;

        // Zeroed for each line, so a token of up to 63 characters is followed by its terminator
        // without writing one.
        char storage[kMaxTokens][kMaxToken + 1] = {};
        const char* tokens[kMaxTokens] = {};
        int count = 0;
        bool refused = false;
        size_t p = 0;
        // Nine tokens are the key and eight names; whatever follows on the line is not looked at.
        while (p < length && count < kMaxTokens) {
            while (p < length && IsSpace(line[p]))
                ++p;
            const size_t from = p;
            while (p < length && !IsSpace(line[p]))
                ++p;
            if (p == from)
                break;
            if (p - from > kMaxToken) {
                // One overlong token discards the line, including the tokens already copied.
                refused = true;
                break;
            }
            std::memcpy(storage[count], line + from, p - from);
            tokens[count] = storage[count];
            ++count;
        }
        if (!refused && count > 0)
            ApplyLine(tokens, count);
    }
}

void OnlineEnvFile::ApplyLine(const char* const* tokens, int count)
{
    const std::string key = tokens[0];
    if (key == "OfficialPlayer") {
        // Token 1 goes to slot 0 and token 8 to slot 7. Slots without a token on the line keep
        // their names.
        for (int n = 0; n + 1 < count && n < kOfficialPlayers; ++n) {
            const char* name = tokens[n + 1];
            const size_t length = std::strlen(name);
            if (length == 0)
                break;
            if (length >= size_t(kNameBytes))
                continue; // too long for its slot: the slot keeps what it held
            uint8_t* slot = m_settings + kNamesOffset + size_t(n) * kNameBytes;
            // Zeroing the slot first removes the tail of a longer earlier name and terminates the
            // new one.
            std::memset(slot, 0, kNameBytes);
            std::memcpy(slot, name, length);
        }
        return;
    }
    struct Number {
        const char* key;
        int32_t OnlineEnvFile::*field;
    };
    // Keys are compared character for character, so respelling one here would stop lines written
    // that way from being read.
    static const Number kNumbers[] = {
        {"NetworkMessage", &OnlineEnvFile::m_message},
        {"NetworkMessageEng", &OnlineEnvFile::m_messageEnglish},
        {"NetworkMessageKor", &OnlineEnvFile::m_messageKorean},
        {"NetworkMessageChi", &OnlineEnvFile::m_messageTraditionalChinese},
        {"m_NetworkMessageSim", &OnlineEnvFile::m_messageSimplifiedChinese},
        {"AddCPUTime", &OnlineEnvFile::m_addCpuTime},
        {"AntenaLevelThreshold", &OnlineEnvFile::m_antennaThreshold},
    };
    for (const Number& n : kNumbers) {
        if (key == n.key) {
            // A key without a value leaves its field unchanged. If a key occurs twice, the later
            // value stands.
            if (count >= 2)
                this->*n.field = LeadingInteger(tokens[1]);
            return;
        }
    }
}

int32_t OnlineEnvFile::GetNetworkMessageFor(int32_t language) const
{
    switch (language) {
    case 1:
        return m_messageEnglish;
    case 3:
        return m_messageKorean;
    case 2:
        return m_messageTraditionalChinese;
    case 4:
        return m_messageSimplifiedChinese;
    default:
        return m_message;
    }
}

int32_t OnlineEnvFile::GetNetworkMessage() const
{
    // The language is looked up on each call, so a language change takes effect without parsing
    // again.
    return GetNetworkMessageFor(CSaveDataManager::GetInstance()->GetLanguage());
}

const char* OnlineEnvFile::GetOfficialPlayer(int index) const
{
    if (index < 0 || index >= kOfficialPlayers)
        return "";
    // Points into the settings block, so a later Reset or parse can change the text the caller
    // holds.
    return reinterpret_cast<const char*>(m_settings + kNamesOffset + size_t(index) * kNameBytes);
}

// ApplyLine writes only the names into the block, so a package cannot alter this range.
int32_t OnlineEnvFile::GetClampMax() const { return plat::bytes::I32(m_settings + 8); }
int32_t OnlineEnvFile::GetClampMin() const { return plat::bytes::I32(m_settings + 12); }
