#pragma once
// The picture viewer and the movie viewer of a gallery tab.
//
// Pictures: an item's package "data/gallery/<name>.pac" holds a nested package
// "fhd_ads.pac" (else "fhd_hds.pac", else "hd_hds.pac") whose entries are the picture's
// patterns, up to five variants of one picture, each made into the texture of one of the
// viewer's five pattern lists. The one picture slot keeps the last picture loaded, so
// opening it again needs no read. A picture is shown over a white backdrop, fades in, can
// be panned and zoomed within limits derived from the item's zoom base, and switches
// pattern through a fade. A read that fails, or a package without patterns, is reported
// (the game state's file-error report words and the file named on stderr) and the viewer
// closes back to browsing.
//
// Movies: "data/movie/<name>.wmv" on a movie texture over the whole screen; its first 20
// frames stay hidden behind the browsing task's veil. A movie that cannot be opened is
// reported and nothing plays. Stopping a movie joins its decode thread, so releasing it
// right after is safe.
#include <cstdint>
#include <string>

#include "TZSrc/Scene/Gallery/GalleryParts.h"

class QX_CMovieTexture;

namespace Gallery {

class ImageViewer : public ItemBase {
public:
    static constexpr int32_t kPatterns = 5;
    static constexpr int32_t kPictureSlot = 2833;
    static constexpr int32_t kSoundSlot = 2838;
    static constexpr int32_t kNone = 0x7FFFFFFF;

    enum State : int32_t { kLoading = 0, kShowing = 1, kClosing = 2, kClosed = 3, kSwitchPattern = 4, kSwitchPicture = 5 };

    ImageViewer(GalleryItem* items, int32_t count, int32_t list);
    // The five pattern lists.
    bool Start() override;
    void Update(int32_t argument) override;
    void Draw() override;
    // The picture slot's buffer freed, the item forgotten.
    void Release() override;

    void Open(int32_t item);
    void ResetView();
    void StartLoad(int32_t item);
    bool FinishLoad();
    int32_t GetPatternCount() const;
    int32_t GetPatternTexture(int32_t pattern) const;
    void ClampPan();
    const char* GetGuideText() const;
    bool IsShowingSomething() const { return m_state != kClosed; }

    GalleryItem* items;
    int32_t count, list;
    float panX = 0.0f, panY = 0.0f, zoom = 1.0f, zoomMin = 1.0f, zoomMax = 1.0f;
    float alpha = 0.0f;
    struct PictureSlot {
        int32_t bufferSlot = kPictureSlot;
        int32_t item = -1;
        int32_t patternCount = 0;
        int32_t lists[kPatterns] = {kNone, kNone, kNone, kNone, kNone};
    } slot;
    int32_t currentItem = -1;
    int32_t pattern = 0, nextPattern = 0;
    int32_t guide = 1;
    int32_t loading = 0;
    int32_t played = 0;
    int32_t pictureRequest = kNone, soundRequest = kNone;
    int32_t pendingItem = -1;
    std::string readPath;   // the picture package being read

private:
    bool IsSoundItem(int32_t item) const;
    void FailLoad(const char* path);
    void ForgetPicture();
};

class MovieViewer : public ItemBase {
public:
    static constexpr int32_t kStartDelay = 20;

    MovieViewer(GalleryItem* items, int32_t count);
    bool Start() override;
    void Update(int32_t argument) override;
    void Draw() override;
    // A movie still running is stopped and released.
    void Release() override;

    // Only for a movie item: opens and plays it; whether a movie started.
    bool Play(int32_t item);
    // Stops a running movie (its decode thread joined) and releases it; ended = 1.
    void Stop();
    bool HasEnded() const { return ended != 0; }
    // The movie's volume from the save record's two volume words (offsets 0x3C and 0x44).
    static float MovieVolume();

    GalleryItem* items;
    int32_t count;
    int32_t texture = -1;
    int32_t ended = 1;
    int32_t delay = 0;

private:
    QX_CMovieTexture* Movie() const;
};

} // namespace Gallery
