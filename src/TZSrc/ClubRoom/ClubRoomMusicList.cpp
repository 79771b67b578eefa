/*
 * Turns a room's music id into the archive to load, the wave name inside it and a buffer size for
 * the archives. The name table feeds a list built once; paths take their file name from that list,
 * and the buffer size is the largest file found over those paths. That size is kept between calls
 * until ResetBgmBufferSize drops it.
 */
#include "TZSrc/ClubRoom/ClubRoomMusicList.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

namespace {

using Scene::Common::UI::BgmTrackEntry;

constexpr const char* kMusicFolder = "data/sound/BGM/";

struct MusicName {
    const char* display;
    const char* base;
};
// The row number is the music id that saved layouts hold, so moving or inserting a row changes
// what existing rooms play.
constexpr MusicName kMusic[kClubRoomMusicCount] = {
    {"bgm_random", "bgm_random"},
    {"bgm004", "bgm004"},
    {"bgm000", "bgm000"},
    {"bgm001", "bgm001"},
    {"bgm002", "bgm002"},
    {"bgm003", "bgm003"},
    {"bgm005", "bgm005"},
    {"bgm007", "bgm007"},
    {"bgm008", "bgm008"},
    {"bgm011", "bgm011"},
    {"bgm014", "bgm014"},
    {"bgm016", "bgm016"},
    {"bgm018", "bgm018"},
    {"bgm0008_GM192_ver2", "0008_GM192_ver2"},
    {"bgm0010_GM193_ver2", "0010_GM193_ver2"},
    {"bgm0017_GM037", "0017_GM037"},
    {"bgm0015_GM026", "0015_GM026"},
    {"bgm0016_GM028", "0016_GM028"},
    {"bgm0018_GM063", "0018_GM063"},
    {"bgm0019_GM179", "0019_GM179"},
    {"bgm0011_DM020", "0011_DM020"},
    {"bgm0013_GM013", "0013_GM013"},
    {"bgm0012_DM037", "0012_DM037"},
    {"bgm0014_GM015", "0014_GM015"},
    {"bgm0020_GM118", "0020_GM118"},
    {"bgm036", "bgm036"},
    {"bgm044", "bgm044"},
    {"bgm037", "bgm037"},
    {"bgm038", "bgm038"},
    {"bgm039", "bgm039"},
    {"bgm041", "bgm041"},
    {"bgm047", "bgm047"},
    {"bgm048", "bgm048"},
    {"bgm049", "bgm049"},
    {"bgm050", "bgm050"},
};

// -1 means not worked out yet; 0 is a finished result and is not measured again.
int32_t g_bufferSize = -1;

int32_t DefaultRandRange(int32_t min, int32_t max) { return GetRandRange(min, max, 0); }

} // namespace

const std::vector<BgmTrackEntry>& GetClubRoomMusicList()
{
    static const std::vector<BgmTrackEntry> list = [] {
        std::vector<BgmTrackEntry> entries(kClubRoomMusicCount);
        for (int32_t i = 0; i < kClubRoomMusicCount; ++i) {
            entries[size_t(i)].kind = i == kClubRoomMusicRandom ? BgmTrackEntry::kRandom : BgmTrackEntry::kTrack;
            std::snprintf(entries[size_t(i)].label, sizeof entries[size_t(i)].label, "%s", kMusic[i].display);
            std::snprintf(entries[size_t(i)].fileName, sizeof entries[size_t(i)].fileName, "%s.pac", kMusic[i].base);
        }
        return entries;
    }();
    return list;
}

int32_t ResolveClubRoomMusicEntry(int32_t id, int32_t (*randRange)(int32_t, int32_t))
{
    if (id == kClubRoomMusicRandom)
        return (randRange ? randRange : DefaultRandRange)(1, kClubRoomMusicCount - 1);
    // 34 stays 34, while 35 and -3 both become 1.
    return id < 1 || id >= kClubRoomMusicCount ? 1 : id;
}

std::string GetClubRoomMusicPath(int32_t entry)
{
    // Entry 0 becomes 1 before resolving; otherwise each call would make its own random draw and
    // two calls could name different archives.
    return std::string(kMusicFolder) + GetClubRoomMusicList()[size_t(ResolveClubRoomMusicEntry(entry == 0 ? 1 : entry))].fileName;
}

std::string GetClubRoomMusicWaveName(const char* archiveName)
{
    std::string name = archiveName ? archiveName : "";
    // Only the last dot counts: "0008_GM192_ver2.pac" gives "0008_GM192_ver2.wav". A null name
    // gives just ".wav".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ".wav";
}

int32_t GetBgmBufferSize(int64_t (*fileSize)(const char*))
{
    // Once a size is kept, passing another fileSize has no effect until the reset.
    if (g_bufferSize >= 0)
        return g_bufferSize;
    if (!fileSize)
        fileSize = ContentFileSize;
    int64_t largest = 0;
    for (int32_t i = 1; i < kClubRoomMusicCount; ++i) {
        const int64_t size = fileSize(GetClubRoomMusicPath(i).c_str());
        // Starting from 0, a zero or negative size never wins, and the INT32_MAX limit keeps the
        // cast below exact.
        if (size > largest && size <= INT32_MAX)
            largest = size;
    }
    g_bufferSize = int32_t(largest);
    return g_bufferSize;
}

void ResetBgmBufferSize() { g_bufferSize = -1; }
