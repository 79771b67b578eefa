#pragma once
// The club room's fixed data, one block for the run: the furniture catalogue ("myroom.mrd"
// in "data/clubroom/database.pac"), the reaction furniture ("ReactionFurnitures.json"),
// the characters' behaviour settings ("BaseSettings.json") and the common emote voices
// ("EmoteVoiceDefine_<code>.json" of character record 0), the JSON files entries of
// "data/clubroom/param.pac".
//
// Catalogue "myroom.mrd" (little-endian): +32 u32 offset of the category table, +48 u32
// offset of the item table, +56 u32 item count; the name table (32-byte names) follows the
// item table (80 bytes an item). The category table holds six 16-byte records: +8 u32 item
// count, +12 u32 first item index (a category's items are consecutive). The item record is
// ClubRoomCatalogueItem below, in file order.
//
// The catalogue comes from outside: it is checked whole when it loads and kept as an owned
// copy, so no lookup reads the file buffer (which the scenes free) and a damaged file is
// refused with the file and field named. Until a catalogue has loaded every lookup answers
// none. The JSON files' errors (parse errors, type error 302, numbers that are not numbers)
// end in the fatal report naming the file, the key and the value.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The six categories: 0 "F" floor furniture, 1 "P" floor furniture of the second kind,
// 2 "D" wall furniture, 3 "G" floor kinds, 4 "W" wall kinds, 5 "B" backgrounds.
constexpr int32_t kClubRoomCategoryCount = 6;
// Possession indices at or above this have no counter in the save record.
constexpr int32_t kClubRoomPossessionCount = 750;
// The file-buffer slots of the two packages.
constexpr uint32_t kClubRoomDatabaseSlot = 2433;
constexpr uint32_t kClubRoomParamSlot = 2442;

struct ClubRoomCatalogueItem {
    static constexpr size_t kSize = 80;
    uint16_t id = 0;              // 0: the item's number within its category
    uint16_t orderKey = 0;        // 2: the default sort of the lists
    uint32_t nameIndex = 0;       // 4: its name in the name table
    uint32_t shopFlag = 0;        // 8: non-zero: offered in the shop
    uint32_t possessionIndex = 0; // 12: the save record's counter
    uint32_t price = 0;           // 16
    int32_t drawOffsetX = 0;      // 20
    int32_t drawOffsetY = 0;      // 24
    uint8_t animFrames = 0;       // 36
    uint8_t animTicks = 0;        // 37
    uint8_t animMode = 0;         // 38
    int32_t hitOffsetX = 0;       // 40
    int32_t hitOffsetY = 0;       // 44
    int32_t sizeType = 0;         // 48: the footprint
    int32_t reactionKey = 0;      // 52: the "Index" of its reaction entry
    int32_t displayCategory = 0;  // 56
    uint32_t maxCount = 0;        // 60: 0 stands for 99 in the shop
    int32_t usable = 0;           // 64
    uint8_t mirroredTurn = 0;     // 68
    uint16_t useTarget = 0;       // 70
    int32_t turnedDrawOffsetX = 0; // 72
    int32_t turnedDrawOffsetY = 0; // 76
};

// The checked catalogue.
struct ClubRoomCatalogue {
    struct Category {
        uint32_t count = 0;
        uint32_t first = 0;
    };
    Category categories[kClubRoomCategoryCount];
    std::vector<ClubRoomCatalogueItem> items;
    std::vector<std::array<char, 33>> names; // 32 bytes each, always terminated

    // Reads "myroom.mrd". False with the reason (naming `fileName` and the field) when a
    // table lies outside the bytes, a category's items pass the item count or an item's
    // name lies outside the name table; `out` is then unchanged.
    static bool Parse(const uint8_t* bytes, size_t size, const char* fileName, ClubRoomCatalogue& out,
                      std::string* error);
};

// An entry of "ReactionFurnitures.json" ("FurnitureList"; every value a string).
struct ClubRoomReactionFurniture {
    int32_t index = 0;       // "Index": the item's reaction key
    char id[32] = {};        // "ID"
    char anim[32] = {};      // "Anim": empty = none
    int16_t animOffsetX = 0; // "AnimOffsetX"
    int16_t animOffsetY = 0; // "AnimOffsetY"
    int16_t animOffsetReverseX = 0; // "AnimOffsetReverseX"
    int16_t animOffsetReverseY = 0; // "AnimOffsetReverseY"
    int32_t isAnimReverse = 0;      // "IsAnimReverse": 1 when not 0
    int16_t se = 0;                 // "SE": 0 or less none
};

// The characters' behaviour ("BaseSettings.json"): three records, each filled the first
// time it is read and kept for the run.
struct ClubRoomCharacterSettings {
    // "MoveRange": "Min", "Max", "RunAnimThreshold".
    struct MoveRange {
        int16_t minimum = 2;
        int16_t maximum = 6;
        int16_t runThreshold = 5;
    };
    // "ActionLottery": the weights of the idle, confidence, joyful, move, reaction and
    // monologue actions, in that order. A missing key weighs 0; negative weights count 0;
    // a set without positive weight among the first four becomes idle only (the lottery
    // redraws reaction and monologue while someone speaks, so it would never end).
    struct ActionLottery {
        static constexpr int32_t kCount = 6;
        int16_t weights[kCount] = {1, 0, 0, 0, 0, 0};
    };
    // "AutoActionInterval": "Min", "Max" in seconds (60 frames a second), each 0 to 3600
    // (else the file is refused as for a text that is no number); a Max below Min is
    // raised to Min (reported on stderr).
    struct AutoActionInterval {
        float minimum = 3.5f;
        float maximum = 4.0f;
    };
};

// An entry of an emote voice file ("EmoteVoiceList"), zero-filled before reading.
struct ClubRoomEmoteVoice {
    char furnitureId[64] = {}; // "FurnitureID": a "FURNITURE_%s_%03d" name
    char localizeId[64] = {};  // "LocalizeID"
    char emoteId[16] = {};     // "EmoteID"
    char voiceId[16] = {};     // "VoiceID"
};

class ClubRoomMasterData {
public:
    static ClubRoomMasterData& GetInstance();

    // ---- Catalogue ------------------------------------------------------------------------
    // Takes "myroom.mrd" from the package in the file-buffer slot. A missing package or
    // entry, or a damaged catalogue, is refused whole (reported, with the file and field)
    // and false is answered; the catalogue loaded before stays.
    bool LoadCatalogue(uint32_t slot);
    // The same from the entry's bytes.
    bool LoadCatalogueBytes(const uint8_t* bytes, size_t size, std::string* error);
    bool HasCatalogue() const { return m_catalogue != nullptr; }

    int32_t GetItemCount(int32_t category) const;
    // Index within the category of the first item with the id; -1 when none.
    int32_t FindItemInCategory(int32_t id, int32_t category) const;
    // The same search, answering the absolute item index; -1 when none.
    int32_t FindItem(int32_t id, int32_t category) const;
    // Item i of the category, or by absolute index; null when there is none.
    const ClubRoomCatalogueItem* GetItem(int32_t category, int32_t index) const;
    const ClubRoomCatalogueItem* GetItemAt(int32_t absolute) const;
    // The item's name (a text id); empty when there is none.
    const char* GetItemName(int32_t category, int32_t index) const;
    // The size type of the category's first item with the id of item (category, index);
    // 0 when there is no such item.
    int32_t GetSizeTypeOfSameId(int32_t category, int32_t index) const;
    int32_t CountShopItemsInCategory(int32_t category) const;

    // ---- Reaction furniture ------------------------------------------------------------------
    // Reads the list unless one is already kept.
    void LoadReactionFurnitures(std::string_view text, const char* fileName = "ReactionFurnitures.json");
    int32_t GetReactionCount() const { return int32_t(m_reactions.size()); }
    const ClubRoomReactionFurniture* FindReaction(int32_t key) const;
    // Whether the piece reacts to the characters: it is in the category and either its
    // reaction key has an entry or a common emote voice names it.
    bool IsReactionFurniture(int32_t id, int32_t category) const;

    // ---- Character settings and emote voices ---------------------------------------------------
    // Fills each record not yet filled; a missing record takes its defaults (said once).
    void LoadBaseSettings(std::string_view text, const char* fileName = "BaseSettings.json");
    // The records; their defaults until LoadBaseSettings filled them.
    const ClubRoomCharacterSettings::MoveRange& GetMoveRange() const;
    const ClubRoomCharacterSettings::ActionLottery& GetActionLottery() const;
    const ClubRoomCharacterSettings::AutoActionInterval& GetAutoActionInterval() const;
    // Reads "EmoteVoiceDefine_<code>.json" of the character record from the package in
    // file-buffer slot 2442. A missing package, file or list gives no entries (said once).
    static std::vector<ClubRoomEmoteVoice> LoadEmoteVoices(int32_t character);
    // The same from the file's text.
    static std::vector<ClubRoomEmoteVoice> ReadEmoteVoices(std::string_view text, const char* fileName);
    // Character record 0's list, read once.
    void LoadCommonEmoteVoices();
    const std::vector<ClubRoomEmoteVoice>& GetCommonEmoteVoices() const { return m_emoteVoices; }

    // Back to the empty block (tests).
    void ResetForTests();

private:
    ClubRoomMasterData() = default;

    std::unique_ptr<const ClubRoomCatalogue> m_catalogue;
    std::vector<ClubRoomReactionFurniture> m_reactions;
    bool m_reactionsLoaded = false;
    std::unique_ptr<ClubRoomCharacterSettings::MoveRange> m_moveRange;
    std::unique_ptr<ClubRoomCharacterSettings::ActionLottery> m_actionLottery;
    std::unique_ptr<ClubRoomCharacterSettings::AutoActionInterval> m_autoActionInterval;
    std::vector<ClubRoomEmoteVoice> m_emoteVoices;
};

// "FURNITURE_%s_%03d" with the category's letter ("F" for a category outside 0-5) and the
// id as an unsigned 16-bit number.
void MakeFurnitureName(char* buffer, size_t capacity, int32_t id, int32_t category);
char GetFurnitureCategoryLetter(int32_t category);

// The string member `key` of a JSON object: clears `out`; false when the value is not an
// object or lacks the member; true with the text for a string; any other member type is the
// JSON library's type error 302 "type must be string, but is ...".
bool GetJsonString(const nlohmann::json& object, const char* key, std::string& out);

// The item lookup the save record's possession counters use, over the master data's
// catalogue (none before one has loaded). Installed at start-up.
class IClubRoomItemLookup;
IClubRoomItemLookup& GetClubRoomCatalogueLookup();
