#include "TZSrc/Scene/MainGame/DirectMatch.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "platform/InputScript.h"
#include "platform/PathsIO.h"

namespace {

using nlohmann::json;

constexpr int32_t kRules = 10;
constexpr int32_t kMainGameScene = 1;
constexpr const char* kTypeNames[] = {"Run", "Redorore", "Basket", "Didaz", "Kivtan"};

struct Switches {
    bool matchSet = false;
    DirectMatch match;
    bool seedSet = false;
    uint32_t seed = 0;
};

Switches& TheSwitches()
{
    static Switches switches;
    return switches;
}

// A failed check: the key and what is wrong with it.
struct Bad {
    std::string text;
};

[[noreturn]] void Fail(const std::string& key, const std::string& what) { throw Bad{key + ": " + what}; }

int32_t Integer(const json& value, const std::string& key, int32_t lo, int32_t hi)
{
    if (!value.is_number_integer())
        Fail(key, "must be an integer, not " + value.dump());
    const int64_t v = value.get<int64_t>();
    if (v < lo || v > hi)
        Fail(key, std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int32_t>(v);
}

// The values rule `rule` of the type takes, as a message lists them.
std::string RuleValues(int32_t gameType, int32_t rule)
{
    const MatchRuleValues values = GetMatchRuleValues(gameType, rule);
    if (values.keys.empty())
        return "0, 1";
    std::string list = gameType == kGameTypeRedorore && rule == 0 ? "-1" : "";
    for (const int32_t key : values.keys)
        list += (list.empty() ? "" : ", ") + std::to_string(key);
    return list;
}

void ReadPlayer(const json& entry, const std::string& key, DirectMatchPlayer& p)
{
    if (entry.is_null())
        return;
    if (!entry.is_object())
        Fail(key, "must be an object or null");
    for (const auto& [name, value] : entry.items()) {
        (void)value;
        if (name != "character" && name != "pad" && name != "computer" && name != "partner")
            Fail(key + "." + name, "is not a key of a player");
    }
    p.present = true;
    if (!entry.contains("character"))
        Fail(key + ".character", "is missing");
    const json& chara = entry["character"];
    if (chara.is_string()) {
        p.code = chara.get<std::string>();
        if (p.code.empty())
            Fail(key + ".character", "is empty");
    } else {
        p.record = Integer(chara, key + ".character", 0, CharaDataTable::kRecordCount - 2);
    }
    if (entry.contains("partner")) {
        const json& partner = entry["partner"];
        if (partner.is_string()) {
            p.partnerCode = partner.get<std::string>();
            if (p.partnerCode.empty())
                Fail(key + ".partner", "is empty");
        } else {
            p.partnerRecord = Integer(partner, key + ".partner", 0, CharaDataTable::kRecordCount - 2);
        }
    }
    if (entry.contains("pad") && entry.contains("computer"))
        Fail(key, "has both a pad and a computer grade");
    if (entry.contains("computer"))
        p.computerGrade = Integer(entry["computer"], key + ".computer", 0, 3);
    if (entry.contains("pad"))
        p.pad = Integer(entry["pad"], key + ".pad", 0, 3);
}

void Read(const json& doc, DirectMatch& out)
{
    if (!doc.is_object())
        Fail("(top)", "must be an object");
    static const char* const kKeys[] = {"type", "rules", "series", "event", "commentator", "players", "computers", "computerGrade"};
    for (const auto& [name, value] : doc.items()) {
        (void)value;
        bool known = false;
        for (const char* k : kKeys)
            known = known || name == k;
        if (!known)
            Fail(name, "is not a key of a match file");
    }
    if (doc.contains("type")) {
        const json& type = doc["type"];
        if (type.is_string()) {
            out.gameType = 0;
            for (int32_t i = 0; i < 5; ++i)
                if (type.get<std::string>() == kTypeNames[i])
                    out.gameType = i + 1;
            if (out.gameType == 0)
                Fail("type", "\"" + type.get<std::string>() + "\" is no game type (Run, Redorore, Basket, Didaz, Kivtan)");
        } else {
            out.gameType = Integer(type, "type", 1, 5);
        }
    }
    if (doc.contains("rules")) {
        const json& rules = doc["rules"];
        if (!rules.is_array() || rules.size() > static_cast<size_t>(kRules))
            Fail("rules", "must be an array of at most ten integers");
        for (size_t i = 0; i < rules.size(); ++i) {
            if (rules[i].is_null())
                continue;
            const std::string key = "rules[" + std::to_string(i) + "]";
            out.rules[i] = Integer(rules[i], key, INT32_MIN, INT32_MAX);
            out.ruleGiven[i] = true;
            // The rules' arithmetic (laps, rounds, times) takes the table's values only.
            if (!IsDirectMatchRuleValue(out.gameType, int32_t(i), out.rules[i]))
                Fail(key, std::to_string(out.rules[i]) + " is not a value of rule " + std::to_string(i) + " of " +
                              kTypeNames[out.gameType - 1] + " (" + RuleValues(out.gameType, int32_t(i)) + ")");
        }
    }
    if (doc.contains("series"))
        out.seriesKind = Integer(doc["series"], "series", 0, 2);
    if (doc.contains("event"))
        out.event = Integer(doc["event"], "event", 0, 3);
    if (doc.contains("commentator"))
        out.commentator = Integer(doc["commentator"], "commentator", 0, 1);
    if (doc.contains("computers")) {
        if (!doc["computers"].is_boolean())
            Fail("computers", "must be true or false");
        out.computers = doc["computers"].get<bool>();
    }
    if (doc.contains("computerGrade"))
        out.computerGrade = Integer(doc["computerGrade"], "computerGrade", 0, 3);
    if (!doc.contains("players"))
        Fail("players", "is missing");
    const json& players = doc["players"];
    if (!players.is_array() || players.empty() || players.size() > static_cast<size_t>(GameState::kPlayerCount))
        Fail("players", "must be an array of one to four players");
    for (size_t i = 0; i < players.size(); ++i)
        ReadPlayer(players[i], "players[" + std::to_string(i) + "]", out.players[i]);
    bool any = false;
    for (const DirectMatchPlayer& p : out.players)
        any = any || p.present;
    if (!any)
        Fail("players", "names nobody");
}

}  // namespace

bool IsDirectMatchRuleValue(int32_t gameType, int32_t rule, int32_t value)
{
    if (rule < 0 || rule >= kRules)
        return false;
    if (GetMatchRuleValues(gameType, rule).keys.empty())
        return value == 0 || value == 1;
    if (gameType == kGameTypeRedorore && rule == 0 && value == -1)
        return true;
    return FindMatchRuleKey(gameType, rule, value) >= 0;
}

bool ParseDirectMatch(const std::string& text, DirectMatch& out, std::string* error)
{
    DirectMatch parsed;
    try {
        Read(json::parse(text), parsed);
    } catch (const Bad& bad) {
        if (error != nullptr)
            *error = bad.text;
        return false;
    } catch (const json::exception& e) {
        if (error != nullptr)
            *error = std::string("(file): ") + e.what();
        return false;
    }
    out = parsed;
    return true;
}

int ReadSeedSwitch(uint32_t* seed)
{
    const char* text = std::getenv("FERROLUNE_SEED");
    if (text == nullptr || *text == '\0')
        return 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (*end != '\0' || v > 0xffffffffull || *text == '-')
        return -1;
    *seed = static_cast<uint32_t>(v);
    return 1;
}

bool ReadDirectMatchSwitches()
{
    Switches& s = TheSwitches();
    uint32_t seed = 0;
    switch (ReadSeedSwitch(&seed)) {
    case -1:
        std::fprintf(stderr, "ferrolune: FERROLUNE_SEED must be a number 0..4294967295, not \"%s\"\n",
                     std::getenv("FERROLUNE_SEED"));
        return false;
    case 1:
        s.seedSet = true;
        s.seed = seed;
        break;
    default: break;
    }
    const char* path = std::getenv("FERROLUNE_MATCH");
    if (path == nullptr || *path == '\0')
        return true;
    // A regular file of a sensible size only: a device would never end, a FIFO might never
    // be written.
    std::string text;
    plat::FileProblem problem = plat::FileProblem::None;
    int number = 0;
    bool tooLarge = false;
    if (!plat::ReadWholeFile(path, text, kMaxMatchFileBytes, &problem, &number, &tooLarge)) {
        if (tooLarge)
            std::fprintf(stderr, "ferrolune: FERROLUNE_MATCH %s is larger than a match file may be (%zu KiB)\n", path,
                         kMaxMatchFileBytes >> 10);
        else
            std::fprintf(stderr, "ferrolune: FERROLUNE_MATCH %s %s\n", path,
                         plat::DescribeFileProblem(problem, number).c_str());
        return false;
    }
    std::string error;
    if (!ParseDirectMatch(text, s.match, &error)) {
        std::fprintf(stderr, "ferrolune: FERROLUNE_MATCH %s: %s\n", path, error.c_str());
        return false;
    }
    s.matchSet = true;
    return true;
}

bool IsDirectMatchRequested() { return TheSwitches().matchSet; }

// The teams as team select writes them, for the screens between the events: member 0 is
// the player's character (the leader, played by the person or by the computer at its
// grade), members 1..4 the selectable characters in list order other than it. A slot
// without a player gets an undecided team (it takes no part in the member selection). The
// eating race's partners (SetTeamMemberId) are written after these and take the first
// team's entries they name.
namespace {

void WriteDirectMatchTeams(const DirectMatch& match, const int32_t records[GameState::kPlayerCount])
{
    const CharaDataTable* table = GetCharaDataTable();
    GameState* state = GetGameState();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const DirectMatchPlayer& p = match.players[i];
        const bool present = records[i] >= 0;
        const bool person = present && p.present && p.computerGrade < 0;
        const int32_t grade = person ? 1 : (p.present ? p.computerGrade : match.computerGrade);
        int32_t next = 0;
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot) {
            int32_t character = present ? records[i] : 0;
            if (present && slot > 0) {
                for (int32_t tries = 0; tries < table->selectableListCount; ++tries) {
                    const int32_t candidate = table->selectableList[next++ % table->selectableListCount];
                    if (candidate != records[i]) {
                        character = candidate;
                        break;
                    }
                }
            }
            state->GetTeamMember(i, slot)->SetTeamRecord(character, slot == 0, 0, person, false, !present,
                                                         uint8_t(grade < 0 ? 1 : grade));
        }
    }
}

} // namespace

bool ApplyDirectMatch(const DirectMatch& match, std::string* error)
{
    const CharaDataTable* table = GetCharaDataTable();
    int32_t records[GameState::kPlayerCount] = {-1, -1, -1, -1};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const DirectMatchPlayer& p = match.players[i];
        if (!p.present)
            continue;
        records[i] = p.code.empty() ? p.record : table->FindCharaByCode(p.code.c_str());
        if (records[i] < 0 || table->IsCharaFilled(records[i]) == 0) {
            if (error != nullptr)
                *error = "players[" + std::to_string(i) + "].character: " +
                         (p.code.empty() ? std::to_string(p.record) : "\"" + p.code + "\"") + " has no character record";
            return false;
        }
    }
    int32_t partners[GameState::kPlayerCount] = {-1, -1, -1, -1};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const DirectMatchPlayer& p = match.players[i];
        if (!p.present || (p.partnerCode.empty() && p.partnerRecord < 0))
            continue;
        partners[i] = p.partnerCode.empty() ? p.partnerRecord : table->FindCharaByCode(p.partnerCode.c_str());
        if (partners[i] < 0 || table->IsCharaFilled(partners[i]) == 0) {
            if (error != nullptr)
                *error = "players[" + std::to_string(i) + "].partner: " +
                         (p.partnerCode.empty() ? std::to_string(p.partnerRecord) : "\"" + p.partnerCode + "\"") +
                         " has no character record";
            return false;
        }
    }
    // Empty slots that take computers play the selectable characters nobody took, in list order.
    if (match.computers) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (match.players[i].present)
                continue;
            for (int32_t k = 0; k < table->selectableListCount && records[i] < 0; ++k) {
                const int32_t chara = table->selectableList[k];
                bool used = false;
                for (const int32_t r : records)
                    used = used || r == chara;
                if (!used)
                    records[i] = chara;
            }
            if (records[i] < 0 && table->selectableListCount > 0)
                records[i] = table->selectableList[0];
        }
    }
    GameState* state = GetGameState();
    for (int32_t e = 0; e < GameState::kEventCount; ++e)
        state->eventRules[0].gameTypes[e] = e == match.event ? match.gameType : 0;
    state->currentEvent = match.event;
    state->SetDefaultMatchRules(match.event, match.gameType);
    for (int32_t r = 0; r < kRules; ++r)
        if (match.ruleGiven[r])
            state->eventRules[0].rules[match.event][r] = match.rules[r];
    state->match.seriesKind = match.seriesKind;
    state->match.commentatorVoice = match.commentator;
    WriteDirectMatchTeams(match, records);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const DirectMatchPlayer& p = match.players[i];
        GameMatchPlayer& slot = state->matchPlayers[i];
        if (records[i] < 0) {
            slot = GameMatchPlayer{1, 0};
            slot.computerGrade = -1;
            state->SetPlayerCharaId(i, -1);
            continue;
        }
        const bool person = p.present && p.computerGrade < 0;
        slot = GameMatchPlayer{0, person ? 1 : 0};
        slot.computerGrade = person ? -1 : (p.present ? p.computerGrade : match.computerGrade);
        state->pads[i] = person && p.pad >= 0 ? p.pad : i;
        state->SetPlayerCharaId(i, records[i]);
        // A person may pause the match; a computer may not.
        state->GetPlayerChara(i)->settings[GameCharaEntry::kPersonWord] = person ? 1 : 0;
        // The eating race's partner: the one the file names, else the same character.
        state->SetTeamMemberId(i, partners[i] >= 0 ? partners[i] : records[i]);
    }
    game_MainGameCommon::GetInstance()->SetGameType(match.gameType);
    return true;
}

int32_t StartDirectMatchAtHandOver()
{
    Switches& s = TheSwitches();
    if (s.seedSet) {
        // One seed names both streams: stream 0 takes it, stream 1 the next number.
        QX_CRandom* random = QX_CRandom::GetInstance();
        SeedRandom(random->GetGenerator(0), s.seed);
        SeedRandom(random->GetGenerator(1), s.seed + 1u);
        random->ResetCounters();
    }
    if (!s.matchSet)
        return -1;
    std::string error;
    if (!ApplyDirectMatch(s.match, &error)) {
        std::fprintf(stderr, "ferrolune: FERROLUNE_MATCH: %s\n", error.c_str());
        std::fflush(stderr);
        std::fflush(stdout);
        // What a watched stderr still holds goes out first: no exit handler runs after this.
        plat::input::UnwatchStderr();
        // Nothing has started: the process ends here with the bad-file code.
        std::_Exit(kExitBadMatchFile);
    }
    return kMainGameScene;
}
