#pragma once
// The direct way into a match for tests and demos (FERROLUNE_MATCH=FILE, docs/platform.md):
// a small JSON names the game type, its rule values, the series kind, each player's
// character with a pad or a computer grade, whether empty slots take computers and the
// commentator's voice. The file is read and checked before anything starts; at the
// start-up's hand-over the match is written into the game state as the set-up screens
// write it and scene 1 is asked for. FERROLUNE_SEED=N fixes the random streams there.
//
// The file (every key optional but "players"):
//   {"type": "Run" | 1..5, "rules": [up to ten integers; null or missing: the type's default],
//    "series": 0, "event": 0..3, "commentator": 0,
//    "players": [{"character": "amber" | record, "pad": 0..3} | {"character": ..., "computer": 0..3} | null, ...],
//    (a player may name "partner": its eating-race eater, a code or a record)
//    "computers": false, "computerGrade": 0}
#include <cstddef>
#include <cstdint>
#include <string>

struct DirectMatchPlayer {
    bool present = false;
    int32_t record = -1;       // the character record, or -1 with a code
    std::string code;          // the character's code, looked up at the hand-over
    int32_t pad = -1;          // 0..3; -1: the slot's own pad (a person) or none (a computer)
    int32_t computerGrade = -1;  // 0..3 for a computer
    // The eating race's second character (its eater): a code or a record; none given, the
    // player's own character.
    int32_t partnerRecord = -1;
    std::string partnerCode;
};

struct DirectMatch {
    int32_t gameType = 1;
    bool ruleGiven[10] = {};
    int32_t rules[10] = {};
    int32_t seriesKind = 0;
    // The match's place 0..3 in its series: the list entry it fills and the current event,
    // so that a match can be played as a later event (what follows it depends on that).
    int32_t event = 0;
    int32_t commentator = 0;
    DirectMatchPlayer players[4];
    bool computers = false;
    int32_t computerGrade = 0;
};

// Whether a match file may give rule `rule` of the game type the value: one its table lists
// (GameState/MatchRuleTable.h), and for the dodgeball's time also -1 (a round without play
// time, which the test content uses); a rule past the type's table (the race's items and
// coins, every rule of the survival run) is a switch, 0 or 1.
bool IsDirectMatchRuleValue(int32_t gameType, int32_t rule, int32_t value);

// The file's text checked whole; false with a message naming the key ("players[2].pad: 7
// is outside 0..3") when it is malformed or holds a value out of range.
bool ParseDirectMatch(const std::string& text, DirectMatch& out, std::string* error);

// FERROLUNE_SEED: 1 with *seed when it is set to a number 0..4294967295, 0 when it is not
// set, -1 when it is something else (the start refuses that).
int ReadSeedSwitch(uint32_t* seed);

// Reads FERROLUNE_MATCH (and FERROLUNE_SEED) before the start: true when neither is set or
// both are sound; false after saying why on stderr. Only a regular file of at most
// kMaxMatchFileBytes is read. The exit code of a bad match file.
constexpr size_t kMaxMatchFileBytes = size_t(1) << 20;
bool ReadDirectMatchSwitches();
constexpr int kExitBadMatchFile = 2;
bool IsDirectMatchRequested();

// Writes the match into the game state (characters looked up in the loaded table): false
// with a message naming the key when a character has no record. Scene 1 is not asked for
// here (the hand-over does that).
bool ApplyDirectMatch(const DirectMatch& match, std::string* error);
// At the hand-over: seeds the streams when FERROLUNE_SEED is set, writes the requested
// match and answers the scene to start (1), or -1 when no match was asked for. A match
// whose character has no record ends the process with kExitBadMatchFile.
int32_t StartDirectMatchAtHandOver();
