#pragma once
// The movies of the built test content, decoded for the device's movie lists on a clock the
// test moves: the FFmpeg back end, the content folder and its key, and the movie texture
// lists the suite's class generator hands out (`setLists`, e.g. GameTextSuite's
// SetMovieLists). All put back when the object goes.
#include <string>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "platform/Movie.h"

namespace test_support {

class ContentMovies {
public:
    explicit ContentMovies(void (*setLists)(QX_CTextureListFactory*)) : m_setLists(setLists)
    {
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        plat::movie::SetDefaultTimeSource(&time);
        m_setLists(&m_movies);
        SetContentFolder(menutest::Content().Asset());
        SetScrambleKey(menutest::Content().key);
    }
    ~ContentMovies()
    {
        SetScrambleKey(m_key);
        SetContentFolder(m_folder);
        m_setLists(nullptr);
        plat::movie::SetDefaultTimeSource(nullptr);
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
    }
    ContentMovies(const ContentMovies&) = delete;
    ContentMovies& operator=(const ContentMovies&) = delete;

    plat::movie::ManualTime time;

private:
    void (*m_setLists)(QX_CTextureListFactory*);
    const std::string m_folder = GetContentFolder();
    const QX_ScrambleKey m_key = GetScrambleKey();
    QXDX_CMovieTextureFactory m_movies;
};

} // namespace test_support
