#pragma once
// The match's resource loader: reads every file a match needs into fixed slots of the file
// buffer table, by game type, match options and the players' characters, through the file
// request ring. The scene's wait-load phase polls it: the first poll queues and issues every
// request, later polls wait for them, and completion is reported on the third poll at the
// earliest.
//
// A request the ring refuses (the ring is full) is issued again on the next poll; it never
// counts as done. Each finished read gives its ring slot back at once (so a match that
// asks more than the ring holds still loads); when every read has finished the loader
// checks its files: a file that is missing, empty, failed in the ring, or (a ".pac") not a
// package ends the match with the fatal report naming its path and slot, before anything
// is built from it. The game type's mode data (file buffer 2798) is the exception: a
// missing one is named once on stderr and the match plays without it. Character ids of 128 or more, or naming no filled record (127 is the
// neutral record), are refused before any path is made: that player's files are left out
// and "assert.txt" says so.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/UI/ArchiveReadDefaults.h"

// Where the loader reads (the request ring, the file buffer table, the content file size)
// and where its images go; tests replace them. Null members take the process's own.
struct MainGameLoaderServices : ArchiveReadServices {
    // An image of a build step into the scene's texture table (RegisterSceneImage).
    bool (*registerImage)(const char* name, const uint8_t* data, uint32_t size) = nullptr;
};
void SetMainGameLoaderServices(const MainGameLoaderServices* services);

class MainGameLoader {
public:
    static constexpr int32_t kNoCharacter = 127;
    static constexpr int32_t kCharacterSlots = 8;
    // Request ids before the ring holds the read.
    static constexpr int32_t kNotIssued = -1;
    static constexpr int32_t kNothingToRead = -2;
    // The read finished and its ring slot went back to the ring.
    static constexpr int32_t kFinished = -3;

    struct Request {
        char path[256];    // every path begins with "data/"
        int32_t slot;      // file buffer slot
        int32_t size;      // the file's size when requested
        int32_t id;        // request ring id; kNotIssued, or kNothingToRead for an empty file
        int32_t optional;  // 1: requested only because the file exists
        int32_t failed;    // 1: the ring reported the read failed
    };

    enum Phase : int32_t { kPhaseQueue = 0, kPhaseWait = 1, kPhaseDone = 2, kPhaseFailed = 3 };

    MainGameLoader();
    virtual ~MainGameLoader();
    MainGameLoader(const MainGameLoader&) = delete;
    MainGameLoader& operator=(const MainGameLoader&) = delete;

    bool Start();
    void Restart();
    // True once loading is complete; false while it runs and after a fatal file error.
    bool Poll();
    void BuildResources();
    void LoadModeData();
    // Loads the match events' program the loader read (file buffer 2799) into the match
    // events' script and starts its "MatchStart" (EventPrograms.h); a content without the
    // program is named once and the match runs no events.
    void StartEventProgram();

    int32_t GetPhase() const { return phase; }
    bool IsStarted() const { return started != 0; }

    const std::vector<Request>& GetRequests() const { return requests; }
    const std::array<int32_t, kCharacterSlots>& GetCharacterIds() const { return characterIds; }
    // The requests of the last queue, kept after the reads are done (path, slot).
    const std::vector<Request>& GetQueued() const { return queued; }

private:
    void QueueAll();
    void QueueCharacters(int32_t type);
    void QueueCharacter(int32_t id, int32_t base, int32_t type, bool second);
    void QueueStages(int32_t type);
    void QueueInterface(int32_t type);
    void QueueMusic(int32_t type);
    void QueueModeData(int32_t type);
    // Appends the request and issues it at once when the ring takes it.
    void Add(const char* path, int32_t slot, bool optional = false);
    // Issues a request the ring has not taken yet; false when the ring is full.
    bool Issue(Request& request);
    // The first of the loader's files that cannot be used, or null (a missing mode-data
    // file, or one of a reader not run yet, is skipped and said on stderr).
    const Request* FindBrokenFile() const;
    void ReleaseRequests();

    std::vector<Request> requests;
    std::vector<Request> queued;
    std::array<int32_t, kCharacterSlots> characterIds{};
    int32_t phase = kPhaseQueue;
    uint8_t started = 0;
};
