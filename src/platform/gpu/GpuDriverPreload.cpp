// Loading the GL driver's libraries ahead of the first window (see GpuDriverPreload.h).
#include "platform/gpu/GpuDriverPreload.h"

#include "platform/Paths.h"
#include "platform/PathsIO.h"
#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuDriverPreload.h"
#include "platform/gpu/detail/GpuProgramCache.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace plat::gpu::detail {

namespace {

constexpr std::string_view kHeader = "ferrolune gl driver libraries 1 ";
constexpr const char* kListName = "gl-driver-libraries";

// What the entry started and what the device needs to know about it. The thread is joined
// by the device, or at exit when no device was made.
struct Preload {
    std::mutex lock;
    bool started = false;
    bool recording = false;            // no usable list: the device records one
    md5::Digest listDriver{};          // the driver key of the list that was loaded
    std::set<std::string> before;      // libraries loaded at the entry (when recording)
    std::vector<std::string> loaded;   // what the thread loaded
    std::thread thread;

    ~Preload() { Join(); }
    void Join()
    {
        if (thread.joinable())
            thread.join();
    }
};

Preload& State()
{
    static Preload preload;
    return preload;
}

bool TrustedEntry(const std::string& path, bool folder)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return false;
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string EncodeDriverLibraryList(const md5::Digest& driver, const std::vector<std::string>& paths)
{
    char hex[32];
    md5::ToHex(driver, hex);
    std::string text(kHeader);
    text.append(hex, sizeof hex).push_back('\n');
    for (const std::string& p : paths)
        text.append(p).push_back('\n');
    return text;
}

bool DecodeDriverLibraryList(std::string_view text, md5::Digest& driver, std::vector<std::string>& paths)
{
    paths.clear();
    if (text.size() > kMaxDriverLibraryListBytes || text.substr(0, kHeader.size()) != kHeader)
        return false;
    text.remove_prefix(kHeader.size());
    if (text.size() < 33 || text[32] != '\n')
        return false;
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        driver[i] = uint8_t(hi << 4 | lo);
    }
    text.remove_prefix(33);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return false;   // cut short
        const std::string_view line = text.substr(0, end);
        if (line.empty() || line[0] != '/' || line.find('\0') != std::string_view::npos ||
            paths.size() == kMaxDriverLibraries)
            return false;
        paths.emplace_back(line);
        text.remove_prefix(end + 1);
    }
    return true;
}

std::string DriverLibraryListPath()
{
    const std::string home = Paths::CacheHome();
    if (home.empty())
        return {};
    return Paths::Join(Paths::Join(home, "ferrolune"), kListName);
}

bool IsSystemLibrary(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    const size_t slash = path.find_last_of('/');
    return TrustedEntry(path, false) && TrustedEntry(slash == 0 ? "/" : path.substr(0, slash), true);
}

std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> out;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &out);
    return out;
}

void NoteDriverLoaded(const md5::Digest& driver)
{
    Preload& p = State();
    p.Join();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.started)
        return;
    const std::string list = DriverLibraryListPath();
    if (list.empty())
        return;
    if (!p.recording) {
        // Another driver answers now (a new version, another GPU, another rasteriser): its
        // libraries are learnt on the next start, which runs without a preload.
        if (p.listDriver != driver)
            RemoveFile(list);
        return;
    }
    p.recording = false;
    std::vector<std::string> paths;
    for (const std::string& path : LoadedLibraries())
        if (!p.before.count(path) && paths.size() < kMaxDriverLibraries && IsSystemLibrary(path))
            paths.push_back(path);
    const std::string text = EncodeDriverLibraryList(driver, paths);
    const size_t slash = list.find_last_of('/');
    // Not written, the next start only loads its driver on the main thread again.
    WriteProgramEntryFile(list.substr(0, slash), list.substr(slash + 1), std::vector<uint8_t>(text.begin(), text.end()));
}

void ResetDriverPreloadForTests()
{
    Preload& p = State();
    p.Join();
    std::lock_guard<std::mutex> guard(p.lock);
    p.started = p.recording = false;
    p.listDriver = {};
    p.before.clear();
    p.loaded.clear();
}

std::vector<std::string> PreloadedLibrariesForTests()
{
    Preload& p = State();
    p.Join();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.loaded;
}

} // namespace plat::gpu::detail

namespace plat::gpu {

void StartDriverPreload()
{
    using namespace detail;
    if (IsHeadless())
        return;
    Preload& p = State();
    std::lock_guard<std::mutex> guard(p.lock);
    if (p.started)
        return;
    p.started = true;
    const std::string list = DriverLibraryListPath();
    std::string text;
    std::vector<std::string> paths;
    if (list.empty() || !ReadWholeFile(list, text, kMaxDriverLibraryListBytes) ||
        !DecodeDriverLibraryList(text, p.listDriver, paths)) {
        // Learn the libraries this time: whatever comes in from here to the context.
        p.recording = !list.empty();
        for (const std::string& path : LoadedLibraries())
            p.before.insert(path);
        return;
    }
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const std::string& s) { return !IsSystemLibrary(s); }),
                paths.end());
    p.thread = std::thread([paths = std::move(paths)] {
        std::vector<std::string> loaded;
        for (const std::string& path : paths) {
            // Bound at once where the library allows it, so that the driver's own load has
            // nothing left to do; the handles stay open (the driver keeps these loaded anyway).
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (handle)
                loaded.push_back(path);
        }
        Preload& state = State();
        std::lock_guard<std::mutex> g(state.lock);
        state.loaded = std::move(loaded);
    });
}

} // namespace plat::gpu
