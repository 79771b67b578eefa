/*
 * Holds the state that scenes and matches share: players, characters, team members, event rules,
 * results, clocks and scene requests. Characters and team members live in one array, charaEntries,
 * split into ranges by base index, and a member is copied from its team range into a player's
 * entry to take the field. Results gather in resultCounters until MergeResultCounters moves them
 * into resultTotals. Rule and result lookups depend on currentEvent, so it must be set before
 * them. The clocks add elapsed timer time to the play record data, and a start value of 0 means
 * that a clock is stopped.
 */
#include "TZSrc/GameState/GameState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/Legacy/LegacyLayerAccess.h"
#include "TZSrc/Network/NetworkFlowStatus.h"

namespace {

// Default match rules by game type 1..4; -1 ends a type's rules.
constexpr int32_t kDefaultRules[4][6] = {
    {0, 0, 1, 1, 0, -1},
    {1, 2, 1, 0, 1, 0},
    {2, 2, 1, 1, 1, 0},
    {2, 0, 1, 1, 0, -1},
};

void ResetPlayerRecord(GamePlayer& player)
{
    // Clears the whole record first, so a field not set below is 0.
    std::memset(&player, 0, sizeof player);
    // The four bytes are three spaces and the terminator, so a reset player has a blank name
    // rather than an empty one.
    std::memcpy(player.name, "   ", 4);
    const int32_t setup[8] = {2, 2, 1000, -1, 1, 100, -1, 99};
    std::memcpy(player.setupWords, setup, sizeof setup);
    for (int32_t& id : player.ids)
        id = -1;
    player.count = 8;
    player.subA[2] = 1;
    player.subA[20] = 30000000;
    player.subA[22] = 30000000;
    player.subB[3] = 1000;
    player.subB[4] = 1000;
}

void ResetCharaEntry(GameCharaEntry& entry)
{
    // This leaves chara at 0, which is also a valid record number, so a reset entry cannot be told
    // from one holding character 0 by that field alone.
    std::memset(&entry, 0, sizeof entry);
    entry.value100 = 100;
    entry.flag = 1;
    entry.settings[GameCharaEntry::kRewardGradeSwitchWord] = 1;
    entry.settings[GameCharaEntry::kRewardGradeWord] = 1;
}

} // namespace

GameState::GameState()
{
    Init();
}

GameState* GameState::GetInstance()
{
    static GameState state;
    return &state;
}

GameState* GetGameState()
{
    return GameState::GetInstance();
}

GameStatusTable& GetGameStatusTable()
{
    // Lives outside GameState, so Init does not clear it. Its values are zero until something
    // fills them.
    static GameStatusTable table{};
    return table;
}

void GameState::Init()
{
    std::memset(words0, 0, sizeof words0);
    flags = 0;
    matchMode = 0;
    sceneId = 0;
    nextScene = kNoScene;
    furtherScene = kNoScene;
    std::memset(sceneWords, 0, sizeof sceneWords);
    returnReason = kReturnNone;
    sceneLoading = 0;
    fileErrorReport[0] = fileErrorReport[1] = 0;
    frameCounters[0] = frameCounters[1] = 0;
    playMode = 0;
    systemPad = 0;
    for (GamePlayer& player : players)
        ResetPlayerRecord(player);
    for (GameCharaEntry& entry : charaEntries)
        ResetCharaEntry(entry);
    for (auto& row : memberNames) {
        for (GameMemberName& member : row) {
            // A marker of -1 means that no name was set, and GetPlayerName then passes over this
            // one.
            member.marker = -1;
            std::memset(member.name, 0, sizeof member.name);
        }
    }
    std::memset(ownNames, 0, sizeof ownNames);
    std::memset(teamNames, 0, sizeof teamNames);
    std::memset(eventRules, 0, sizeof eventRules);
    currentEvent = 0;
    for (int32_t& last : lastCharas)
        last = -1;
    mainPlayer = 0;
    menuPad = 0;
    StorySkipMode = 0;
    StoryGuideMenuShown = 0;
    StoryChapterSkipEnabled = 0;
    PopupPadNumber = 0;
    battleDebugReturn = 0;
    playerNameDisplay = 0;
    // Each player starts on the pad and side number equal to the player's own index.
    for (int32_t i = 0; i < kPlayerCount; ++i)
        pads[i] = sidePlayerNumbers[i] = i;
    std::memset(sideTeamData, 0, sizeof sideTeamData);
    std::memset(playerFlags, 0, sizeof playerFlags);
    // Result entries have defaults other than zero, so they go through their own reset instead of
    // a memset.
    ResetResultWork();
    ClearResultCounters();
    std::memset(teamRecords, 0, sizeof teamRecords);
    std::memset(matchSummary, 0, sizeof matchSummary);
    std::memset(&backup, 0, sizeof backup);
    // Zero marks the clocks as stopped: StopMatchClock, LapMatchClock and UpdatePlayClock then do
    // nothing, and UpdatePlayTime only takes a first reading.
    matchClockStart = 0;
    playClockStart = 0;
    runClockStart = 0;
    survival.Clear();
    stageNo = 0;
    speedOption = kSpeedNormal;
    damageOption = 1;
    shadowSetting = 1;
    resultVoiceFlag = 0;
    for (GameMatchPlayer& player : matchPlayers)
        player = GameMatchPlayer{1, 0};
    std::memset(&match, 0, sizeof match);
    // Must follow the memset, which would otherwise leave 0 in both scene fields instead of the
    // value for no scene.
    match.callerScene = GameMatchWords::kNone;
    match.overrideScene = GameMatchWords::kNone;
    ClearStoryPresets();
    std::memset(storyWork, 0, sizeof storyWork);
}

// Uses -1 rather than 0 for an unset preset, because 0 is a valid member slot.
void GameState::ClearStoryPresets()
{
    for (auto& event : storyFirstPresets)
        for (int32_t& preset : event)
            preset = -1;
    for (int32_t& preset : storyEaterPresets)
        preset = -1;
}

int32_t GameState::GetStoryPreset(int32_t player, bool second) const
{
    if (player < 0 || player >= kPlayerCount)
        return -1;
    int32_t preset = -1;
    if (second)
        preset = storyEaterPresets[player];
    else if (currentEvent >= 0 && currentEvent < kEventCount)
        preset = storyFirstPresets[currentEvent][player];
    // The setters store what they are given, so the range is tested here on reading. A value that
    // is no member slot comes back as -1, the same as an unset preset.
    return preset >= 0 && preset < kMemberSlots ? preset : -1;
}

int32_t GameState::GetMatchListEntry(int32_t index) const
{
    // The fallback 0 is outside the game types 1..4, so it matches no type.
    return index >= 0 && index < kEventCount ? eventRules[0].gameTypes[index] : 0;
}

int32_t GameState::GetMatchRule(int32_t n) const
{
    if (n < 0 || n >= kRuleCount || currentEvent < 0 || currentEvent >= kEventCount)
        return 0;
    // An index out of range gives 0, while a rule beyond the end of a type's default rules is
    // stored as -1. Callers can meet both.
    return eventRules[0].rules[currentEvent][n];
}

// Reads the rules of currentEvent, so the event and its rules must be in place first. An option
// that the type does not use goes back to its normal value, so nothing carries over from an
// earlier event. With the default rules, type 2 takes damage option 1 from rule 4, and type 1
// takes speed option 0 from rule 1.
void GameState::TakeMatchOptions(int32_t type)
{
    constexpr int32_t kRun = 1, kRedorore = 2, kSpeedRule = 1, kDamageRule = 4, kDamageNormal = 1;
    damageOption = type == kRedorore ? GetMatchRule(kDamageRule) : kDamageNormal;
    speedOption = type == kRun ? GetMatchRule(kSpeedRule) : kSpeedNormal;
}

// ---- Access --------------------------------------------------------------------------

GamePlayer* GameState::GetPlayer(int32_t i)
{
    if (i < 0 || i > kPlayerRecords)
        return nullptr;
    return &players[i];
}

GameCharaEntry* GameState::GetPlayerChara(int32_t i)
{
    if (i < 0 || i > 4)
        return nullptr;
    return &charaEntries[kPlayerCharaBase + i];
}

GameCharaEntry* GameState::GetPlayerSecondChara(int32_t i)
{
    if (i < 0 || i > 4)
        return nullptr;
    return &charaEntries[kSecondCharaBase + i];
}

GameCharaEntry* GameState::GetTeamMember(int32_t player, int32_t slot)
{
    if (player < 0 || player > 4 || slot < 0 || slot > 4)
        return nullptr;
    // Members are stored player by player: player 1, slot 2 is found kMemberSlots + 2 entries
    // after the base.
    return &charaEntries[kTeamMemberBase + player * kMemberSlots + slot];
}

GameCharaEntry* GameState::GetSecondTeamMember(int32_t player, int32_t slot)
{
    if (player < 0 || player > 4 || slot < 0 || slot > 4)
        return nullptr;
    return &charaEntries[kSecondTeamMemberBase + player * kMemberSlots + slot];
}

int32_t GameState::GetTeamMemberId(int32_t i)
{
    // Here i counts through all players' members, so it equals player * kMemberSlots + slot.
    if (i < 0 || i >= kPlayerCount * kMemberSlots)
        return -1;
    return charaEntries[kTeamMemberBase + i].chara;
}

void GameState::SetTeamMemberId(int32_t i, int32_t id)
{
    if (i >= 0 && i < kPlayerCount * kMemberSlots)
        charaEntries[kTeamMemberBase + i].chara = id;
}

int32_t GameState::GetPlayerCharaId(int32_t i)
{
    GameCharaEntry* entry = GetPlayerChara(i);
    return entry != nullptr ? entry->chara : -1;
}

void GameState::SetPlayerCharaId(int32_t i, int32_t id)
{
    if (GameCharaEntry* entry = GetPlayerChara(i))
        entry->chara = id;
}

int32_t* GameState::GetPlayerFlag(int32_t i)
{
    if (i < 0 || i >= kPlayerRecords)
        return nullptr;
    return &playerFlags[i];
}

GamePlayer* GameState::GetPartnerPlayer(int32_t i)
{
    if (i < 0 || i > 5)
        return nullptr;
    for (int32_t p = 0; p < kPlayerCount; ++p) {
        // Players whose numbers are both even or both odd belong together. Player 2 gets player 0
        // and player 3 gets player 1, since the lowest match wins.
        if (p != i && (p % 2) == (i % 2))
            return &players[p];
    }
    return &players[0];
}

int32_t GameState::GetPlayerPad(int32_t i) const
{
    if (i < 0 || i >= kPlayerCount)
        return -1;
    return pads[i];
}

int32_t GameState::GetNextEventGameType() const
{
    const int32_t next = currentEvent + 1;
    // After the last event there is no next one, and -1 tells that apart from a stored type.
    if (next < 0 || next >= kEventCount)
        return -1;
    return eventRules[0].gameTypes[next];
}

bool GameState::IsPlayerPlaying(int32_t i)
{
    GamePlayer* player = GetPlayer(i);
    return player != nullptr && player->type == GamePlayer::kTypePlaying;
}

bool GameState::AreTwoPlayersPlaying()
{
    // The flag overrides the players' own types, so the answer is false even when both are
    // playing.
    if ((flags & kFlagNoTwoPlayerRule) != 0)
        return false;
    return IsPlayerPlaying(0) && IsPlayerPlaying(1);
}

void GameState::CheckCurrentPlayerPresent()
{
    GamePlayer* player = GetPlayer(mainPlayer);
    // This only places a request; sceneId stays as it is.
    if (player != nullptr && player->presence == 0)
        nextScene = 1;
}

void GameState::ClearGuestNames()
{
    std::memset(ownNames[4], 0, sizeof ownNames[4]);
    std::memset(ownNames[5], 0, sizeof ownNames[5]);
}

void GameState::ResetLegacyLayer()
{
    GetLegacyLayerAccess().ResetCommonState();
    GetCameraAndTexturePoolAccess().ForgetJointTextureOwners();
}

void GameState::ResetMainCamera()
{
    // The eye and target share x 0 and height 100, so the camera looks level along positive z from
    // 320 units away. The field of view, pi / 4, is 45 degrees.
    CameraView view{};
    view.eye[0] = 0.0f;
    view.eye[1] = 100.0f;
    view.eye[2] = -320.0f;
    view.target[0] = 0.0f;
    view.target[1] = 100.0f;
    view.target[2] = 0.0f;
    view.fieldOfView = std::numbers::pi_v<float> / 4.0f;
    view.farDistance = 1000.0f;
    view.aspect = 16.0f / 9.0f;
    GetCameraAndTexturePoolAccess().SetCameraView(0, view);
}

GAME_KeyControler* GameState::GetKeyControler(int32_t pad)
{
    // A pad out of range becomes pad 0. This also covers GetPlayerPad's -1 for an unknown player,
    // so GetPlayerKeyControler then answers with the controller of pad 0.
    if (pad < 0 || pad >= 5)
        pad = 0;
    return GetKeyControllerAccess().GetOptionKeyControler(pad);
}

GAME_KeyControler* GameState::GetPlayerKeyControler(int32_t player)
{
    return GetKeyControler(GetPlayerPad(player));
}

GAME_KeyControler* GameState::GetMainPlayerKeyControler()
{
    return GetPlayerKeyControler(mainPlayer);
}

GAME_KeyControler* GameState::GetMenuPadKeyControler()
{
    return GetKeyControler(menuPad);
}

bool GameState::IsPadConnected(int32_t pad)
{
    return GetKeyControllerAccess().IsPadConnected(pad);
}

int32_t GameState::GetCameraHandle(int32_t n)
{
    return GetCameraAndTexturePoolAccess().GetCameraHandle(n);
}

namespace {

// A negative player asks about whoever is current; any other number must be the current player, or
// the answer is false. The test applies only in match mode 1 without the no-two-player flag.
bool IsCurrentPlayerInState(GameState& game, int32_t player, int32_t state)
{
    if (game.matchMode != 1 || (game.flags & GameState::kFlagNoTwoPlayerRule) != 0)
        return false;
    const int32_t current = game.GetMainPlayer();
    if (current < 0 || current >= GameState::kPlayerCount || (player >= 0 && player != current))
        return false;
    return game.GetPlayer(current)->state == state;
}

} // namespace

bool GameState::IsCurrentPlayerState4(int32_t player) { return IsCurrentPlayerInState(*this, player, 4); }

bool GameState::IsCurrentPlayerState5(int32_t player) { return IsCurrentPlayerInState(*this, player, 5); }

bool GameState::IsMatchPlayerPresent(int32_t player) const
{
    return player >= 0 && player < kPlayerCount && matchPlayers[player].notTakingPart != 1;
}

bool GameState::IsOnlineBattle()
{
    return GetNetworkFlowStatus().IsInProgress();
}

// ---- Rules and results -------------------------------------------------------------------

int32_t GameState::GetDefaultMatchRule(int32_t type, int32_t rule)
{
    if (type < 1 || type > 4 || rule < 0 || rule >= 6)
        return -1;
    // The table has no row for type 0, so type 1 is row 0.
    return kDefaultRules[type - 1][rule];
}

// Overwrites every rule of the event. A type outside 1..4 fills them all with -1, while type 4
// starts them with 2, 0, 1.
void GameState::SetDefaultMatchRules(int32_t event, int32_t type)
{
    if (event < 0 || event >= kEventCount)
        return;
    for (int32_t rule = 0; rule < kRuleCount; ++rule)
        eventRules[0].rules[event][rule] = GetDefaultMatchRule(type, rule);
}

// Kinds 6 to 9 each count in a single game type, and the pairing is not in numeric order: 7 goes
// with type 3 and 8 with type 2. Other kinds count in every type. Without a valid current event
// the type is 0, which turns kinds 6 to 9 off.
bool GameState::IsResultKindActive(int32_t kind) const
{
    const int32_t type = (currentEvent >= 0 && currentEvent < kEventCount) ? eventRules[0].gameTypes[currentEvent] : 0;
    switch (kind) {
    case 6:
        return type == 1;
    case 7:
        return type == 3;
    case 8:
        return type == 2;
    case 9:
        return type == 4;
    default:
        return true;
    }
}

// The first slot holding the character wins when it is in the team twice. A character outside the
// team gives slot 0, so its results are credited to that slot.
int32_t GameState::FindMemberSlot(int32_t player, int32_t character)
{
    for (int32_t slot = 0; slot < kMemberSlots; ++slot) {
        GameCharaEntry* member = GetTeamMember(player, slot);
        if (member != nullptr && member->chara == character)
            return slot;
    }
    return 0;
}

void GameState::AddResultCount(int32_t kind, int32_t player, int32_t character, int32_t amount)
{
    // A kind that does not belong to the current game type is dropped here. SetResultCount makes
    // no such test and stores it.
    if (kind < 0 || kind >= kResultKinds || player < 0 || player >= kPlayerCount || !IsResultKindActive(kind))
        return;
    resultCounters[kind][player][FindMemberSlot(player, character)] += amount;
}

void GameState::SetResultCount(int32_t kind, int32_t player, int32_t character, int32_t value, int32_t replace)
{
    if (kind < 0 || kind >= kResultKinds || player < 0 || player >= kPlayerCount)
        return;
    int32_t& counter = resultCounters[kind][player][FindMemberSlot(player, character)];
    // Without replace the counter keeps its highest value: 9 leaves a counter of 12 alone, and 15
    // raises it. With replace, 9 is stored.
    if (replace != 0 || value > counter)
        counter = value;
}

int32_t GameState::GetResultCount(int32_t kind, int32_t player, int32_t slot) const
{
    if (kind < 0 || kind >= kResultKinds || player < 0 || player >= kPlayerCount || slot < 0 || slot >= kMemberSlots)
        return 0;
    return resultCounters[kind][player][slot];
}

int32_t GameState::GetResultTotal(int32_t kind, int32_t player, int32_t slot) const
{
    if (kind < 0 || kind >= kResultKinds || player < 0 || player >= kPlayerCount || slot < 0 || slot >= kMemberSlots)
        return 0;
    return resultTotals[kind][player][slot];
}

// Point kinds add up over the merges while the other kinds keep their best value. A total of 5 and
// a counter of 3 give 8 for a point kind and 5 for another.
void GameState::MergeResultCounters()
{
    for (int32_t kind = 0; kind < kResultKinds; ++kind)
        for (int32_t player = 0; player < kPlayerCount; ++player)
            for (int32_t slot = 0; slot < kMemberSlots; ++slot) {
                int32_t& total = resultTotals[kind][player][slot];
                const int32_t value = resultCounters[kind][player][slot];
                if (kind < kResultPointKinds)
                    total += value;
                else if (value > total)
                    total = value;
            }
    // Without this the next merge would add the same points again.
    std::memset(resultCounters, 0, sizeof resultCounters);
}

void GameState::ClearResultCounters()
{
    std::memset(resultTotals, 0, sizeof resultTotals);
    std::memset(resultCounters, 0, sizeof resultCounters);
}

const int32_t* GameState::GetResultEntry(int32_t event, int32_t side) const
{
    if (event < 0 || event >= kEventCount || side < 0 || side >= kPlayerCount)
        return nullptr;
    // Points into the live state, so a later SetResultEntry or ResetResultWork changes what the
    // caller sees.
    return resultEntries[event * kPlayerCount + side];
}

int32_t GameState::TakePendingReturnScene()
{
    if (match.pendingOverride == 0)
        return GameMatchWords::kNone;
    // The request is used up by reading it, so a second call returns kNone. The scene number
    // itself stays in overrideScene.
    match.pendingOverride = 0;
    return match.overrideScene;
}

void GameState::ResetResultWork()
{
    for (auto& entry : resultEntries) {
        entry[0] = 0;
        // SetResultEntry writes the same 128 when it is told not to keep the third value.
        entry[1] = 128;
        entry[2] = 128;
    }
}

// Clears the player's record and both active characters. Team members and member names stay;
// ResetMatchEntries clears those as well.
void GameState::ResetPlayer(int32_t player)
{
    if (player < 0 || player >= kPlayerCount)
        return;
    ResetPlayerRecord(players[player]);
    ResetCharaEntry(charaEntries[kPlayerCharaBase + player]);
    ResetCharaEntry(charaEntries[kSecondCharaBase + player]);
}

// Goes further than ResetPlayerSettings, which keeps the flags, match mode, main player, current
// event and rules. Team members keep their entries in both.
void GameState::ResetPlayers()
{
    flags = 0;
    matchMode = 0;
    mainPlayer = 0;
    currentEvent = 0;
    std::memset(eventRules, 0, sizeof eventRules);
    for (int32_t p = 0; p < kPlayerCount; ++p) {
        ResetPlayer(p);
        for (GameMemberName& member : memberNames[p]) {
            member.marker = -1;
            std::memset(member.name, 0, sizeof member.name);
        }
    }
}

void GameState::SetResultEntry(int32_t player, int32_t value, int32_t second, int32_t third, int32_t keepThird)
{
    if (player < 0 || player >= kPlayerCount)
        return;
    // Without a valid current event the result goes to the entries of event 0.
    const int32_t page = (currentEvent >= 0 && currentEvent < kEventCount) ? currentEvent : 0;
    int32_t* entry = resultEntries[page * kPlayerCount + player];
    entry[0] = value;
    entry[1] = second;
    entry[2] = keepThird != 0 ? third : 128;
}

void GameState::SetCharaFromMember(int32_t player, int32_t slot)
{
    GameCharaEntry* member = GetTeamMember(player, slot);
    GameCharaEntry* target = GetPlayerChara(player);
    if (member == nullptr || target == nullptr || player >= kPlayerCount)
        return;
    const GameCharaEntry source = *member;
    // Only the character, flag and settings pass over. The reset gives the other fields their
    // defaults, so a secondCopy mark from the previous character does not remain.
    ResetCharaEntry(*target);
    target->chara = source.chara;
    target->flag = source.flag;   // the member's fatigue goes with it
    std::memcpy(target->settings, source.settings, sizeof target->settings);
}

// Works as SetCharaFromMember does, but fills the player's second character and leaves the first
// alone.
void GameState::SetSecondCharaFromMember(int32_t player, int32_t slot)
{
    GameCharaEntry* member = GetTeamMember(player, slot);
    GameCharaEntry* target = GetPlayerSecondChara(player);
    if (member == nullptr || target == nullptr || player >= kPlayerCount)
        return;
    const GameCharaEntry source = *member;
    ResetCharaEntry(*target);
    target->chara = source.chara;
    target->flag = source.flag;   // the member's fatigue goes with it
    std::memcpy(target->settings, source.settings, sizeof target->settings);
}

void GameState::ResetPlayerChara(int32_t player)
{
    if (GameCharaEntry* entry = GetPlayerChara(player))
        ResetCharaEntry(*entry);
}

void GameState::SetMemberName(int32_t player, int32_t slot, const char16_t* name)
{
    if (player < 0 || player >= kPlayerCount || slot < 0 || slot >= kMemberSlots)
        return;
    GameMemberName& member = memberNames[player][slot];
    // Set before the null test, so a null name leaves the slot marked but empty. GetPlayerName
    // needs both a marker and text, so it then uses the player's own name.
    member.marker = static_cast<int16_t>(player);
    std::memset(member.name, 0, sizeof member.name);
    if (name == nullptr)
        return;
    // Stops one element early; the zero left there by the memset ends the text, and a longer name
    // is cut.
    for (size_t i = 0; i + 1 < sizeof member.name / sizeof member.name[0] && name[i] != 0; ++i)
        member.name[i] = name[i];
}

void GameState::ResetPlayerSettings()
{
    for (int32_t p = 0; p < kPlayerCount; ++p) {
        ResetPlayer(p);
        for (GameMemberName& member : memberNames[p]) {
            member.marker = -1;
            std::memset(member.name, 0, sizeof member.name);
        }
    }
}

void GameState::SetHoldSlots(const int32_t words[kEventCount * kPlayerCount])
{
    // The input runs team by team and the presets are stored event by event, so the indexes swap:
    // words[kEventCount] is team 1, event 0 and goes to storyFirstPresets[0][1].
    for (int32_t team = 0; team < kPlayerCount; ++team)
        for (int32_t game = 0; game < kEventCount; ++game)
            storyFirstPresets[game][team] = words[team * kEventCount + game];
}

void GameState::SetEaterSlots(const int32_t words[kPlayerCount])
{
    // Values are stored unchecked, as GetStoryPreset turns any that are no member slot into -1.
    std::copy(words, words + kPlayerCount, storyEaterPresets);
}

void GameState::SetMemberTeamName(int32_t team, int32_t member, const char16_t* text)
{
    // The same record and length rule as a member name; only the marker differs.
    SetMemberName(team, member, text);
}

// Looks for the team member whose character the player is using and returns that member's name.
// Without such a member, or when it has no name, the player's own name is the answer. The pointer
// leads into the live state, so a later rename shows through it.
const char16_t* GameState::GetPlayerName(int32_t player, int32_t which)
{
    if (player < 0 || player >= kPlayerCount)
        return u"";
    GameCharaEntry* chara = which == 1 ? GetPlayerSecondChara(player) : GetPlayerChara(player);
    for (int32_t slot = 0; slot < kMemberSlots; ++slot) {
        GameCharaEntry* member = GetTeamMember(player, slot);
        if (member == nullptr || member->chara != chara->chara)
            continue;
        const GameMemberName& name = memberNames[player][slot];
        if (name.marker != -1 && name.name[0] != 0)
            return name.name;
        // Only the first slot with this character counts; a second one is not tried even if it has
        // a name.
        break;
    }
    return ownNames[player];
}

// Gives every player a random selectable character, whatever the player's type, and prefers those
// not yet taken by a lower-numbered player.
void GameState::PickCpuCharacters()
{
    const CharaDataTable* table = GetCharaDataTable();
    // With an empty list the entries stay unchanged, and the draw below never gets an upper limit
    // of -1.
    if (table->selectableListCount <= 0)
        return;
    int32_t taken[kPlayerCount];
    for (int32_t p = 0; p < kPlayerCount; ++p) {
        int32_t candidates[CharaDataTable::kRecordCount];
        int32_t count = 0;
        for (int32_t i = 0; i < table->selectableListCount; ++i) {
            const int32_t chara = table->selectableList[i];
            bool used = false;
            for (int32_t q = 0; q < p; ++q)
                used = used || taken[q] == chara;
            if (!used)
                candidates[count++] = chara;
        }
        // With fewer selectable characters than players a character is taken twice.
        if (count == 0) {
            for (int32_t i = 0; i < table->selectableListCount; ++i)
                candidates[count++] = table->selectableList[i];
        }
        // The upper limit is count - 1 because both ends of the range can be drawn.
        taken[p] = candidates[GetRandRange(0, count - 1, 0)];
        charaEntries[kPlayerCharaBase + p].chara = taken[p];
        charaEntries[kPlayerCharaBase + p].secondCopy = 0;
    }
    // Player 1 avoids player 0's character while another is left, so this holds only when the list
    // offers a single character. The mark tells the two copies apart.
    if (taken[0] == taken[1])
        charaEntries[kPlayerCharaBase + 1].secondCopy = 1;
}

void GameState::SetTeamRecord(const uint8_t records[4][16])
{
    std::memcpy(teamRecords, records, sizeof teamRecords);
}

void GameState::SetMatchSummary(const uint8_t record[16])
{
    std::memcpy(matchSummary, record, sizeof matchSummary);
}

// Each full ten percent improves the grade by one: 95 gives 10 - 9 = 1, 47 gives 10 - 4 = 6, and 9
// or less gives 10. Negative values also end at 10, and values above 100 at 0.
int32_t GameState::GetGradeOfPercent(int32_t value)
{
    if (value >= 100)
        return 0;
    if (value < 10)
        return 10;
    return 10 - value / 10;
}

// Takes grades as GetGradeOfPercent returns them. 95 percent is grade 1 and gives
// "Common_StatusIconS.hip"; 47 percent is grade 6 and shares D with grade 5. Grades 9 and 10 and
// any unknown number give F.
void GameState::GetStatusIconName(int32_t grade, char destination[32])
{
    const char* letters;
    switch (grade) {
    case 0:
        letters = "SS";
        break;
    case 1:
        letters = "S";
        break;
    case 2:
        letters = "A";
        break;
    case 3:
        letters = "B";
        break;
    case 4:
        letters = "C";
        break;
    case 5:
    case 6:
        letters = "D";
        break;
    case 7:
    case 8:
        letters = "E";
        break;
    default:
        letters = "F";
        break;
    }
    std::snprintf(destination, 32, "Common_StatusIcon%s.hip", letters);
}

// Must agree with kDefaultRules: types 1 and 4 have -1 in the sixth place and so five rules, while
// types 2 and 3 use all six.
int32_t GameState::GetRuleCount(int32_t type)
{
    switch (type) {
    case 1:
    case 4:
        return 5;
    case 2:
    case 3:
        return 6;
    default:
        return 0;
    }
}

int32_t GameState::GetStatusValue(int32_t percent, int32_t column, int32_t scaled, int32_t x)
{
    if (column < 0 || column > 10)
        return 0;
    // The bands are those of GetGradeOfPercent and run from 0 for the best to 10, so they select
    // the table row directly.
    int32_t band;
    if (percent >= 100)
        band = 0;
    else if (percent < 10)
        band = 10;
    else
        band = 10 - percent / 10;
    const int64_t value = GetGameStatusTable().values[band][column];
    if (scaled == 0)
        return static_cast<int32_t>(value);
    // The factor is (200 - x) / 200: x = 0 keeps the value and x = 100 halves it, so 80 becomes
    // 100 * 80 * 5 / 1000 = 40. Multiplying before dividing keeps the precision, and 64 bits hold
    // the product. An x above 200 turns the sign.
    return static_cast<int32_t>((200 - static_cast<int64_t>(x)) * value * 5 / 1000);
}

// ---- Play clocks -------------------------------------------------------------------------

void GameState::StartMatchClock()
{
    // A second start while the clock runs is ignored, so the time since the first start is not
    // lost.
    if (matchClockStart == 0)
        matchClockStart = static_cast<int64_t>(timer.GetTimeFine());
}

void GameState::StopMatchClock()
{
    if (matchClockStart == 0)
        return;
    GetPlayRecordData()->matchPlayTime += static_cast<int64_t>(timer.GetTimeFine()) - matchClockStart;
    // Marks the clock as stopped, so a second stop adds nothing and the next start takes a new
    // reading.
    matchClockStart = 0;
}

// Adds the time so far and lets the clock run on. Started at 1000, a lap at 1600 adds 600 and a
// stop at 1900 adds the other 300.
void GameState::LapMatchClock()
{
    if (matchClockStart == 0)
        return;
    // One reading serves as the end of this lap and the start of the next, so no time falls
    // between them.
    const int64_t now = static_cast<int64_t>(timer.GetTimeFine());
    GetPlayRecordData()->matchPlayTime += now - matchClockStart;
    matchClockStart = now;
}

namespace {

PlayDate Today(QX_Timer& timer)
{
    QX_DateTime now{};
    timer.GetDateTime(&now);
    return PlayDate{now.year, now.month, now.day};
}

} // namespace

void GameState::StartPlayClock()
{
    // Overwrites a running start without adding its time, which is why EntryPlayer calls this only
    // when the clock is stopped.
    playClockStart = static_cast<int64_t>(timer.GetTimeFine());
    GetPlayRecordData()->AddPlayDate(Today(timer));
}

// Needs a running clock: from a start of 0 the whole timer reading would be added. UpdatePlayClock
// makes that test before calling.
void GameState::LapPlayClock()
{
    const int64_t now = static_cast<int64_t>(timer.GetTimeFine());
    GetPlayRecordData()->totalPlayTime += now - playClockStart;
    playClockStart = now;
    // The date is given again at each lap, so play that goes on past midnight also reports the new
    // day.
    GetPlayRecordData()->AddPlayDate(Today(timer));
}

void GameState::UpdatePlayTime()
{
    const int64_t now = static_cast<int64_t>(timer.GetTimeFine());
    // The first call has no earlier reading to measure from, so it only stores one. Later calls
    // add the time since the call before.
    if (runClockStart != 0)
        GetPlayRecordData()->totalRunningTime += now - runClockStart;
    runClockStart = now;
}

void GameState::UpdatePlayClock()
{
    if (playClockStart != 0)
        LapPlayClock();
}

// ---- Scenes --------------------------------------------------------------------------------

void GameState::OnSceneExit() { ResetLegacyLayer(); }

// Clears the players, their active characters, first team members and member names. The second
// team members, rules and results stay.
void GameState::ResetMatchEntries()
{
    for (int32_t p = 0; p < kPlayerCount; ++p) {
        ResetPlayer(p);
        for (int32_t slot = 0; slot < kMemberSlots; ++slot) {
            ResetCharaEntry(charaEntries[kTeamMemberBase + p * kMemberSlots + slot]);
            GameMemberName& member = memberNames[p][slot];
            member.marker = -1;
            std::memset(member.name, 0, sizeof member.name);
        }
    }
}

void GameState::EntryPlayer(int32_t player)
{
    GamePlayer* record = GetPlayer(player);
    if (!record)
        return;
    record->type = GamePlayer::kTypePlaying;
    // Only the first player to enter starts the clock; a later one joins while it runs and must
    // not restart it.
    if (playClockStart == 0)
        StartPlayClock();
}

// ---- Match set-up backup -------------------------------------------------------------------

void GameState::SaveMatchSetup()
{
    // The sizes come from the backup's own arrays, so they decide how many records are kept.
    // Member names, results and scene requests are not part of the backup.
    std::memcpy(backup.players, players, sizeof backup.players);
    std::memcpy(backup.charas, &charaEntries[kPlayerCharaBase], sizeof backup.charas);
    backup.flags = flags;
    backup.matchMode = matchMode;
    backup.mainPlayer = mainPlayer;
    backup.eventRules = eventRules[0];
    backup.currentEvent = currentEvent;
}

// Call SaveMatchSetup first. Init fills the backup with zeros, so restoring without a save puts
// zeros in place of the reset defaults. The backup stays as it is and can be restored again.
void GameState::RestoreMatchSetup()
{
    std::memcpy(players, backup.players, sizeof backup.players);
    std::memcpy(&charaEntries[kPlayerCharaBase], backup.charas, sizeof backup.charas);
    flags = backup.flags;
    matchMode = backup.matchMode;
    mainPlayer = backup.mainPlayer;
    eventRules[0] = backup.eventRules;
    currentEvent = backup.currentEvent;
}
