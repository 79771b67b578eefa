/*
 * Turns each computer player's decision into a key word and supplies the helpers for that
 * decision. UpdatePlayers calls the virtual Think or Observe for each character, keeps the last
 * direction and its hold counter in the character's AI bytes, and passes the word to the key
 * manager. HoldDirection reads those bytes back from inside a rule. On the data side, LoadParam
 * opens the AI package and fills the level table that GetLevelParam hands out, while the JSON
 * readers separate values not given, which get a fallback, from malformed ones, which throw.
 */
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIJson.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

// ---- The rule base -----------------------------------------------------------------------

game_AIRule_Base::game_AIRule_Base() : table(std::make_unique<AIParamTable>()) {}

game_AIRule_Base::~game_AIRule_Base() = default;

int game_AIRule_Base::Reset()
{
    // Makes the next UpdatePlayers count the computer players again. The old cpuCount stays in
    // force until that pass has ended.
    table->firstUpdate = 1;
    return 1;
}

uint16_t game_AIRule_Base::Think(gameCharacter*) { return 0; }

void game_AIRule_Base::Observe(gameCharacter*) {}

char* game_AIRule_Base::GetDebugName(char buffer[32])
{
    // The buffer is cleared first and at most 31 characters are copied, so the last byte stays
    // zero and the text is always terminated.
    std::memset(buffer, 0, 32);
    std::strncpy(buffer, "base class. need override.", 31);
    return buffer;
}

char* AIRuleEmptyDebugName(char buffer[32])
{
    std::memset(buffer, 0, 32);
    return buffer;
}

void game_AIRule_Base::UpdatePlayers()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameCharacterManager* characters = hub->GetCharacterManager();
    MainGameKeyManager* keys = hub->GetKeyManager();
    int32_t count = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* character = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        if (character == nullptr)
            continue;
        if (character->IsComputerPlayer()) {
            // Think runs before the two AI bytes are updated below, so a rule that calls
            // HoldDirection sees the direction and counter of the previous pass.
            const uint16_t word = Think(character);
            const int32_t d = word & 0xF;
            const int32_t old = character->GetAiByte(kAIByteLastDirection);
            character->SetAiByte(kAIByteLastDirection, d);
            // A new direction loads the counter with 8 and an unchanged one counts it down. A word
            // with direction 6 repeated after a change gives 8, 7, 6 and so on to 0, and a turn to
            // 9 starts again at 8.
            if (d != old) {
                character->SetAiByte(kAIByteHoldCounter, kAIHoldFrames);
            } else {
                // The counter is a signed byte that stops at 0.
                const int32_t held = static_cast<int8_t>(character->GetAiByte(kAIByteHoldCounter));
                character->SetAiByte(kAIByteHoldCounter, held - 1 < 0 ? 0 : held - 1);
            }
            // Without a key manager the word is dropped, but the direction bytes are already
            // updated and the player is still counted.
            if (keys != nullptr)
                keys->SetRawKey(i, word);
            // This uses the count latched by an earlier pass, not the one being built in this
            // loop, so the order of humans and computer players in the table makes no difference.
            ++count;
        } else if (table->cpuCount > 0) {
            Observe(character);
        }
    }
    // The count is taken once per Reset. A character that changes between human and computer
    // control later does not alter cpuCount until firstUpdate is set again.
    if (table->firstUpdate != 0) {
        table->cpuCount = static_cast<uint8_t>(count);
        table->firstUpdate = 0;
    }
}

AILevelParam* game_AIRule_Base::GetLevelParam(int32_t level)
{
    // Levels come from the match set-up (0..3); anything else is held to the nearest one.
    const int32_t k = level < 0 ? 0 : (level >= AIParamTable::kLevels ? AIParamTable::kLevels - 1 : level);
    // The pointer leads into the rule's own table, so it is never null and must not outlive the
    // rule. Level -1 gives record 0 and level 7 gives record 3.
    return &table->levels[static_cast<size_t>(k)];
}

namespace {

// The order must follow AIAreaIndex, because the position here is the index into level.areas.
// Joined with a bound name it forms the JSON key, such as "AttackZMIN".
const char* const kAreaNames[kAIAreaCount] = {"Reaction", "Attack", "Move"};
const char* const kBoundNames[4] = {"XMIN", "XMAX", "ZMIN", "ZMAX"};

// "Level" only has to be present as a string, otherwise the JSON library throws. Its text is not
// used: the position of the entry in the file decides which record is filled.
void ReadAIParamEntry(AILevelParam& level, const nlohmann::json& entry)
{
    (void)RequiredAIString(entry, "Level");
    for (int32_t a = 0; a < kAIAreaCount; ++a) {
        int32_t bounds[4];
        bool any = false;
        for (int32_t b = 0; b < std::ssize(bounds); ++b) {
            const int32_t v = ReadAIJsonInt(entry, std::string(kAreaNames[a]) + kBoundNames[b]);
            // A missing or non-numeric bound becomes 127, so an area may give only some of its
            // four bounds.
            bounds[b] = v == kAIIntNotGiven ? kAIAreaOpen : v;
            any = any || bounds[b] != kAIAreaOpen;
        }
        // With all four bounds open the area keeps the zeros of its defaults instead of receiving
        // four times 127. A bound written as 127 counts as not given here.
        if (!any)
            continue;
        AIAreaParam& area = level.areas[static_cast<size_t>(a)];
        area.XMIN = bounds[0];
        area.XMAX = bounds[1];
        area.ZMIN = bounds[2];
        area.ZMAX = bounds[3];
    }
    auto read = [&](const char* key, int32_t fallback) {
        const int32_t v = ReadAIJsonInt(entry, key);
        return v == kAIIntNotGiven ? fallback : v;
    };
    // The casts fit the field widths: the data has to stay within 0..255, and within 0..65535 for
    // ReturnSelectFrame. A missing ReactionPer means 100 while the other values fall back to 0.
    level.StaminaActionCheckPer = static_cast<uint8_t>(read("StaminaActionCheckPer", 0));
    level.ChoiceThreshold = static_cast<uint8_t>(read("ChoiceThreshold", 0));
    level.ReturnSelectFrame = static_cast<uint16_t>(read("ReturnSelectFrame", 0));
    level.ReactionFrame = static_cast<uint8_t>(read("ReactionFrame", 0));
    level.ReactionPer = static_cast<uint8_t>(read("ReactionPer", 100));
}

}  // namespace

void game_AIRule_Base::LoadParam()
{
    QX_CPackage package;
    // Without a package in the slot the table keeps the values it already has, and nothing is
    // reported.
    if (!OpenAIPackage(&package))
        return;
    // Counts the entries in file order and is the level index, so reordering Param.json reassigns
    // the levels.
    int32_t k = 0;
    ForEachAIEntry(package, "Param.json", [&](const nlohmann::json& entry) {
        // The fifth entry arrives with k at 4 and prints the message. The increment then takes k
        // past 4, so a sixth entry is passed over silently.
        if (k >= AIParamTable::kLevels) {
            // The table holds the four CPU levels; further entries are said once and left.
            if (k == AIParamTable::kLevels)
                std::fprintf(stderr, "computer players: Param.json has more than %d entries; the rest are ignored\n",
                             AIParamTable::kLevels);
            ++k;
            return;
        }
        ReadAIParamEntry(table->levels[static_cast<size_t>(k)], entry);
        ++k;
    });
}

// ---- The JSON side -----------------------------------------------------------------------

int32_t ReadAIJsonInt(const nlohmann::json& object, const std::string& key)
{
    if (!object.is_object())
        return kAIIntNotGiven;
    const auto found = object.find(key);
    if (found == object.end())
        return kAIIntNotGiven;
    // The value must be a JSON string: for a bare number get_ref throws the library's type error
    // instead of reporting "not given".
    return StringToIntChecked(found->get_ref<const std::string&>());
}

const std::string& RequiredAIString(const nlohmann::json& object, const std::string& key)
{
    // Throws the library's exception when the key is missing or its value is no string. The
    // reference points into the object and is valid only as long as the object lives.
    return object.at(key).get_ref<const std::string&>();
}

int32_t FindAIName(const char* const* names, int32_t count, const std::string& name)
{
    // The comparison is exact, including case, and the lowest index wins when a name occurs twice
    // in the list.
    for (int32_t i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

float AIStringToFloat(const std::string& text)
{
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The conversion does not depend on the locale and reads no exponent: "1e3" stops at the 'e',
    // leaves end short of last and is refused below.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || text.empty())
        throw std::invalid_argument("\"" + text + "\" is not a decimal number");
    return value;
}

bool OpenAIPackage(QX_CPackage* out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(game_AIManager::kPackageSlot);
    const int32_t size = buffers.GetSize(game_AIManager::kPackageSlot);
    // On either failure *out is left untouched, so callers may use the package only after a true
    // result.
    if (bytes == nullptr || size <= 0)
        return false;
    const void* package = nullptr;
    if (!OpenPackageInMemory(bytes, static_cast<uint32_t>(size), &package, nullptr))
        return false;
    *out = QX_CPackage(package);
    return true;
}

bool ReadAIFileText(const QX_CPackage& package, const char* name, std::string* text)
{
    // A missing file is absent, never the package's first entry.
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    if (found.found == 0)
        return false;
    const uint8_t* data = package.GetFileData(found.index);
    if (data == nullptr)
        return false;
    const uint32_t size = package.GetFileSize(found.index);
    // The entry is a zero-terminated text: the text ends at the first zero byte.
    const void* zero = std::memchr(data, 0, size);
    // Without a zero byte the whole entry is the text, so the copy never runs beyond the entry's
    // size.
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
    text->assign(reinterpret_cast<const char*>(data), length);
    TrimAIJsonText(*text);
    return true;
}

// AIDataError has no base class, so a handler for std::exception does not catch it. It has to be
// caught by its own type.
void ThrowAIDataError(const char* name, const char* what) { throw AIDataError{name, what}; }

// ---- Shared decisions --------------------------------------------------------------------

void TrimAIJsonText(std::string& text)
{
    // The marker is cut first, so blank lines inside the notes behind it no longer matter:
    // "[1]ZZZnote" becomes "[1]". A marker at the very start is not found and leaves the text
    // whole.
    if (text.size() > 1) {
        const size_t marker = text.find("ZZZ", 1);
        if (marker != std::string::npos)
            text.resize(marker);
    }
    // The length is that of the text already cut at the marker. The first blank line ends the data
    // even inside the JSON, so a data file must not have one between its entries.
    if (text.size() > 4) {
        const size_t blank = text.find("\r\n\r\n", 1);
        if (blank != std::string::npos)
            text.resize(blank);
    }
}

int32_t StringToIntChecked(const std::string& text)
{
    // This test decides between "not given" and an error: "12a" and "+5" come back as
    // kAIIntNotGiven, while "-" passes and throws at the conversion below.
    if (text.empty() || text.find_first_not_of("0123456789-") != std::string::npos)
        return kAIIntNotGiven;
    // The decimal prefix, as the standard conversion reads it.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    long long value = 0;
    // Reading stops at the first character that no longer fits, so "12-3" gives 12.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::invalid_argument || end == first)
        throw std::invalid_argument("invalid stoi argument");
    // The wider type lets 3000000000 parse and then fail the range check. 2147483647 passes, but
    // equals kAIIntNotGiven and reads as not given to the callers.
    if (error == std::errc::result_out_of_range || value < INT32_MIN || value > INT32_MAX)
        throw std::out_of_range("stoi argument out of range");
    return static_cast<int32_t>(value);
}

namespace {

// The command code is the index into the table. Names repeat between the runs, "MoveNone" standing
// at 0, 13, 19 and 28, so a name gives a code only within the run of one game type.
struct AICommand {
    const char* name;
    // May carry a direction in its low four bits as well, as 0x26 does with direction 6.
    uint16_t buttons;
};

// Four runs: 0..12 the race, 13..18 dodgeball, 19..27 basketball, 28..37 the eating race.
constexpr AICommand kCommands[kAICommandCount] = {
    {"MoveNone", 0},        {"NormalDash", 0},     {"OffensiveDash", 0x10}, {"DiffensiveDash", 0x40},
    {"PerfectDash", 0x40},  {"JumpFront", 0x80},   {"ThrowFront", 0x26},    // button 0x20 with direction 6
    {"ThrowBack", 0x24},                                                    // button 0x20 with direction 4
    {"UseItem", 0x20},      {"Skill", 0x100},      {"MoveWide", 0},         {"Stack", 0x40},
    {"StartDash", 0x40},    {"MoveNone", 0},       {"Shoot", 0x10},         {"Jump", 0x80},
    {"SpAction", 0x100},    {"UseItem", 0x20},     {"DiffensiveDash", 0x10}, {"MoveNone", 0},
    {"Shoot", 0x10},        {"Jump", 0x80},        {"Stack", 0},            {"OffensiveDash", 0x40},
    {"DiffensiveDash", 0x40}, {"ShootBlock", 0x80}, {"Item", 0x20},         {"Skill", 0x100},
    {"MoveNone", 0},        {"Jump", 0x80},        {"GetCuisine", 0x40},    {"PutLeftCuisine", 0x40},
    {"PutRightCuisine", 0x40}, {"OffensiveDash", 0x10}, {"Diffense", 0},    {"Skill", 0x100},
    {"EaterSkill", 0x200},  {"PutFloor", 0x20},
};

}  // namespace

uint16_t AICommandToButtons(int32_t code)
{
    // Codes 0 and 1 stand for plain running and give no buttons either.
    if (code < 2 || code >= kAICommandCount)
        return 0;
    return kCommands[code].buttons;
}

const char* AICommandName(int32_t code)
{
    return code >= 0 && code < kAICommandCount ? kCommands[code].name : "";
}

int32_t DirectionFromVector(float x, float y, float z, float t)
{
    (void)y;
    // The dead zone is tested on the raw components, and with a threshold of 0 or more it also
    // catches the zero vector before the division by its length.
    if (std::fabs(x) <= t && std::fabs(z) <= t)
        return 5;
    const float length = std::sqrt(x * x + z * z);
    const float nx = x / length;
    const float nz = z / length;
    // The threshold now applies to the normalised parts. With t = 0.2, (3, 1) normalises to about
    // (0.95, 0.32) and gives 9, while (3, 0.5) gives about (0.99, 0.16) and falls through to 6.
    if (std::fabs(nx) > t && std::fabs(nz) > t) {
        if (nx > 0.0f)
            return nz > 0.0f ? 9 : 3;
        return nz > 0.0f ? 7 : 1;
    }
    if (std::fabs(nx) > std::fabs(nz))
        return nx > 0.0f ? 6 : 4;
    return nz < 0.0f ? 2 : 8;
}

int32_t DirectionAvoidingPlayers(float x, float y, float z, const gameCharacter* self)
{
    (void)y;
    const int32_t d = DirectionFromVector(x, 0.0f, z, 0.2f);
    if (self == nullptr)
        return d;
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    if (characters == nullptr)
        return d;
    const CharacterVec3* own = self->GetPosition();
    if (own == nullptr)
        return d;
    float v[3] = {0.0f, 0.0f, 0.0f};
    bool close = false;
    // Stops at the first character within reach in player order, which need not be the nearest. v
    // then still holds the offset to that character.
    for (int32_t i = 0; i < GameState::kPlayerCount && !close; ++i) {
        const gameCharacter* other = characters->GetCharacter(i);
        if (other == nullptr || other == self || other->GetPosition() == nullptr)
            continue;
        const CharacterVec3* p = other->GetPosition();
        v[0] = p->x - own->x;
        v[1] = p->y - own->y;
        v[2] = p->z - own->z;
        close = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) < 2.0f;
    }
    if (!close)
        return d;
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Two characters on the same spot give length 0 and a zero vector, which matches no sector
    // below, so the direction stays unchanged.
    const float vx = length > 0.0f ? v[0] / length : 0.0f;
    const float vz = length > 0.0f ? v[2] / length : 0.0f;
    constexpr float k = 0.25f;
    const bool middleX = -k < vx && vx < k;
    const bool middleZ = -k < vz && vz < k;
    // Each case turns only when the other character stands in the sector ahead. Heading 6 with the
    // other at offset (1, 0, 0) gives vx = 1, vz = 0 and turns to 9; at (1, 0, 1) vz is about
    // 0.71, so 6 stays.
    switch (d) {
    case 1: return vx < -k && vz < -k ? 2 : d;
    case 2: return middleX && vz < -k ? 3 : d;
    case 3: return vx > k && vz < -k ? 6 : d;
    case 6: return vx > k && middleZ ? 9 : d;
    case 9: return vx > k && vz > k ? 8 : d;
    case 8: return middleX && vz > k ? 7 : d;
    case 7: return vx < -k && vz > k ? 4 : d;
    case 4: return vx < -k && middleZ ? 1 : d;
    default: return d;
    }
}

int32_t AxisToDirection(const float vector[3], bool leftOnly)
{
    const float x = vector[0];
    // The side that was not asked for gives 0, no direction, rather than neutral 5: x = -0.5
    // yields 4 with leftOnly and 0 without.
    if (std::fabs(x) < 0.01f)
        return 0;
    if (x < 0.0f)
        return leftOnly ? 4 : 0;
    return leftOnly ? 0 : 6;
}

void HoldDirection(const gameCharacter* character, uint16_t* word)
{
    // A counter of 0 leaves the word alone. While it runs only the low four bits are replaced:
    // 0x16 with last direction 4 becomes 0x14.
    if (character == nullptr || character->GetAiByte(kAIByteHoldCounter) == 0)
        return;
    *word = static_cast<uint16_t>((*word & 0xFFF0) | (character->GetAiByte(kAIByteLastDirection) & 0xF));
}

void MergeInputWord(uint16_t* word, uint16_t newWord, bool strict)
{
    // Both directions are saved before the buttons are joined, since the decisions below need the
    // old one.
    const int32_t od = *word & 0xF;
    const int32_t nd = newWord & 0xF;
    *word = static_cast<uint16_t>((newWord & 0xFFF0) | *word);
    // With at most one direction present, joining the words bit by bit yields exactly that
    // direction.
    if (od == 0 || nd == 0) {
        *word = static_cast<uint16_t>(*word | newWord);
        return;
    }
    if (nd == 5)
        return;
    // Odd directions other than 5 are the diagonals, which strict merging never changes.
    if (strict && (od & 1) != 0 && od != 5)
        return;
    int32_t d = od;
    if (od == 5) {
        d = nd;
    } else if (strict) {
        if (od == 2 || od == 8) {
            // A remainder of 1 marks the left column 1, 4, 7. Old 8 with new 4 becomes 7, and old
            // 2 with new 9 becomes 3.
            if (nd % 3 == 1)
                d = od - 1;
            else if (IsRightDirection(nd))
                d = od + 1;
        } else if (od == 4 || od == 6) {
            // Moving a row up adds 3 and a row down takes 3 away: old 6 with new 8 becomes 9, with
            // new 2 it becomes 3.
            if (nd >= 7)
                d = od + 3;
            else if (IsDownDirection(nd))
                d = od - 3;
        }
    } else {
        // The column is settled first, then the row on the result, each by one step at most, so
        // opposite directions meet in the middle. Old 4 with new 9 goes to 5 and then to 8; old 6
        // with new 4 gives 5.
        if (od % 3 != 1 && nd % 3 == 1)
            d = od - 1;
        else if (!IsRightDirection(od) && IsRightDirection(nd))
            d = od + 1;
        if (d < 7 && nd >= 7)
            d += 3;
        else if (!IsDownDirection(d) && IsDownDirection(nd))
            d -= 3;
    }
    *word = static_cast<uint16_t>((*word & 0xFFF0) | d);
}
