/*
 * Steps one player's side of a character selection, frame by frame, from the first pick to a
 * decision written into the game state. Initialize reads the team and chooses the starting state;
 * after that Update, or UpdateOnline when picks come from the session, moves the state on until it
 * reaches kDecided. The sides meet in one shared decision table: words[p] is 1 for a side a person
 * plays, while picks[p] and picks[4 + p] hold chosen character ids, negative while open. Computer
 * sides poll that table to learn when their turn has come. Keys, sounds and the fade test go
 * through a replaceable host object.
 */
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/SkillNameTables.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharSelectTimer.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/SkillDetailText.h"

using Scene::Common::Object::Character::UICharacterCosplayable;

namespace {

// Null means the built-in host is used. The pointer is borrowed, so an installed host must stay
// alive until another one, or null, is set.
CharSelectPanelHost* g_host = nullptr;

constexpr const char* kPose = "005A";
constexpr int32_t kVoiceChannel = 3;

bool IsStoryMatch() { return GetGameState()->match.storyFlag != 0; }

// The session of a running online match, null offline.
NetSession* OnlineSession() { return NetworkFlow::GetOnlineMatchWord() != 0 ? GetNetSession() : nullptr; }

// A member slot the computer plays (a computer's player, or a member that left).
constexpr uint32_t kCpuSlot = 0x80000u;
// The flag words of the host's decision for a computer's player.
constexpr int32_t kCpuDecisionWords[9] = {1, 0, 0, 0, 1, 0, 512, 0, 512};

// The skill kinds shown for a game type: run; ground, air and ultimate shots; basket;
// server and eater.
std::vector<int32_t> SkillsOf(int32_t gameType)
{
    switch (gameType) {
    case 1: return {0};
    case 2: return {2, 3, 4};
    case 3: return {1};
    case 4: return {5, 6};
    // A game type without a skill list gives an empty vector; CursorSkillKind then returns -1 and
    // the text lookups return empty strings.
    default: return {};
    }
}

} // namespace

// ---- The game's own host -------------------------------------------------------------------

bool CharSelectPanelHost::IsTrigger(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, ""); }
bool CharSelectPanelHost::IsRepeat(int32_t pad, int32_t key) { return IsKeyRepeat(pad, key, ""); }
// The leading :: is needed: without it the name would resolve to this method and call itself
// without end.
bool CharSelectPanelHost::IsFadeFinished() { return ::IsFadeFinished(); }
void CharSelectPanelHost::PlaySe(const char* file) { PlaySeByName(MakeName32(file)); }
// Returns how many updates the voice counts as playing, which PlayMemberVoice keeps as
// voiceLength. Zero means nothing is playing.
int32_t CharSelectPanelHost::PlayVoice(int32_t player, const char* cue)
{
    StopSound(player, 7 + player);
    int32_t bank = -1, slot = -1;
    // bank and slot start at -1, so a call that reports success without filling in the slot still
    // counts as a failure.
    if (PlaySound(player, kVoiceChannel, cue, &bank, &slot, 0) == 0 || slot < 0)
        return 0;
    // Ten is added only to a real length: a length of 90 returns 100, while 0 or a negative length
    // returns 0.
    const int32_t length = GetSoundCueLength(bank, slot);
    return length > 0 ? length + 10 : 0;
}

CharSelectPanelHost& GetCharSelectPanelHost()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid when no host is installed.
    static CharSelectPanelHost own;
    return g_host ? *g_host : own;
}

void SetCharSelectPanelHost(CharSelectPanelHost* host) { g_host = host; }

// ---- The panel -----------------------------------------------------------------------------

CharSelectPlayerPanel::CharSelectPlayerPanel()
{
    state = kDecided;
    previousState = kDecided;
}

CharSelectPlayerPanel::~CharSelectPlayerPanel() = default;

void CharSelectPlayerPanel::Release()
{
    for (UICharacterCosplayable*& member : members)
        member = nullptr;   // the team character set owns them
    skillList.clear();
}

// Copies ids and fatigue from the game state into the choice. An empty slot gets id -1 and fatigue
// 0, and fatigue is capped at 4, so an option byte of 7 is stored as 4.
void CharSelectPlayerPanel::ReadMembers()
{
    GameState* game = GetGameState();
    for (int32_t j = 0; j < kMembers; ++j) {
        const GameCharaEntry* member = game->GetTeamMember(player, j);
        choice.memberIds[j] = member ? member->characterId() : -1;
        choice.fatigue[j] = member ? std::min<int32_t>(member->optionByte(), 4) : 0;
    }
}

// The order matters here: selecting and computer decide the state, ReadMembers must run before the
// ids are used for costumes and status, and the shading needs state, presets and member pointers.
// The table must not be null, since its word is written in each branch. Its picks are not touched,
// so the waits in UpdateCpu rely on them arriving negative.
void CharSelectPlayerPanel::Initialize(int32_t playerIndex, TeamCharacterSet* characters, CharSelectChoice* table)
{
    GameState* game = GetGameState();
    player = std::clamp(playerIndex, 0, GameState::kPlayerCount - 1);
    team = characters;
    decisions = table;
    const int32_t event = game->currentEvent;
    // An event outside the table gives game type 0, which has no skills and counts as a single
    // pick.
    gameType = event >= 0 && event < GameState::kEventCount ? game->eventRules[0].gameTypes[event] : 0;
    const GameCharaEntry* leader = game->GetTeamMember(player, 0);
    // A side is also computer-run when its online slot carries the kCpuSlot flag, even if the
    // team's leader entry is a player's.
    computer = (leader && !leader->isPlayer()) || IsCpuSlot() ? 1 : 0;
    choice.grade = leader ? std::min<uint8_t>(leader->cpuGrade(), 3) : 0;
    selecting = leader && !leader->undecided() ? 1 : 0;
    view = 1;
    frameVisible = 1;
    skillList = SkillsOf(gameType);
    cursor = skillCursor = 0;
    choice.server = -1;
    choice.presets[0] = choice.presets[1] = -1;
    secondPickMade = 0;
    choice.gameType = gameType;
    choice.story = IsStoryMatch();
    choice.decisions = decisions;

    // A side without a part also gets word 0, the same as a computer. UpdateCpu tells the two
    // apart by looking at the leader entry again.
    if (!selecting) {
        decisions->words[player] = 0;
        game->ResetPlayerChara(player);
        state = kDecided;
    } else if (computer) {
        decisions->words[player] = 0;
        state = kCpuWait;
    } else {
        decisions->words[player] = 1;
        // The eating race needs two picks, the server first and then the eater; the other game
        // types go straight to a single pick.
        state = IsEatingRace() ? kChooseServer : kChooseOne;
    }
    previousState = state;
    pad = game->GetPlayerPad(player);
    // With downMember at -1, SetCharacterColour and SetCharacterAction do nothing until
    // SetSlotAndPreviousAge names a slot.
    downMember = -1;
    downOldLevel = 4;
    replayValues[0] = replayValues[1] = -1;

    ReadMembers();
    for (int32_t j = 0; j < kMembers; ++j) {
        members[j] = team ? team->GetCharacter(player, j) : nullptr;
        if (members[j] && choice.memberIds[j] >= 0)
            members[j]->SetCostume(choice.memberIds[j]);
        const GameCharaEntry* member = game->GetTeamMember(player, j);
        // MoveCursor skips members with 0 here. A member picked as server is also set to 0 and
        // gets its 1 back when that pick is undone.
        choice.selectable[j] = member && !member->undecided() && choice.memberIds[j] >= 0 ? 1 : 0;
        // A member without a status record gets five zero stats. The order of the values below is
        // the index order within choice.stats.
        const CharaStatusRecord* status = team ? team->FindStatus(choice.memberIds[j]) : nullptr;
        const int32_t values[5] = {status ? status->Speed : 0, status ? status->Stamina : 0,
                                   status ? status->Power : 0, status ? status->Konjo : 0,
                                   status ? status->Kashikosa : 0};
        std::copy(values, values + 5, choice.stats[j]);
        choice.marks[0][j] = choice.marks[1][j] = 0;
        upFlags[j] = 0;
    }
    // A story match fixes some picks: the event's first pick, the eating race's eater.
    if (choice.story && selecting) {
        choice.presets[0] = game->GetStoryPreset(player, false);
        if (IsEatingRace())
            choice.presets[1] = game->GetStoryPreset(player, true);
        // Done last, because the shading reads the state, the presets and the member pointers. A
        // computer starts in kCpuWait, for which no member would be shaded.
        if (!computer)
            RefreshMemberShading();
    }
    language = CSaveDataManager::GetInstance()->GetLanguage();
    cpuStep = 0, cpuStepLimit = 30;
    pulse = 0, pulseLimit = 57;
    bonusCounter = 0, bonusLimit = 180;
    bounce = 0, bounceLimit = 110;
    pageArrow = 0, pageArrowCounter = 0, pageArrowLimit = 50;
    voiceCounter = voiceLength = 0;
    timeUp = 0;
    textBox.Initialize();
    textBox.SetPad(pad);
    std::fill(std::begin(skillTextId), std::end(skillTextId), '\0');
    nameScrollOffset = nameScrollRange = nameHeight = 0.0f;
    nameScrollCounter = 0, nameScrollLimit = 240;
}

// ---- Skills --------------------------------------------------------------------------------

std::string CharSelectPlayerPanel::GetSkillTextId(int32_t kind, int32_t characterId, const CharaStatusRecord* status)
{
    // Zero-filled, so a kind outside 0 to 6, or a shot without a status record, returns an empty
    // string.
    char id[32] = {};
    switch (kind) {
    case 0: MakeRunSkillTextID(id, characterId); break;
    case 1: MakeBasketSkillTextID(id, characterId); break;
    // The two charge shots are named by a value in the status record, the other kinds by the
    // character id alone, so only the shots depend on status.
    case 2:
        if (status)
            MakeSpShootTextID(id, status->dodgeNormalSpShot);
        break;
    case 3:
        if (status)
            MakeSpShootTextID(id, status->dodgeAirNormalSpShot);
        break;
    case 4: MakeULTShootTextID(id, characterId); break;
    case 5: MakeServerSkillTextID(id, characterId); break;
    case 6: MakeEaterSkillTextID(id, characterId); break;
    default: break;
    }
    return id;
}

std::string CharSelectPlayerPanel::GetSkillIconName(int32_t kind, const CharaStatusRecord* status)
{
    if (!status)
        return "";
    const char* name = nullptr;
    switch (kind) {
    case 0: name = GetRunSkillName(status->runSkill); break;
    case 1: name = GetBasketSkillName(status->basketSkill); break;
    case 2: name = GetShotKindName(status->dodgeNormalSpShot); break;
    case 3: name = GetShotKindName(status->dodgeAirNormalSpShot); break;
    case 4: name = GetDodgeSpShotName(status->dodgeSpShot); break;
    case 5: name = GetServerSkillIconName(status->serverSkill); break;
    case 6: name = GetEaterSkillIconName(status->eaterSkill); break;
    default: break;
    }
    std::string icon = name ? name : "";
    // Names are cut to 31 characters: one of 40 loses its last 9.
    if (icon.size() > 31)
        icon.resize(31);
    return icon;
}

const CharaStatusRecord* CharSelectPlayerPanel::CursorStatus() const
{
    return team ? team->FindStatus(choice.memberIds[cursor]) : nullptr;
}

// The sign is tested before the cast to size_t, since a negative cursor would turn into a huge
// index. With game type 2 the list is {2, 3, 4}, so cursor 1 gives kind 3; an empty list gives -1.
int32_t CharSelectPlayerPanel::CursorSkillKind() const
{
    return skillCursor >= 0 && size_t(skillCursor) < skillList.size() ? skillList[size_t(skillCursor)] : -1;
}

// Rebuilds the description box and the name line for the skill under the cursor. It must run again
// after each move between skills, as UpdateSkillDetail does, or the old text and scroll range
// would remain.
void CharSelectPlayerPanel::SetupSkillText()
{
    const int32_t kind = CursorSkillKind();
    const CharaStatusRecord* status = CursorStatus();
    const std::string name = GetSkillTextId(kind, choice.memberIds[cursor], status);
    // An empty name keeps the detail id empty too, instead of producing a bare "_Detail".
    std::string detail = name.empty() ? std::string() : name + "_Detail";
    if (detail.size() > 31)
        detail.resize(31);
    // Clearing the whole buffer first ends the copied name with a zero and leaves no tail of a
    // longer earlier name.
    std::fill(std::begin(skillTextId), std::end(skillTextId), '\0');
    std::copy(name.begin(), name.end(), skillTextId);

    // The description box, in layout units from the panel's origin (Draw adds the origin).
    constexpr float kUnit = 2.0f / 3.0f;
    Scene::Common::UI::ScrollTextBoxParam param;
    // Layout numbers are scaled by two thirds, so 139 becomes about 92.7.
    param.x = 139.0f * kUnit;
    param.y = (236.0f + (language == 4 ? 2.0f : 0.0f)) * kUnit;
    param.width = 700.0f * kUnit;
    param.height = 128.0f * kUnit;
    std::copy(detail.begin(), detail.end(), param.textId);
    param.textColour = 0xFF794016u;
    param.wrapWidth = 680.0f * kUnit;
    // Each player's box gets its own mask value: player 0 uses 16, player 2 uses 18.
    param.maskValue = uint32_t(16 + player);
    textBox.Setup(param, false);
    textBox.SetPad(pad);

    // The name line: the skill's name and, for the charge shots, its pattern level; every
    // space counts a little wider than the layout makes it.
    const std::string level = SkillLevelTextId(kind, status);
    const Scene::Common::UI::TextLineSize line =
        Scene::Common::UI::MeasureNameLine({name.c_str(), level.c_str()}, 30.0f * kUnit, 0.93333375f);
    const float width = line.width;
    nameHeight = line.height;
    // A range of 0 means the name fits, and UpdateNameScroll then leaves it still. Otherwise the
    // range is how far the text travels before it stops.
    nameScrollRange = width > kNameBoxWidth * kUnit ? width - kNameScrollBase * kUnit : 0.0f;
    nameScrollOffset = 0.0f;
    nameScrollCounter = 0, nameScrollLimit = 240;
}

// Only kinds 2 and 3 have a pattern level. Stored patterns count from 0 and text ids from 1, so
// pattern 0 gives "SpShootPatternNumber_1".
std::string CharSelectPlayerPanel::SkillLevelTextId(int32_t kind, const CharaStatusRecord* status)
{
    if (!status || (kind != 2 && kind != 3))
        return "";
    const int32_t pattern = kind == 2 ? status->dodgeNormalSpShotPattern : status->dodgeAirNormalSpShotPattern;
    return "SpShootPatternNumber_" + std::to_string(pattern + 1);
}

// The counter rises to 120 while the name rests, then stands still while the offset grows to the
// range. Once the end is reached it counts on from 120 to 240, so the end rests as long as the
// start did, and then both go back to zero.
void CharSelectPlayerPanel::UpdateNameScroll()
{
    if (nameScrollRange <= 0.0f)
        return;
    if (nameScrollCounter >= 120 && nameScrollOffset < nameScrollRange) {
        nameScrollOffset = std::min(nameScrollOffset + kNameScrollSpeed, nameScrollRange);
        return;
    }
    if (nameScrollCounter >= nameScrollLimit) {
        nameScrollOffset = 0.0f;
        nameScrollCounter = 0;
        return;
    }
    ++nameScrollCounter;
}

// Marks a member for SetTeamAction. Marks add up and stay until Initialize clears them; a slot out
// of range is ignored.
void CharSelectPlayerPanel::MarkMemberSlot(int32_t slot)
{
    if (slot >= 0 && slot < kMembers)
        upFlags[slot] = 1;
}

// Chooses the single member that SetCharacterColour and SetCharacterAction work on. A slot out of
// range leaves the earlier choice in place.
void CharSelectPlayerPanel::SetSlotAndPreviousAge(int32_t slot, int32_t previousAge)
{
    if (slot < 0 || slot >= kMembers)
        return;
    downMember = slot;
    downOldLevel = std::clamp(previousAge, 0, 4);
}

// Rereads ids and fatigue before recommending, so the recommendations start from current values.
// Stats and selectable flags keep what Initialize set.
void CharSelectPlayerPanel::Refresh()
{
    ReadMembers();
    choice.ComputeRecommendations();
    RefreshMemberShading();
}

void CharSelectPlayerPanel::SetCharacterColour(uint32_t colour)
{
    if (downMember >= 0 && members[downMember])
        members[downMember]->SetDrawColour(colour);
}

void CharSelectPlayerPanel::SetCharacterAction(const char* action)
{
    if (downMember >= 0 && members[downMember])
        members[downMember]->PlayAction(action);
}

void CharSelectPlayerPanel::SetTeamAction(const char* action)
{
    for (int32_t j = 0; j < kMembers; ++j)
        if (upFlags[j] && members[j])
            members[j]->PlayAction(action);
}

// ---- Online ----------------------------------------------------------------------------------

bool CharSelectPlayerPanel::IsOnline() { return OnlineSession() != nullptr; }

// Sides count from 1 and panels from 0, so panel 0 belongs to side 1. Offline, or without an own
// slot, the answer is false.
bool CharSelectPlayerPanel::IsOwnSide() const
{
    NetSession* session = OnlineSession();
    const MemberSlot* own = session ? session->PtrMyselfSlot() : nullptr;
    return own && own->host.Side() == player + 1;
}

bool CharSelectPlayerPanel::IsCpuSlot() const
{
    NetSession* session = OnlineSession();
    return session && player >= 0 && player < NetSession::kSlots && (session->GetMemberFlags(player) & kCpuSlot) != 0;
}

// Turns a character id into a team slot. If an id occurs twice the first slot wins, and -1 means
// the team lacks it.
int32_t CharSelectPlayerPanel::MemberOfCharacter(int32_t characterId) const
{
    for (int32_t j = 0; j < kMembers; ++j)
        if (choice.memberIds[j] == characterId)
            return j;
    return -1;
}

// Returns true once a decision exists for this side, with member slots rather than character ids
// in the outputs. On false the outputs are untouched, so callers preset them to -1.
bool CharSelectPlayerPanel::TakeOnlineDecision(int32_t* first, int32_t* second)
{
    NetSession* session = OnlineSession();
    if (!session || player < 0 || player >= NetSession::kSlots)
        return false;
    // The side's player as the battle host fixed it: its two character choices.
    const NetBattleSide& received = session->battleRecord.sides[player];
    // Either result can be -1 when the received id is not on this team, so callers test the slot
    // before using it as an index.
    if (received.playerFixed) {
        *first = MemberOfCharacter(received.choiceA);
        *second = MemberOfCharacter(received.choiceB);
        return true;
    }
    const MemberSlot* own = session->PtrMyselfSlot();
    // Only the session host decides for a computer's slot, taking members 0 and 1. It sends the
    // ids and uses the same picks at once, while the other peers keep returning false until the
    // fixed record reaches them.
    if (own && (own->host.flags & kMemberSessionHost) && IsCpuSlot()) {
        GAME_CNetworkCtrl::GetInstance().SendDecisionChara(player, choice.memberIds[0], choice.memberIds[1],
                                                           kCpuDecisionWords);
        *first = 0;
        *second = 1;
        return true;
    }
    return false;
}

// Reads no keys: a choosing state stays as it is until TakeOnlineDecision delivers, and computer
// states run the same steps as in Update.
void CharSelectPlayerPanel::UpdateOnline()
{
    if (!selecting)
        return;
    if (voiceCounter < voiceLength)
        ++voiceCounter;
    switch (state) {
    case kChooseOne:
    case kChooseServer:
    case kChooseEater: {
        NetSession* session = OnlineSession();
        int32_t first = -1, second = -1;
        if (!session || !session->PtrMyselfSlot() || !TakeOnlineDecision(&first, &second))
            break;
        GetCharSelectPanelHost().PlaySe("se007.wav");
        if (state == kChooseOne) {
            if (first >= 0)
                cursor = first;
        } else {
            // Both picks at once: the first the server, the second the eater.
            if (first >= 0)
                choice.server = first;
            // If the first received id is not on the team and no server was picked before, the
            // member under the cursor becomes the server.
            if (choice.server < 0)
                choice.server = cursor;
            choice.selectable[choice.server] = 0;
            if (second >= 0 && second != choice.server)
                cursor = second;
            // The state must change before the next calls: RefreshMemberShading reads it, and
            // FinishDecision saves it as the state a cancel returns to.
            state = kChooseEater;
            // Comes before PlayPose, since the refresh puts each member back to action 0 and would
            // wipe out the server's pose.
            RefreshMemberShading();
            secondPickMade = 1;
            PlayPose(choice.server, kPose);
        }
        FinishDecision();
        break;
    }
    case kCpuWait:
    case kCpuChoose:
    case kCpuWalk: UpdateCpu(); break;
    default: break;
    }
}

// ---- One frame -----------------------------------------------------------------------------

int32_t CharSelectPlayerPanel::Update(bool optionTimeUp)
{
    if (!selecting)
        return kStay;
    timeUp = optionTimeUp ? 1 : 0;
    // Runs up to 56 and then starts again from 7, a loop of 50 frames. Values below 7 are not part
    // of the loop.
    if (++pulse >= pulseLimit)
        pulse = 7;
    if (++bonusCounter >= bonusLimit)
        bonusCounter = 0;
    if (++bounce >= bounceLimit)
        bounce = 0;
    if (voiceCounter < voiceLength)
        ++voiceCounter;
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    // The skip key is ignored during the fatigue and idle states and once this side has decided.
    if (choice.story && host.IsTrigger(pad, kKeyStorySkip) && state != kFatigueRise && state != kFatigueFall &&
        state != kIdle && state != kDecided)
        return kSkipStory;
    switch (state) {
    case kChooseOne:
    case kChooseServer:
    case kChooseEater: return UpdateSelection();
    case kSkillList: UpdateSkillList(); break;
    case kSkillDetail: UpdateSkillDetail(); break;
    case kCpuWait:
    case kCpuChoose:
    case kCpuWalk: UpdateCpu(); break;
    case kDecided: UpdateDecided(); break;
    // The fatigue and idle states have no step here; only the counters above move.
    default: break;
    }
    return kStay;
}

// A computer waits its turn, lets the choice logic pick a target, then walks the cursor there. In
// the eating race it goes through choosing and walking twice, once for each pick.
void CharSelectPlayerPanel::UpdateCpu()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    switch (state) {
    case kCpuWait: {
        // Every earlier computer must have its pick first; a player without a part never
        // picks, so it is not waited for.
        bool earlierDone = true;
        // Only lower player numbers are waited for, so computers pick one after another and two of
        // them cannot wait for each other.
        for (int32_t p = 0; p < player; ++p) {
            const GameCharaEntry* leader = GetGameState()->GetTeamMember(p, 0);
            const bool takesPart = leader && !leader->undecided();
            if (!takesPart || decisions->words[p] != 0)
                continue;
            // In the eating race a computer publishes its first pick with picks[4 + p] still at
            // -1, so the second entry is what shows that it has finished.
            earlierDone = earlierDone && decisions->picks[p] >= 0 && (!IsEatingRace() || decisions->picks[4 + p] >= 0);
        }
        // Only in a story match does a computer also wait for the people; elsewhere this stays
        // true.
        bool humansDone = true;
        if (choice.story)
            for (int32_t p = 0; p < 4; ++p)
                humansDone = humansDone && (decisions->words[p] == 0 || decisions->picks[p] >= 0);
        if (host.IsFadeFinished() && humansDone && earlierDone)
            state = kCpuChoose;
        break;
    }
    case kCpuChoose:
        // No member can be chosen at all: the panel takes no part.
        if (choice.ChooseCpuMember() < 0) {
            // With selecting at 0, both Update and UpdateOnline return at once from the next frame
            // on.
            selecting = 0;
            state = kDecided;
            break;
        }
        cpuStep = 0;
        state = kCpuWalk;
        break;
    case kCpuWalk: UpdateCpuWalk(); break;
    default: break;
    }
}

// Handles at most one action per frame, in this order: time up, a received decision, the decide
// key, cancel, skill list, view switch, cursor move.
int32_t CharSelectPlayerPanel::UpdateSelection()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    const bool online = IsOnline();
    // Time is up: the member under the cursor is taken (online only on the own side; the
    // peers decide for theirs).
    bool decide = timeUp && (!online || IsOwnSide());
    int32_t first = -1, second = -1;
    if (!decide && online && TakeOnlineDecision(&first, &second)) {
        // A received decision carries both picks, and each choosing state takes its own. A slot of
        // -1, or an eater equal to the server, leaves the cursor where it is, but the decision
        // still goes ahead.
        const int32_t member = state == kChooseEater ? second : first;
        if (member >= 0 && (state != kChooseEater || member != choice.server))
            cursor = member;
        decide = true;
    }
    // Online, keys are read only on the panel of pad 0.
    if (!decide && (!online || pad == 0))
        decide = host.IsTrigger(pad, kKeyDecide);
    if (decide) {
        Decide();
        return kStay;
    }
    if (timeUp || (online && pad != 0))
        return kStay;
    if (host.IsTrigger(pad, kKeyCancel)) {
        // Undoes the server pick: the member becomes selectable again and the cursor returns to
        // it. From the first choice, only pad 0 offline can back out of the screen.
        if (state == kChooseEater) {
            cursor = choice.server;
            choice.selectable[choice.server] = 1;
            choice.server = -1;
            host.PlaySe("se001.wav");
            state = kChooseServer;
            RefreshMemberShading();
            return kStay;
        }
        return pad == 0 && !online ? kBackOut : kStay;
    }
    if (host.IsTrigger(pad, kKeyDetail)) {
        // Skills open only in view 0. Initialize sets view 1, so the view has to be switched
        // first.
        if (view == 0) {
            RestartPulse();
            previousState = state;
            state = kSkillList;
            host.PlaySe("se002.wav");
        }
        return kStay;
    }
    if (host.IsTrigger(pad, kKeySwitchView)) {
        view = 1 - view;
        host.PlaySe("se002.wav");
        return kStay;
    }
    // The trigger test is passed as the wrap flag: a fresh press may jump from one end to the
    // other, while a held key stops at the end. Right wins if both are held.
    if (host.IsRepeat(pad, kKeyRight))
        MoveCursor(1, host.IsTrigger(pad, kKeyRight));
    else if (host.IsRepeat(pad, kKeyLeft))
        MoveCursor(-1, host.IsTrigger(pad, kKeyLeft));
    return kStay;
}

void CharSelectPlayerPanel::Decide()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    if (choice.story) {
        const int32_t first = choice.presets[0], second = choice.presets[1];
        // In a story match the server must be the first preset if there is one, and must not be
        // the member kept for the eater. With presets {2, 0}, only member 2 passes as server and
        // only member 0 as eater. A preset of -1 forbids nothing.
        const bool refused = state == kChooseServer ? (first >= 0 && cursor != first) || cursor == second
                             : state == kChooseEater ? cursor == first || (second >= 0 && cursor != second)
                                                     : false;
        if (refused) {
            host.PlaySe("se008.wav");
            return;
        }
    }
    host.PlaySe("se007.wav");
    if (state == kChooseServer) {
        choice.server = cursor;
        choice.selectable[cursor] = 0;
        state = kChooseEater;
        // Needs choice.server set and that member already unselectable, or the search could land
        // on the server again.
        NextAfterServer();
        // The second pick's earlier marks are dropped before members are recommended again, since
        // they may come from a different server.
        choice.refined[1] = 0;
        std::fill(std::begin(choice.marks[1]), std::end(choice.marks[1]), 0);
        choice.RecommendMembers(CharSelectMemberChoice::kSecondPick);
        // A fixed eater overrides the cursor position found by NextAfterServer.
        if (choice.presets[1] >= 0)
            cursor = choice.presets[1];
        RefreshMemberShading();
        return;
    }
    if (state == kChooseEater) {
        secondPickMade = 1;
        PlayPose(choice.server, kPose);
    }
    FinishDecision();
}

// Common end of a decision by key, by time up and by UpdateOnline. The state is saved in
// previousState before it changes, so a cancel in UpdateDecided goes back to the last choice, not
// to the first one.
void CharSelectPlayerPanel::FinishDecision()
{
    PlayPose(cursor, kPose);
    PlayMemberVoice(cursor);
    ShadeOthers();
    CommitDecision();
    // The first entry holds the member under the cursor, which in the eating race is the eater;
    // the server goes into the second. Player 1 with cursor 2 and server 0 writes memberIds[2] to
    // picks[1] and memberIds[0] to picks[5].
    decisions->picks[player] = choice.memberIds[cursor];
    decisions->picks[4 + player] = choice.server >= 0 ? choice.memberIds[choice.server] : -1;
    previousState = state;
    state = kDecided;
}

void CharSelectPlayerPanel::NextAfterServer()
{
    // Searches round the team from the slot after the server. If nobody is selectable the cursor
    // stays put.
    for (int32_t d = 1; d <= kMembers; ++d) {
        const int32_t j = (choice.server + d) % kMembers;
        if (choice.selectable[j]) {
            cursor = j;
            break;
        }
    }
    skillCursor = 0;
    GetCharSelectPanelHost().PlaySe("se002.wav");
    RestartPulse();
}

// Moves either the skill cursor or the member cursor, depending on the state, and returns whether
// it moved. Sound and pulse restart only on a real move.
bool CharSelectPlayerPanel::MoveCursor(int32_t direction, bool wrap)
{
    const bool skills = state == kSkillList || state == kSkillDetail;
    const int32_t size = skills ? int32_t(skillList.size()) : kMembers;
    int32_t& at = skills ? skillCursor : cursor;
    if (direction == 0 || size <= 1)
        return false;
    const int32_t step = direction > 0 ? 1 : -1;
    for (int32_t d = 1; d <= size; ++d) {
        int32_t j = at + step * d;
        if (j < 0 || j >= size) {
            if (!wrap)
                return false;
            // The remainder of a negative number is negative in C++, hence the added size. With
            // three skills, left from 0 gives -1, then 2; right from 2 gives 3, then 0.
            j = (j % size + size) % size;
        }
        // Unselectable members are stepped over, not stopped at. Skills have no such filter.
        if (j == at || (!skills && !choice.selectable[j]))
            continue;
        at = j;
        // Another member's skills are shown from the first one.
        if (!skills)
            skillCursor = 0;
        GetCharSelectPanelHost().PlaySe("se002.wav");
        RestartPulse();
        return true;
    }
    return false;
}

void CharSelectPlayerPanel::UpdateSkillList()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    if (!timeUp && !host.IsTrigger(pad, kKeyCancel)) {
        if (host.IsTrigger(pad, kKeyDecide)) {
            SetupSkillText();
            // previousState is left alone and still holds the choosing state, so leaving the
            // detail and then the list leads back to the right choice.
            state = kSkillDetail;
            host.PlaySe("se000.wav");
            return;
        }
        if (skillList.size() >= 2) {
            if (host.IsRepeat(pad, kKeyRight))
                MoveCursor(1, host.IsTrigger(pad, kKeyRight));
            else if (host.IsRepeat(pad, kKeyLeft))
                MoveCursor(-1, host.IsTrigger(pad, kKeyLeft));
        }
        return;
    }
    RestartPulse();
    // The swap brings back the choosing state the list was opened from. The shading is refreshed
    // afterwards because it depends on that state.
    std::swap(state, previousState);
    RefreshMemberShading();
    host.PlaySe("se001.wav");
}

void CharSelectPlayerPanel::UpdateSkillDetail()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    if (!timeUp && !host.IsTrigger(pad, kKeyCancel)) {
        if (skillList.size() >= 2) {
            // 1 stands for a move right and 2 for a move left; pageArrow keeps this value until
            // its counter runs out.
            int32_t moved = 0;
            if (host.IsRepeat(pad, kKeyRight))
                moved = MoveCursor(1, host.IsTrigger(pad, kKeyRight)) ? 1 : 0;
            else if (host.IsRepeat(pad, kKeyLeft))
                moved = MoveCursor(-1, host.IsTrigger(pad, kKeyLeft)) ? 2 : 0;
            if (moved) {
                SetupSkillText();
                pageArrow = moved;
                pageArrowCounter = 0;
                pageArrowLimit = 12;
            }
        }
        // After a move the limit is 12, so pageArrow is cleared after about 12 frames and the
        // usual limit of 50 returns.
        if (pageArrowCounter >= pageArrowLimit) {
            pageArrowLimit = 50;
            pageArrowCounter = 0;
            pageArrow = 0;
        } else {
            ++pageArrowCounter;
        }
        textBox.UpdateScrollInput();
        UpdateNameScroll();
        return;
    }
    RestartPulse();
    pageArrowCounter = 0;
    pageArrowLimit = 50;
    state = kSkillList;
    host.PlaySe("se001.wav");
    if (timeUp)
        UpdateSkillList();   // time up leaves the list on the same frame
}

// Moves the cursor one member at a time with pauses between, then commits. From cursor 0 to target
// 2 through selectable members, it moves to 1 and then 2, waiting 20 frames after each move, and
// decides on the next step.
void CharSelectPlayerPanel::UpdateCpuWalk()
{
    if (cpuStep < cpuStepLimit) {
        ++cpuStep;
        return;
    }
    // Once a server is set, the second target applies, which is the eater's.
    const int32_t target = choice.cpuTargets[choice.server >= 0 ? 1 : 0];
    cpuStep = 0;
    // On the target the decision follows in this same call, so the 30 is the pause before the walk
    // to a second pick.
    cpuStepLimit = cursor == target ? 30 : 20;
    if (cursor != target) {
        // Takes the shorter way round, going right on a tie. From the last slot to target 0 the
        // forward distance is 1, so the cursor wraps to the right.
        const int32_t forward = (target - cursor + kMembers) % kMembers;
        if (!MoveCursor(forward <= kMembers / 2 ? 1 : -1, true))
            cursor = target;   // nothing selectable in between
        return;
    }
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    host.PlaySe("se007.wav");
    if (IsEatingRace() && choice.server < 0) {
        choice.server = cursor;
        choice.selectable[cursor] = 0;
        NextAfterServer();
        // A half-finished race pick: the server's id stands in the first entry for now and the
        // second stays -1, which keeps later computers waiting. When the eater is chosen, the
        // server's id moves to the second entry.
        decisions->picks[player] = choice.memberIds[choice.server];
        decisions->picks[4 + player] = -1;
        state = kCpuChoose;
        return;
    }
    if (IsEatingRace()) {
        secondPickMade = 1;
        PlayPose(choice.server, kPose);
        decisions->picks[4 + player] = choice.memberIds[choice.server];
    } else {
        decisions->picks[4 + player] = -1;
    }
    decisions->picks[player] = choice.memberIds[cursor];
    PlayPose(cursor, kPose);
    PlayMemberVoice(cursor);
    ShadeOthers();
    CommitDecision();
    previousState = kCpuWalk;
    state = kDecided;
}

// Lets a decision be taken back: a person does it with the cancel key, a computer when a person's
// pick is open again.
void CharSelectPlayerPanel::UpdateDecided()
{
    CharSelectPanelHost& host = GetCharSelectPanelHost();
    if (computer || timeUp) {
        bool humanWaiting = false;
        // Checked only in a story match, where computers pick after the people. If a person
        // cancels, the computer drops its own pick and starts over from the wait; elsewhere its
        // decision stands.
        if (choice.story)
            for (int32_t p = 0; p < 4; ++p)
                humanWaiting = humanWaiting || (decisions->words[p] != 0 && decisions->picks[p] < 0);
        if (!humanWaiting)
            return;
        ClearDecision();
        host.PlaySe("se001.wav");
        if (IsEatingRace() && choice.server >= 0) {
            choice.selectable[choice.server] = 1;
            choice.server = -1;
        }
        choice.selectable[cursor] = 1;
        state = kCpuWait;
        return;
    }
    if (host.IsTrigger(pad, kKeyCancel)) {
        // The state is restored first, because ClearDecision refreshes the shading from it. In the
        // eating race this is the eater's choice, and the server stays picked.
        state = previousState;
        ClearDecision();
        host.PlaySe("se001.wav");
    }
}

// ---- Decisions -----------------------------------------------------------------------------

void CharSelectPlayerPanel::PlayPose(int32_t member, const char* action)
{
    // Accepts -1 for "no member", so callers can pass choice.server without a check.
    if (member >= 0 && member < kMembers && members[member])
        members[member]->PlayAction(action);
}

// A negative id, one past the table, or a missing table leaves the earlier voice counters
// unchanged.
void CharSelectPlayerPanel::PlayMemberVoice(int32_t member)
{
    const CharaDataTable* table = GetCharaDataTable();
    const int32_t id = choice.memberIds[member];
    if (id < 0 || id >= CharaDataTable::kRecordCount || table == nullptr)
        return;
    // Room for the whole code (up to 31 characters) and the cue's suffix.
    char cue[sizeof table->records[id].code + 8];
    // The cue is the character's code plus a fixed ending: code "abc" would give "abc720.wav".
    std::snprintf(cue, sizeof cue, "%s720.wav", table->records[id].code);
    voiceLength = GetCharSelectPanelHost().PlayVoice(player, cue);
    voiceCounter = 0;
}

// Darkens the members that were not picked. The old shade bits are cleared first so that kShade
// replaces them instead of mixing with them.
void CharSelectPlayerPanel::ShadeOthers()
{
    for (int32_t j = 0; j < kMembers; ++j) {
        if (j == cursor || j == choice.server || !members[j])
            continue;
        members[j]->SetDrawFlags(int32_t((uint32_t(members[j]->GetDrawFlags()) & ~kShadeBits) | kShade));
        members[j]->PlayAction("");
    }
}

void CharSelectPlayerPanel::CommitDecision()
{
    GameState* game = GetGameState();
    // The order is the reverse of the decision table: here the server is the first character and
    // the member under the cursor the second.
    if (IsEatingRace() && choice.server >= 0) {
        game->SetCharaFromMember(player, choice.server);
        game->SetSecondCharaFromMember(player, cursor);
    } else {
        game->SetCharaFromMember(player, cursor);
    }
    // Online, the own player's choice goes to the peers (a computer's the host sends).
    if (IsOwnSide() && !IsCpuSlot())
        GAME_CNetworkCtrl::GetInstance().SendPlayerChara(player, game->GetPlayerCharaId(player),
                                                         game->GetTeamMemberId(player), 0);
}

// Reopens the side in the shared table, where negative picks tell waiting computers that it is
// undecided. Characters already written to the game state stay until the next commit replaces
// them.
void CharSelectPlayerPanel::ClearDecision()
{
    decisions->picks[player] = -1;
    decisions->picks[4 + player] = -1;
    secondPickMade = 0;
    RefreshMemberShading();
    RestartPulse();
}

// Starts from a clean slate, with shade bits off and action 0 for each member, then darkens those
// that the story presets rule out. Poses are lost in the process, so it must run before PlayPose.
void CharSelectPlayerPanel::RefreshMemberShading()
{
    for (int32_t j = 0; j < kMembers; ++j) {
        if (!members[j])
            continue;
        members[j]->SetDrawFlags(int32_t(uint32_t(members[j]->GetDrawFlags()) & ~kShadeBits));
        members[j]->PlayActionByNumber(0);
    }
    // Ignores slots out of range, so a preset of -1 can be passed as it is.
    auto shade = [&](int32_t j) {
        if (j >= 0 && j < kMembers && members[j])
            members[j]->SetDrawFlags(int32_t(uint32_t(members[j]->GetDrawFlags()) | kShade));
    };
    const int32_t first = choice.presets[0], second = choice.presets[1];
    if (state == kChooseServer) {
        // The member kept for the eater is darkened while the server is chosen. With presets {2,
        // -1} this call does nothing and the loop below darkens everyone but member 2.
        shade(second);
        if (first >= 0)
            for (int32_t j = 0; j < kMembers; ++j)
                if (j != first)
                    shade(j);
    } else if (state == kChooseEater && second >= 0) {
        for (int32_t j = 0; j < kMembers; ++j)
            if (j != choice.server && j != second)
                shade(j);
    }
}

// ---- The parts -----------------------------------------------------------------------------

std::unique_ptr<CharSelectPanel> CharSelectPlayerParts::CreatePanel() { return std::make_unique<CharSelectPlayerPanel>(); }

std::unique_ptr<CharSelectOptionWindow> CharSelectPlayerParts::CreateOptionWindow()
{
    return std::make_unique<CharSelectTimer>();
}
