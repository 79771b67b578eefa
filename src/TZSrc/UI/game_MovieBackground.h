#pragma once
// A movie inside a framed rectangle, with the loading letters while a movie is opened or
// switched. Movies are "data/movie/NAME.wmv" in the content folder, played at the volume
// of the save record's music and master settings.
//
// States: waiting (ten updates after ChangeMovie: the loading letters), playing (the
// movie's frames), stopped (the frame alone, or with the letters when asked to keep them)
// and failed (an open failed, or the name did not fit the path: nothing is drawn or
// updated until the next ChangeMovie).
//
// The widget plays either through a movie texture list of the engine (registered in the
// texture-list manager; checked before each use, since a scene's release may take it) or
// through a MultiMovieTexture of its own.
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {

class game_LoadingAnimationUI;

// The path of a movie: "data/movie/" + name + ".wmv"; false (an empty path) when the name
// is null or the path would not fit the 256-character buffer with its terminator.
bool MakeMoviePath(const char* name, char (&path)[256]);
// (music / 100) x (master / 100) x 1.25 from the save record, within 0 .. 1.
float GetMovieVolume();

class game_MovieBackground {
public:
    static constexpr int32_t kWaitLength = 10;
    static constexpr uint32_t kBackingColour = 0xFFF9F9F9u;
    // Below this width the loading letters show at 0.8 of their size.
    static constexpr float kSmallWidth = 533.3336f;

    // The corner colours of the movie picture: top-left, top-right, bottom-left,
    // bottom-right.
    struct Colours {
        uint32_t corner[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    };

    game_MovieBackground();
    // Closes the movie; an owned texture goes with the widget.
    ~game_MovieBackground();
    game_MovieBackground(const game_MovieBackground&) = delete;
    game_MovieBackground& operator=(const game_MovieBackground&) = delete;

    // useMulti: a MultiMovieTexture of the widget's own; otherwise a movie texture list of
    // the platform class generator, registered in the texture-list manager.
    void Initialize(float width, float height, int32_t loop, int32_t keepLoading, int32_t useMulti);
    // Opens the movie at once on an owned MultiMovieTexture (nothing otherwise).
    void AddMovie(const char* name);
    // The movie to open once the wait is over; clears a failure and restarts the letters.
    void ChangeMovie(const char* name);
    // The wait counter while waiting; at the wait's end whether the open succeeded; then
    // the movie's end check (looping) or, once it stopped, the result of stopping it.
    int32_t Update();
    void Draw(float x, float y, float depth, int32_t layer, bool centred);
    // Never centred.
    void DrawWithColours(float x, float y, float depth, int32_t layer, const Colours& colours);
    int32_t IsReady();
    int32_t HasFrame();
    int32_t IsStopped();
    int32_t Stop();
    // Closes the movie, drops an owned texture and the letters; the widget stays usable
    // after another Initialize.
    void Release();

    bool IsFailed() const;
    int32_t GetTextureHandle() const;
    int32_t GetWaitCounter() const;
    int32_t GetFrameCounter() const;
    float GetWidth() const;
    float GetHeight() const;
    game_LoadingAnimationUI& GetLoadingAnimation();

private:
    struct Block;
    void DrawAll(float x, float y, float depth, int32_t layer, bool centred, const Colours& colours);
    std::unique_ptr<Block> m_block;
};

} // namespace Scene::Common::UI
