/*
 * Fills the game's fixed tables from one JSON text: characters, language tables, status values,
 * default initials and two sets of codes. The text is first read whole into a zeroed staging copy,
 * and the live tables are written only after every check has passed, so a rejected file leaves
 * them as they were. The small readers just report true or false, while the parsing code above
 * them turns a refusal into a message naming the entry at fault. Once the tables are copied, the
 * data derived from them is rebuilt, so those calls have to stay behind the copies.
 */
#include "TZSrc/GameState/GameTables.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdvSrc/AdvLib/AdvWindowPresenter.h"
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/StoryCharacterCodes.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"

namespace {

// The story message window's character colours: the playable characters of the table, in
// record order, at most 25, each with its colour.
void RebuildStoryColourTable(const CharaDataTable& table)
{
    constexpr std::size_t kStoryCast = 25;
    std::vector<std::pair<std::string, uint32_t>> cast;
    // The limit counts entries taken, not records looked at, so skipped records use up none of the
    // 25 places.
    for (int32_t i = 0; i < CharaDataTable::kRecordCount && cast.size() < kStoryCast; ++i) {
        const CharaRecord& record = table.records[i];
        if (i == CharaDataTable::kEffectRecord || table.IsCharaSelectable(i) == 0 || record.upperCode[0] == '\0')
            continue;
        // strnlen stops at the end of the field, so the read stays inside upperCode even if no NUL
        // is found there.
        cast.emplace_back(std::string(record.upperCode, strnlen(record.upperCode, sizeof record.upperCode)),
                          record.colour);
    }
    advlib::CharaColorTable::GetInstance().Assign(cast);
}


using nlohmann::json;

// Staging copy of everything the file supplies. It is cleared with memset and its arrays are
// copied out with memcpy, so members must stay plain data, and the array shapes must match the
// live tables they are copied to.
struct Parsed {
    CharaRecord records[CharaDataTable::kRecordCount];
    char extra[CharaDataTable::kExtraCount][4][32];
    int32_t idTables[CharaDataTable::kLanguageCount][CharaDataTable::kLanguageTableSize];
    int32_t findTables[CharaDataTable::kLanguageCount][CharaDataTable::kLanguageTableSize];
    char initials[4];
    GameStatusTable status;
    char avatarCodes[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1];
    char storyCodes[kStoryCharacterCount][kStoryCharacterCodeLength + 1];
};

// Stores the message and always returns false, so a check can end with "return fail(...)". The
// string belongs to the caller of the load; with a null pointer the text is dropped and only the
// result remains.
class Failure {
public:
    explicit Failure(std::string* out) : out_(out) {}
    bool operator()(const std::string& text)
    {
        if (out_ != nullptr)
            *out_ = "game tables: " + text;
        return false;
    }

private:
    std::string* out_;
};

// Writes all 32 bytes of the destination, so a smaller buffer can't be passed, and maxLength may
// be at most 31 to keep a terminator. Lengths are bytes of UTF-8, not letters. An embedded NUL is
// refused because it would cut the text short for C string readers. Empty text is accepted; a
// caller that needs content tests the first byte itself. On failure the destination is untouched.
bool ReadText(const json& value, char destination[32], size_t maxLength)
{
    if (!value.is_string())
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > maxLength || text.find('\0') != std::string::npos)
        return false;
    std::memset(destination, 0, 32);
    std::memcpy(destination, text.data(), text.size());
    return true;
}

// A number written with a fraction, even 3.0, is refused. The value is read as 64 bits first so
// that 2147483648, for example, is turned down instead of being narrowed to a negative number.
bool ReadInt32(const json& value, int32_t& out)
{
    if (!value.is_number_integer())
        return false;
    const int64_t v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadColour(const json& value, uint32_t& out)
{
    // The JSON library keeps a non-negative whole number as unsigned, so a negative or fractional
    // one fails this test and then the string test below.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > 0xFFFFFFFFull)
            return false;
        out = static_cast<uint32_t>(v);
        return true;
    }
    if (!value.is_string())
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    // Exactly eight digits fill the 32 bits, so the shifts below lose nothing; a prefix such as
    // "#" or "0x" is not accepted.
    if (text.size() != 8)
        return false;
    uint32_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // The first digit ends up highest: "80FF0000" gives 0x80FF0000, with alpha 0x80.
        v = (v << 4) | static_cast<uint32_t>(digit);
    }
    out = v;
    return true;
}

// The expected shape comes from the target array's declaration, so resizing the array also changes
// what the file must contain. A failure midway leaves the earlier cells written, which is why the
// target should be staging data.
template <size_t Rows, size_t Columns>
bool ReadIntGrid(const json& value, int32_t (&grid)[Rows][Columns])
{
    if (!value.is_array() || value.size() != Rows)
        return false;
    for (size_t r = 0; r < Rows; ++r) {
        const json& row = value[r];
        if (!row.is_array() || row.size() != Columns)
            return false;
        for (size_t c = 0; c < Columns; ++c) {
            if (!ReadInt32(row[c], grid[r][c]))
                return false;
        }
    }
    return true;
}

// An optional member of `count` codes of 1..15 characters of a-z, 0-9 and '_' into `out`.
template <size_t count>
bool ReadCodes(const json& root, const char* member, const char* what, char (&out)[count][16], Failure& fail)
{
    const auto codes = root.find(member);
    // An absent member counts as success and leaves the codes as the caller prepared them, here
    // all empty.
    if (codes == root.end())
        return true;
    // Once the member is present it must be complete: a shorter list or a JSON null is an error.
    if (!codes->is_array() || codes->size() != count)
        return fail(std::string("\"") + member + "\" must be an array of " + std::to_string(count) + " codes");
    for (size_t i = 0; i < count; ++i) {
        char code[32] = {};
        if (!ReadText((*codes)[i], code, 15) || !IsValidLegacyAvatarCode(code))
            return fail(std::string(what) + " " + std::to_string(i) + " must be 1..15 characters of a-z, 0-9 and '_'");
        // ReadText has cleared the whole buffer, so the 16 bytes copied hold at most 15 characters
        // and their NUL.
        std::memcpy(out[i], code, 16);
    }
    return true;
}

// Stops at the first fault, leaving the staging copy partly filled. The characters must be read
// before the selectable list, which checks its numbers against the records filled here.
bool Parse(const json& root, Parsed& parsed, Failure& fail)
{
    if (!root.is_object())
        return fail("the file is not a JSON object");

    // Characters.
    const auto characters = root.find("characters");
    if (characters == root.end() || !characters->is_array())
        return fail("\"characters\" must be an array");
    for (const json& row : *characters) {
        int32_t number = -1;
        // The contains test has to come first: operator[] on a const JSON object must not be given
        // a missing key.
        if (!row.is_object() || !row.contains("record") || !ReadInt32(row["record"], number))
            return fail("every character needs an integer \"record\"");
        // The effect record is refused like any number out of range; its live contents are kept by
        // LoadGameTables.
        if (number < 0 || number >= CharaDataTable::kEffectRecord)
            return fail("character record " + std::to_string(number) + " is outside 0..126");
        CharaRecord& record = parsed.records[number];
        if (record.filled != 0)
            return fail("character record " + std::to_string(number) + " is given twice");
        if (!row.contains("code") || !ReadText(row["code"], record.code, 31) || record.code[0] == '\0')
            return fail("character record " + std::to_string(number) + ": \"code\" must be a text of 1..31 characters");
        // Required but allowed to be empty; a record with an empty upper code is left out of the
        // story colours.
        if (!row.contains("upper_code") || !ReadText(row["upper_code"], record.upperCode, 31))
            return fail("character record " + std::to_string(number) + ": \"upper_code\" must be a text of up to 31 characters");
        // This text and "code2" may be missing, which leaves the field empty, but a value of the
        // wrong kind or length still fails the load.
        if (row.contains("name") && !ReadText(row["name"], record.name, 31))
            return fail("character record " + std::to_string(number) + ": \"name\" must be a text of up to 31 characters");
        if (row.contains("code2") && !ReadText(row["code2"], record.code2, 31))
            return fail("character record " + std::to_string(number) + ": \"code2\" must be a text of up to 31 characters");
        if (!row.contains("colour") || !ReadColour(row["colour"], record.colour))
            return fail("character record " + std::to_string(number) +
                        ": \"colour\" must be 8 hexadecimal digits (AARRGGBB) or an unsigned 32-bit number");
        record.filled = 1;
    }

    // Selectable records.
    const auto selectable = root.find("selectable");
    if (selectable == root.end() || !selectable->is_array())
        return fail("\"selectable\" must be an array of record numbers");
    for (const json& value : *selectable) {
        int32_t number = -1;
        // The range tests must precede the lookup, since the number indexes the records. Naming a
        // record twice just sets the same flag again.
        if (!ReadInt32(value, number) || number < 0 || number >= CharaDataTable::kEffectRecord ||
            parsed.records[number].filled == 0)
            return fail("\"selectable\" names a record that no character row fills");
        parsed.records[number].selectable = 1;
    }

    // Further entries.
    const auto extra = root.find("extra_entries");
    // The member may be missing or hold fewer entries than the table; the remaining entries stay
    // empty.
    if (extra != root.end()) {
        if (!extra->is_array() || extra->size() > CharaDataTable::kExtraCount)
            return fail("\"extra_entries\" must be an array of at most 17 entries");
        for (size_t i = 0; i < extra->size(); ++i) {
            const json& entry = (*extra)[i];
            if (!entry.is_array() || entry.size() != 4)
                return fail("every extra entry must be an array of four texts");
            for (size_t t = 0; t < 4; ++t) {
                if (!ReadText(entry[t], parsed.extra[i][t], 31))
                    return fail("every extra entry must be an array of four texts of up to 31 characters");
            }
        }
    }

    // Language tables.
    const auto idTables = root.find("language_id_tables");
    if (idTables == root.end() || !ReadIntGrid(*idTables, parsed.idTables))
        return fail("\"language_id_tables\" must be 9 arrays (one per language) of 25 integers");
    const auto findTables = root.find("language_find_tables");
    if (findTables == root.end() || !ReadIntGrid(*findTables, parsed.findTables))
        return fail("\"language_find_tables\" must be 9 arrays (one per language) of 25 integers");

    // Default initials.
    const auto initials = root.find("best_score_initials");
    // A full 32-byte buffer is needed because ReadText clears that much, while the initials field
    // holds only three characters and a NUL.
    char text[32] = {};
    if (initials == root.end() || !ReadText(*initials, text, 3))
        return fail("\"best_score_initials\" must be a text of up to 3 characters");
    std::memcpy(parsed.initials, text, sizeof parsed.initials);

    // Status values.
    const auto status = root.find("status_values");
    if (status == root.end() || !ReadIntGrid(*status, parsed.status.values))
        return fail("\"status_values\" must be 11 arrays (percent bands) of 11 integers");

    // The older lobby's avatar codes and the story characters' codes (both optional; absent:
    // every code empty). They become parts of file names and text ids, so only a-z, 0-9 and
    // '_' are taken.
    return ReadCodes(root, "lobby_avatar_codes", "lobby avatar code", parsed.avatarCodes, fail) &&
           ReadCodes(root, "story_character_codes", "story character code", parsed.storyCodes, fail);
}

} // namespace

// Returns false with a message in error, if one was given, and true with error emptied. A null
// pointer with size 0 passes the first test but fails as invalid JSON, since empty text is no
// document.
bool LoadGameTables(const void* data, size_t size, std::string* error)
{
    Failure fail(error);
    if (data == nullptr && size != 0)
        return fail("no data");
    const char* begin = static_cast<const char*>(data);
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported like the other failures.
    const json root = json::parse(begin, begin + size, nullptr, false);
    if (root.is_discarded())
        return fail("the file is not valid JSON");

    auto parsed = std::make_unique<Parsed>();
    std::memset(parsed.get(), 0, sizeof(Parsed));
    // Must follow the memset, which would wipe it. Records that no row fills keep this opaque
    // white.
    for (CharaRecord& record : parsed->records)
        record.colour = 0xFFFFFFFFu;
    if (!Parse(root, *parsed, fail))
        return false;

    CharaDataTable* table = GetCharaDataTable();
    // The file can't supply this record, so its staging copy is blank; without saving and
    // restoring it, the copy of the whole array would erase the live one.
    const CharaRecord effect = table->records[CharaDataTable::kEffectRecord];
    std::memcpy(table->records, parsed->records, sizeof table->records);
    table->records[CharaDataTable::kEffectRecord] = effect;
    std::memcpy(table->extraEntries, parsed->extra, sizeof table->extraEntries);
    std::memcpy(table->languageIdTables, parsed->idTables, sizeof table->languageIdTables);
    std::memcpy(table->languageFindTables, parsed->findTables, sizeof table->languageFindTables);
    table->Init();
    Scene::AdvMenu::RebuildCharacterIdTable(*table);
    // Reads the live records and asks the table which are selectable, so it can't move ahead of
    // the copies.
    RebuildStoryColourTable(*table);
    GetGameStatusTable() = parsed->status;
    SetLegacyAvatarCodes(parsed->avatarCodes);
    SetStoryCharacterCodes(parsed->storyCodes);
    // The new defaults have to be set before the play record is told to apply them.
    PlayRecordData::SetDefaultInitials(parsed->initials);
    GetPlayRecordData()->ApplyDefaultInitials();
    if (error != nullptr)
        error->clear();
    return true;
}
