/*
 * Reads a match's files into numbered file buffers and then hands their contents to the scene and
 * the managers. Poll drives the reading: one call queues every file the game type, players, stage
 * rule and language ask for, later calls collect finished reads and issue those the request ring
 * had no room for, and the last checks each buffer. BuildResources, StartEventProgram and
 * LoadModeData take their data from the same buffers by slot number, so they need Poll to have
 * returned true first. The slot numbers and the character list made while queueing are what tie
 * the two halves together.
 */
#include "TZSrc/Scene/MainGame/MainGameLoader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Event/EventPrograms.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

// Holds the services as installed, with null for those left to the defaults. Services() fills the
// gaps in a copy, so a default is never stored here.
MainGameLoaderServices g_installed;

const MainGameLoaderServices& Services()
{
    // The static is rebuilt on every call, so newly installed services take effect at the next
    // use. All callers share the one object, and the next call writes over what an earlier
    // reference points at.
    static MainGameLoaderServices resolved;
    resolved = g_installed;
    resolved.ResolveArchiveReadDefaults();
    if (resolved.registerImage == nullptr)
        resolved.registerImage = RegisterSceneImage;
    return resolved;
}

QX_CFileRequestManager& Ring() { return *Services().ring; }

FileBufferTable& Buffers() { return *Services().buffers; }

int64_t FileSize(const char* path) { return Services().fileSize(path); }

constexpr int32_t kCharacterBases[4] = {kSlotMatchCharacters, kSlotMatchCharacters + kSlotMatchCharacterStride,
                                        kSlotMatchCharacters + 2 * kSlotMatchCharacterStride,
                                        kSlotMatchCharacters + 3 * kSlotMatchCharacterStride};

// Each game type's name in the match file names.
const char* TypeName(int32_t type)
{
    // The names go straight into paths: kGameTypeRedorore gives "dodge" and so
    // ETC/maingame_dodge_simg.pac. A type outside the list gives "none", which is put into the
    // paths in the same way.
    switch (type) {
    case kGameTypeRun: return "run";
    case kGameTypeRedorore: return "dodge";
    case kGameTypeBasket: return "basket";
    case kGameTypeDidaz: return "didaz";
    case kGameTypeKivtan: return "kivtan";
    default: return "none";
    }
}

// The rule value that picks the stage: each rule's last value.
int32_t StageOption(int32_t type)
{
    // The rule's index depends on the game type: 4 for the run and the eating race, 5 for the two
    // ball games. Other types get 0 without a rule being read.
    const GameState* state = GetGameState();
    switch (type) {
    case kGameTypeRun:
    case kGameTypeDidaz: return state->GetMatchRule(4);
    case kGameTypeRedorore:
    case kGameTypeBasket: return state->GetMatchRule(5);
    default: return 0;
    }
}

const char* LanguageCode()
{
    const char* code = CSaveDataManager::GetInstance()->GetLanguageCode();
    return code != nullptr ? code : "eng";
}

} // namespace

void SetMainGameLoaderServices(const MainGameLoaderServices* services)
{
    g_installed = services != nullptr ? *services : MainGameLoaderServices{};
}

// kNoCharacter marks an empty entry. Until QueueInterface has filled the list, BuildResources
// registers no character images.
MainGameLoader::MainGameLoader() { characterIds.fill(kNoCharacter); }

MainGameLoader::~MainGameLoader() { ReleaseRequests(); }

bool MainGameLoader::Start()
{
    // Nothing is read here. The flag is what lets Restart take effect.
    started = 1;
    return true;
}

void MainGameLoader::Restart()
{
    // Only the phase changes. Requests left from an earlier round are dropped by the next Poll,
    // before it queues the new ones.
    if (started)
        phase = kPhaseQueue;
}

void MainGameLoader::ReleaseRequests()
{
    // Only the match's own slots: other loaders' reads in flight stay.
    QX_CFileRequestManager& ring = Ring();
    for (const Request& request : requests) {
        // An id of 0 or more stands for a read handed to the ring. The target buffer and the path
        // must match as well before the read is cancelled, so the id alone is not taken as proof
        // of ownership.
        if (request.id >= 0 && ring.IsReadInto(request.id, Buffers().GetBuffer(static_cast<uint32_t>(request.slot)),
                                               request.path))
            ring.Cancel(request.id);
    }
    // The `queued` list is left alone, so it still names the files of the last round after their
    // requests are gone.
    requests.clear();
}

// Goes from queue to wait and then to done or failed, and returns true in the done phase alone.
// The call that finds everything loaded still returns false, so true comes one call later. A
// failed load answers false on every call until Restart sets the queue phase again.
bool MainGameLoader::Poll()
{
    switch (phase) {
    case kPhaseQueue:
        ReleaseRequests();
        queued.clear();
        QueueAll();
        phase = kPhaseWait;
        return false;
    case kPhaseWait: {
        bool waiting = false;
        QX_CFileRequestManager& ring = Ring();
        // Finished reads are collected before new ones are issued, so that the ring entries they
        // release can be used by the loop below in the same poll. The result is fetched before the
        // id is released, and kFinished then keeps that id from being asked about again.
        for (Request& request : requests) {
            if (request.id >= 0 && ring.IsDone(request.id)) {
                request.failed = ring.IsFailed(request.id);
                ring.Release(request.id);
                request.id = kFinished;
            }
        }
        // When Issue succeeds the first condition is false and the second sees the new id, so a
        // read started in this poll also counts as waiting. A request that got no memory now holds
        // kNothingToRead and holds nothing up.
        for (Request& request : requests) {
            if (request.id == kNotIssued && !Issue(request))
                waiting = true;   // the ring is still full: next poll
            else if (request.id >= 0)
                waiting = true;
        }
        if (waiting)
            return false;
        // Checked once no read is outstanding, so the buffers are no longer being filled. The
        // first broken file in queue order is the one reported.
        if (const Request* broken = FindBrokenFile()) {
            ReportFatalError("The match cannot load %s (file buffer %d): the file is missing, empty or broken.",
                             broken->path, broken->slot);
            // This has to follow the message: `broken` points into `requests`, which is emptied
            // here.
            ReleaseRequests();
            phase = kPhaseFailed;
            return false;
        }
        // Each request is finished or had nothing to read by now, so this just empties the list.
        // The file buffers keep their contents for the building steps.
        ReleaseRequests();
        phase = kPhaseDone;
        return false;
    }
    case kPhaseDone: return true;
    default: return false;
    }
}

// Returns the first request whose buffer cannot be used, or null when all are good. The pointer is
// into `requests` and lasts until that list changes. Files added as optional get no exemption:
// they are queued only after their size was found to be above 0, so from then on they must load
// like the rest.
const MainGameLoader::Request* MainGameLoader::FindBrokenFile() const
{
    for (const Request& request : requests) {
        const uint32_t slot = static_cast<uint32_t>(request.slot);
        const uint8_t* bytes = Buffers().GetBuffer(slot);
        const int32_t size = Buffers().GetSize(slot);
        // Covers a file that had no size when it was queued as well as a buffer that could not be
        // allocated.
        const bool missing = request.size <= 0 || bytes == nullptr || size <= 0;
        // The ball games' and the eating race's own data (weather, special shots, eating-race
        // events): each reader takes its absence as "none", so the match plays without it,
        // said on stderr. The survival run's tables are required: its rule has no time,
        // course or enemies without them.
        if (missing && !request.failed && request.slot == kSlotMatchModeData && GetGameType() != kGameTypeKivtan) {
            std::fprintf(stderr, "match: %s (file buffer %d) is missing: the match plays without its mode data\n",
                         request.path, request.slot);
            continue;
        }
        // A failed read counts as broken even for the mode data: the exemption above is for an
        // absent file, not for one that was there and could not be read.
        if (missing || request.failed)
            return &request;
        // Only packages have their contents checked. A .json file passes as soon as its buffer
        // holds bytes, and its reader has to deal with bad text.
        const size_t length = std::strlen(request.path);
        if (length > 4 && std::strcmp(request.path + length - 4, ".pac") == 0 &&
            !QX_CPackage::Check(bytes, static_cast<size_t>(size), nullptr))
            return &request;
    }
    return nullptr;
}

// The answer means "no retry needed", not "the read has started". False comes only from a ring
// that refused the read; the id then stays kNotIssued and Poll calls again, which also runs the
// allocation again. The buffer must exist before the request because the ring is given its
// address.
bool MainGameLoader::Issue(Request& request)
{
    const uint32_t slot = static_cast<uint32_t>(request.slot);
    if (!Buffers().Alloc(slot, request.size)) {
        request.id = kNothingToRead;   // no memory: the empty slot is reported as missing
        return true;
    }
    int32_t id = -1;
    if (!Ring().RequestRead(Buffers().GetBuffer(slot), request.path, 0, static_cast<uint32_t>(request.size), 0, &id))
        return false;
    request.id = id;
    return true;
}

// Paths are relative to data/, which is put in front here. A caller that holds a full path
// therefore skips its first five characters, the length of "data/", or the folder would appear
// twice.
void MainGameLoader::Add(const char* path, int32_t slot, bool optional)
{
    Request request{};
    std::snprintf(request.path, sizeof request.path, "data/%s", path);
    request.slot = slot;
    const int64_t size = FileSize(request.path);
    // The size is narrowed to 32 bits. A missing file and one of INT32_MAX bytes or more both
    // become 0 and are treated as having nothing to read.
    request.size = size > 0 && size < INT32_MAX ? static_cast<int32_t>(size) : 0;
    request.id = kNotIssued;
    request.optional = optional ? 1 : 0;
    // A file without bytes is never read: a missing required file is reported once the
    // others are in.
    if (request.size > 0)
        Issue(request);
    else
        request.id = kNothingToRead;
    // Both lists get their copy after Issue has set the id. Poll later updates the one in
    // `requests` alone, so ids in `queued` stay as they were at this point.
    requests.push_back(request);
    queued.push_back(request);
}

// The order here is the order in which reads are first offered to the ring and in which a broken
// file is looked for. Two of the steps do more than queue: QueueStages can set the match's stage
// id, and QueueInterface fills characterIds for BuildResources.
void MainGameLoader::QueueAll()
{
    const int32_t type = GetGameType();
    QueueCharacters(type);
    QueueStages(type);
    Add("bg/bg_objectsetting.json", kSlotMatchObjectSettings);
    Add("object3D/ObjAll.pac", kSlotMatchObjects3D);
    Add("object3D/AllImg.pac", kSlotMatchObjectImages3D);
    Add("object2D/ObjAll.pac", kSlotMatchObjects2D);
    // The game type's object packs: its 3D pack, and the first stage's 2D pack into both
    // halves of the double buffer.
    for (const auto& [slot, is3D] : {std::pair<int32_t, bool>{kSlotMatchTypeObjects3D, true},
                                                  {kSlotMatchStageObjects2D, false},
                                                  {kSlotMatchStageObjects2D + 1, false}}) {
        // The path comes back with "data/" already in front, so that part is skipped for Add. An
        // empty path means there is no such pack, and the slot is not queued.
        const std::string pack = gameBGManager::MakeObjectPackPath(type, GetGameState()->match.stageIndex, is3D);
        if (!pack.empty())
            Add(pack.c_str() + std::strlen("data/"), slot);
    }
    Add("eff3d/eff3d_e0.pac", kSlotMatchEffects3D);
    Add("eff3d/eff3d_e0_img.pac", kSlotMatchEffectImages3D);
    // The survival run falls to null here and queues no effect packs of its own type. For the run
    // the two names are eff3d/eff3d_Run.pac and eff3d/eff3d_Run_img.pac.
    const char* modeEffects = type == kGameTypeRun        ? "Run"
                              : type == kGameTypeRedorore ? "Dodge"
                              : type == kGameTypeBasket   ? "Basket"
                              : type == kGameTypeDidaz    ? "Didaz"
                                                          : nullptr;
    if (modeEffects != nullptr) {
        char path[64];
        std::snprintf(path, sizeof path, "eff3d/eff3d_%s.pac", modeEffects);
        Add(path, kSlotMatchTypeEffects3D);
        std::snprintf(path, sizeof path, "eff3d/eff3d_%s_img.pac", modeEffects);
        Add(path, kSlotMatchTypeEffectImages3D);
    }
    QueueInterface(type);
    QueueMusic(type);
    QueueModeData(type);
    // The match events' program, read only when the content has it (StartEventProgram says
    // when it does not).
    if (FileSize(kMatchEventProgramPath) > 0)
        Add(kMatchEventProgramPath + 5, kSlotMatchEventProgram, true);
}

// Queues one character's files at fixed offsets from `base`. With code "abc",
// char/char_abc_img.pac goes to base + 0 and char/char_abc_pal.pac to base + 3. First and second
// characters get the same set of files, but the second has its optional ones queued earlier. An id
// without a record queues nothing.
void MainGameLoader::QueueCharacter(int32_t id, int32_t base, int32_t type, bool second)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    if (record == nullptr)
        return;
    const std::string code = record->code;
    const std::string upper = record->upperCode;
    const bool kivtan = type == kGameTypeKivtan;
    // The pointer lasts until the end of the full expression that built the string. That is enough
    // because Add copies the path before it returns, but the result must not be kept in a
    // variable.
    const auto path = [](const std::string& text) { return text.c_str(); };
    Add(path("char/char_" + code + "_img.pac"), base + 0);
    Add(path("char/char_" + code + "_pal.pac"), base + 3);
    // Each file's size is asked first, because a file that is queued and turns out missing would
    // stop the whole match. The survival run takes none of these.
    const auto optional = [&] {
        if (kivtan)
            return;
        const std::pair<std::string, int32_t> files[] = {
            {"particle/particle_img_" + code + ".pac", 12},
            {"particle/particle_dat_" + code + ".pac", 11},
            {"eff3d/eff3d_" + upper + "_img.pac", 14},
            {"eff3d/eff3d_" + upper + ".pac", 13},
        };
        for (const auto& [file, offset] : files) {
            if (FileSize(("data/" + file).c_str()) > 0)
                Add(file.c_str(), base + offset, true);
        }
    };
    if (second)
        optional();
    // The neutral entry, a first character with kNoCharacter, stops before this block and has just
    // its _img and _pal packs.
    if (second || id != kNoCharacter) {
        Add(path("char/char_" + code + "_anim.json"), base + 2);
        Add(path("sound/Voice/vbtl_" + code + "_0.pac"), base + 4);
        Add(path("sound/Voice/vbtldb_" + code + "_0.pac"), base + 7);
        if (!second)
            optional();
    }
}

void MainGameLoader::QueueCharacters(int32_t type)
{
    GameState* state = GetGameState();
    const CharaDataTable* table = GetCharaDataTable();
    // A record the table does not hold would make paths from nothing: refused first.
    const auto usable = [&](int32_t player, int32_t id, const char* which) {
        // kNoCharacter is accepted: a present player without a character gets the neutral packs in
        // his own slots. Other ids must lie inside the table and have a filled record.
        if (id == kNoCharacter || (id >= 0 && id < CharaDataTable::kRecordCount && table->IsCharaFilled(id)))
            return true;
        WriteAssertLog("match player %d: the %s character id %d names no character; its files are left out\n", player,
                       which, id);
        return false;
    };
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (!state->IsMatchPlayerPresent(player))
            continue;
        const int32_t id = state->GetPlayerCharaId(player);
        if (usable(player, id, "first"))
            QueueCharacter(id, kCharacterBases[player], type, false);
    }
    QueueCharacter(kNoCharacter, kSlotMatchNeutral, type, false);
    // Second characters exist in the eating race alone. Their slots lie kSlotMatchSecondCharacter
    // above the same player's first character.
    if (type == kGameTypeDidaz) {
        for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
            if (!state->IsMatchPlayerPresent(player))
                continue;
            const int32_t id = state->GetPlayerSecondChara(player)->chara;
            if (usable(player, id, "second"))
                QueueCharacter(id, kCharacterBases[player] + kSlotMatchSecondCharacter, type, true);
        }
    }
    Add("char/default_anim.json", kSlotMatchDefaultAnim);
    // The survival run has its own effect table under the same slot.
    Add(type == kGameTypeKivtan ? "char/sv_effect_anim.json" : "char/effect_anim.json", kSlotMatchEffectAnim);
    Add("char/dodge_sp_shot_anim.json", kSlotMatchSpShotAnim);
    Add("char/dodge_normalsp_shot_anim.json", kSlotMatchNormalSpShotAnim);
}

// Chooses the stage ids for the game type and queues four files for each, one block of
// kSlotMatchStageStride slots per stage. The position in `ids`, not the stage id, decides the
// block.
void MainGameLoader::QueueStages(int32_t type)
{
    GameState* state = GetGameState();
    const int32_t option = StageOption(type);
    int32_t ids[6];
    int32_t count = 0;
    int32_t base = kSlotMatchStages;
    switch (type) {
    case kGameTypeRun:
        // The option moves the whole row of six: 1 gives stages 7 to 12, any other value 1 to 6.
        for (int32_t i = 0; i < 6; ++i)
            ids[count++] = (option == 1 ? 7 : 1) + i;
        break;
    case kGameTypeRedorore:
        ids[count++] = option == 1 ? 27 : 26;
        ids[count++] = 28;
        // Writes the chosen stage, 26 or 27, back into the match state, so whoever reads stageId
        // afterwards sees the stage that is loaded. The second stage, 28, is not recorded there.
        state->match.stageId = ids[0];
        break;
    case kGameTypeBasket: {
        static constexpr int32_t kBasketStages[] = {18, 19, 20, 21, 22, 23};
        // A value outside the list takes its first entry.
        ids[count++] = kBasketStages[option >= 0 && option < 6 ? option : 0];
        // Basket stages have their own slot range, so code looking for their files must start from
        // this base.
        base = kSlotMatchBasketStages;
        break;
    }
    case kGameTypeDidaz: ids[count++] = option == 1 ? 25 : 24; break;
    case kGameTypeKivtan: ids[count++] = 32; break;
    default: ids[count++] = state->match.stageId; break;
    }
    for (int32_t i = 0; i < count; ++i) {
        // For the run with option 1, the last stage is id 12 at i = 5. Its block starts five
        // strides above the base and receives only the collision and layout files.
        const int32_t b = base + kSlotMatchStageStride * i;
        const int32_t id = ids[i];
        char name[64];
        char path[128];
        // Stages 6 and 12 reuse the models of 1 and 7.
        if (id != 6 && id != 12) {
            std::snprintf(path, sizeof path, "bg/stage/%s", MakeBGPackName(name, id, 0));
            Add(path, b + kSlotMatchStageModel);
            std::snprintf(path, sizeof path, "bg/stage/%s", MakeBGImagePackName(name, id, 0));
            Add(path, b + kSlotMatchStageImages);
        }
        std::snprintf(path, sizeof path, "bg/col/%s", MakeBGCollisionName(name, id, 0));
        Add(path, b + kSlotMatchStageCollision);
        std::snprintf(path, sizeof path, "bg/stage/%s", MakeBGJsonName(name, id, 0));
        Add(path, b + kSlotMatchStageLayout);
    }
    if (type == kGameTypeBasket)
        Add("bg/col/stage_object.pac", kSlotMatchBasketObjects);
}

// Queues the interface packs, the match's object pack and, except in the survival run, the data
// for characters, icons, computer players, live commentary and skills. The four image packs fill
// consecutive slots: common, game type, common in the language, game type in the language. For the
// run in "eng" the last is ETC/maingame_simg_lang/maingame_run/maingame_run_eng.pac.
void MainGameLoader::QueueInterface(int32_t type)
{
    const char* name = TypeName(type);
    const char* lang = LanguageCode();
    const bool kivtan = type == kGameTypeKivtan;
    char path[160];
    if (kivtan) {
        std::snprintf(path, sizeof path, "ETC/maingame_%s_obj.pac", name);
        Add(path, kSlotMatchObjects);
    } else {
        Add("ETC/maingame_obj.pac", kSlotMatchObjects);
    }
    Add("ETC/maingame_simg.pac", kSlotMatchInterfaceImages);
    std::snprintf(path, sizeof path, "ETC/maingame_%s_simg.pac", name);
    Add(path, kSlotMatchInterfaceImages + 1);
    std::snprintf(path, sizeof path, "ETC/maingame_simg_lang/maingame_common/maingame_common_%s.pac", lang);
    Add(path, kSlotMatchInterfaceImages + 2);
    std::snprintf(path, sizeof path, "ETC/maingame_simg_lang/maingame_%s/maingame_%s_%s.pac", name, name, lang);
    Add(path, kSlotMatchInterfaceImages + 3);

    // Cleared before the early return, so that a survival run after another match does not make
    // BuildResources look for that match's characters.
    characterIds.fill(kNoCharacter);
    if (kivtan)
        return;
    GameState* state = GetGameState();
    const CharaDataTable* table = GetCharaDataTable();
    const auto valid = [&](int32_t id) {
        return id >= 0 && id < CharaDataTable::kRecordCount && id != kNoCharacter && table->IsCharaFilled(id);
    };
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (!state->IsMatchPlayerPresent(player))
            continue;
        const int32_t first = state->GetPlayerCharaId(player);
        const int32_t second = state->GetPlayerSecondChara(player)->chara;
        // Player p has the first character at 2p and the second at 2p + 1, so player 3 uses
        // entries 6 and 7. Even and odd indices tell the two kinds apart further down.
        characterIds[static_cast<size_t>(2 * player)] = valid(first) ? first : kNoCharacter;
        characterIds[static_cast<size_t>(2 * player + 1)] = valid(second) ? second : kNoCharacter;
    }
    const bool didaz = type == kGameTypeDidaz;
    // Keeps the first entry of each character and empties later repeats, so a pack is loaded once.
    // If players 0 and 1 both play the same character in the run, entry 0 stays and entry 2
    // becomes kNoCharacter. The eating race uses different packs for first and second characters,
    // so there the same id may stay once in each kind.
    for (int32_t i = 0; i < kCharacterSlots; ++i) {
        for (int32_t j = i + 1; j < kCharacterSlots; ++j) {
            // In the eating race first and second characters are compared apart.
            if (didaz && (i % 2) != (j % 2))
                continue;
            if (characterIds[static_cast<size_t>(j)] == characterIds[static_cast<size_t>(i)])
                characterIds[static_cast<size_t>(j)] = kNoCharacter;
        }
    }
    for (int32_t i = 0; i < kCharacterSlots; ++i) {
        const int32_t id = characterIds[static_cast<size_t>(i)];
        if (id == kNoCharacter)
            continue;
        // The record is used without a null test because the ids left in the list have passed
        // `valid`.
        const char* code = table->GetRecord(id)->code;
        if (type == kGameTypeRun && id == 89)
            std::snprintf(path, sizeof path, "common/ch_a/cmn_ch_a_%s_run.pac", code);
        else if (didaz && (i % 2) == 1)
            std::snprintf(path, sizeof path, "common/ch_b/cmn_ch_b_%s.pac", code);
        else
            std::snprintf(path, sizeof path, "common/ch_a/cmn_ch_a_%s.pac", code);
        Add(path, kSlotMatchCharacterCommons + i);
    }
    Add("common/icon_a/cmn_icon_a.pac", kSlotMatchIcons);
    Add("common/skillicon/skillicon.pac", kSlotMatchSkillIcons);
    // Game types without a name of their own here take the "Run" pack. The eating race's pack is
    // called "Ogui", unlike its name in the other paths.
    const char* ai = type == kGameTypeRedorore ? "Dodge" : type == kGameTypeBasket ? "Basket"
                                                       : type == kGameTypeDidaz  ? "Ogui"
                                                                                 : "Run";
    std::snprintf(path, sizeof path, "AI/%s.pac", ai);
    Add(path, kSlotMatchAi);
    Add("Live_Remake/Live_Remake.pac", kSlotMatchLive);
    // A commentatorVoice of 1 takes the Man pack, any other value the Woman pack.
    Add(state->match.commentatorVoice == 1 ? "sound/ns/nsLive_Remake_Man.pac" : "sound/ns/nsLive_Remake_Woman.pac",
        kSlotMatchCommentatorVoice);
    Add("SkillData/SkillData.pac", kSlotMatchSkillData);
}

void MainGameLoader::QueueMusic(int32_t type)
{
    const bool kivtan = type == kGameTypeKivtan;
    const auto music = [&](const char* name, int32_t slot) {
        char path[96];
        std::snprintf(path, sizeof path, "sound/BGM/%s.pac", name);
        Add(path, slot);
    };
    // The slot is not simply 262 plus the music index: index 1 goes to 264, index 2 to 263 and
    // index 3 to 266. Slot 265 has a fixed track that depends only on whether this is the survival
    // run.
    music(game_SoundManager::GetMusicName(type, 0), 262);
    music(game_SoundManager::GetMusicName(type, 1), 264);
    music(game_SoundManager::GetMusicName(type, 2), 263);
    music(kivtan ? "bgm045" : "bgm020", 265);
    music(game_SoundManager::GetMusicName(type, 3), 266);
    if (kivtan) {
        music("bgm046", 271);
        music("bgm051", 272);
        music("bgm040", 273);
    }
}

void MainGameLoader::QueueModeData(int32_t type)
{
    // The run has no case and leaves the mode data slot unqueued. The survival run's equipment and
    // text packs use slots of their own, so they are required like ordinary files.
    switch (type) {
    case kGameTypeBasket: Add("MainGameData/WeatherData.pac", kSlotMatchModeData); break;
    case kGameTypeRedorore: Add("MainGameData/DodgeSpecialShoot.pac", kSlotMatchModeData); break;
    case kGameTypeDidaz: Add("MainGameData/DidazEventData.pac", kSlotMatchModeData); break;
    case kGameTypeKivtan:
        Add("MainGameData/KivtanEvent_Data.pac", kSlotMatchModeData);
        Add("survival/equipment_json.pac", kSlotMatchEquipment);
        // Text language index 0 takes the jpn file, any other index the eng one.
        Add(CSaveDataManager::GetInstance()->GetTextLanguageIndex() == 0 ? "localize/scene_text/survival_jpn.pac"
                                                                          : "localize/scene_text/survival_eng.pac",
            kSlotMatchSurvivalFont);
        break;
    default: break;
    }
}

namespace {

// The package in a file buffer slot, or false when the slot holds none.
bool OpenSlot(int32_t slot, QX_CPackage& package)
{
    // The buffer is tested before Open, so a slot that was not queued or got no memory simply
    // gives false.
    const uint8_t* bytes = Buffers().GetBuffer(static_cast<uint32_t>(slot));
    const int32_t size = Buffers().GetSize(static_cast<uint32_t>(slot));
    return bytes != nullptr && size > 0 && package.Open(bytes, static_cast<size_t>(size), "match", nullptr);
}

// The text of a named entry of a slot's package, empty when either is missing.
std::string EntryText(int32_t slot, const char* name)
{
    // The text is copied out with its exact length, so it outlives the package and is
    // null-terminated even if the entry is not. A missing and an empty entry both give an empty
    // string, which TextOrNull turns into null for the readers.
    QX_CPackage package;
    if (!OpenSlot(slot, package))
        return {};
    const QX_CPackage::SearchResult found = package.SearchFile(name);
    const uint8_t* data = found.found ? package.GetFileData(found.index) : nullptr;
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), package.GetFileSize(found.index))
                           : std::string();
}

constexpr int32_t kSoundSlotCommentator = 1;
// The interface image packs.
constexpr int32_t kSlotInterfaceImages[] = {kSlotMatchInterfaceImages, kSlotMatchInterfaceImages + 1,
                                            kSlotMatchInterfaceImages + 2, kSlotMatchInterfaceImages + 3};
// The scene's object group the match's collisions and script belong to.
constexpr int32_t kObjectGroup = 0;

// Every entry of the named inner package of a slot's package into the scene's textures. An
// empty slot or a missing inner package gives none.
void RegisterImages(int32_t slot, const char* inner)
{
    QX_CPackage outer, images;
    if (!OpenSlot(slot, outer))
        return;
    const QX_CPackage::SearchResult found = outer.SearchFile(inner);
    if (!found.found || !images.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), inner, nullptr))
        return;
    // An entry that cannot be registered is reported and the loop goes on, so one bad image does
    // not cost the others.
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const char* name = images.GetFileName(i);
        if (name == nullptr || !Services().registerImage(name, images.GetFileData(i), images.GetFileSize(i)))
            std::fprintf(stderr, "match: file buffer %d: %s: entry %u is not an image\n", slot, inner, i);
    }
}

// The match's object pack: every layout of its "coldata.pac" as a collision of the scene's
// group, also known by its name and index; its "Script.bin" as the group's script.
void RegisterObjects()
{
    QX_CPackage outer, layouts;
    if (!OpenSlot(kSlotMatchObjects, outer))
        return;
    const QX_CPackage::SearchResult found = outer.SearchFile("coldata.pac");
    if (found.found &&
        layouts.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), "coldata.pac", nullptr)) {
        GAME_CETCManager& etc = GAME_CETCManager::GetInstance();
        // Names are tied to the entry's index in the pack. An entry without a name is still
        // registered and still takes up its index, so the later names keep theirs.
        for (uint32_t i = 0; i < layouts.GetFileNum(); ++i) {
            etc.RegistCollision(layouts.GetFileData(i), layouts.GetFileSize(i), kObjectGroup);
            if (const char* name = layouts.GetFileName(i))
                etc.RegistCollisionName(name, static_cast<int32_t>(i));
        }
    }
    // Looked up apart from the layouts: the script is attached even when the pack holds no usable
    // coldata.pac.
    const QX_CPackage::SearchResult script = outer.SearchFile("Script.bin");
    if (script.found)
        AttachSceneScript(kObjectGroup, outer.GetFileData(script.index), outer.GetFileSize(script.index),
                          "maingame_obj.pac", "Script.bin");
}

// A named entry's text for a reader that takes null for a missing file.
const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

} // namespace

// Turns the loaded buffers into scene resources and manager data. Images and objects are
// registered first, then the HUD is set up, and then the managers get their texts. A manager the
// hub does not have is skipped, as is data whose slot is empty.
void MainGameLoader::BuildResources()
{
    const int32_t type = GetGameType();
    const bool kivtan = type == kGameTypeKivtan;
    for (const int32_t slot : kSlotInterfaceImages)
        RegisterImages(slot, "fhd_ads.pac");
    // The list decides which slots hold a pack. Entries emptied as repeats were not queued, so
    // they are passed over here.
    for (int32_t i = 0; i < kCharacterSlots; ++i) {
        if (characterIds[static_cast<size_t>(i)] != kNoCharacter)
            RegisterImages(kSlotMatchCharacterCommons + i, "cmn_ch_a.pac");
    }
    if (!kivtan) {
        RegisterImages(kSlotMatchIcons, "cmn_icon_a.pac");
        RegisterImages(kSlotMatchSkillIcons, "skillicon.pac");
    }
    RegisterObjects();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    // The HUD set-up comes after the images and objects and before the survival run's early
    // return, so every game type gets it. The body may be null, and its steps are then left out.
    MainGame_CBase* body = hub->GetMainGameBody();
    if (body != nullptr)
        body->MainGameHudSetup();
    if (kivtan) {
        // The survival run's texts: a font package of three files; a missing or short one
        // leaves the body without a text handle.
        QX_CPackage font;
        // The handle reaches the body only if LoadFontPackage answers non-zero. Without a body the
        // font is not loaded at all.
        int32_t handle = -1;
        if (body != nullptr && OpenSlot(kSlotMatchSurvivalFont, font) && LoadFontPackage(&font, 0, &handle) != 0)
            body->SetSurvivalTextHandle(handle);
        // Ends here because QueueInterface queued no computer player, live, voice or skill data
        // for this type.
        return;
    }
    if (game_AIManager* ai = hub->GetAIManager())
        ai->LoadData();
    if (game_LiveManagerRemake* live = hub->GetLiveManager()) {
        const std::string text = EntryText(kSlotMatchLive, "Live.json");
        live->SetLiveData(TextOrNull(text), text.size());
    }
    QX_CPackage voices;
    if (OpenSlot(kSlotMatchCommentatorVoice, voices))
        SetupSoundSlot(kSoundSlotCommentator, &voices, 1, 0);
    // Only the run and the basket game have a skill table. The other types that get this far still
    // call Load, with null.
    if (game_SkillManager* skills = hub->GetSkillManager()) {
        const char* name = type == kGameTypeRun ? "RunSkillData.json" : type == kGameTypeBasket ? "BasketSkillData.json" : nullptr;
        const std::string text = name != nullptr ? EntryText(kSlotMatchSkillData, name) : std::string();
        skills->Load(TextOrNull(text));
    }
}

// Called whether or not the program was queued: without bytes in its slot it passes null and
// length 0, and RunEventProgram deals with the absence.
void MainGameLoader::StartEventProgram()
{
    const uint8_t* bytes = Buffers().GetBuffer(static_cast<uint32_t>(kSlotMatchEventProgram));
    const int32_t size = Buffers().GetSize(static_cast<uint32_t>(kSlotMatchEventProgram));
    RunEventProgram(GAME_CEventManager::GetInstance().GetArcadeScript(), "match", kMatchEventProgramPath,
                    size > 0 ? bytes : nullptr, size > 0 ? static_cast<size_t>(size) : 0, kMatchStartEvent);
}

// Gives the game type's own data to the manager that uses it. The run and the dodge game have no
// case here. Missing entries arrive as null, and a manager absent from the hub is skipped.
void MainGameLoader::LoadModeData()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    switch (GetGameType()) {
    case kGameTypeBasket:
        if (gameBGManager* background = hub->GetBGManager())
            background->LoadWeatherParams(TextOrNull(EntryText(kSlotMatchModeData, "WeatherData.json")));
        break;
    case kGameTypeDidaz:
        if (game_DidazInherentManager* didaz = hub->GetDidazManager()) {
            // Kept in a named string because both its text and its length are passed on.
            const std::string text = EntryText(kSlotMatchModeData, "DidazEventData.json");
            didaz->LoadEventData(TextOrNull(text), text.size());
        }
        break;
    case kGameTypeKivtan:
        if (game_KivtanInherentManager* kivtan = hub->GetKivtanManager()) {
            static const char* const kRunFiles[] = {
                "sv_ingame_master.json",     "sv_weapon_setting.json",       "sv_enemy_setting.json",
                "sv_enemy_drop_table.json",  "sv_boss_drop_table.json",      "sv_random_event_group.json",
                "sv_random_event_setting.json", "sv_danger_list.json",       "sv_danger_setting.json",
                "sv_player_level.json",      "sv_course_setting.json",       "sv_course_area.json",
                "sv_bg_data.json",
            };
            // Each table is passed together with its file name, which tells LoadSurvivalData which
            // one it is getting. A table missing from the pack is still announced, with null text.
            for (const char* name : kRunFiles)
                kivtan->LoadSurvivalData(name, TextOrNull(EntryText(kSlotMatchModeData, name)));
            // The three equipment texts are collected first because LoadEquipmentData takes them
            // in a single call. The strings must live until it returns.
            const std::string param = EntryText(kSlotMatchEquipment, "eq_param.json");
            const std::string technique = EntryText(kSlotMatchEquipment, "eq_technique.json");
            const std::string rank = EntryText(kSlotMatchEquipment, "eq_player_rank.json");
            kivtan->LoadEquipmentData(TextOrNull(param), TextOrNull(technique), TextOrNull(rank));
        }
        break;
    default: break;
    }
}
