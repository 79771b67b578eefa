/*
 * Opens movie files for the movie graph and hides whether they are stored scrambled. The path
 * decides: content paths and stored names get a reader that descrambles each block after reading
 * it, while other paths get the platform's file reader directly.
 */
#include "QXLib/Movie/MovieFileReader.h"

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "platform/Movie.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// The size test comes first, because the subtraction would wrap round for a string shorter than
// the suffix.
bool EndsWith(const std::string& s, const char* suffix)
{
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A stored file: byte n of the file is descrambled with key position (start + n) mod 43,
// as for a whole-file read from offset 0, so reads at any offset agree with it.
class StoredFileReader final : public plat::movie::Reader {
public:
    StoredFileReader(std::unique_ptr<plat::movie::Reader> file, uint32_t start) : file_(std::move(file)), start_(start) {}
    int64_t Size() override { return file_->Size(); }
    int64_t ReadAt(int64_t offset, void* buffer, int64_t length) override
    {
        const int64_t got = file_->ReadAt(offset, buffer, length);
        // Only the bytes really read are descrambled; zero or a negative result goes back
        // unchanged. The key position follows from the offset alone, so reads may come in any
        // order: start 40 and offset 10 give 50 mod 43 = 7.
        if (got > 0)
            Descramble(buffer, uint32_t(got), uint32_t((start_ + uint64_t(offset)) % QX_ScrambleKey::kLength));
        return got;
    }

private:
    std::unique_ptr<plat::movie::Reader> file_;
    uint64_t start_;
};

} // namespace

std::unique_ptr<plat::movie::Reader> QX_OpenMovieReader(const std::string& file)
{
    std::string stored;
    if (StartsWith(file, "data/") || StartsWith(file, "data\\"))
        stored = AssetNameOf(file);
    else if (StartsWith(file, "asset/") && EndsWith(file, ".bin"))
        stored = file;
    // An empty name marks a path to be read as it is.
    if (stored.empty())
        return plat::movie::OpenFileReader(file);
    std::unique_ptr<plat::movie::Reader> raw = plat::movie::OpenFileReader(ResolveStoredName(stored));
    if (!raw)
        return nullptr;
    // The start index comes from the stored name, not from the resolved path that was opened.
    return std::make_unique<StoredFileReader>(std::move(raw), AssetStartIndex(stored));
}
