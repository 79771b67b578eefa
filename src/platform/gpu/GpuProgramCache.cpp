// Entries of the GPU program cache (see detail/GpuProgramCache.h).
#include "platform/gpu/detail/GpuProgramCache.h"

#include "platform/Paths.h"
#include "platform/PathsIO.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace plat::gpu::detail {

namespace {

// Packs a program binary into a self-describing entry, checks such an entry on the way back, and
// moves entries to and from files. The driver and source digests both name the file and sit in its
// header, so an entry is found by them and then verified against them. Reading a file does not
// validate it: its bytes have to go through DecodeProgramEntry before the binary is used.
constexpr char kMagic[4] = {'F', 'L', 'P', 'B'};
// Magic 4, version 4, driver digest 16, sources digest 16, format 4 and binary length 4 bytes;
// encoder and decoder use these offsets directly and must change together.
constexpr size_t kHeaderSize = 48;
constexpr size_t kTrailerSize = 16;

// Low byte first on any host: 0x01020304 is stored as 04 03 02 01.
void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Returns false so that a check can give its reason and leave in one statement; why may be null.
bool Fail(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

md5::Digest DriverDigest(std::string_view vendor, std::string_view renderer, std::string_view version)
{
    std::string key;
    // The separators keep the fields apart: without them "ab" and "c" would give the same key as
    // "a" and "bc".
    key.append(vendor).push_back('\n');
    key.append(renderer).push_back('\n');
    key.append(version);
    return md5::Compute(key.data(), key.size());
}

md5::Digest SourcesDigest(std::string_view vertex, std::string_view fragment)
{
    std::string both;
    both.reserve(vertex.size() + fragment.size() + 1);
    both.append(vertex).push_back('\0');
    both.append(fragment);
    return md5::Compute(both.data(), both.size());
}

std::string ProgramEntryName(const md5::Digest& driver, const md5::Digest& sources)
{
    uint8_t both[32];
    std::memcpy(both, driver.data(), 16);
    std::memcpy(both + 16, sources.data(), 16);
    // Exactly the 32 digits with no terminator, hence the explicit length when the string is
    // built.
    char hex[32];
    md5::ToHex(md5::Compute(both, sizeof both), hex);
    return std::string(hex, 32) + ".bin";
}

std::vector<uint8_t> EncodeProgramEntry(const ProgramEntry& entry)
{
    const size_t n = entry.binary.size();
    std::vector<uint8_t> out(kHeaderSize + n + kTrailerSize);
    uint8_t* p = out.data();
    std::memcpy(p, kMagic, 4);
    PutU32(p + 4, kProgramEntryVersion);
    std::memcpy(p + 8, entry.driver.data(), 16);
    std::memcpy(p + 24, entry.sources.data(), 16);
    PutU32(p + 40, entry.format);
    PutU32(p + 44, uint32_t(n));
    if (n)
        std::memcpy(p + kHeaderSize, entry.binary.data(), n);
    // Computed after the header is filled in, because the sum covers header and binary alike.
    const md5::Digest sum = md5::Compute(p, kHeaderSize + n);
    std::memcpy(p + kHeaderSize + n, sum.data(), 16);
    return out;
}

bool DecodeProgramEntry(const uint8_t* data, size_t size, const md5::Digest& driver, const md5::Digest& sources,
                        ProgramEntry& out, std::string* why)
{
    // Everything below reads at fixed offsets, so the header and trailer must be present first. An
    // entry with an empty binary passes here and is refused by the length check.
    if (!data || size < kHeaderSize + kTrailerSize)
        return Fail(why, "cut short");
    if (std::memcmp(data, kMagic, 4) != 0)
        return Fail(why, "not a program entry");
    if (GetU32(data + 4) != kProgramEntryVersion)
        return Fail(why, "another entry version");
    if (std::memcmp(data + 8, driver.data(), 16) != 0)
        return Fail(why, "made by another driver");
    if (std::memcmp(data + 24, sources.data(), 16) != 0)
        return Fail(why, "made from other sources");
    const uint32_t length = GetU32(data + 44);
    if (length == 0 || length > kMaxProgramBinary)
        return Fail(why, "binary length out of range");
    // An exact match keeps the hash and the trailer compare within the data, and also refuses
    // extra bytes at the end.
    if (size != kHeaderSize + size_t(length) + kTrailerSize)
        return Fail(why, "size does not match the binary length");
    const uint8_t* binary = data + kHeaderSize;
    const md5::Digest sum = md5::Compute(data, kHeaderSize + length);
    if (std::memcmp(binary + length, sum.data(), 16) != 0)
        return Fail(why, "damaged");
    // out is written after the last check, so a refused entry leaves it unchanged.
    out.driver = driver;
    out.sources = sources;
    out.format = GetU32(data + 40);
    out.binary.assign(binary, binary + length);
    return true;
}

std::string ProgramCacheFolder()
{
    const std::string home = Paths::CacheHome();
    // An empty result means there is no place for a cache.
    if (home.empty())
        return {};
    return Paths::Join(Paths::Join(home, "ferrolune"), "programs");
}

bool ReadProgramEntryFile(const std::string& path, std::vector<uint8_t>& out)
{
    const int64_t size = FileSize(path);
    // The limit is applied before the buffer is sized, so a huge file cannot cause a huge
    // allocation.
    if (size < 0 || uint64_t(size) > uint64_t(kHeaderSize) + kMaxProgramBinary + kTrailerSize)
        return false;
    out.resize(size_t(size));
    return ReadFileBytes(path, out.data(), out.size());
}

bool WriteProgramEntryFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (!CreateDirectories(folder))
        return false;
    const std::string target = Paths::Join(folder, name);
    // Unique per process: two games sharing the cache never write the same temporary file.
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    const bool closed = std::fclose(f) == 0;
    // The rename comes last and replaces the target in one step, so a reader finds the old entry
    // or the complete new one. The temporary file lies in the same folder because a rename cannot
    // cross file systems.
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace plat::gpu::detail
