#pragma once
// How the movie player reads a movie file: content paths ("data/...") and stored names
// ("asset/<hex>.bin") are read from the content folder and descrambled, other paths are
// read as plain files.
#include <memory>
#include <string>

namespace plat::movie {
class Reader;
}

// Null when the file cannot be opened.
std::unique_ptr<plat::movie::Reader> QX_OpenMovieReader(const std::string& file);
