#pragma once
// Reads the title's character, voice and music packs once per visit: the shared character
// images and palettes, the per-character title images and palettes, the title actions, the
// title music and the logo and title-call voices. IsLoaded answers true one frame after the
// last read finished, never in the same frame.
#include <cstdint>
#include <memory>
#include <vector>

class TitleCharacterLoader {
public:
    enum State : uint8_t { kIdle = 0, kLoading = 1, kLoaded = 2 };
    struct File {
        uint32_t slot;
        const char* path;  // under "data/"
    };
    static constexpr File kCharacterFiles[] = {{146, "char/char_e0_img.pac"},
                                               {149, "char/char_e0_pal.pac"},
                                               {2412, "title/character/char_title_img.pac"},
                                               {2413, "title/character/char_title_pal.pac"},
                                               {2414, "title/character/char_title_json.pac"}};
    static constexpr File kMusicFile = {268, "sound/BGM/bgm000.pac"};
    static constexpr File kVoiceFile = {270, "sound/Voice/voicetitlecall.pac"};

    TitleCharacterLoader();
    virtual ~TitleCharacterLoader();

    // Makes the loader work (a loader never enabled does nothing).
    void Enable();
    // Queues the reads: the five character packs, the music, the voices.
    void Start();
    // True when not loading. While loading, once every read is done the requests are
    // released and the state is loaded, but false is answered in that frame.
    bool IsLoaded();
    // Releases the requests still listed and frees the character packs' slots (and 159);
    // the music and voice packs stay loaded.
    void Unload();

    uint8_t GetState() const { return m_private ? m_private->state : uint8_t(kIdle); }

private:
    struct Private {
        std::vector<int32_t> requests;
        uint8_t state = kIdle;
    };
    uint8_t m_enabled = 0;
    std::unique_ptr<Private> m_private;
};
