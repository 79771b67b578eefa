#pragma once
// The movie operations of a movie texture (a texture list whose movie flag is 1): up to
// eight movies loaded, one current, played into the list's texture.
#include <cstdint>

namespace plat::gpu {
class BaseTexture;
}

class QX_CMovieTexture {
public:
    virtual ~QX_CMovieTexture() = default;

    // Selects the movie when it is loaded already, else loads it into the next of the
    // eight slots. `file` is a content path ("data/..."), a stored name ("asset/....bin")
    // or a plain file path. 1 on success; 0 with the reason in `error` (256 bytes, may be
    // null).
    virtual int Open(const char* file, float volume, float balance, char* error) = 0;
    // Clears the texture and plays the current movie (looping when `loop` is not 0).
    virtual int Play(int loop) = 0;
    // Stops the current movie and rewinds it.
    virtual int Stop() = 0;
    virtual int Pause() = 0;
    // Moves the current movie to a time in seconds; 1 on success.
    virtual int Seek(double seconds) = 0;
    // Once a frame: 1 when the current movie has just ended (not looping); a looping movie
    // at its end starts over and answers 0.
    virtual int CheckEnd() = 0;
    // Closes every loaded movie and frees the texture and frame buffers.
    virtual int Release() = 0;
    virtual int IsReady() = 0;
    virtual int IsStopped() = 0;
    virtual int HasNewFrame() = 0;
    // The texture the current frame is drawn from.
    virtual plat::gpu::BaseTexture* GetD3DTexture() = 0;
};
