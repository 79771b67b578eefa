#pragma once
// The room music: 35 entries, entry 0 a random pick among 1-34, the others one archive
// each under "data/sound/BGM/". The room's music id (the layout's BGM id) is an entry
// index; an index outside 0-34 plays entry 1.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"

constexpr int32_t kClubRoomMusicCount = 35;
constexpr int32_t kClubRoomMusicRandom = 0;
// The music archive's buffer (the room's music) and the popup's preview buffer.
constexpr int32_t kClubRoomMusicSlot = 279;
constexpr int32_t kClubRoomMusicPreviewSlot = 2898;

// The entries: kind (2 for entry 0, else 0), display name, "<base>.pac".
const std::vector<Scene::Common::UI::BgmTrackEntry>& GetClubRoomMusicList();
// The entry an id plays: 0 draws one of 1-34 (`randRange`(1, 34), stream 0 when null),
// an id outside 1-34 is 1.
int32_t ResolveClubRoomMusicEntry(int32_t id, int32_t (*randRange)(int32_t, int32_t) = nullptr);
// "data/sound/BGM/" + the archive name of a resolved entry (1-34).
std::string GetClubRoomMusicPath(int32_t entry);
// The wave the archive's bank holds: the archive name up to its last "." + ".wav".
std::string GetClubRoomMusicWaveName(const char* archiveName);

// The largest archive of the list (entries 1-34), worked out once from the file sizes
// (`fileSize` null: the content's); a missing archive counts 0. The buffers of the room's
// music and of the popup's preview are this large, so no entry's read passes its slot.
int32_t GetBgmBufferSize(int64_t (*fileSize)(const char*) = nullptr);
// Forgets the size worked out (tests; new content).
void ResetBgmBufferSize();
