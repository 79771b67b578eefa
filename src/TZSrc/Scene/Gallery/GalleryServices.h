#pragma once
// What the gallery's parts ask of the rest of the game, in one seam: the menu keys of the
// main pad, the menu sounds and the music, the key guide, the picture reads and the
// textures made from them, the movie texture, and the save data's item questions. The
// scene uses the engine's (the default); tests install fakes.
#include <cstdint>
#include <string>

class QX_CMovieTexture;
class cons_Base;

class IGalleryServices {
public:
    virtual ~IGalleryServices() = default;

    // ---- Menu keys of the main pad (no exclusive name) -----------------------------------
    virtual bool IsKeyTrigger(int32_t key) = 0;   // pressed this frame
    virtual bool IsKeyRepeat(int32_t key) = 0;    // pressed or repeating
    virtual bool IsKeyPress(int32_t key) = 0;     // held

    // ---- Sounds ---------------------------------------------------------------------------
    virtual void PlaySe(const char* wave) = 0;
    // All three music volumes to the percent over that many frames.
    virtual void FadeAllMusic(int32_t percent, int32_t frames) = 0;
    // Cue 0 of sound slot 5 (the gallery's music) again at 100 % with play argument 4.
    virtual void RestartMusic() = 0;
    virtual void StopEverySound() = 0;
    // Sound slot 5 from the package in a file-buffer slot (the shop's voice and music
    // items, and the gallery's own music afterwards); cue `cue` of slot 5 with the argument.
    virtual void SetupMusicSlot(int32_t bufferSlot) = 0;
    virtual void PlayMusicCue(int32_t cue, int32_t argument) = 0;

    // ---- Key guide ------------------------------------------------------------------------
    virtual void ShowKeyGuide(const char* textId) = 0;
    virtual void RestartKeyGuide() = 0;

    // ---- Picture packages -----------------------------------------------------------------
    // Frees the file-buffer slot, sizes it from the file and queues the read; false (the
    // slot left empty) when the file cannot be opened or the ring is full.
    virtual bool StartRead(const char* path, int32_t bufferSlot, int32_t* request) = 0;
    // 0 still reading, 1 done, -1 failed.
    virtual int32_t PollRead(int32_t request) = 0;
    virtual void ReleaseRead(int32_t request) = 0;
    // A read of the gallery failed: the game state's two file-error report words (1, 0) and
    // the file named on stderr and in "assert.txt".
    virtual void ReportReadFailure(const char* path) = 0;

    // ---- Textures -------------------------------------------------------------------------
    // A texture list of one texture for a picture pattern; -1 when none can be made.
    virtual int32_t CreatePatternList() = 0;
    // The list's texture becomes the image file (which must stay in memory while shown);
    // false with the reason when it is no image.
    virtual bool SetPatternImage(int32_t list, const uint8_t* data, uint32_t size, std::string* why) = 0;
    // The list's texture goes (before the file it points into is freed).
    virtual void ClearPatternImage(int32_t list) = 0;

    // ---- Movie ----------------------------------------------------------------------------
    // The movie texture list (product 4 of the platform class generator) with its handle;
    // null when none can be made.
    virtual QX_CMovieTexture* CreateMovieTexture(int32_t* handle) = 0;
    // The same list again while its handle still names it; null once it went.
    virtual QX_CMovieTexture* GetMovieTexture(int32_t handle) = 0;

    // ---- Save data ------------------------------------------------------------------------
    // The three questions of an item's flag id: 0 seen, 1 unlocked, 2 owned.
    virtual int32_t AskItem(int32_t flagId, int32_t question) = 0;
    // The item was looked at.
    virtual void NoteItemViewed(int32_t flagId) = 0;
};

IGalleryServices& GetGalleryServices();
// nullptr restores the engine's services. The caller keeps ownership.
void SetGalleryServices(IGalleryServices* services);
// The engine's services whatever is installed (fakes that keep some of them forward there).
IGalleryServices& GetEngineGalleryServices();

// The image set of the mode word: "gr_gallery" in gallery mode, "gr_itemshop" otherwise.
cons_Base& GetGalleryImageSet(int32_t mode);
// The texture of an image by name: the mode's set first, then the resident set; -1 when
// neither holds it.
int32_t FindGalleryImage(int32_t mode, const char* name);
// The game state's mode word.
int32_t GetGalleryMode();
