#pragma once
// The game's current situation, carried from screen to screen: which scene runs and which
// comes next, the kind of match, the player slots with their characters and team members,
// the rules of up to four events, result counters, each player's pad, play clocks and the
// survival table. Not saved. Main thread only; reached through GetGameState.
#include <cstddef>
#include <cstdint>

#include "QXLib/System/QX_Timer.h"
#include "TZSrc/GameState/GAME_CSurvivalTable.h"

class GAME_KeyControler;

// A character entry (48 bytes): a player's character, a second character chosen from a
// team, or a team member.
struct GameCharaEntry {
    // Settings words the match reward's multiplier reads: the growth bonus word is its bonus
    // flag; the grade switch (0: the grade bonus applies) and the grade (low byte, 0..3)
    // are words of their own, both 1 after a reset.
    static constexpr int kRewardBonusWord = 1;
    static constexpr int kRewardGradeSwitchWord = 6;
    static constexpr int kRewardGradeWord = 7;
    // The person word (the entry's seventh 32-bit word): non-zero for a player at a pad, whose
    // pause key the match heeds.
    static constexpr int kPersonWord = 3;
    // Words the team select writes with every member: 1 for a team's first member (its
    // leader), 1 for a member of a team the user made, 1 for a team whose panel was not
    // decided. The CPU grade is the grade word, the person word says whether a person
    // plays the team, and the flag byte is the member's option (0 from the team select).
    static constexpr int kLeaderWord = 4;
    static constexpr int kUserTeamWord = 5;
    static constexpr int kUndecidedWord = 8;

    // The team-member record's fields read by name (the member selection and the match):
    // optionByte, the member's fatigue level 0..4, is the flag byte; cpuGrade (0 Weak ..
    // 3 Crazy) the low byte of the grade word; "undecided" is the member selection's
    // "unavailable".

    int32_t characterId() const { return chara; }
    uint8_t optionByte() const { return flag; }
    void SetOptionByte(uint8_t value) { flag = value; }
    bool isPlayer() const { return settings[kPersonWord] != 0; }
    bool isLeader() const { return settings[kLeaderWord] != 0; }
    bool isUserTeam() const { return settings[kUserTeamWord] != 0; }
    bool undecided() const { return settings[kUndecidedWord] != 0; }
    uint8_t cpuGrade() const { return uint8_t(settings[kRewardGradeWord] & 0xFF); }
    // All the team record's fields at once (team select's commit, the direct match start).
    void SetTeamRecord(int32_t character, bool leader, uint8_t option, bool player, bool userTeam, bool notDecided,
                       uint8_t grade)
    {
        chara = character;
        flag = option;
        settings[kLeaderWord] = leader ? 1 : 0;
        settings[kPersonWord] = player ? 1 : 0;
        settings[kUserTeamWord] = userTeam ? 1 : 0;
        settings[kUndecidedWord] = notDecided ? 1 : 0;
        settings[kRewardGradeWord] = int32_t((uint32_t(settings[kRewardGradeWord]) & ~0xFFu) | grade);
    }

    int32_t chara;         // character number
    int32_t value100;      // 100
    uint8_t flag;          // 1 (the team member's optionByte)
    uint8_t englishVoice;  // the player's English-voice flag
    uint8_t secondCopy;    // player 1 holds the same character as player 0
    uint8_t pad;
    int32_t settings[9];   // the member's settings words
};
static_assert(sizeof(GameCharaEntry) == 48);

// A player record (696 bytes). Words whose meaning belongs to the screens that use them
// keep their reset values.
struct GamePlayer {
    static constexpr int32_t kTypeNone = 0;
    static constexpr int32_t kTypePlaying = 1;
    static constexpr int32_t kTypeContinue = 3;

    int32_t type;               // 0 none, 1 playing, 3 waiting to continue
    char name[4];               // three letters and NUL: three blanks after a reset
    int32_t setupWords[8];      // 2, 2, 1000, -1, 1, 100, -1, 99 (setupWords[1] is the
                                // record's fourth word, 2 while play time is counted)
    int32_t state;              // compared with 4 and 5 by the ready tests
    int32_t presence;           // 0: the player left
    int32_t continueCountdown;
    int32_t noCount;            // set: play time is not counted
    int64_t playTime;           // time of this play
    int64_t playTimeTotal;
    int32_t pendingCount;       // the second counter pair: pending value and its total
    int32_t countTotal;
    int32_t ids[33];            // -1 after a reset
    int32_t count;              // 8 after a reset
    int32_t subA[31];           // word 2 = 1, words 20 and 22 = 30,000,000
    int32_t subB[5];            // 0, 0, 0, 1000, 1000
    int32_t placingCounts[4];   // online room matches: how often the side placed 1st..4th
    uint8_t reserved[696 - 376];
};
static_assert(sizeof(GamePlayer) == 696);
static_assert(offsetof(GamePlayer, subA) == 216);
static_assert(offsetof(GamePlayer, subB) == 340);
static_assert(offsetof(GamePlayer, placingCounts) == 360);

// A member name: marker (-1 unset, else the player number) and up to 32 UTF-16 units.
struct GameMemberName {
    int16_t marker;
    char16_t name[32];
};

// A player slot as the match sees it: whether it takes part and whether a person at this
// machine plays it (0: a computer or a remote player).
struct GameMatchPlayer {
    int32_t notTakingPart;  // 1: the slot is not in the match
    int32_t localPerson;
    int32_t eatingAllowed = 0;  // the eating race lets the player eat (set by its rule)
    int32_t computerGrade = -1;  // 0..3 for a slot a computer plays, else -1
};

// The words of the match framework and its scene: where a match returns to, the series it
// belongs to, the story and override requests, the stage words the rules set before each
// stage load, and the per-game-type match records the play statistics count. The match
// list and its index are the events' game types and current event (`eventRules[0]`,
// `currentEvent`); a match's option rows are the events' rule values.
struct GameMatchWords {
    static constexpr int32_t kNone = 0xffff;
    // Blocks of the per-player match records, in their stored order.
    static constexpr int32_t kBlockBasket = 0;
    static constexpr int32_t kBlockRedorore = 1;
    static constexpr int32_t kBlockDidaz = 2;
    static constexpr int32_t kBlockRun = 3;

    struct MatchRecord {
        int32_t skip;        // non-zero: the slot played no match of this type
        int32_t chara;       // character id (127 and above count as none)
        int32_t secondChara;
    };

    int32_t callerScene;       // the menu scene that started the match; kNone once used
    int32_t seriesKind;        // 2: a four-match series
    int32_t playStyle;         // 2: the series' last round is a deciding round
    int32_t matchFormat;       // 2: every rank-0 player counts as a winner
    int32_t storyFlag;
    int32_t pendingOverride;
    int32_t overrideScene;     // kNone: no override
    int32_t onlineResult;
    int32_t commentatorVoice;  // 1: the man's voice pack, else the woman's
    int32_t stageId;           // an index of the background table
    int32_t stageIndex;        // index in the loaded stage list
    int32_t nextStageIndex;
    int32_t stageRecord;       // the stage camera record
    int32_t carryOver[2];      // kept across stage loads by the rule (Run: lap, section)
    int32_t matchWord;         // cleared when a match is prepared
    MatchRecord records[4][4]; // [block][player slot]
    int32_t currentBlock;      // the block of the current match outside a series
    int32_t playerKind;
    int32_t resultBlocks[2][16];
    int32_t singlePlayerResult;
    int32_t noRecord;
    // The line-up's event word: which special event the match is (2..5 and 8..11 are the
    // events the match sequence and the race's cues tell apart; 0 none).
    int32_t lineUpEvent;
};

struct GameEventRules {
    int32_t gameTypes[4];   // one per event
    int32_t rules[4][10];
};

class GameState {
public:
    static constexpr int32_t kPlayerCount = 4;     // the match's players
    static constexpr int32_t kPlayerRecords = 5;
    static constexpr int32_t kMemberSlots = 5;
    static constexpr int32_t kEventCount = 4;
    static constexpr int32_t kRuleCount = 10;
    static constexpr int32_t kResultEntries = 16;
    static constexpr int32_t kResultKinds = 10;   // counter kinds 0..9 (0, 1 points; 2..9 statistics)
    static constexpr int32_t kResultPointKinds = 2;
    static constexpr int32_t kNoScene = 0xffff;
    static constexpr int32_t kFlagNoTwoPlayerRule = 0x20000;

    static GameState* GetInstance();

    // Back to the state of a new record (tests and a full restart).
    void Init();

    // ---- Access ----------------------------------------------------------------------
    GamePlayer* GetPlayer(int32_t i);                    // i < 6
    GameCharaEntry* GetPlayerChara(int32_t i);           // i < 5
    GameCharaEntry* GetPlayerSecondChara(int32_t i);     // i < 5
    GameCharaEntry* GetTeamMember(int32_t player, int32_t slot);        // player, slot <= 4
    GameCharaEntry* GetSecondTeamMember(int32_t player, int32_t slot);  // player, slot <= 4
    // Member entries counted across the first member table (0..19); -1 / nothing outside.
    int32_t GetTeamMemberId(int32_t i);
    void SetTeamMemberId(int32_t i, int32_t id);
    int32_t GetPlayerCharaId(int32_t i);                 // -1 outside 0..4
    // The character player i played in the previous event of a series (-1 none); null
    // outside 0..4.
    int32_t* GetPlayerLastChara(int32_t i) { return i >= 0 && i < kPlayerRecords ? &lastCharas[i] : nullptr; }
    void SetPlayerCharaId(int32_t i, int32_t id);
    int32_t* GetPlayerFlag(int32_t i);                   // i < 5
    GamePlayer* GetPartnerPlayer(int32_t i);             // i <= 5
    int32_t GetMainPlayer() const { return mainPlayer; }
    int32_t GetPlayerPad(int32_t i) const;               // -1 outside 0..3
    int32_t GetMainPlayerPad() const { return GetPlayerPad(mainPlayer); }
    int32_t GetNextEventGameType() const;                // -1 after the last event
    bool IsPlayerPlaying(int32_t i);
    bool AreTwoPlayersPlaying();
    void CheckCurrentPlayerPresent();
    void ClearGuestNames();
    void ResetLegacyLayer();
    void ResetMainCamera();
    GAME_KeyControler* GetKeyControler(int32_t pad);
    GAME_KeyControler* GetPlayerKeyControler(int32_t player);
    GAME_KeyControler* GetMainPlayerKeyControler();
    GAME_KeyControler* GetMenuPadKeyControler();
    bool IsPadConnected(int32_t pad);
    int32_t GetCameraHandle(int32_t n);
    bool IsOnlineBattle();
    // Whether the game mode word is 1 and the current (main) player's record state is 4
    // (resp. 5). A non-negative `player` must be the current player; the no-two-player flag
    // makes both false.
    bool IsCurrentPlayerState4(int32_t player);
    bool IsCurrentPlayerState5(int32_t player);

    // ---- Rules and results -----------------------------------------------------------
    static int32_t GetDefaultMatchRule(int32_t type, int32_t rule);
    void SetDefaultMatchRules(int32_t event, int32_t type);
    bool IsResultKindActive(int32_t kind) const;
    void AddResultCount(int32_t kind, int32_t player, int32_t character, int32_t amount);
    void SetResultCount(int32_t kind, int32_t player, int32_t character, int32_t value, int32_t replace);
    // The current event's counter (what AddResultCount writes) and the series' total; 0
    // outside the tables.
    int32_t GetResultCount(int32_t kind, int32_t player, int32_t slot) const;
    int32_t GetResultTotal(int32_t kind, int32_t player, int32_t slot) const;
    // Folds the current event's counters into the series' totals and zeroes them: the point
    // kinds (0, 1) add up, the statistics (2..9) keep the larger of the two.
    void MergeResultCounters();
    // Both counter blocks to zero (a new series).
    void ClearResultCounters();
    // The result entry of an event (0..3) and side (0..3): placing (0 first .. 3 fourth),
    // the character who played and a second character (128: none); null outside.
    const int32_t* GetResultEntry(int32_t event, int32_t side) const;
    // The sixteen result entries back to (0, 128, 128).
    void ResetResultWork();
    // The return scene the result menu left pending (7, 8 or 10), its pending flag cleared;
    // 0xffff when none is pending.
    int32_t TakePendingReturnScene();
    void ResetPlayers();
    // Resets one player record and its character entries.
    void ResetPlayer(int32_t player);
    void SetResultEntry(int32_t player, int32_t value, int32_t second, int32_t third, int32_t keepThird);
    void SetCharaFromMember(int32_t player, int32_t slot);
    void SetSecondCharaFromMember(int32_t player, int32_t slot);
    void ResetPlayerChara(int32_t player);
    void SetMemberName(int32_t player, int32_t slot, const char16_t* name);
    // The four players' records and character entries reset and every member name slot
    // cleared (a menu that sets up a match of its own starts from them).
    void ResetPlayerSettings();
    // A story match's fixed picks, written team by team (team t's word for game g is
    // words[t * 4 + g]) into the event-by-event presets.
    void SetHoldSlots(const int32_t words[kEventCount * kPlayerCount]);
    void SetEaterSlots(const int32_t words[kPlayerCount]);
    // The team name one member brings: the member's name slot takes the team number as
    // its marker and at most 31 units of the text.
    void SetMemberTeamName(int32_t team, int32_t member, const char16_t* text);
    // The member name of the player's first (0) or second (1) character, else the
    // player's own name; empty outside the tables.
    const char16_t* GetPlayerName(int32_t player, int32_t which);
    void PickCpuCharacters();
    void SetTeamRecord(const uint8_t records[4][16]);
    void SetMatchSummary(const uint8_t record[16]);
    static int32_t GetGradeOfPercent(int32_t value);
    // Writes the icon name into a 32-byte buffer.
    static void GetStatusIconName(int32_t grade, char destination[32]);
    static int32_t GetRuleCount(int32_t type);
    // A value of the status table (loaded with the game tables); 0 for a column outside
    // 0..10.
    static int32_t GetStatusValue(int32_t percent, int32_t column, int32_t scaled, int32_t x);

    // ---- Play clocks -----------------------------------------------------------------
    void StartMatchClock();
    void StopMatchClock();
    void LapMatchClock();
    void StartPlayClock();
    void LapPlayClock();
    // Adds the time since the previous call to the play record's total running time.
    void UpdatePlayTime();
    // LapPlayClock, only once the play clock has been started.
    void UpdatePlayClock();

    // ---- Scenes ----------------------------------------------------------------------
    // Run by every scene right before its Exit and by the scene controller's return:
    // resets the legacy menu layer's shared state.
    void OnSceneExit();
    // The match work back to its defaults: each player's entry words and the team-member
    // entries (names cleared).
    void ResetMatchEntries();
    // Sets the player's type to playing and starts the play clock when it has not started.
    void EntryPlayer(int32_t player);

    // ---- Match set-up backup ---------------------------------------------------------
    void SaveMatchSetup();
    void RestoreMatchSetup();

    // ---- The record ------------------------------------------------------------------
    int32_t words0[3];
    int32_t flags;
    int32_t matchMode;
    int32_t sceneId;
    int32_t nextScene;
    int32_t furtherScene;
    int32_t sceneWords[4];
    // Return reasons the scene controller acts on (0 none).
    static constexpr int32_t kReturnNone = 0;
    static constexpr int32_t kReturnTitle = 1;
    static constexpr int32_t kReturnMainMenu = 2;
    static constexpr int32_t kReturnOnline = 5;
    static constexpr int32_t kReturnOnlineKeepStatic = 6;
    static constexpr int32_t kReturnNeverHandled = 12;
    int32_t returnReason;
    int32_t sceneLoading;     // set while a scene loads or leaves
    // Set (1, 0) by the gallery's image viewer when a picture cannot be read.
    int32_t fileErrorReport[2];
    uint32_t frameCounters[2]; // both +1 every scene frame
    int32_t playMode;
    int32_t systemPad;
    // Five player records and a spare sixth: a sixth index is accepted by GetPlayer.
    GamePlayer players[kPlayerRecords + 1];
    // The character tables one after another, as the accessors' index limits expect:
    // player characters (4), second characters (4), team members (4 x 5), second team
    // members (4 x 5) and a spare row reached by the highest accepted index.
    GameCharaEntry charaEntries[4 + 4 + 20 + 20 + 5];
    GameMemberName memberNames[kPlayerCount][kMemberSlots];
    // The team names the team select writes, one per team, then the own team's of an online
    // room: at most 31 units and a terminating 0.
    static constexpr int32_t kTeamNameUnits = 32;
    char16_t teamNames[kPlayerCount + 1][kTeamNameUnits];
    char16_t ownNames[6][16];
    GameEventRules eventRules[2];
    int32_t currentEvent;
    int32_t lastCharas[kPlayerRecords];
    int32_t mainPlayer;
    int32_t menuPad;
    // The story's words. StorySkipMode: 1 while the story runs in skip mode (the main
    // player's own controller then skips). StoryGuideMenuShown: the story's guide bar shows
    // its menu button and going back to the menu is allowed. StoryChapterSkipEnabled: the
    // skip input opens the skip selection instead of the plain confirmation. PopupPadNumber:
    // the pad that drives the skip selection.
    int32_t StorySkipMode;
    int32_t StoryGuideMenuShown;
    int32_t StoryChapterSkipEnabled;
    int32_t PopupPadNumber;
    // Set by the battle debug menu when it starts a match and never cleared: every later
    // opening of the debug menus goes straight back to that menu.
    int32_t battleDebugReturn;
    // The lobby's player names: 0 shown, 1 hidden (the lobby menu's first row).
    int32_t playerNameDisplay;
    int32_t pads[kPlayerCount];   // the pad of each player (team): 0, 1, 2, 3 after a reset
    // An online battle's sides: the game player each side is played as (the battle
    // preparation gives the own side the main player and the others 1, 2, 3 in side order;
    // 0, 1, 2, 3 after a reset) and each side's team data, which the session host sends for
    // the sides the computer plays.
    static constexpr int32_t kTeamDataBytes = 64;
    int32_t sidePlayerNumbers[kPlayerCount];
    uint8_t sideTeamData[kPlayerCount][kTeamDataBytes];
    // Null outside 0..3.
    uint8_t* GetSideTeamData(int32_t side) { return side >= 0 && side < kPlayerCount ? sideTeamData[side] : nullptr; }
    int32_t playerFlags[kPlayerRecords];
    // Per event and side (event x 4 + side): placing, character, second character.
    int32_t resultEntries[kResultEntries][3];
    // The result counters, [kind][side][member slot]: the series' totals, then the current
    // event's values, which the matches count and fold into the totals at their result.
    int32_t resultTotals[kResultKinds][kPlayerCount][kMemberSlots];
    int32_t resultCounters[kResultKinds][kPlayerCount][kMemberSlots];
    uint8_t teamRecords[4][16];
    uint8_t matchSummary[16];
    struct Backup {
        GamePlayer players[kPlayerCount];
        GameCharaEntry charas[8];
        int32_t flags;
        int32_t matchMode;
        int32_t mainPlayer;
        GameEventRules eventRules;
        int32_t currentEvent;
    } backup;
    int64_t matchClockStart;
    int64_t playClockStart;
    int64_t runClockStart;
    QXWin_HQTimer timer;
    GAME_CSurvivalTable survival;

    // ---- The match being played ------------------------------------------------------
    // Set by the match set-up before the match's managers load; read by the characters,
    // the cameras and the shadows. The game type itself is the match hub's
    // (game_MainGameCommon::SetGameType).
    static constexpr int32_t kSpeedSlow = 0;
    static constexpr int32_t kSpeedNormal = 1;
    static constexpr int32_t kSpeedFast = 2;
    int32_t stageNo;        // the match's stage number
    int32_t speedOption;    // the current game type's match speed: kSpeedSlow..kSpeedFast
    int32_t damageOption;   // the current game type's damage option: 0 low, 1 normal, 2 high, 3 extreme
    int32_t shadowSetting;  // 1..4, the shadow scale's setting
    int32_t resultVoiceFlag;  // non-zero: a won race's menu voice may be the rare one
    GameMatchPlayer matchPlayers[kPlayerCount];  // nobody takes part after a reset
    GameMatchWords match;
    // A story match's fixed picks: the member (0..4) each player must take as an event's
    // first pick, and as the eating race's eater; negative leaves the pick free. The story
    // scenes write them; -1 after a reset.
    static constexpr int32_t kStoryWorkBytes = 800;
    int32_t storyFirstPresets[kEventCount][kPlayerCount];
    int32_t storyEaterPresets[kPlayerCount];
    // The story scenes' two work areas, cleared when a story match is left unplayed.
    uint8_t storyWork[2][kStoryWorkBytes];
    // The story preset of a player's pick (second: the eater) for the current event, -1 none.
    int32_t GetStoryPreset(int32_t player, bool second) const;
    void ClearStoryPresets();
    // The current event's game type (0 = empty) and rule value n (0 outside 0..9).
    int32_t GetMatchListEntry(int32_t index) const;
    int32_t GetMatchRule(int32_t n) const;
    // The match set-up's option words from the current event's rules: the dodgeball's damage
    // rule (rule value 4) becomes the damage option, the race's speed rule (rule value 1:
    // 0, 1, 2 as kSpeedSlow..kSpeedFast) the speed option; the game types without such a
    // rule play at normal damage and speed.
    void TakeMatchOptions(int32_t type);
    // False outside 0..3 and for a slot not in the match.
    bool IsMatchPlayerPresent(int32_t player) const;

private:
    GameState();
    static constexpr int kPlayerCharaBase = 0;
    static constexpr int kSecondCharaBase = 4;
    static constexpr int kTeamMemberBase = 8;
    static constexpr int kSecondTeamMemberBase = 28;
    int32_t FindMemberSlot(int32_t player, int32_t character);
};

GameState* GetGameState();

// The status value table: 11 percent bands (100 and above, 90s, ..., 10s, below 10) by
// 11 columns. Filled by the game tables loader; zero until then.
struct GameStatusTable {
    int32_t values[11][11];
};
GameStatusTable& GetGameStatusTable();
