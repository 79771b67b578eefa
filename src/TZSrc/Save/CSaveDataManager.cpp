/*
 * Gives the live save record its default values, resets groups of options and takes over a loaded
 * record. An option is named by its byte offset in the record: GetDefaultMaxMin turns the offset
 * into a default and limits, and SetOptionToDefault writes that default to the live record.
 * Volumes also have to be passed on to the sound front end, which ApplyVolumes does after a reset
 * or a restore. Run-time bits and the platform language are kept outside the record, so replacing
 * it leaves them alone.
 */
#include "TZSrc/Save/CSaveDataManager.h"

#include <cstring>

#include "QXLib/Online/OnlineRecordServices.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SaveUtil.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "platform/Paths.h"

namespace {

// Offsets in a run are 4 apart: {36, 52, 0, 50, -50} covers 36, 40, 44, 48 and 52, each with
// default 0 and limits -50 to 50.
struct OptionRow {
    int32_t first;  // first and last offset of a run of words with the same limits
    int32_t last;
    int32_t def;
    int32_t max;
    int32_t min;
};

// Option words whose limits do not depend on anything at run time.
constexpr OptionRow kFixedOptions[] = {
    {20, 20, 1, 3, 0},
    {24, 28, 0, 1, 0},
    {32, 32, 0, 2, 0},
    {36, 52, 0, 50, -50},
    {56, 56, 0, 1, 0},
    {60, 60, 100, 100, 0},
    {64, 80, 50, 100, 0},
    {88, 88, 0, 1, 0},
    {612, 616, 1, 1, 0},
    {624, 624, 0, 47, 0},
    {628, 632, 0, 1, 0},
    {636, 640, 1, 1, 0},
    {644, 648, 0, 1, 0},
    {652, 652, 1, 2, 0},
    {656, 656, 50, 100, 0},
    {660, 660, 1, 1, 0},
    {19552, 19552, 0, 1, 0},
    {16476, 16476, 0, 1, 0},
    {211804, 211812, 0, 2, 0},
    {211816, 211820, 0, 1, 0},
    {211904, 211904, 0, 1, 0},
};

// Default user team names, 12 UTF-16 units each.
constexpr char16_t kTeamNamesLatin[5][12] = {u"Team 1", u"Team 2", u"Team 3", u"Team 4", u"Team 5"};
constexpr char16_t kTeamNamesTraditional[5][12] = {u"A隊", u"B隊", u"C隊", u"D隊", u"E隊"};
constexpr char16_t kTeamNamesKorean[5][12] = {u"팀 A", u"팀 B", u"팀 C", u"팀 D", u"팀 E"};
constexpr char16_t kTeamNamesSimplified[5][12] = {u"A队", u"B队", u"C队", u"D队", u"E队"};

int32_t VoiceDefault(int32_t platformLanguage)
{
    return platformLanguage == 0 ? 0 : 1;
}

} // namespace

CSaveDataManager::CSaveDataManager()
{
    m_replayList.ClearReplayList();
}

CSaveDataManager* CSaveDataManager::GetInstance()
{
    static CSaveDataManager instance;
    return &instance;
}

SystemData* GetSystemData()
{
    return CSaveDataManager::GetInstance()->GetSystemData();
}

const char* GetNoSaveDataTextId()
{
    return "SVID_NoSaveData";
}

std::string GetSaveFilePath()
{
    const std::string game = SaveUtil::GetGameFolder();
    // Without a game folder the path stays empty; joining the rest would give a path that starts
    // at no known place.
    if (game.empty())
        return {};
    return plat::Paths::Join(plat::Paths::Join(game, SaveUtil::GetKindFolder(SaveKind::kRecord)),
                             SaveUtil::GetFileName(SaveKind::kRecord, -1));
}

// The colour table is tested first because its entries are single bytes, at offsets that need not
// be multiples of 4. Other offsets must be: 38 lies inside the run 36..52 but still ends in the
// fatal report. This calls GetInstance, so it must not be used while the manager is being
// constructed.
SaveOptionLimits GetDefaultMaxMin(int32_t field)
{
    CSaveDataManager* manager = CSaveDataManager::GetInstance();
    const int32_t platform = manager->GetPlatformLanguage();
    // The colour table's bytes: 0..255, 0 as a file written before the table reads them.
    if (field >= SaveOption::kColourTable && field < SaveOption::kColourTable + 3 * SaveOption::kColourEntries)
        return {0, 255, 0};
    if (field % 4 == 0) {
        for (const OptionRow& row : kFixedOptions) {
            if (field >= row.first && field <= row.last)
                return {row.def, row.max, row.min};
        }
        if (field == SaveOption::kLanguage)
            return {platform, 8, 0};
        if (field == SaveOption::kCharacterVoiceLanguage)
            return {VoiceDefault(platform), 2, 0};
        if (field == SaveOption::kOtherVoiceLanguage)
            return {VoiceDefault(platform), 1, 0};
        // This default is not fixed: it is the live record's current character voice language, so
        // that word has to be settled first.
        if (field >= SaveOption::kPerCharacterVoice && field <= SaveOption::kPerCharacterVoiceLast)
            return {GetRecordWord(*manager->GetSystemData(), SaveOption::kCharacterVoiceLanguage), 1, 0};
        if (field == SaveOption::kOnlineEnvironment)
            return {0, GetNetworkBattleWorkInfo().GetDefaultCount() + 1, 0};
    }
    ReportFatalError("GetDefaultMaxMin err");
    return {0, 0, 0};
}

// Changes the live record only; the second copy and the sound front end do not hear of it.
void CSaveDataManager::SetOptionToDefault(int32_t field)
{
    SetRecordWord(m_live, field, GetDefaultMaxMin(field).def);
}

void CSaveDataManager::ApplyVolumes()
{
    ISoundVolumeControl& sound = GetSoundVolumeControl();
    sound.SetMasterVolume(GetRecordWord(m_live, SaveOption::kMasterVolume));
    sound.SetMusicVolume(GetRecordWord(m_live, SaveOption::kMusicVolume));
    sound.SetVoiceVolume(GetRecordWord(m_live, SaveOption::kVoiceVolume));
    sound.SetSVoiceVolume(GetRecordWord(m_live, SaveOption::kSystemVoiceVolume));
    sound.SetSeVolume(GetRecordWord(m_live, SaveOption::kSeVolume));
    sound.SetBgSeVolume(GetRecordWord(m_live, SaveOption::kBgSeVolume));
}

void CSaveDataManager::ResetVolumes()
{
    // Relies on the volume words lying next to each other, 4 bytes apart; an option placed between
    // them would be reset too.
    for (int32_t field = SaveOption::kMasterVolume; field <= SaveOption::kBgSeVolume; field += 4)
        SetOptionToDefault(field);
    ApplyVolumes();
}

void CSaveDataManager::ResetSoundAndLanguage()
{
    ResetVolumes();
    const int32_t scene = GetGameState()->sceneId;
    if (scene != 1 && scene != 25)
        SetOptionToDefault(SaveOption::kLanguage);
    SetOptionToDefault(SaveOption::kCharacterVoiceLanguage);
    SetOptionToDefault(SaveOption::kOtherVoiceLanguage);
    // Read after the default above was written, so every per-character word receives the new
    // value: 0 for platform language 0, 1 for any other.
    const int32_t voice = GetRecordWord(m_live, SaveOption::kCharacterVoiceLanguage);
    for (int32_t field = SaveOption::kPerCharacterVoice; field <= SaveOption::kPerCharacterVoiceLast; field += 4)
        SetRecordWord(m_live, field, voice);
}

void CSaveDataManager::ResetDisplayOptions()
{
    // The table gives these words 1, 50, 1 and 0, in this order.
    for (int32_t field : {652, 656, 660, 19552})
        SetOptionToDefault(field);
}

void CSaveDataManager::ResetStoryOptions()
{
    for (int32_t field : {SaveOption::kMessageSpeed, SaveOption::kNameDisplay, SaveOption::kStorySkipMode})
        SetOptionToDefault(field);
}

void CSaveDataManager::ResetGameOptions()
{
    SetOptionToDefault(620);
    SetOptionToDefault(612);
    SetOptionToDefault(616);
    // Must follow the reset of 616, whose table default of 1 would otherwise undo the forced 0.
    if (m_runtimeFlag)
        SetRecordWord(m_live, 616, 0);
    SetOptionToDefault(644);
    SetOptionToDefault(648);
}

void CSaveDataManager::InitSystemData()
{
    auto* bytes = reinterpret_cast<unsigned char*>(&m_live);
    // The two clears skip bytes 8 to 19, so anything there keeps its old value unless a line below
    // writes it. All defaults that are not 0 must be set after this point.
    std::memset(bytes, 0, 8);
    std::memset(bytes + 20, 0, sizeof(SystemData) - 20);
    m_live.version = SystemData::kVersion;
    std::memcpy(m_live.magic, "Save", 4);
    m_live.size = SystemData::kSize;

    for (int32_t field : {20, 24, 28, 624, 632, 636, 640, 211804})
        SetOptionToDefault(field);
    for (int32_t field = 32; field <= 56; field += 4)
        SetOptionToDefault(field);
    for (int32_t field = 211808; field <= 211820; field += 4)
        SetOptionToDefault(field);
    ResetSoundAndLanguage();
    ResetDisplayOptions();
    ResetGameOptions();
    SetOptionToDefault(628);

    for (auto& row : m_live.padKeyRows)
        std::memcpy(row, GetDefaultPadKeyRow(), 32);
    std::memcpy(m_live.actionKeySet, GetDefaultActionKeySet(), 32);
    std::memcpy(m_live.menuKeySet, GetDefaultMenuKeySet(), 32);

    // Entries 0, 2, 4, 6 and 8 become 1; the odd ones between them keep the 0 from the clear.
    for (int i = 0; i < 5; ++i)
        m_live.words17500[2 * i] = 1;
    m_live.words174476[0] = 512;
    m_live.words174476[1] = 512;
    m_live.word173924 = -1;
    for (auto& word : m_live.words174448)
        word = -1;
    m_live.balance = 20000;

    GetPlayerListBinding().BindLists();
    ApplyVolumes();

    SaveUserTeams& teams = m_live.userTeams;
    for (auto& team : teams.members) {
        for (auto& member : team)
            member = 127;
    }
    // All five teams get a name, but only team 0 starts as present; RestoreUserTeam is the way to
    // bring back the others. Names follow the platform language, not the language option, and all
    // 12 units are copied so that the NUL padding comes along.
    for (int32_t t = 0; t < 5; ++t) {
        std::memcpy(teams.names[t], GetDefaultTeamName(m_platformLanguage, t), 12 * sizeof(char16_t));
        teams.deleted[t] = t == 0 ? 0 : 1;
    }
    std::memset(teams.ones, 1, sizeof teams.ones);
    m_live.profile.platformName[0] = '-';
    m_live.profile.dayOfWeek = 1;
    m_live.profile.timeFrom = 1;
    m_live.profile.timeTo = 1;

    for (SaveTeamRecord& team : m_live.teamRecords) {
        team.inUse = 0;
        const int32_t values[4] = {1, 1, 2, 1};
        for (int i = 0; i < 4; ++i)
            team.values[i] = values[i];
        team.byte17 = 17;
    }
}

void CSaveDataManager::ResetSystemData()
{
    InitSystemData();
    // These bits are not part of the record, so InitSystemData alone would leave them set.
    std::memset(m_runtimeBits, 0, sizeof m_runtimeBits);
}

bool CSaveDataManager::IsSecondCopyValid() const
{
    // The check answers 0 for a good image. RestoreSecondCopy does not test this itself, so ask
    // here before calling it.
    return CheckSystemDataImage(&m_second, sizeof m_second) == 0;
}

// Replaces the whole live record, so changes not yet copied to the second copy are lost. The moves
// work on the live record only, and they come after the copy, which would otherwise overwrite
// their result.
int CSaveDataManager::RestoreSecondCopy()
{
    std::memcpy(&m_live, &m_second, sizeof m_live);
    // What older records kept elsewhere moves to its place once.
    MoveOldPlayCounters(m_live);
    MoveOldMainMenuFlag(m_live);
    ApplyVolumes();
    return 1;
}

bool CSaveDataManager::IsRuntimeBitSet(int32_t n) const
{
    if (n < 0 || n >= kRuntimeBitCount)
        return false;
    // Bit 19 is bit 3 of byte 2, since 19 / 8 is 2 and 19 % 8 is 3.
    return (m_runtimeBits[n / 8] >> (n % 8)) & 1;
}

void CSaveDataManager::SetRuntimeBit(int32_t n)
{
    if (n >= 0 && n < kRuntimeBitCount)
        m_runtimeBits[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

const char16_t* CSaveDataManager::GetDefaultTeamName(int32_t language, int32_t slot)
{
    // A slot outside 0..4 takes the first name instead of reading past the table: language 4 with
    // slot 7 gives "A队".
    if (slot < 0 || slot > 4)
        slot = 0;
    switch (language) {
    case 2:
        return kTeamNamesTraditional[slot];
    case 3:
        return kTeamNamesKorean[slot];
    case 4:
        return kTeamNamesSimplified[slot];
    default:
        return kTeamNamesLatin[slot];
    }
}

void CSaveDataManager::ResetManagerForTests()
{
    SaveUtil::GetInstance().Reset();
    // The records return to all zeros, as in a new manager, and not to the defaults; a test that
    // needs those calls InitSystemData afterwards.
    std::memset(&m_live, 0, sizeof m_live);
    std::memset(&m_second, 0, sizeof m_second);
    std::memset(m_story, 0, sizeof m_story);
    m_replayList.ClearReplayList();
    m_state = kStateIdle;
    m_operation = 0;
    m_kind = 0;
    m_number = -1;
    m_result = 0;
    m_jobReplayEntry = -1;
    m_jobRestoresEntry = false;
    m_platformLanguage = 0;
    m_dateStyle = 0;
    m_runtimeFlag = false;
    std::memset(m_runtimeBits, 0, sizeof m_runtimeBits);
    m_loadStatus[0] = m_loadStatus[1] = 0;
}

// Clears the request words alone; the replay entry noted for a job and its restore mark stay as
// they are.
void CSaveDataManager::DropRequestForTests()
{
    m_state = kStateIdle;
    m_operation = 0;
    m_kind = 0;
    m_number = -1;
    m_result = 0;
}

// The argument is ignored, so every call sends the same event.
void CSaveDataManager::PostViewEvent(int32_t)
{
    constexpr int32_t kViewEvent = 26;
    NotifySystemEvent(QX_SystemEvent{kViewEvent, 0});
}
