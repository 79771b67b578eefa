/*
 * Loads the club room's static tables into one shared object and answers queries on them. The
 * furniture catalogue is a binary file inside a package held in a file buffer; reaction furniture,
 * character settings and emote voices are JSON. The loaders parse into local objects and move them
 * into the members after the whole parse has succeeded, so a refused file leaves earlier data in
 * place. Item queries turn a category and a local index into a position in one flat item array.
 * Queries made before loading get 0, -1, null, an empty name or built-in defaults.
 */
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/GameState/CharaDataTable.h"

using json = nlohmann::json;

namespace {

constexpr const char* kCatalogueFile = "myroom.mrd";
constexpr uint32_t kHeaderSize = 60;
constexpr uint32_t kCategoryRecordSize = 16;
constexpr uint32_t kNameSize = 32;
constexpr float kMaxSeconds = 3600.0f;

// Puts the little-endian value together byte by byte, so the pointer needs no alignment and the
// host's byte order does not matter. Bytes 3C 00 00 00 give 60.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Needs a whole item record readable at p; Parse proves that before calling. Values are taken as
// stored, without range checks, apart from the name index that Parse tests afterwards. Signed
// fields are the same 32 bits reinterpreted, so FF FF FF FF reads as -1. Bytes 28 to 35, 39 and 69
// are not read.
ClubRoomCatalogueItem ReadItem(const uint8_t* p)
{
    ClubRoomCatalogueItem item;
    item.id = U16(p);
    item.orderKey = U16(p + 2);
    item.nameIndex = U32(p + 4);
    item.shopFlag = U32(p + 8);
    item.possessionIndex = U32(p + 12);
    item.price = U32(p + 16);
    item.drawOffsetX = int32_t(U32(p + 20));
    item.drawOffsetY = int32_t(U32(p + 24));
    item.animFrames = p[36];
    item.animTicks = p[37];
    item.animMode = p[38];
    item.hitOffsetX = int32_t(U32(p + 40));
    item.hitOffsetY = int32_t(U32(p + 44));
    item.sizeType = int32_t(U32(p + 48));
    item.reactionKey = int32_t(U32(p + 52));
    item.displayCategory = int32_t(U32(p + 56));
    item.maxCount = U32(p + 60);
    item.usable = int32_t(U32(p + 64));
    item.mirroredTurn = p[68];
    item.useTarget = U16(p + 70);
    item.turnedDrawOffsetX = int32_t(U32(p + 72));
    item.turnedDrawOffsetY = int32_t(U32(p + 76));
    return item;
}

// Answers false in all cases so that a failing check can return it directly. The reason is written
// just when the caller passed a string for it.
bool Refuse(std::string* error, const char* fileName, const std::string& why)
{
    if (error)
        *error = std::string(fileName) + ": " + why;
    return false;
}

// ---- JSON reading -------------------------------------------------------------------------

// A value of a key that is not what it should be: the key path and the value go with it.
struct KeyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The texts' numbers: a decimal integer at the start of the text (leading blanks allowed,
// anything after the digits ignored) within the 32-bit range; else a conversion error.
int32_t ToInteger(const std::string& text, const std::string& key)
{
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would look like a range error here.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        throw KeyError(key + ": \"" + text + "\" is not a number");
    // Two tests are needed: errno catches what overflows long long, the comparisons catch what
    // fits there but not in 32 bits, such as "3000000000". Text such as "12px" has already been
    // read as 12.
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        throw KeyError(key + ": \"" + text + "\" is outside the 32-bit range");
    return int32_t(value);
}

float ToFloat(const std::string& text, const std::string& key)
{
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str())
        throw KeyError(key + ": \"" + text + "\" is not a number");
    // ERANGE can also mean a number too small for a float. That one is accepted as the tiny or
    // zero result; just an overflow to infinity is refused.
    if (errno == ERANGE && std::isinf(value))
        throw KeyError(key + ": \"" + text + "\" is outside the float range");
    return value;
}

// The string member, with the key path named when it is not a string.
bool ReadString(const json& object, const char* key, std::string& out, const std::string& path)
{
    // The library's type error does not say which key was at fault, so it is rethrown as a
    // KeyError with the path in front, for example "MoveRange.Min: ...". A missing key is no
    // error: the answer is false and callers keep the value they had.
    try {
        return GetJsonString(object, key, out);
    } catch (const json::type_error& e) {
        throw KeyError(path + key + ": " + e.what());
    }
}

// Leaves the field alone when the key is missing, so its initial value serves as the default. The
// number passes through uint32_t and is then cut to the width of T: "-1" stays -1 in a signed
// 16-bit field, while "70000" becomes 4464 (70000 - 65536).
template <class T>
void ReadInteger(const json& object, const char* key, T& field, const std::string& path)
{
    std::string text;
    if (ReadString(object, key, text, path))
        field = static_cast<T>(static_cast<uint32_t>(ToInteger(text, path + key)));
}

void ReadFloat(const json& object, const char* key, float& field, const std::string& path)
{
    std::string text;
    if (ReadString(object, key, text, path))
        field = ToFloat(text, path + key);
}

// A time in seconds: the characters turn it into frames, so it must be a finite number of
// 0 to an hour.
void ReadSeconds(const json& object, const char* key, float& field, const std::string& path)
{
    // Starts from the present value, so a missing key tests and stores the default again. The
    // field is written after the check and stays unchanged when the check throws.
    float value = field;
    ReadFloat(object, key, value, path);
    // Written as a negated range because a NaN, which strtof accepts as text, fails both
    // comparisons and is refused this way. Testing for below 0 or above the limit would let it
    // through.
    if (!(value >= 0.0f && value <= kMaxSeconds))
        throw KeyError(path + key + ": " + std::to_string(value) + " is outside 0 to 3600 seconds");
    field = value;
}

void ReadText(const json& object, const char* key, char* field, size_t size, const std::string& path)
{
    std::string text;
    // Zeroing the whole field first makes a missing key an empty text and leaves a terminator
    // after the copy, which takes at most size - 1 bytes: an 8-byte field holds 7 characters. The
    // size must be at least 1.
    std::memset(field, 0, size);
    if (ReadString(object, key, text, path))
        std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Parses a whole file; a parse error, type error or conversion error is the fatal report
// naming the file. Answers false then.
template <class Read>
bool ReadJson(std::string_view text, const char* fileName, Read read)
{
    // KeyError does not derive from the library's exception class, so it needs its own handler.
    // The callback may have filled part of its results before it threw, so a caller has to discard
    // them when the answer is false.
    try {
        const json root = json::parse(text.begin(), text.end());
        read(root);
        return true;
    } catch (const KeyError& e) {
        ReportFatalError("%s: %s\n", fileName, e.what());
    } catch (const json::exception& e) {
        ReportFatalError("%s: %s\n", fileName, e.what());
    }
    return false;
}

// Said once a run for each kind of default taken.
void SayOnce(const std::string& what)
{
    // The whole message is the key, so the same gap in two files is reported for both. The set
    // lives as long as the process, and ResetForTests does not empty it.
    static std::set<std::string> said;
    if (said.insert(what).second)
        std::fprintf(stderr, "club room: %s\n", what.c_str());
}

// The pointer leads into root, which ReadJson destroys on return, so it must not outlive the read
// callback.
const json* FindMember(const json& root, const char* key)
{
    if (!root.is_object())
        return nullptr;
    const auto it = root.find(key);
    return it == root.end() ? nullptr : &*it;
}

// ---- The item lookup of the save record -----------------------------------------------------

class CatalogueLookup final : public IClubRoomItemLookup {
public:
    int32_t GetLocalIndex(int32_t item, int32_t type) override
    {
        return ClubRoomMasterData::GetInstance().FindItemInCategory(item, type);
    }
    int32_t GetCollectionIndex(int32_t type, int32_t localIndex) override
    {
        const ClubRoomCatalogueItem* item = ClubRoomMasterData::GetInstance().GetItem(type, localIndex);
        // The comparison is unsigned, so an item stored with 0xFFFFFFFF counts as having no
        // collection index and does not reach the caller as a large or negative counter position.
        if (item == nullptr || item->possessionIndex >= uint32_t(kClubRoomPossessionCount))
            return -1;
        return int32_t(item->possessionIndex);
    }
};

} // namespace

// ---- Catalogue ------------------------------------------------------------------------------

bool ClubRoomCatalogue::Parse(const uint8_t* bytes, size_t size, const char* fileName, ClubRoomCatalogue& out,
                              std::string* error)
{
    if (bytes == nullptr || size < kHeaderSize)
        return Refuse(error, fileName, "the header needs " + std::to_string(kHeaderSize) + " bytes, the file has " +
                                           std::to_string(bytes ? size : 0));
    // Offsets and counts are 32-bit values from the file, and they are widened so the sums below
    // cannot wrap. In 32 bits a table offset of 0xFFFFFFF0 plus 96 bytes would come out as 80 and
    // pass the size test.
    const uint64_t categoryTable = U32(bytes + 32);
    const uint64_t itemTable = U32(bytes + 48);
    const uint64_t itemCount = U32(bytes + 56);
    if (categoryTable + uint64_t(kClubRoomCategoryCount) * kCategoryRecordSize > size)
        return Refuse(error, fileName, "category table offset " + std::to_string(categoryTable) +
                                           " lies outside the file");
    // The name table has no offset of its own here: it begins right after the last item record and
    // holds one 32-byte name per item.
    const uint64_t nameTable = itemTable + ClubRoomCatalogueItem::kSize * itemCount;
    if (nameTable > size)
        return Refuse(error, fileName, "item table offset " + std::to_string(itemTable) + " with item count " +
                                           std::to_string(itemCount) + " lies outside the file");
    if (nameTable + kNameSize * itemCount > size)
        return Refuse(error, fileName, "name table (" + std::to_string(itemCount) + " names at " +
                                           std::to_string(nameTable) + ") lies outside the file");
    // Filled separately from the caller's object, which stays untouched on each refusal below.
    ClubRoomCatalogue c;
    for (int32_t i = 0; i < kClubRoomCategoryCount; ++i) {
        const uint8_t* record = bytes + categoryTable + kCategoryRecordSize * uint64_t(i);
        c.categories[i].count = U32(record + 8);
        c.categories[i].first = U32(record + 12);
        // GetItem and the searches add a local index to first without testing the sum again; they
        // depend on this check. With 100 items, first 90 and count 10 passes, count 11 is refused.
        if (uint64_t(c.categories[i].first) + c.categories[i].count > itemCount)
            return Refuse(error, fileName, "category " + std::to_string(i) + ": first index " +
                                               std::to_string(c.categories[i].first) + " plus count " +
                                               std::to_string(c.categories[i].count) + " passes the item count " +
                                               std::to_string(itemCount));
    }
    // The table checks above have already tied the item count to the file size, so a damaged count
    // cannot ask for a huge allocation here.
    c.items.reserve(size_t(itemCount));
    for (uint64_t i = 0; i < itemCount; ++i) {
        c.items.push_back(ReadItem(bytes + itemTable + ClubRoomCatalogueItem::kSize * i));
        // GetItemName indexes the names with this value unchecked, so an item pointing past the
        // table refuses the file.
        if (c.items.back().nameIndex >= itemCount)
            return Refuse(error, fileName, "item " + std::to_string(i) + ": name index " +
                                               std::to_string(c.items.back().nameIndex) +
                                               " lies outside the name table");
    }
    c.names.resize(size_t(itemCount));
    for (uint64_t i = 0; i < itemCount; ++i) {
        std::memcpy(c.names[i].data(), bytes + nameTable + kNameSize * i, kNameSize);
        // A stored name may fill its 32 bytes with no terminator, so the row in memory has one
        // more character for it.
        c.names[i][kNameSize] = '\0';
    }
    out = std::move(c);
    return true;
}

ClubRoomMasterData& ClubRoomMasterData::GetInstance()
{
    static ClubRoomMasterData data;
    return data;
}

// Opens the package in the given buffer slot, finds the catalogue in it and parses it. The slot
// has to be filled before the call. Parse copies what it keeps, so the catalogue does not refer to
// the buffer afterwards. A failure at one of the three stages is logged, answers false and keeps
// the catalogue loaded before.
bool ClubRoomMasterData::LoadCatalogue(uint32_t slot)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    const int32_t size = buffers.GetSize(slot);
    const std::string& source = buffers.GetSource(slot);
    const std::string place = source.empty() ? "data/clubroom/database.pac" : source;
    QX_CPackage package;
    std::string why;
    if (bytes == nullptr || size <= 0 || !package.Open(bytes, size_t(size), place.c_str(), &why)) {
        // The reason is empty when there was no buffer, since Open is then not called; the fixed
        // text stands in for it.
        WriteAssertLog("%s: no furniture catalogue: %s\n", place.c_str(), why.empty() ? "the package is not loaded" : why.c_str());
        return false;
    }
    const QX_CPackage::SearchResult found = package.SearchFile(kCatalogueFile);
    if (!found.found) {
        WriteAssertLog("%s: no furniture catalogue: the package has no \"%s\"\n", place.c_str(), kCatalogueFile);
        return false;
    }
    if (!LoadCatalogueBytes(package.GetFileData(found.index), package.GetFileSize(found.index), &why)) {
        WriteAssertLog("%s: the furniture catalogue is refused: %s\n", place.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool ClubRoomMasterData::LoadCatalogueBytes(const uint8_t* bytes, size_t size, std::string* error)
{
    auto catalogue = std::make_unique<ClubRoomCatalogue>();
    if (!ClubRoomCatalogue::Parse(bytes, size, kCatalogueFile, *catalogue, error))
        return false;
    // The old catalogue is freed here, so pointers obtained earlier from GetItem, GetItemAt or
    // GetItemName must not be used after a successful reload.
    m_catalogue = std::move(catalogue);
    return true;
}

// The guard the other category queries rest on: with no catalogue or a category out of range the
// count is 0, and their loops and index tests then stop before m_catalogue is followed.
int32_t ClubRoomMasterData::GetItemCount(int32_t category) const
{
    if (!m_catalogue || category < 0 || category >= kClubRoomCategoryCount)
        return 0;
    return int32_t(m_catalogue->categories[category].count);
}

// Walks the category in file order, so the first of several items with the same id wins. The
// result counts from the category's start; FindItem gives the position in the whole array.
int32_t ClubRoomMasterData::FindItemInCategory(int32_t id, int32_t category) const
{
    const int32_t count = GetItemCount(category);
    for (int32_t i = 0; i < count; ++i)
        if (m_catalogue->items[m_catalogue->categories[category].first + uint32_t(i)].id == id)
            return i;
    return -1;
}

int32_t ClubRoomMasterData::FindItem(int32_t id, int32_t category) const
{
    const int32_t i = FindItemInCategory(id, category);
    // Example: a category whose first item is 40 and a local index of 3 give 43.
    return i < 0 ? -1 : int32_t(m_catalogue->categories[category].first) + i;
}

const ClubRoomCatalogueItem* ClubRoomMasterData::GetItem(int32_t category, int32_t index) const
{
    // A negative index is accepted as input and answers null, so the -1 of a failed
    // FindItemInCategory can be passed straight in.
    if (index < 0 || index >= GetItemCount(category))
        return nullptr;
    return &m_catalogue->items[m_catalogue->categories[category].first + uint32_t(index)];
}

const ClubRoomCatalogueItem* ClubRoomMasterData::GetItemAt(int32_t absolute) const
{
    if (!m_catalogue || absolute < 0 || size_t(absolute) >= m_catalogue->items.size())
        return nullptr;
    return &m_catalogue->items[size_t(absolute)];
}

const char* ClubRoomMasterData::GetItemName(int32_t category, int32_t index) const
{
    const ClubRoomCatalogueItem* item = GetItem(category, index);
    // The text belongs to the catalogue and is not the caller's to free. An unknown item gives an
    // empty string, not null.
    return item ? m_catalogue->names[item->nameIndex].data() : "";
}

// Differs from the item's own size type when a category lists an id twice: if local indices 2 and
// 7 share an id, asking for 7 answers with the size type of 2.
int32_t ClubRoomMasterData::GetSizeTypeOfSameId(int32_t category, int32_t index) const
{
    const ClubRoomCatalogueItem* item = GetItem(category, index);
    if (item == nullptr)
        return 0;
    // No null test is needed, because the item itself is in this category and the search finds it
    // or an earlier one with its id.
    return GetItem(category, FindItemInCategory(item->id, category))->sizeType;
}

int32_t ClubRoomMasterData::CountShopItemsInCategory(int32_t category) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < GetItemCount(category); ++i)
        n += GetItem(category, i)->shopFlag != 0 ? 1 : 0;
    return n;
}

// ---- Reaction furniture ---------------------------------------------------------------------

void ClubRoomMasterData::LoadReactionFurnitures(std::string_view text, const char* fileName)
{
    // After one successful read later calls do nothing until ResetForTests. A file without the
    // list counts as read, with no reactions; a file that fails to parse does not, so another call
    // tries again.
    if (m_reactionsLoaded)
        return;
    std::vector<ClubRoomReactionFurniture> read;
    const bool ok = ReadJson(text, fileName, [&](const json& root) {
        const json* list = FindMember(root, "FurnitureList");
        if (list == nullptr || !list->is_array()) {
            SayOnce(std::string(fileName) + " has no \"FurnitureList\" array; no furniture reacts by key");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            // An entry that is not an object is still added, with default numbers and empty texts,
            // because GetJsonString finds no key in it.
            const json& e = (*list)[i];
            const std::string path = "FurnitureList[" + std::to_string(i) + "].";
            ClubRoomReactionFurniture r;
            ReadInteger(e, "Index", r.index, path);
            ReadText(e, "ID", r.id, sizeof r.id, path);
            ReadText(e, "Anim", r.anim, sizeof r.anim, path);
            ReadInteger(e, "AnimOffsetX", r.animOffsetX, path);
            ReadInteger(e, "AnimOffsetY", r.animOffsetY, path);
            ReadInteger(e, "AnimOffsetReverseX", r.animOffsetReverseX, path);
            ReadInteger(e, "AnimOffsetReverseY", r.animOffsetReverseY, path);
            // Read at full width before it is reduced to 0 or 1, so that a value such as "256"
            // counts as set whatever the width of the field.
            int32_t reverse = 0;
            ReadInteger(e, "IsAnimReverse", reverse, path);
            r.isAnimReverse = reverse != 0 ? 1 : 0;
            ReadInteger(e, "SE", r.se, path);
            read.push_back(r);
        }
    });
    if (!ok)
        return;
    m_reactions = std::move(read);
    m_reactionsLoaded = true;
}

const ClubRoomReactionFurniture* ClubRoomMasterData::FindReaction(int32_t key) const
{
    // With repeated indices the first entry in the file wins. The pointer leads into m_reactions
    // and ends with its contents.
    for (const ClubRoomReactionFurniture& r : m_reactions)
        if (r.index == key)
            return &r;
    return nullptr;
}

// Furniture reacts in either of two ways: its reaction key is in the reaction list, or one of the
// loaded common emote voices names it. Catalogue, reactions and common voices should therefore be
// loaded first. An id the catalogue lacks answers false before the voices are looked at.
bool ClubRoomMasterData::IsReactionFurniture(int32_t id, int32_t category) const
{
    const ClubRoomCatalogueItem* item = GetItem(category, FindItemInCategory(id, category));
    if (item == nullptr)
        return false;
    if (FindReaction(item->reactionKey) != nullptr)
        return true;
    char name[32];
    // The voices name furniture by text, so the id is put in the same form: id 7 of category 0 is
    // compared as FURNITURE_F_007. The longest such name has 17 characters and fits the buffer.
    MakeFurnitureName(name, sizeof name, id, category);
    for (const ClubRoomEmoteVoice& voice : m_emoteVoices)
        if (std::strcmp(voice.furnitureId, name) == 0)
            return true;
    return false;
}

// ---- Character settings and emote voices ------------------------------------------------------

void ClubRoomMasterData::LoadBaseSettings(std::string_view text, const char* fileName)
{
    // A successful load fills all three, with defaults for a section the file lacks, so a second
    // call returns here.
    if (m_moveRange && m_actionLottery && m_autoActionInterval)
        return;
    auto move = std::make_unique<ClubRoomCharacterSettings::MoveRange>();
    auto lottery = std::make_unique<ClubRoomCharacterSettings::ActionLottery>();
    auto interval = std::make_unique<ClubRoomCharacterSettings::AutoActionInterval>();
    const bool ok = ReadJson(text, fileName, [&](const json& root) {
        if (const json* m = FindMember(root, "MoveRange")) {
            ReadInteger(*m, "Min", move->minimum, "MoveRange.");
            ReadInteger(*m, "Max", move->maximum, "MoveRange.");
            ReadInteger(*m, "RunAnimThreshold", move->runThreshold, "MoveRange.");
        } else {
            SayOnce(std::string(fileName) + " has no \"MoveRange\"; the characters move 2 to 6 cells, running from 5");
        }
        if (const json* a = FindMember(root, "ActionLottery")) {
            // The order of the keys is the order of the weights array; the test on the first four
            // below depends on it too.
            static constexpr const char* kKeys[ClubRoomCharacterSettings::ActionLottery::kCount] = {
                "IDLE", "CONFIDENCE", "JOYFUL", "MOVE", "REACTION", "MONOLOGUE"};
            bool drawable = false;
            for (int32_t i = 0; i < ClubRoomCharacterSettings::ActionLottery::kCount; ++i) {
                int16_t& weight = lottery->weights[i];
                // Once the section exists, a missing key means weight 0 and not the built-in
                // default, and a negative weight is raised to 0.
                weight = 0;
                ReadInteger(*a, kKeys[i], weight, "ActionLottery.");
                if (weight < 0)
                    weight = 0;
                drawable = drawable || (i < 4 && weight > 0);
            }
            // A weight on REACTION or MONOLOGUE alone does not make the lottery drawable: 0, 0, 0,
            // 0, 50, 50 is replaced as a whole by the defaults.
            if (!drawable) {
                *lottery = ClubRoomCharacterSettings::ActionLottery{};
                std::fprintf(stderr, "club room: %s: \"ActionLottery\" gives no positive weight to IDLE, CONFIDENCE, "
                                     "JOYFUL or MOVE; the characters only idle\n",
                             fileName);
            }
        } else {
            SayOnce(std::string(fileName) + " has no \"ActionLottery\"; the characters only idle");
        }
        if (const json* t = FindMember(root, "AutoActionInterval")) {
            ReadSeconds(*t, "Min", interval->minimum, "AutoActionInterval.");
            ReadSeconds(*t, "Max", interval->maximum, "AutoActionInterval.");
            // The characters draw their next action time from this interval: an empty one
            // has no draw. The shorter wish is kept: they act every Min seconds.
            if (interval->maximum < interval->minimum) {
                std::fprintf(stderr,
                             "club room: %s: \"AutoActionInterval\" has Max %g below Min %g; the characters act "
                             "every %g s\n",
                             fileName, double(interval->maximum), double(interval->minimum), double(interval->minimum));
                // Min 5 with Max 3 becomes 5 to 5. Both ends were checked by ReadSeconds before,
                // so the comparison sees no NaN.
                interval->maximum = interval->minimum;
            }
        } else {
            SayOnce(std::string(fileName) + " has no \"AutoActionInterval\"; the characters act every 3.5 to 4 s");
        }
    });
    // On a failed read the half-filled objects are dropped, the getters go on with what they had,
    // and a later call can try again.
    if (!ok)
        return;
    if (!m_moveRange)
        m_moveRange = std::move(move);
    if (!m_actionLottery)
        m_actionLottery = std::move(lottery);
    if (!m_autoActionInterval)
        m_autoActionInterval = std::move(interval);
}

const ClubRoomCharacterSettings::MoveRange& ClubRoomMasterData::GetMoveRange() const
{
    // A static default lets the getter hand out a reference before loading as well. A caller that
    // keeps it does not see a later load, so it should ask again; the two getters below work the
    // same way.
    static const ClubRoomCharacterSettings::MoveRange kDefault;
    return m_moveRange ? *m_moveRange : kDefault;
}

const ClubRoomCharacterSettings::ActionLottery& ClubRoomMasterData::GetActionLottery() const
{
    static const ClubRoomCharacterSettings::ActionLottery kDefault;
    return m_actionLottery ? *m_actionLottery : kDefault;
}

const ClubRoomCharacterSettings::AutoActionInterval& ClubRoomMasterData::GetAutoActionInterval() const
{
    static const ClubRoomCharacterSettings::AutoActionInterval kDefault;
    return m_autoActionInterval ? *m_autoActionInterval : kDefault;
}

// Turns the text into a list without touching the members. A null list gives no voices, an array
// or an object gives one voice per element, and another plain value gives one voice.
std::vector<ClubRoomEmoteVoice> ClubRoomMasterData::ReadEmoteVoices(std::string_view text, const char* fileName)
{
    std::vector<ClubRoomEmoteVoice> read;
    const bool ok = ReadJson(text, fileName, [&](const json& root) {
        const json* list = FindMember(root, "EmoteVoiceList");
        if (list == nullptr) {
            SayOnce(std::string(fileName) + " has no \"EmoteVoiceList\"; the character has no emote voices");
            return;
        }
        const auto readOne = [&](const json& e, const std::string& path) {
            ClubRoomEmoteVoice v;
            ReadText(e, "FurnitureID", v.furnitureId, sizeof v.furnitureId, path);
            ReadText(e, "LocalizeID", v.localizeId, sizeof v.localizeId, path);
            ReadText(e, "EmoteID", v.emoteId, sizeof v.emoteId, path);
            ReadText(e, "VoiceID", v.voiceId, sizeof v.voiceId, path);
            read.push_back(v);
        };
        // The count is a signed 16-bit word: a longer list keeps its first 32,767 entries.
        constexpr size_t kMost = 32767;
        if (list->is_null())
            return;
        // A number, text or boolean has no members to find, so the single voice made from it has
        // four empty texts.
        if (!list->is_array() && !list->is_object()) {
            readOne(*list, "EmoteVoiceList.");
            return;
        }
        size_t i = 0;
        // Iterating a JSON object visits its values, so a list written with keys is read like an
        // array and its keys are ignored. The index in an error path is the position in that walk.
        for (const json& e : *list) {
            if (i == kMost)
                break;
            readOne(e, "EmoteVoiceList[" + std::to_string(i++) + "].");
        }
    });
    // Entries read before an error are given up, so a caller gets the whole list or none of it.
    return ok ? read : std::vector<ClubRoomEmoteVoice>{};
}

// Needs the parameter package in its buffer slot at the time of the call. It opens the package and
// parses again on each call and keeps nothing; the caller owns the list.
std::vector<ClubRoomEmoteVoice> ClubRoomMasterData::LoadEmoteVoices(int32_t character)
{
    char name[128];
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    // An unknown character leaves the code empty and asks for "EmoteVoiceDefine_.json", so it
    // normally ends in the not-found message below.
    std::snprintf(name, sizeof name, "EmoteVoiceDefine_%s.json", record ? record->code : "");
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kClubRoomParamSlot);
    const int32_t size = buffers.GetSize(kClubRoomParamSlot);
    QX_CPackage package;
    QX_CPackage::SearchResult found;
    if (bytes != nullptr && size > 0 && package.Open(bytes, size_t(size), "data/clubroom/param.pac", nullptr))
        found = package.SearchFile(name);
    if (!found.found) {
        SayOnce(std::string("data/clubroom/param.pac has no \"") + name + "\"; that character has no emote voices");
        return {};
    }
    const char* text = reinterpret_cast<const char*>(package.GetFileData(found.index));
    // The view carries its length, so the file data needs no terminator. The voices hold copies of
    // the texts and stay valid after the package object is gone.
    return ReadEmoteVoices(std::string_view(text, package.GetFileSize(found.index)), name);
}

void ClubRoomMasterData::LoadCommonEmoteVoices()
{
    // An empty list doubles as the mark for not yet loaded, so if character 0 yields no voices the
    // next call reads the package again.
    if (m_emoteVoices.empty())
        m_emoteVoices = LoadEmoteVoices(0);
}

// Clears the load marks along with the data, so the loaders run again afterwards. References and
// pointers handed out before become invalid.
void ClubRoomMasterData::ResetForTests()
{
    m_catalogue.reset();
    m_reactions.clear();
    m_reactionsLoaded = false;
    m_moveRange.reset();
    m_actionLottery.reset();
    m_autoActionInterval.reset();
    m_emoteVoices.clear();
}

// ---- Helpers ----------------------------------------------------------------------------------

char GetFurnitureCategoryLetter(int32_t category)
{
    static constexpr char kLetters[kClubRoomCategoryCount] = {'F', 'P', 'D', 'G', 'W', 'B'};
    // A category out of range falls back to F, so MakeFurnitureName has a printable letter for
    // whatever it is given.
    return category >= 0 && category < kClubRoomCategoryCount ? kLetters[category] : 'F';
}

void MakeFurnitureName(char* buffer, size_t capacity, int32_t id, int32_t category)
{
    if (buffer == nullptr || capacity == 0)
        return;
    // The id is cut to 16 bits, so -1 prints as 65535. Three digits are a minimum width: 7 gives
    // 007 and 1000 keeps its four. A short buffer gets a cut but terminated name.
    std::snprintf(buffer, capacity, "FURNITURE_%c_%03u", GetFurnitureCategoryLetter(category), unsigned(uint16_t(id)));
}

// The base of the JSON readers above. A missing key, or a value that is not an object, answers
// false with out emptied. A member of another type throws, so numbers have to be written as texts:
// "Min": "2" is read, "Min": 2 is refused.
bool GetJsonString(const json& object, const char* key, std::string& out)
{
    out.clear();
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    if (it == object.end())
        return false;
    // Raises the library's own type error, so ReadString and ReadJson can treat it like one thrown
    // by the library itself.
    if (!it->is_string())
        throw json::type_error::create(302, std::string("type must be string, but is ") + it->type_name(), &*it);
    out = it->get_ref<const std::string&>();
    return true;
}

IClubRoomItemLookup& GetClubRoomCatalogueLookup()
{
    // Static because SetClubRoomItemLookup keeps just the pointer: the object has to live as long
    // as it is installed.
    static CatalogueLookup lookup;
    return lookup;
}
