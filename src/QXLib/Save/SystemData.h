#pragma once
// The save record: every option and all progress of the player in one fixed-size record
// of 715,904 bytes, kept in memory and written and read whole as "save.dat".
//
// The record is a byte image: packed, little-endian, without pointers, so it is copied and
// written as bytes. Regions whose meaning belongs to the screens that use them keep their
// place and size as reserved bytes. Offsets below are from the start of the record.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the save record is stored little-endian and read as a byte image");

#pragma pack(push, 1)

// One team record (624 bytes, five of them from offset 174,492): the club room's room
// slots, read and written field by field as ClubRoomLayout (TZSrc/ClubRoom/ClubRoomRecords.h).
struct SaveTeamRecord {
    int32_t inUse;         // set to 1 when the user team is restored
    int32_t values[4];     // 1, 1, 2, 1 at initialisation
    int32_t words[18];     // zero
    uint8_t block[512];    // zero
    uint8_t byte17;        // 17 at initialisation
    uint8_t pad[3];
    int32_t tail[2];       // zero
    // The desktop game stored two addresses of an empty text here; an address means
    // nothing in a file, so these words are kept as zero.
    uint32_t textRefs[2];
};

// The user-made teams (4,980 bytes at 191,656).
struct SaveUserTeams {
    int32_t members[5][5];     // five member character numbers per team, 127 = no member
    char16_t names[5][64];     // 191,756 + 128 x team
    uint8_t deleted[5];        // 192,396 + team: team 0 present, teams 1-4 deleted at first
    uint8_t zeros[5];
    uint8_t ones[127];         // 192,406 .. 192,532, 1 at initialisation
    uint8_t pad[3];
    int32_t nameUploadPending; // 192,536: 1 while an entered team name waits for its upload
    uint8_t block[4096];       // 192,540
};

// The point record (20 bytes at 190,920).
struct SavePointRecord {
    uint64_t points;        // the money the resource bar shows, capped at 999,999,999
    uint64_t secondAmount;  // capped at 999,999,999
    uint8_t smallTotal;     // 190,936: scout tickets held, 0..99
    uint8_t spare;          // 190,937: room tickets held, 0..99
    uint8_t stockA;         // 190,938: scout tickets bought, 0..25
    uint8_t stockB;         // 190,939: room tickets bought, 0..4
};

// A story slot summary (120 bytes, 30 int32): the first 120 bytes of a story block.
struct SaveStorySlot {
    static constexpr int kYear = 6;    // byte offset 24
    static constexpr int kMonth = 7;   // byte offset 28
    static constexpr int kDay = 8;     // byte offset 32
    static constexpr int kUsed = 20;   // byte offset 80: the slot-used word
    static constexpr int kValue = 21;  // byte offset 84
    int32_t words[30];
};

// The player's profile (616 bytes at 191,040): what the profile screen edits and the online
// profile block is synchronised with. Every other byte is copied along unchanged.
struct SaveProfileSection {
    char16_t name[32];          // 0: display name, zero-terminated; its first two units also
                                //    answer whether the player has registered (the agreement)
    int32_t favouriteCharacter; // 64
    int16_t titleId;            // 68: -1 none
    char platformName[32];      // 70: the platform name's copy ("-" at initialisation)
    uint8_t dayOfWeek;          // 102: 1-10 (1 at initialisation)
    uint8_t timeFrom;           // 103: 1-24 (1)
    uint8_t timeTo;             // 104: 1-24, 1 shown as 25 (1)
    uint8_t tags[3];            // 105
    int32_t nameUnverified;     // 108
    int64_t changeTime;         // 112: seconds since 1970 (the registration time at start-up)
    uint8_t titleListByte;      // 120
    uint8_t pad121[3];
    int32_t titleListValue;     // 124
    uint8_t rest[616 - 128];
};

struct SystemData {
    static constexpr int32_t kSize = 715904;
    static constexpr int32_t kVersion = 0x100;
    static constexpr int kOptionBase = 20;       // first option word
    static constexpr int kOptionWordCount = 161; // words at 20 .. 660
    static constexpr int kStorySlotCount = 42;
    static constexpr int kUnlockBytes = 10320;
    static constexpr int kAchievementCount = 64;
    // The club room's possession counts and first-obtained times, by the furniture
    // catalogue's possession index.
    static constexpr int kCollectionCount = 750;
    static constexpr int kTeamCount = 5;

    uint16_t checkSum;                  // 0
    uint16_t zero;                      // 2
    uint32_t randomWord;                // 4: drawn afresh each time the checksum is computed
    char magic[4];                      // 8: "Save"
    int32_t size;                       // 12: 715,904
    int32_t version;                    // 16: 256
    int32_t options[kOptionWordCount];  // 20: option words (offset 20 + 4 x i)
    int32_t word664;                    // 664
    uint8_t stageMarks[64];             // 668: bit 0 cleared, bits 1 and up further marks
    SaveStorySlot storySlots[kStorySlotCount];  // 732
    uint8_t unlockBits[kUnlockBytes];   // 5,772: bit n in byte n / 8, bit n mod 8
    uint8_t padKeyRows[4][32];          // 16,092: one key row per pad
    int32_t achievements[kAchievementCount];  // 16,220: 37 in use
    // Two story settings that no older file places: they take bytes that were reserved,
    // so a file written before them reads them as 0 (size, version and checksum unchanged).
    int32_t storySkipMode;              // 16,476: the story's skip mode, 0..1
    uint8_t colourTable[32][3];         // 16,480: 32 colours of red, green and blue bytes
    uint8_t reserved16576[17500 - 16576];
    int32_t words17500[512];            // 17,500: words 0, 2, 4, 6, 8 start at 1
    uint8_t reserved19548[19552 - 19548];
    int32_t option19552;                // 19,552
    uint8_t reserved19556[146276 - 19556];
    // The online player lists keep their entries here (favourites, blocked users and three
    // lists of users met); their layout belongs to the player-list manager.
    uint8_t favouritePlayers[100 * 32];  // 146,276
    uint8_t reserved149476[151396 - 149476];
    uint8_t blockedPlayers[100 * 24];    // 151,396
    uint8_t reserved153796[155492 - 153796];
    uint8_t metPlayers1[100 * 32];       // 155,492
    uint8_t reserved158692[161636 - 158692];
    uint8_t metPlayers2[100 * 32];       // 161,636
    uint8_t reserved164836[167780 - 164836];
    uint8_t metPlayers3[100 * 32];       // 167,780
    uint8_t reserved170980[173924 - 170980];
    int32_t word173924;                 // 173,924: -1 at initialisation
    uint8_t reserved173928[174448 - 173928];
    int32_t words174448[5];             // 174,448: -1 at initialisation
    uint8_t reserved174468[174476 - 174468];
    int32_t words174476[2];             // 174,476: 512 at initialisation
    uint8_t reserved174484[174492 - 174484];
    SaveTeamRecord teamRecords[kTeamCount];        // 174,492
    uint16_t collectionCounts[kCollectionCount];   // 177,612: pieces possessed
    int64_t collectionTimes[kCollectionCount];     // 179,112: first obtained, seconds since 1970, 0 never
    uint8_t reserved185112[185272 - 185112];
    uint8_t clubRoomFavourites[8 * 688];   // 185,272: the eight favourite layouts (ClubRoomFavouriteLayout)
    uint8_t selectedTeam;               // 190,776: the current club room, 0..4 (larger values read as 4)
    uint8_t reserved190777[190784 - 190777];
    int32_t balance;                    // 190,784: 20,000 at initialisation
    uint8_t reserved190788[190920 - 190788];
    SavePointRecord pointRecord;        // 190,920
    uint8_t reserved190940[191040 - 190940];
    SaveProfileSection profile;         // 191,040
    SaveUserTeams userTeams;            // 191,656
    uint8_t reserved196636[210812 - 196636];
    // The survival hub's fields that the run's end writes (the hub screens read them at these
    // places; the bytes between belong to the hub's own records).
    uint8_t survivalCourse;             // 210,812: the highest unlocked course, 0 at first
    uint8_t reserved210813[210856 - 210813];
    uint32_t survivalRank;              // 210,856: the survival rank, 0 = none
    uint8_t reserved210860[210864 - 210860];
    uint64_t survivalExperience;        // 210,864: the survival rank experience
    uint8_t reserved210872[211424 - 210872];
    uint32_t menuFlag;                  // 211,424: 1 once the main menu was reached
    uint32_t onlineFlag;                // 211,428: 1 once an online match was played
    // Games played, 16 bits each and stopping at 65,535: [0] random play (every online
    // match), [1..4] by game type (Run, Dodge, Basket, Didaz), [5 + id] with character id
    // 0..126.
    static constexpr int kPlayCounterCount = 5 + 127;
    uint16_t playCounters[kPlayCounterCount];   // 211,432
    uint64_t lifetimePoints;            // 211,696: capped at 9,999,999,999,999
    // 0 until the player's first online preparation completed (or first online match).
    int32_t onlineStarted;              // 211,704
    // 1 while the player name waits for the online text check.
    int32_t nameCheckPending;           // 211,708
    // Scores that waited for the online rankings while the player was offline.
    int32_t pendingFanScore;            // 211,712: 1 when the fan total waits to be sent
    int32_t pendingSurvivalFlag;        // 211,716
    uint32_t pendingSurvivalScore;      // 211,720
    uint8_t reserved211724[211728 - 211724];
    int64_t pendingSurvivalTime;        // 211,728: seconds since 1970
    // The survival run's records.
    uint8_t reserved211736[211737 - 211736];
    uint8_t survivalBestDanger;         // 211,737
    uint8_t reserved211738[211744 - 211738];
    uint64_t survivalDistance[2];       // 211,744: two distance totals, each capped at 999,999,999
    uint8_t reserved211760[211800 - 211760];
    int32_t flagWord;                   // 211,800
    int32_t options211804[5];           // 211,804: 211,808 display mode, 211,812 resolution,
                                        //          211,816 vertical sync, 211,820 anti-alias
    uint8_t actionKeySet[32];           // 211,824
    uint8_t menuKeySet[32];             // 211,856
    int32_t agreementLevel;             // 211,888: only raised
    int32_t secondFlag;                 // 211,892
    uint8_t reserved211896[211904 - 211896];
    int32_t option211904;               // 211,904
    uint8_t rest[kSize - 211908];       // 211,908: zero at initialisation
};

#pragma pack(pop)

static_assert(sizeof(SaveTeamRecord) == 624);
static_assert(offsetof(SaveTeamRecord, byte17) == 604);
static_assert(offsetof(SaveTeamRecord, textRefs) == 616);
static_assert(sizeof(SaveUserTeams) == 4980);
static_assert(offsetof(SaveUserTeams, names) == 100);
static_assert(offsetof(SaveUserTeams, deleted) == 740);
static_assert(offsetof(SaveUserTeams, ones) == 750);
static_assert(offsetof(SaveUserTeams, nameUploadPending) == 880);
static_assert(offsetof(SaveUserTeams, block) == 884);
static_assert(sizeof(SavePointRecord) == 20);
static_assert(offsetof(SavePointRecord, secondAmount) == 8);
static_assert(offsetof(SavePointRecord, smallTotal) == 16);
static_assert(offsetof(SavePointRecord, stockA) == 18);
static_assert(offsetof(SavePointRecord, stockB) == 19);
static_assert(sizeof(SaveStorySlot) == 120);

static_assert(sizeof(SystemData) == 715904, "the save record is 715,904 bytes");
static_assert(alignof(SystemData) == 1);
static_assert(offsetof(SystemData, checkSum) == 0);
static_assert(offsetof(SystemData, zero) == 2);
static_assert(offsetof(SystemData, randomWord) == 4);
static_assert(offsetof(SystemData, magic) == 8);
static_assert(offsetof(SystemData, size) == 12);
static_assert(offsetof(SystemData, version) == 16);
static_assert(offsetof(SystemData, options) == 20);
static_assert(offsetof(SystemData, word664) == 664);
static_assert(offsetof(SystemData, stageMarks) == 668);
static_assert(offsetof(SystemData, storySlots) == 732);
static_assert(offsetof(SystemData, unlockBits) == 5772);
static_assert(offsetof(SystemData, padKeyRows) == 16092);
static_assert(offsetof(SystemData, storySkipMode) == 16476);
static_assert(offsetof(SystemData, colourTable) == 16480);
static_assert(offsetof(SystemData, achievements) == 16220);
static_assert(offsetof(SystemData, words17500) == 17500);
static_assert(offsetof(SystemData, option19552) == 19552);
static_assert(offsetof(SystemData, favouritePlayers) == 146276);
static_assert(offsetof(SystemData, blockedPlayers) == 151396);
static_assert(offsetof(SystemData, metPlayers1) == 155492);
static_assert(offsetof(SystemData, metPlayers2) == 161636);
static_assert(offsetof(SystemData, metPlayers3) == 167780);
static_assert(offsetof(SystemData, word173924) == 173924);
static_assert(offsetof(SystemData, words174448) == 174448);
static_assert(offsetof(SystemData, words174476) == 174476);
static_assert(offsetof(SystemData, teamRecords) == 174492);
static_assert(offsetof(SystemData, collectionCounts) == 177612);
static_assert(offsetof(SystemData, collectionTimes) == 179112);
static_assert(offsetof(SystemData, clubRoomFavourites) == 185272);
static_assert(offsetof(SystemData, selectedTeam) == 190776);
static_assert(offsetof(SystemData, balance) == 190784);
static_assert(offsetof(SystemData, pointRecord) == 190920);
static_assert(offsetof(SystemData, profile) == 191040);
static_assert(sizeof(SaveProfileSection) == 616);
static_assert(offsetof(SaveProfileSection, favouriteCharacter) == 64);
static_assert(offsetof(SaveProfileSection, titleId) == 68);
static_assert(offsetof(SaveProfileSection, platformName) == 70);
static_assert(offsetof(SaveProfileSection, dayOfWeek) == 102);
static_assert(offsetof(SaveProfileSection, tags) == 105);
static_assert(offsetof(SaveProfileSection, nameUnverified) == 108);
static_assert(offsetof(SaveProfileSection, changeTime) == 112);
static_assert(offsetof(SaveProfileSection, titleListByte) == 120);
static_assert(offsetof(SaveProfileSection, titleListValue) == 124);
static_assert(offsetof(SystemData, userTeams) == 191656);
static_assert(offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, names) == 191756);
static_assert(offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, deleted) == 192396);
static_assert(offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, ones) == 192406);
static_assert(offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, nameUploadPending) == 192536);
static_assert(offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, block) == 192540);
static_assert(offsetof(SystemData, lifetimePoints) == 211696);
static_assert(offsetof(SystemData, onlineStarted) == 211704);
static_assert(offsetof(SystemData, nameCheckPending) == 211708);
static_assert(offsetof(SystemData, pendingFanScore) == 211712);
static_assert(offsetof(SystemData, pendingSurvivalFlag) == 211716);
static_assert(offsetof(SystemData, pendingSurvivalScore) == 211720);
static_assert(offsetof(SystemData, pendingSurvivalTime) == 211728);
static_assert(offsetof(SystemData, survivalCourse) == 0x3377C);
static_assert(offsetof(SystemData, survivalRank) == 0x337A8);
static_assert(offsetof(SystemData, survivalExperience) == 0x337B0);
static_assert(offsetof(SystemData, survivalBestDanger) == 211737);
static_assert(offsetof(SystemData, survivalDistance) == 211744);
static_assert(offsetof(SystemData, flagWord) == 211800);
static_assert(offsetof(SystemData, menuFlag) == 211424);
static_assert(offsetof(SystemData, onlineFlag) == 211428);
static_assert(offsetof(SystemData, playCounters) == 211432);
static_assert(offsetof(SystemData, options211804) == 211804);
static_assert(offsetof(SystemData, actionKeySet) == 211824);
static_assert(offsetof(SystemData, menuKeySet) == 211856);
static_assert(offsetof(SystemData, agreementLevel) == 211888);
static_assert(offsetof(SystemData, secondFlag) == 211892);
static_assert(offsetof(SystemData, option211904) == 211904);
static_assert(offsetof(SystemData, rest) == 211908);

// Offsets of the option words the game names.
namespace SaveOption {
constexpr int32_t kMasterVolume = 60;
constexpr int32_t kMusicVolume = 64;
constexpr int32_t kVoiceVolume = 68;
constexpr int32_t kSystemVoiceVolume = 72;
constexpr int32_t kSeVolume = 76;
constexpr int32_t kBgSeVolume = 80;
constexpr int32_t kLanguage = 84;
constexpr int32_t kDisplayNameOption = 88;         // 0: the saved name shows, 1 the platform user name
constexpr int32_t kCharacterVoiceLanguage = 92;
constexpr int32_t kOtherVoiceLanguage = 96;
constexpr int32_t kPerCharacterVoice = 100;  // + 4 x character number, 128 words
constexpr int32_t kPerCharacterVoiceLast = 608;
constexpr int32_t kOnlineEnvironment = 620;
constexpr int32_t kMessageSpeed = 652;            // the story messages' speed, 0..2
constexpr int32_t kNameDisplay = 660;             // the story messages' name plate, 0..1
constexpr int32_t kStorySkipMode = 16476;         // the story's skip mode, 0..1
constexpr int32_t kColourTable = 16480;           // 32 entries of three bytes
constexpr int32_t kColourEntries = 32;
constexpr int32_t kSkillPause = 636;              // non-zero: a skill's cut-in holds the match
constexpr int32_t kCameraInvertHorizontal = 644;  // non-zero: left and right swapped
constexpr int32_t kCameraInvertVertical = 648;    // non-zero: up and down swapped
constexpr int32_t kDisplayMode = 211808;
constexpr int32_t kResolution = 211812;
constexpr int32_t kVerticalSync = 211816;
constexpr int32_t kAntiAlias = 211820;
} // namespace SaveOption

// Reads and writes an int32 word of the record by its offset (byte-wise, so any offset
// works on the packed record). Offsets outside the record read 0 and write nothing.
int32_t GetRecordWord(const SystemData& record, int32_t offset);
void SetRecordWord(SystemData& record, int32_t offset, int32_t value);

// The play counters by index (see SystemData::playCounters), little-endian; an index
// outside them reads 0 and writes nothing.
uint16_t GetPlayCounterWord(const SystemData& record, int32_t index);
void SetPlayCounterWord(SystemData& record, int32_t index, uint16_t value);

// How many furniture kinds the player owns: the possession counts that are not 0.
int32_t CountOwnedFurnitureKinds(const SystemData& record);

// Records written before the play counters and the main-menu flag had their places kept
// them elsewhere: the counters at byte 19,556 (four game types, the online matches, the
// characters) and the flag as the word at 211,908. A record whose new words are all 0 and
// whose old bytes are not takes the old values over once and clears the old bytes; true
// when it did.
constexpr int32_t kOldPlayCounterOffset = 19556;
constexpr int32_t kOldMainMenuFlagOffset = 211908;
bool MoveOldPlayCounters(SystemData& record);
bool MoveOldMainMenuFlag(SystemData& record);

// Checks a loaded image of the save record: its length, magic "Save", size word 715,904,
// version (256, or differing from it only outside bits 8 to 15) and checksum. Answers
// SaveStatus::kDone or the status naming the first fault (kWrongSize, kWrongMagic,
// kBadVersion, kBadCheckSum). Nothing of the image is used before this passes.
int32_t CheckSystemDataImage(const void* image, size_t length);
