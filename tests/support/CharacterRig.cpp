/*
 * Drives the real characters through repeatable frames and writes down, as text, what each frame
 * did. The constructor saves the game state it is about to change, puts the logging fakes in the
 * hub and seeds the random streams; then it either builds a bare character manager or has
 * StartMatch build a whole match object. Both paths go through Load, which fills the file buffers
 * from the test content set, and a failure on the way leaves its message in error_. Each Step then
 * moves the input script on, runs the hooks around one update and adds to the trace. The
 * destructor takes the characters down before the fakes they call, then writes the saved state
 * back.
 */
#include "support/CharacterRig.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/GAME_KeyControllerAccess.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameTrace.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "platform/InputScript.h"

namespace chara_rig {

namespace {

// Compared strictly, so a stick at exactly 16384 still counts as centred and 16385 as pushed.
constexpr int32_t kStickHalf = 16384;

// Every slot the rig may fill: the players' and partners' ranges and the shared ones.
int32_t SlotOf(int32_t player, bool partner, int32_t offset)
{
    // Player 2's partner, for one, gets kSlotBase + 2 * kSlotStep + kPartnerSlotOffset + offset.
    // Load takes every per-character slot from here.
    return gameCharacterManager::kSlotBase + player * gameCharacterManager::kSlotStep +
           (partner ? gameCharacterManager::kPartnerSlotOffset : 0) + offset;
}

// The attribute makes the compiler check the arguments against the format: parameter 2 is the
// format, and the variable ones begin at 3.
void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& out, const char* format, ...)
{
    // One call adds at most 255 characters. vsnprintf returns the length the whole text would have
    // had, so a 300-character result gives n = 300 and the append below has to clamp it to what
    // the buffer holds.
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative n is a formatting error, and nothing is added then.
    if (n > 0)
        out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

}  // namespace

// The order matters: a code's index is its row's distance from kFirstRow, so "cobalt" at index 2
// sits in row kFirstRow + 2. Load fills the rows and looks codes up by the same rule.
const std::vector<std::string>& Codes()
{
    static const std::vector<std::string> codes = {"amber", "basil", "cobalt", "dune"};
    return codes;
}

// Writes the float in hexadecimal notation, which loses no bits, so traces differ when a value
// differs even in its last bit. 1.0f comes out as 0x1p+0; the widening to double is exact too.
std::string Hex(float value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

// Builds the key word from a pad: bits 0 to 3 are up, right, down and left, bits 12 to 17 the
// buttons. The d-pad and the left stick are joined by OR, so either can give a direction. Up with
// A held gives 0x1001.
uint32_t KeyWordFromPad(const plat::input::PadState& pad)
{
    using namespace plat::input;
    uint32_t word = 0;
    if ((pad.buttons & kPadDpadUp) || pad.thumbLY > kStickHalf)
        word |= 1u;
    if ((pad.buttons & kPadDpadRight) || pad.thumbLX > kStickHalf)
        word |= 2u;
    if ((pad.buttons & kPadDpadDown) || pad.thumbLY < -kStickHalf)
        word |= 4u;
    if ((pad.buttons & kPadDpadLeft) || pad.thumbLX < -kStickHalf)
        word |= 8u;
    // Opposite directions held together cancel, so the value stays one of the eight.
    if ((word & 5u) == 5u)
        word &= ~5u;
    // The same for right (2) and left (8): up, right and left held together make 0xB, which
    // becomes 0x1.
    if ((word & 10u) == 10u)
        word &= ~10u;
    // The six keys fill bits 12 to 17 without a gap. RawKeyWordFromPad counts on that when it
    // shifts 0x1000 by 0 to 5.
    const struct {
        uint16_t pad;
        uint32_t key;
    } buttons[] = {{kPadA, 0x1000u}, {kPadB, 0x2000u},           {kPadX, 0x4000u},
                   {kPadY, 0x8000u}, {kPadLeftShoulder, 0x10000u}, {kPadRightShoulder, 0x20000u}};
    for (const auto& b : buttons) {
        if (pad.buttons & b.pad)
            word |= b.key;
    }
    return word;
}

// ---- keys ----------------------------------------------------------------------------------

uint16_t RawKeyWordFromPad(const plat::input::PadState& pad)
{
    // The raw word holds the direction as a digit from 1 to 9 in its low four bits, laid out like
    // a number pad with 5 in the middle, and the buttons above it. Up and right give 1 + 2 + 3 * 2
    // = 9; up with A gives 8 | 0x10 = 0x18.
    const uint32_t word = KeyWordFromPad(pad);
    const int up = (word & 1u) ? 1 : 0, right = (word & 2u) ? 1 : 0, down = (word & 4u) ? 1 : 0,
              left = (word & 8u) ? 1 : 0;
    // KeyWordFromPad has already cancelled opposite directions, so at most one of each pair is set
    // and the order of these tests does not matter.
    const int column = right ? 2 : (left ? 0 : 1), row = up ? 2 : (down ? 0 : 1);
    uint16_t raw = static_cast<uint16_t>(1 + column + 3 * row);
    // Moves bit 12 + i down to bit 4 + i; the highest, 0x20000, becomes 0x200 and still fits the
    // 16-bit word.
    for (int i = 0; i < 6; ++i) {
        if (word & (0x1000u << i))
            raw = static_cast<uint16_t>(raw | (0x10u << i));
    }
    return raw;
}

// A pad that gives no state is recorded as the neutral key, so the player's record does not keep
// the key of an earlier frame.
void RigKeys::ReadPad(int32_t player)
{
    plat::input::PadState pad;
    SetRawKey(player, plat::input::GetPadState(player, pad) ? RawKeyWordFromPad(pad) : MainGameKeyRecord::kNeutralKey);
}

// ---- the rig -------------------------------------------------------------------------------

namespace {

// The file buffer the match's effect pool reads its table from (the loader's slot).
constexpr int32_t kEffectTableSlot = 160;

// The match rig whose fakes the match object's makers hand out (one rig at a time).
CharacterRig* g_matchRig = nullptr;

// The makers of the match rig: the real characters (and, by default, the real skills and
// sound manager's place taken by the rig's logging one), the rig's fakes for the sequence,
// camera, collision, effects, event items and live commentary. The fakes are the rig's own
// members: EndMatch takes them out of the manager table before the match is torn down.
MainGameManagerMakers MatchRigMakers()
{
    // The lambdas capture nothing and look g_matchRig up when they are called, so StartMatch sets
    // it before it hands the makers over.
    MainGameManagerMakers makers;
    // Made with new and left in the manager table by EndMatch, so the match deletes it, unlike the
    // fakes below.
    makers.characters = [](bool extra) { return new gameCharacterManager(extra); };
    makers.sequence = [] { return static_cast<MainGameSequenceManager*>(&g_matchRig->sequence); };
    makers.camera = [] { return static_cast<game_MainCameraManager*>(&g_matchRig->camera); };
    makers.collision = [] { return static_cast<gameCollisionManager*>(&g_matchRig->collision); };
    makers.effects = [] { return static_cast<game_EffectManager*>(&g_matchRig->effects); };
    makers.events = [] { return static_cast<game_EventManager*>(&g_matchRig->events); };
    makers.sound = [] { return static_cast<game_SoundManager*>(&g_matchRig->sound); };
    makers.live = [] { return static_cast<game_LiveManagerRemake*>(&g_matchRig->live); };
    makers.didaz = [] { return static_cast<game_DidazInherentManager*>(&g_matchRig->didaz); };
    return makers;
}

}  // namespace

// What the rig takes over, as it stood before.
struct CharacterRig::Saved {
    int32_t gameType = 0;
    // Only the rules of event 0 are kept, since StartMatch writes to no other event's rules.
    GameEventRules rules{};
    int32_t currentEvent = 0;
    GameMatchWords match{};
    int32_t sceneId = 0;
    // The match options the match set-up takes from the rules (a race's speed rule).
    int32_t speedOption = 0;
    int32_t damageOption = 0;
    int32_t skillPause = 0;
    int32_t pads[GameState::kPlayerCount] = {};
    int32_t mainPlayer = 0;
    IKeyControllerAccess* keyAccess = nullptr;
    // Kept here because the game is given its address: it has to live as long as the match reads
    // keys through it, and EndMatch switches the access before saved_ goes.
    GAME_KeyControllerAccess ownKeyAccess;
    GameMatchPlayer players[GameState::kPlayerCount];
    GameCharaEntry entries[GameState::kPlayerCount];
    GameCharaEntry secondEntries[GameState::kPlayerCount];
    int32_t members[GameState::kPlayerCount] = {};
    // The character table's own rows from kFirstRow on, which Load overwrites with the made-up
    // characters.
    CharaRecord rows[GameState::kPlayerCount];
    // Filled only when a rig without a match object asks for 3D. The character manager holds a
    // plain pointer to it, so it has to outlive that manager.
    std::unique_ptr<game_3DObjectResourceManager> resources;
};

CharacterRig::CharacterRig(const RigSetup& setup) : saved_(new Saved)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    GameState* state = GetGameState();
    CharaDataTable* table = GetCharaDataTable();
    // All of this is read before the first write below; a value saved after its change would be
    // put back changed.
    saved_->gameType = hub->GetMatchGameType();
    saved_->rules = state->eventRules[0];
    saved_->currentEvent = state->currentEvent;
    saved_->match = state->match;
    saved_->sceneId = state->sceneId;
    saved_->speedOption = state->speedOption;
    saved_->damageOption = state->damageOption;
    // The skill-pause option is the save's: off in the rig, whatever save an earlier test
    // initialised (the rig's sequence holds nothing, and the skills' start would differ).
    saved_->skillPause = GetRecordWord(*GetSystemData(), SaveOption::kSkillPause);
    SetRecordWord(*GetSystemData(), SaveOption::kSkillPause, 0);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        saved_->pads[i] = state->pads[i];
        saved_->players[i] = state->matchPlayers[i];
        saved_->entries[i] = *state->GetPlayerChara(i);
        saved_->secondEntries[i] = *state->GetPlayerSecondChara(i);
        // Status values are the documents' own: a growth level outside the status table adds
        // nothing, whatever status table and entries other tests left behind.
        for (GameCharaEntry* entry : {state->GetPlayerChara(i), state->GetPlayerSecondChara(i)}) {
            entry->settings[0] = -1;  // growth level
            entry->settings[1] = 0;   // growth bonus
        }
        saved_->members[i] = state->GetTeamMemberId(i);
        saved_->rows[i] = table->records[kFirstRow + i];
    }
    // The streams start from the same seeds in every rig, so runs repeat.
    QX_CRandom::GetInstance()->Init(2);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 1u);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 20261217u);
    ResetRandomCounters();
    hub->SetGameType(setup.gameType);
    chara_test::InstallHubFakes(&sequence, &sound, &effects, &events, &camera, &collision, &keys, &hud);
    // The eating race's own manager exists only in that game type, as in a match.
    if (setup.gameType == kGameTypeDidaz)
        hub->SetDidazManager(&didaz);
    // InstallHubFakes covers neither the items nor the live commentary, so they are set here and
    // taken out one by one in the destructor.
    hub->SetItemManager(&items);
    hub->SetLiveManager(&live);
    // Pad states or a script left by an earlier test would otherwise feed the first frames.
    plat::input::ResetHeadlessInput();
    plat::input::ClearInputScript();
    if (setup.matchFrame) {
        StartMatch(setup);
        return;
    }
    // The flag is true in the one game type for which Load fills the partners' slots; the two have
    // to agree.
    manager_ = std::make_unique<gameCharacterManager>(setup.gameType == kGameTypeDidaz);
    characters_ = manager_.get();
    // When Load fails, the manager is neither given to the hub nor initialised, and error_ holds
    // the reason.
    if (Load(setup)) {
        keys.Init();
        // The match takes input from the first frame: every record listens.
        for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
            if (MainGameKeyRecord* record = keys.GetRecord(player))
                record->enabled = 1;
        }
        hub->SetCharacterManager(manager_.get());
        manager_->Init();
    }
}

// Builds the input tasks, the match rules and the match object, in that order. An early return
// leaves what was built so far in input_ and game_, and EndMatch takes it down from there.
void CharacterRig::StartMatch(const RigSetup& setup)
{
    GameState* state = GetGameState();
    // The input task as the start-up builds it: pads 0..3 feed the battle key controllers
    // the real key history reads.
    input_ = std::make_unique<QX_TaskList>();
    // The services and the exclusive names are cleared first, so that this set-up does not meet
    // those of an earlier one. EndMatch clears both again.
    GAME_SetInputServices(nullptr);
    ResetUIExclusiveNames();
    // The steps build on each other and stop at the first that does not return 1.
    if (GAME_InputStartup::InitInput(0) != 1 || GAME_InputStartup::InitSystemKey(*input_) != 1 ||
        GAME_InputStartup::InitBattleKey(*input_) != 1 || GAME_InputStartup::InitInputTask(*input_) != 1) {
        error_ = "the input set-up failed";
        return;
    }
    // The key history reads the pads' battle key controllers as the game's own access does.
    saved_->keyAccess = &GetKeyControllerAccess();
    SetKeyControllerAccess(&saved_->ownKeyAccess);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        state->pads[i] = i;
    // The main player's pad is the one the match reads for skips and menus: pad 0, whatever
    // player an earlier test made the main one.
    saved_->mainPlayer = state->mainPlayer;
    state->mainPlayer = 0;
    // The match list holds this one match, with the type's default rules.
    state->eventRules[0].gameTypes[0] = setup.gameType;
    for (int32_t i = 1; i < GameState::kEventCount; ++i)
        state->eventRules[0].gameTypes[i] = 0;
    state->currentEvent = 0;
    state->SetDefaultMatchRules(0, setup.gameType);
    g_matchRig = this;
    MainGameManagerMakers makers = MatchRigMakers();
    // The real managers chosen here and below come from new. EndMatch recognises the fakes by
    // address, so these stay in the table and go with the match.
    if (setup.realSequence)
        makers.sequence = [] { return new MainGameSequenceManager; };
    if (setup.realLive)
        makers.live = [] { return new game_LiveManagerRemake; };
    if (setup.realEffects) {
        makers.effects = [] { return new game_EffectManager; };
        makers.events = [] { return new game_EventManager; };
        // The match sets its effects up from the table's file buffer as it prepares.
        FillSlot(kEffectTableSlot, std::string("char/") + GetEffectAnimFileName(setup.gameType));
    }
    makers.pauseMenu = setup.pauseMenu;
    SetMainGameManagerMakers(&makers);
    game_ = std::make_unique<MainGame>();
    game_->Prepare();
    // Borrowed from the match's work, which Prepare has filled; EndMatch sets it back to null once
    // the match is gone.
    characters_ = game_->GetWork()->characters;
    // The rig fills the file buffers as the loader's reads would, so nothing is polled.
    if (characters_ == nullptr || !Load(setup))
        return;
    // Comes after Load, so that the file buffers and each player's character id are in place when
    // the match starts.
    game_->Start();
    if (setup.realLive && !LoadLiveLines())
        return;
    // The sequence's start lets every player with a character give input.
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        // MatchRigMakers has no maker for keys: the records that count here are those of the
        // match's own key manager, not of the rig's keys member.
        MainGameKeyRecord* record = MatchKeys()->GetRecord(player);
        if (record != nullptr && characters_->GetCharacter(player) != nullptr)
            record->enabled = 1;
    }
}

// The destructor calls this for every rig. Without a match object or input tasks the parts that
// belong to them are skipped, and a second call finds both pointers empty.
void CharacterRig::EndMatch()
{
    if (game_) {
        // The fakes are the rig's members: out of the table before the match deletes it.
        MainGameWork* work = game_->GetWork();
        // Taken by reference, so that the null written below lands in the match's table and not in
        // a copy.
        for (gameManager*& manager : work->managers) {
            const bool fake = manager == &sequence || manager == &camera || manager == &collision ||
                              manager == &effects || manager == &events || manager == &sound || manager == &live ||
                              manager == &didaz;
            if (fake) {
                // Released by hand, because with its entry set to null the match no longer reaches
                // it. The object itself lives on as a member of the rig.
                manager->Release();
                manager = nullptr;
            }
        }
        game_->Teardown();
        game_.reset();
        characters_ = nullptr;
    }
    // The makers read g_matchRig, so they are taken out before it is cleared.
    SetMainGameManagerMakers(nullptr);
    g_matchRig = nullptr;
    // A match can end while paused; the next test starts unpaused.
    SetGamePaused(0);
    if (input_) {
        // The key access is switched back before the input tasks and the input manager behind it
        // are released.
        SetKeyControllerAccess(saved_->keyAccess);
        input_.reset();
        QX_CInputManager::GetInstance().Release();
        GAME_SetInputServices(nullptr);
        ResetUIExclusiveNames();
    }
}

// Null in a rig without a match object, and again after EndMatch.
MainGameSequenceManager* CharacterRig::MatchSequence() const { return game_ ? game_->GetWork()->sequence : nullptr; }

MainGameKeyManager* CharacterRig::MatchKeys() const { return game_ ? game_->GetWork()->keys : nullptr; }

// The order is the point here: characters and match go first, while the hub still holds the fakes
// they may call, then the 3D resources, particle banks and file buffers they used, then the fakes,
// and last the saved state.
CharacterRig::~CharacterRig()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    if (manager_) {
        manager_->Release();
        manager_.reset();
    }
    EndMatch();
    if (saved_->resources)
        saved_->resources->ReleaseAll();
    ReleaseParticleBanks();
    // Only slots that FillSlot really filled are listed, so buffers the rig never touched stay as
    // they are.
    for (int32_t slot : slots_)
        FileBufferTable::GetInstance().Free(static_cast<uint32_t>(slot));
    chara_test::RemoveHubFakes();
    hub->SetItemManager(nullptr);
    hub->SetLiveManager(nullptr);
    hub->SetLeadingCharacter(nullptr);
    hub->SetSpriteRenderer(nullptr);
    hub->SetGameType(saved_->gameType);
    plat::input::ClearInputScript();
    plat::input::ResetHeadlessInput();
    GameState* state = GetGameState();
    CharaDataTable* table = GetCharaDataTable();
    state->eventRules[0] = saved_->rules;
    state->currentEvent = saved_->currentEvent;
    state->match = saved_->match;
    state->sceneId = saved_->sceneId;
    state->speedOption = saved_->speedOption;
    state->damageOption = saved_->damageOption;
    SetRecordWord(*GetSystemData(), SaveOption::kSkillPause, saved_->skillPause);
    state->mainPlayer = saved_->mainPlayer;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        state->pads[i] = saved_->pads[i];
        state->matchPlayers[i] = saved_->players[i];
        *state->GetPlayerChara(i) = saved_->entries[i];
        *state->GetPlayerSecondChara(i) = saved_->secondEntries[i];
        state->SetTeamMemberId(i, saved_->members[i]);
        table->records[kFirstRow + i] = saved_->rows[i];
    }
    // Run again after the rows are put back, just as Load runs it after writing them, so the table
    // does not go on with what it worked out from the made-up characters.
    table->Init();
    // The streams' earlier positions are not saved: they are set up anew, without the rig's seeds.
    QX_CRandom::GetInstance()->Init(2);
}

// Gives the real commentary manager its lines from the package in the content set. Used only with
// realLive, after the match has started; false leaves the reason in error_.
bool CharacterRig::LoadLiveLines()
{
    game_LiveManagerRemake* commentary = game_->GetWork()->live;
    const std::vector<uint8_t> bytes = menutest::Content().Read("data/Live_Remake/Live_Remake.pac");
    QX_CPackage package;
    std::string why;
    // The tests stop at the first failure, so the package is opened only when there are bytes to
    // open. The text in why is filled by Open alone; for the other two causes the message ends
    // without a detail.
    if (commentary == nullptr || bytes.empty() || !package.Open(bytes.data(), bytes.size(), "Live_Remake.pac", &why)) {
        error_ = "the test content set holds no live commentary package " + why;
        return false;
    }
    const QX_CPackage::SearchResult found = package.SearchFile("Live.json");
    if (!found.found) {
        error_ = "the live commentary package holds no Live.json";
        return false;
    }
    commentary->SetLiveData(reinterpret_cast<const char*>(package.GetFileData(found.index)), package.GetFileSize(found.index));
    return true;
}

// Copies one document into a file buffer, as the loader would. A document that is absent or empty
// leaves the slot untouched and sets error_, but the caller carries on with the next slot.
void CharacterRig::FillSlot(int32_t slot, const std::string& logicalPath)
{
    const std::vector<uint8_t> bytes = menutest::Content().Read("data/" + logicalPath);
    if (bytes.empty()) {
        // Keeps the first message, which is the one nearest to the cause; later failures do not
        // overwrite it.
        if (error_.empty())
            error_ = "the test content set holds no data/" + logicalPath;
        return;
    }
    FileBufferTable& table = FileBufferTable::GetInstance();
    // The slot may still hold another document, so it is freed before a buffer of the new size is
    // made.
    table.Free(static_cast<uint32_t>(slot));
    table.Alloc(static_cast<uint32_t>(slot), static_cast<int32_t>(bytes.size()));
    std::memcpy(table.GetBuffer(static_cast<uint32_t>(slot)), bytes.data(), bytes.size());
    slots_.push_back(slot);
}

// Writes the made-up characters into the table, seats the players and fills their file buffers.
// With a match object this has to run between Prepare and Start; without one, before the manager's
// Init.
bool CharacterRig::Load(const RigSetup& setup)
{
    if (!menutest::Content().built) {
        error_ = "the test content set was not built: " + menutest::Content().error;
        return false;
    }
    GameState* state = GetGameState();
    CharaDataTable* table = GetCharaDataTable();
    // The made-up characters in rows 40..43, in the order of Codes().
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        CharaRecord& record = table->records[kFirstRow + i];
        // Clearing the record first also ends both strings: the copies below stop one short of the
        // array, so its last byte stays zero.
        std::memset(&record, 0, sizeof record);
        const std::string& code = Codes()[static_cast<size_t>(i)];
        std::strncpy(record.code, code.c_str(), sizeof record.code - 1);
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (size_t k = 0; k < code.size() && k < sizeof record.upperCode - 1; ++k)
            record.upperCode[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[k])));
        // A different opaque colour for each row: 0xff203040 for the first, 0xff406080 for the
        // second. Even the fourth multiple, 0x80c100, stays within 24 bits and leaves the top byte
        // alone.
        record.colour = 0xff000000u | (0x203040u * static_cast<uint32_t>(i + 1));
        record.selectable = 1;
        record.filled = 1;
    }
    table->Init();
    // "dune" gives kFirstRow + 3. A code that is not in Codes() gives -1, which the loop below
    // takes as no character, without an error.
    auto rowOf = [](const std::string& code) {
        for (size_t i = 0; i < Codes().size(); ++i) {
            if (Codes()[i] == code)
                return kFirstRow + static_cast<int32_t>(i);
        }
        return -1;
    };
    // The match object hands its own resource manager and camera to its characters.
    if (setup.with3D && !game_) {
        saved_->resources = std::make_unique<game_3DObjectResourceManager>();
        manager_->Set3DResourceManager(saved_->resources.get());
    }
    if (!game_)
        manager_->SetMainCamera(&camera);
    FillSlot(gameCharacterManager::kSlotSharedActions, GetSharedActionDocumentPath());
    FillSlot(gameCharacterManager::kSlotSpecialShots, GetDodgeSpShotDocumentPath());
    FillSlot(gameCharacterManager::kSlotNormalSpecialShots, GetDodgeNormalSpShotDocumentPath());
    FillSlot(gameCharacterManager::kSlotSharedImages, GetSharedCharaImageArchivePath());
    FillSlot(gameCharacterManager::kSlotSharedPalettes, GetSharedCharaPaletteArchivePath());
    const bool partners = setup.gameType == kGameTypeDidaz;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const int32_t id = rowOf(setup.codes[player]);
        const int32_t member = rowOf(setup.partnerCodes[player]);
        // A player without a character gets {1, 0}, a remote one {0, 0} and a local one {0, 1}.
        state->matchPlayers[player] = id < 0 ? GameMatchPlayer{1, 0} : GameMatchPlayer{0, setup.remote[player] ? 0 : 1};
        state->SetPlayerCharaId(player, id);
        state->SetTeamMemberId(player, member);
        // Pass 0 is the player's own character, pass 1 the partner. In the other game types the
        // member id above is still set, but no partner files are loaded.
        for (int32_t pass = 0; pass < (partners ? 2 : 1); ++pass) {
            const int32_t row = pass == 0 ? id : member;
            // Skips this pass only: a missing main character does not keep the partner's files
            // from being loaded.
            if (row < 0)
                continue;
            const bool partner = pass == 1;
            // Seven slots for each character, and two more with 3D. They all go through SlotOf, so
            // a player's files never land in the partner's range.
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotImages), GetCharaImageArchivePath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotActions), GetCharaActionDocumentPath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotPalettes), GetCharaPaletteArchivePath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotVoices), GetBattleVoiceArchivePath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotVoiceCues), GetBattleVoice2ArchivePath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotParticleData), GetParticleDataArchivePath(row));
            FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotParticleImages),
                     GetParticleImageArchivePath(row));
            if (setup.with3D) {
                FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotModelPack), GetEffect3DArchivePath(row));
                FillSlot(SlotOf(player, partner, gameCharacterManager::kSlotModelImages),
                         GetEffect3DImageArchivePath(row));
            }
        }
    }
    // Any earlier message counts too: if StartMatch could not fill the effect table, Load returns
    // false even when its own documents were all found.
    return error_.empty();
}

gameCharacter* CharacterRig::Character(int32_t player) const
{
    return characters_ != nullptr ? characters_->GetCharacter(player) : nullptr;
}

// The manager can hold a partner object that was never initialised; callers get null for it, the
// same as for no partner at all.
gameCharacter* CharacterRig::Partner(int32_t player) const
{
    gameCharacter* partner = characters_ != nullptr ? characters_->GetPartnerCharacter(player) : nullptr;
    return partner != nullptr && partner->IsInitialised() ? partner : nullptr;
}

// A script that does not parse sets error_ and leaves the one installed before in place.
bool CharacterRig::SetInputScript(const std::string& text)
{
    std::vector<plat::input::ScriptStep> steps;
    std::string error;
    if (!plat::input::ParseInputScript(text, steps, &error)) {
        error_ = "input script: " + error;
        return false;
    }
    // The script's frame 1 is the rig's next frame.
    for (plat::input::ScriptStep& step : steps)
        step.frame += static_cast<uint32_t>(frame_);
    // With 10 frames already run, a step written for frame 1 becomes frame 11, the number the next
    // Step counts up to.
    plat::input::InstallInputScript(std::move(steps));
    plat::input::AdvanceInputScript(static_cast<uint32_t>(frame_));
    return true;
}

// The rig only passes the pointer on, so the renderer has to stay alive while it is set. In a rig
// without a match object, Step draws only while one is set; null stops the drawing.
void CharacterRig::SetRenderer(game_CharacterSpriteRenderer* renderer)
{
    game_MainGameCommon::GetInstance()->SetSpriteRenderer(renderer);
}

// Runs one frame: input script, frame hooks, update, contact hooks, trace. Tests that compare
// traces depend on this order.
void CharacterRig::Step()
{
    // The frame count stops with the match, so a test may ask Run for more frames than the match
    // lasts.
    if (matchOver_)
        return;
    ++frame_;
    if (plat::input::IsInputScriptInstalled())
        plat::input::AdvanceInputScript(static_cast<uint32_t>(frame_));
    // Frames are counted from 1 but the phase from 0: the first Step has frame_ 1 and phaseFrame
    // 0.
    sequence.phaseFrame = frame_ - 1;
    for (FrameHook& hook : hooks_)
        hook(*this, frame_);
    // The frame has been counted and the frame hooks have run even when there are no characters to
    // update.
    if (characters_ == nullptr)
        return;
    if (game_) {
        // The input tasks run first, so the match reads this frame's pads and not the last one's.
        input_->Run();
        matchOver_ = game_->RunFrame();
        for (FrameHook& hook : contactHooks_)
            hook(*this, frame_);
    } else {
        manager_->Update();
        for (FrameHook& hook : contactHooks_)
            hook(*this, frame_);
        // Drawn after the contact hooks, so the picture shows the characters where the floor has
        // put them.
        if (game_MainGameCommon::GetInstance()->GetSpriteRenderer() != nullptr)
            manager_->Draw();
    }
    if (!tracing_)
        return;
    if (game_)
        TraceMatch();
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (const gameCharacter* character = Character(player))
            TraceCharacter("main", player, *character);
    }
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (const gameCharacter* partner = Partner(player))
            TraceCharacter("partner", player, *partner);
    }
    // The logs are written after the characters' lines, always in this order, so equal runs give
    // equal text.
    TraceLog(sound.lines, soundTaken_, "sound");
    TraceLog(effects.lines, effectTaken_, "effect");
    TraceLog(hud.lines, hudTaken_, "hud");
    TraceLog(camera.lines, cameraTaken_, "camera");
    TraceLog(items.lines, itemTaken_, "item");
}

// The match's own line (the game's trace line), " over" on the frame the match ended.
void CharacterRig::TraceMatch()
{
    AppendMainGameTraceLine(trace_, frame_, *game_->GetWork());
    trace_ += matchOver_ ? " over\n" : "\n";
}

namespace {

// The rig's floor at y 0: a character (main or partner) below it is put on it, and one in
// the air lands.
void KeepOnFloor(CharacterRig& rig, int32_t)
{
    // The first kPlayerCount indices are the players' characters, the rest their partners:
    // kPlayerCount + 1 is player 1's partner.
    for (int32_t i = 0; i < 2 * GameState::kPlayerCount; ++i) {
        gameCharacter* character = i < GameState::kPlayerCount ? rig.Character(i) : rig.Partner(i - GameState::kPlayerCount);
        CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
        // Exactly 0 counts as on the floor, so a character at rest is left alone and does not land
        // again each frame.
        if (work == nullptr || work->position.y >= 0.0f)
            continue;
        // Read before Land is called, since landing may change the status.
        const bool airborne = (work->status & kStatusAirborne) != 0;
        work->position.y = 0.0f;
        work->velocity.y = work->verticalSpeed = 0.0f;
        if (airborne)
            character->GetLogic()->Land();
        // Set whether or not the character was in the air, so one that sank while standing is
        // marked as well.
        work->status |= kStatusGrounded;
    }
}

}  // namespace

void CharacterRig::AddFloorContact() { AddContactHook(KeepOnFloor); }

void CharacterRig::StandBeforeTheStart()
{
    // This is the rig's fake sequence; a match built with realSequence follows its own and does
    // not see it.
    sequence.subPhase = kSubIntroduction;
    // Where the collision manager keeps the stage contact: after the characters' update, so
    // each frame ends with the stands on the floor.
    AddContactHook(KeepOnFloor);
}

void CharacterRig::Run(int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i)
        Step();
}

// Writes one line: frame, role, player, then the values, or "none" when the character has no work.
// Positions and speeds go through Hex so that they compare exactly.
void CharacterRig::TraceCharacter(const char* role, int32_t player, const gameCharacter& character)
{
    const CharacterWork* work = character.GetWork();
    AppendF(trace_, "%d %s %d", frame_, role, player);
    if (work == nullptr) {
        trace_ += " none\n";
        return;
    }
    AppendF(trace_, " act %u frame %u timers %u %u status %08x", work->action, work->animFrame, work->actionTimer,
            work->frameTimer, work->status);
    trace_ += " pos " + Hex(work->position.x) + " " + Hex(work->position.y) + " " + Hex(work->position.z);
    trace_ += " speed " + Hex(work->speed) + " vy " + Hex(work->velocity.y);
    AppendF(trace_, " guts %d stamina %d", work->guts, work->stamina);
    // Score and rank appear only with a match object, so traces of the two kinds of rig do not
    // match line for line.
    if (game_)
        AppendF(trace_, " score %d rank %d", character.GetScore(), character.GetRank());
    // The fields a test adds come last and share the line, so they should not write a line end
    // themselves.
    for (const TraceField& field : fields_)
        field(character, trace_);
    trace_ += '\n';
}

void CharacterRig::TraceLog(std::vector<std::string>& lines, size_t& taken, const char* source)
{
    for (; taken < lines.size(); ++taken)
        AppendF(trace_, "%d %s %s\n", frame_, source, lines[taken].c_str());
}

} // namespace chara_rig
