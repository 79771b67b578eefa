/*
 * Lets gallery code run in a test without real input, sound, disk or movie playback. Records,
 * RecordBytes and PicturePackage build input bytes, which go straight to the item lists through
 * ReadList or into FakeServices::files under a path. A read then runs through StartRead, repeated
 * PollRead calls and ReleaseRead, with the bytes landing in the shared FileBufferTable.
 * GallerySuite installs one FakeServices before a test and undoes the global state afterwards,
 * because the item lists, buffer table and game state are shared by the whole process.
 */
#pragma once
// What the gallery's tests share: item lists written with the content tools' record
// writer, the game state's mode word put back afterwards, and fake services that hold the
// keys, record the sounds, guides, reads, textures and movie calls, and serve picture
// packages from memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Movie/QX_CMovieTexture.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"
#include "content/GalleryContent.h"
#include "content/PackageWriter.h"

namespace gallery_test {

// "name:kind" records (kind 0 when left out); "title" and "dummy" as they are.
inline std::vector<content_tools::GalleryItemRecord> Records(const std::vector<std::string>& names)
{
    std::vector<content_tools::GalleryItemRecord> out;
    for (const std::string& n : names) {
        content_tools::GalleryItemRecord r;
        const size_t colon = n.find(':');
        // Without a colon, find gives npos and substr takes the whole string. "bus:2" gives the
        // name "bus" and kind 2. Text after the colon must start with a number, or stoi throws.
        r.name = n.substr(0, colon);
        r.kind = colon == std::string::npos ? 0 : std::stoi(n.substr(colon + 1));
        r.zoomBase = 3000;
        // The size is taken before the push, so the flag id equals the record's index: 0 for the
        // first name, 1 for the second. NoteItemViewed collects these ids in viewed.
        r.flagId = int32_t(out.size());
        out.push_back(r);
    }
    return out;
}

inline std::vector<uint8_t> RecordBytes(const std::vector<std::string>& names, bool last = true)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::WriteGalleryItemRecords(Records(names), last, bytes, &error)) << error;
    return bytes;
}

// Lays the records into a list in the mode; the reader's answer.
inline bool ReadList(int32_t list, const std::vector<std::string>& names, int32_t mode, std::string* error = nullptr)
{
    const std::vector<uint8_t> bytes = RecordBytes(names);
    return GalleryItemList::GetInstance().ReadEntry(list, bytes.data(), uint32_t(bytes.size()), mode, error);
}

// A picture package of n patterns (each a tiny placeholder file; the fake textures do not
// decode them).
inline std::vector<uint8_t> PicturePackage(int32_t patterns, const char* inner = "fhd_ads.pac")
{
    std::vector<content_tools::PackageEntry> entries;
    // Pattern p is 16 bytes of the value p + 1, so p0.hip holds ones and p1.hip twos, and a test
    // can tell from the stored image which pattern was set.
    for (int32_t p = 0; p < patterns; ++p)
        entries.push_back({"p" + std::to_string(p) + ".hip", std::vector<uint8_t>(16, uint8_t(p + 1))});
    std::vector<uint8_t> nested, outer;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), nested, &error)) << error;
    // The patterns sit two levels deep: the outer package has a single entry, named by inner,
    // whose bytes are the package of patterns.
    EXPECT_TRUE(content_tools::BuildPackage({{inner, nested}}, content_tools::PackageOptions(), outer, &error)) << error;
    return outer;
}

class FakeMovie : public QX_CMovieTexture {
public:
    bool openFails = false;
    std::vector<std::string> calls;
    std::string opened;
    // Negative until Open stores the volume it was given, so an unopened movie can be told from
    // one opened at volume 0.
    float volume = -1.0f;
    int endNext = 0;
    int Open(const char* file, float v, float, char* error) override
    {
        calls.push_back("Open");
        opened = file;
        volume = v;
        // The attempt is already in calls and opened by now, so a failed open is recorded too. The
        // caller's error buffer must hold 256 bytes.
        if (openFails) {
            std::snprintf(error, 256, "cannot open");
            return 0;
        }
        return 1;
    }
    int Play(int) override { return calls.push_back("Play"), 1; }
    int Stop() override { return calls.push_back("Stop"), 1; }
    int Pause() override { return 1; }
    int Seek(double) override { return 1; }
    int CheckEnd() override
    {
        // The end signal is given once: a test sets endNext, the next CheckEnd returns it, and
        // later calls return 0 until it is set again.
        const int e = endNext;
        endNext = 0;
        return e;
    }
    int Release() override { return calls.push_back("Release"), 1; }
    int IsReady() override { return 1; }
    int IsStopped() override { return 0; }
    int HasNewFrame() override { return 1; }
    plat::gpu::BaseTexture* GetD3DTexture() override { return nullptr; }
};

class FakeServices : public IGalleryServices {
public:
    // Nothing here advances a frame, so the keys stay triggered until the test calls Clear or
    // replaces them with another Press.
    std::set<int32_t> triggered, held;   // this frame's keys (repeat = trigger here)
    std::vector<std::string> sounds, guides, reads, failures;
    int32_t guideRestarts = 0, musicRestarts = 0, stops = 0;
    std::vector<std::pair<int32_t, int32_t>> musicFades;
    std::map<std::string, std::vector<uint8_t>> files;   // path -> bytes; missing: cannot start
    std::set<std::string> failingReads;                   // start, then fail
    // Copied into each request when it starts, so a change affects only later reads.
    int32_t pendingFrames = 1;                            // polls before a read is done
    std::map<int32_t, std::pair<std::string, int32_t>> requests;  // id -> path, polls left
    int32_t nextRequest = 0;
    std::map<int32_t, std::vector<uint8_t>> textures;     // list -> image bytes
    int32_t nextList = 100;
    FakeMovie movie;
    bool noMovie = false;
    std::vector<int32_t> viewed;

    void Press(std::initializer_list<int32_t> keys) { triggered = keys; }
    void Hold(std::initializer_list<int32_t> keys) { held = keys; }
    void Clear()
    {
        triggered.clear();
        held.clear();
    }

    bool IsKeyTrigger(int32_t key) override { return triggered.count(key) != 0; }
    bool IsKeyRepeat(int32_t key) override { return triggered.count(key) != 0; }
    bool IsKeyPress(int32_t key) override { return held.count(key) != 0 || triggered.count(key) != 0; }
    void PlaySe(const char* wave) override { sounds.push_back(wave); }
    void FadeAllMusic(int32_t percent, int32_t frames) override { musicFades.push_back({percent, frames}); }
    void RestartMusic() override { ++musicRestarts; }
    void StopEverySound() override { ++stops; }
    void SetupMusicSlot(int32_t) override {}
    void PlayMusicCue(int32_t, int32_t) override {}
    void ShowKeyGuide(const char* textId) override { guides.push_back(textId); }
    void RestartKeyGuide() override { ++guideRestarts; }
    bool StartRead(const char* path, int32_t slot, int32_t* request) override
    {
        // Noted before the path is looked up, so refused reads are listed as well.
        reads.push_back(path);
        const auto found = files.find(path);
        if (found == files.end() && !failingReads.count(path))
            return false;
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        if (found != files.end()) {
            // The whole file is in the slot's buffer before the first poll; PollRead only delays
            // the answer. A path found only in failingReads gets a request but no buffer.
            buffers.Alloc(uint32_t(slot), int32_t(found->second.size()));
            std::copy(found->second.begin(), found->second.end(), buffers.GetBuffer(uint32_t(slot)));
        }
        *request = nextRequest++;
        requests[*request] = {path, pendingFrames};
        return true;
    }
    int32_t PollRead(int32_t request) override
    {
        auto& r = requests.at(request);
        // The count is tested before it drops. With pendingFrames 1 the first poll returns 0 and
        // the second returns 1, or -1 for a failing path. Polling a released id throws from at.
        if (r.second-- > 0)
            return 0;
        return failingReads.count(r.first) ? -1 : 1;
    }
    void ReleaseRead(int32_t request) override { requests.erase(request); }
    void ReportReadFailure(const char* path) override
    {
        failures.push_back(path);
        GameState* game = GetGameState();
        // Written to the real game state, which outlives the test; TearDown sets both values back
        // to 0.
        game->fileErrorReport[0] = 1;
        game->fileErrorReport[1] = 0;
    }
    int32_t CreatePatternList() override { return nextList++; }
    bool SetPatternImage(int32_t list, const uint8_t* data, uint32_t size, std::string*) override
    {
        // Keeps its own copy, so the stored image stays valid after the caller's buffer is freed.
        textures[list].assign(data, data + size);
        return true;
    }
    void ClearPatternImage(int32_t list) override { textures.erase(list); }
    QX_CMovieTexture* CreateMovieTexture(int32_t* handle) override
    {
        *handle = 7;
        // The handle is filled in even when no movie is returned. Every call hands out the same
        // member, which this object owns, so the caller must not delete it; Release merely records
        // the call.
        return noMovie ? nullptr : &movie;
    }
    QX_CMovieTexture* GetMovieTexture(int32_t) override { return noMovie ? nullptr : &movie; }
    int32_t AskItem(int32_t, int32_t) override { return 1; }
    void NoteItemViewed(int32_t flagId) override { viewed.push_back(flagId); }

    int32_t Count(const std::vector<std::string>& list, const std::string& what) const
    {
        return int32_t(std::count(list.begin(), list.end(), what));
    }
};

// Installs the fake services, gives the item lists their arrays and mode 9; everything
// back afterwards.
class GallerySuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGalleryServices(&fake);
        // Must be read before the next line overwrites it, as TearDown restores from this copy.
        savedMode = GetGameState()->matchMode;
        GetGameState()->matchMode = kGalleryModeGallery;
        GalleryItemList::GetInstance().Allocate();
    }
    void TearDown() override
    {
        // The fake is a member and dies with the fixture after TearDown, so the global pointer to
        // it has to be cleared here.
        SetGalleryServices(nullptr);
        GetGameState()->matchMode = savedMode;
        GetGameState()->fileErrorReport[0] = GetGameState()->fileErrorReport[1] = 0;
        GalleryItemList::GetInstance().Release();
        FileBufferTable::GetInstance().FreeNonResident();
    }

    FakeServices fake;
    int32_t savedMode = 0;
};

} // namespace gallery_test
