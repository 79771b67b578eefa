/*
 * Reads a set's archives from disk, turns their images into engine textures and answers texture
 * handles by image name. The order is LoadResidentData, polling IsLoadFinished, FinishLoads, then
 * LoadImageGroups; BuildFromArchives goes straight to the last step with bytes already in memory.
 * m_loading stays 1 from the request until LoadImageGroups has built the images, and
 * FindResidentImage passes over a set in that time. Failures are kept in m_loadError, so the 0
 * from LoadResidentData and LoadImageGroups tells a caller nothing by itself. Declared sets are
 * created on demand from a table.
 */
#include "TZSrc/Scene/Consumer/cons_Base.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/System/GAME_ImageTexture.h"

namespace {

constexpr const char* kFullImageSets[] = {"gr_gallery", "gr_itemshop", "gr_tutorial_bg",
                                          "gr_library", "gr_abyss",    "gr_abyss_map"};
// 4,194,304 bytes, passed as the chunk argument when the common archive of "gr_abyss" is
// requested; other reads pass 0.
constexpr uint32_t kAbyssChunk = 0x400000;

std::string LanguageCode()
{
    const char* code = CSaveDataManager::GetInstance()->GetLanguageCodeOf(-1);
    return code && *code ? code : "jpn";
}

// The inner archive named `name` of a package; false when it is missing.
bool InnerByName(const QX_CPackage& outer, const char* name, QX_CPackage* inner, std::string* error)
{
    // A missing entry returns false without touching *error, so a caller that must tell it from a
    // broken one has to test for presence first, as RegisterArchive does.
    const QX_CPackage::SearchResult at = outer.SearchFile(name);
    if (!at.found)
        return false;
    return inner->Open(outer.GetFileData(at.index), outer.GetFileSize(at.index), name, error);
}

bool InnerByIndex(const QX_CPackage& outer, uint32_t index, QX_CPackage* inner, std::string* error)
{
    if (index >= outer.GetFileNum())
        return false;
    return inner->Open(outer.GetFileData(index), outer.GetFileSize(index), "an inner archive", error);
}

} // namespace

cons_Base::cons_Base(int32_t resident, int32_t carriesTexts, const char* name, int32_t commonSlot,
                     int32_t languageSlot, int32_t hasLanguageArchive)
    : m_carriesTexts(carriesTexts), m_commonSlot(commonSlot), m_languageSlot(languageSlot), m_resident(resident),
      m_hasLanguageArchive(hasLanguageArchive)
{
    std::strncpy(m_name, name ? name : "", kNameBytes - 1);
    for (int32_t a = 0; a < 2; ++a) {
        m_imageNames[a].reset(new char[kMaxImages][kNameBytes]());
        m_textureHandles[a].reset(new int32_t[kMaxImages]());
        m_sortIndices[a].reset(new int32_t[kMaxImages]());
        m_loadRequests[a] = 0;
    }
}

cons_Base::~cons_Base() = default;

std::string cons_Base::ArchivePath(int32_t archive) const
{
    // For "gr_mainmenu" archive 0 gives "data/gr/gr_mainmenu_cmn.pac", and archive 1 ends in
    // "_jpn.pac" when the language code is "jpn". The code is asked for on each call, so the path
    // follows the current language.
    return std::string("data/gr/") + m_name + "_" + (archive == 0 ? std::string("cmn") : LanguageCode()) + ".pac";
}

std::string cons_Base::Where(int32_t archive) const
{
    return "\"" + ArchivePath(archive) + "\" (file buffer slot " + std::to_string(GetSlot(archive)) + ")";
}

bool cons_Base::Fail(const std::string& message)
{
    // Only the first message is kept and reported. The constant false lets callers write "return
    // Fail(...), 0".
    if (m_loadError.empty()) {
        m_loadError = message;
        ReportFatalError("%s", message.c_str());
    }
    return false;
}

bool cons_Base::UsesFullImageLayout(int32_t archive) const
{
    // The resident set's language archive falls through to the name list, which does not hold
    // "gr_johchu", and so uses the indexed layout.
    if (m_resident && archive == 0)
        return true;
    for (const char* name : kFullImageSets)
        if (std::strcmp(m_name, name) == 0)
            return true;
    return false;
}

int32_t cons_Base::LoadResidentData()
{
    m_loading = 1;
    m_loadError.clear();
    QXWin_CFileReader_Thread& reader = QXWin_CFileReader_Thread::GetInstance();
    FileBufferTable& files = FileBufferTable::GetInstance();
    const int32_t archives = m_hasLanguageArchive ? 2 : 1;
    // -1 means no read is pending. A set without a language archive leaves the second entry so,
    // and IsLoadFinished and FinishLoads pass over it.
    m_loadRequests[0] = m_loadRequests[1] = -1;
    for (int32_t a = 0; a < archives; ++a) {
        const std::string path = ArchivePath(a);
        const uint32_t slot = uint32_t(GetSlot(a));
        std::string why;
        const int64_t rounded = reader.GetFileSize(path.c_str(), 0, &why);
        const int64_t exact = rounded < 0 ? -1 : reader.GetFileSize(path.c_str(), 1, &why);
        if (rounded < 0 || exact < 0)
            return Fail(Where(a) + " " + why), 0;
        if (m_resident) {
            const int32_t block = a == 0 ? kResidentCommonBlock : kResidentLanguageBlock;
            // A file of exactly the block size is refused too: the resident common archive may
            // have at most 9,999,999 bytes by either size.
            if (rounded >= block || exact >= block) {
                TzAssertFatal(__FILE__, __LINE__, "Johchu file size over.size = %d, %s",
                              int32_t(std::min<int64_t>(rounded, INT32_MAX)), path.c_str());
                m_loadError = Where(a) + " is too large";
                return 0;
            }
            // The blocks are made on the first load and kept for the run.
            if (files.GetSize(slot) != block && !files.Alloc(slot, block))
                return Fail(Where(a) + " does not fit in memory"), 0;
            // m_bufferSizes holds the capacity and m_fileSizes the exact length; the read request
            // and the package check use the latter.
            m_bufferSizes[a] = uint32_t(block);
        } else {
            if (exact > INT32_MAX || !files.Alloc(slot, int32_t(exact)))
                return Fail(Where(a) + " does not fit in memory"), 0;
            m_bufferSizes[a] = uint32_t(exact);
        }
        m_buffers[a] = files.GetBuffer(slot);
        m_fileSizes[a] = uint32_t(exact);
    }
    // Reads are queued only once every archive has its buffer, so a size or memory failure above
    // leaves no new request behind.
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    for (int32_t a = 0; a < archives; ++a) {
        const uint32_t chunk = (a == 0 && std::strcmp(m_name, "gr_abyss") == 0) ? kAbyssChunk : 0;
        if (!ring.RequestRead(m_buffers[a], ArchivePath(a).c_str(), 0, m_fileSizes[a], chunk, &m_loadRequests[a]))
            return Fail(Where(a) + " cannot be requested: the file request ring is full"), 0;
    }
    if (m_carriesTexts)
        cons_LocalizeText::GetInstance().StartLoad();
    return 0;
}

int32_t cons_Base::IsLoadFinished() const
{
    if (!m_loading)
        return 1;
    // A failed load never counts as finished, so a caller waiting for the 1 must look at
    // GetLoadError too.
    if (!m_loadError.empty())
        return 0;
    const QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    for (int32_t id : m_loadRequests)
        if (id != -1 && !ring.IsDone(id))
            return 0;
    if (m_carriesTexts && !cons_LocalizeText::GetInstance().IsLoadFinished())
        return 0;
    return 1;
}

bool cons_Base::FinishLoads(std::string* error)
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    // An earlier error takes precedence, yet the loop still visits both requests so that each
    // pending one is released.
    std::string problem = m_loadError;
    for (int32_t a = 0; a < 2; ++a) {
        const int32_t id = m_loadRequests[a];
        if (id == -1)
            continue;
        // The request record has to be read before Release gives the slot back. A read counts as
        // whole only when done equals the exact file length, and the package check runs only after
        // that test has passed.
        const QX_FileRequest* request = ring.GetRequest(id);
        std::string why;
        if (problem.empty() && (ring.IsFailed(id) || !request || request->done != m_fileSizes[a]))
            problem = Where(a) + " could not be read";
        else if (problem.empty() && !QX_CPackage::Check(m_buffers[a], m_fileSizes[a], &why))
            problem = Where(a) + " is broken: " + why;
        ring.Release(id);
        m_loadRequests[a] = -1;
    }
    if (m_carriesTexts) {
        std::string textProblem;
        // The call stands first in the condition, so the texts finish their loads even when an
        // archive has already failed.
        if (!cons_LocalizeText::GetInstance().FinishLoads(&textProblem) && problem.empty())
            problem = textProblem;
        if (problem.empty())
            problem = cons_LocalizeText::GetInstance().GetLoadError();
    }
    if (problem.empty())
        return true;
    m_loadError = problem;
    if (error)
        *error = problem;
    return false;
}

bool cons_Base::Override::Contains(const char* name) const
{
    // Uses the same strcmp order as the sort in CollectOverrides; with a different order the
    // binary search could miss names that are present.
    return std::binary_search(names.begin(), names.end(), std::string(name),
                              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
}

// Gathers the names the common archive must leave out: list takes the entries of the language
// archive itself, ddsList those of its inner "dds.pac". RegisterArchive applies the first to plain
// images and the second to DDS images.
void cons_Base::CollectOverrides(const uint8_t* package, Override& list, Override& ddsList)
{
    QX_CPackage language(package);
    const auto take = [this](const QX_CPackage& from, Override& into) {
        for (uint32_t i = 0; i < from.GetFileNum(); ++i) {
            // The limit of 100 applies to each list on its own. The sort below still runs after
            // the break, so a cut list can be searched.
            if (into.names.size() >= size_t(kMaxOverrides)) {
                TzAssertWarn(__FILE__, __LINE__, "%s: more than %d language images replace common ones; the rest are ignored",
                             m_name, kMaxOverrides);
                break;
            }
            const char* name = from.GetFileName(i);
            into.names.emplace_back(name ? std::string(name).substr(0, kNameBytes - 1) : std::string());
        }
        std::sort(into.names.begin(), into.names.end(),
                  [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    };
    take(language, list);
    QX_CPackage dds;
    std::string ignored;
    if (InnerByName(language, "dds.pac", &dds, &ignored))
        take(dds, ddsList);
}

// Registers plain images, then the two full-HD groups, then DDS images, and finally sorts an index
// over their names. This order fixes the image numbers, and image 0 is what FindInArchive falls
// back on.
void cons_Base::RegisterArchive(int32_t archive, const Override& list, const Override& ddsList)
{
    const QX_CPackage outer(m_buffers[archive]);
    const bool full = UsesFullImageLayout(archive);
    const auto registerAll = [&](const QX_CPackage& inner, int32_t isDds, int32_t highResolution,
                                 const Override* skip) {
        // RegisterImage reports through m_loadError, so the first bad image ends this loop and the
        // remaining groups register nothing.
        for (uint32_t i = 0; i < inner.GetFileNum() && m_loadError.empty(); ++i) {
            const char* name = inner.GetFileName(i);
            if (!name)
                continue;
            if (archive == 0 && skip && skip->Contains(name))
                continue;
            RegisterImage(inner.GetFileData(i), inner.GetFileSize(i), name, isDds, archive, highResolution);
        }
    };
    const auto inner = [&](bool byName, const char* name, uint32_t index, QX_CPackage* into) {
        std::string why;
        // Absence is normal and returns false quietly; an entry that is present but does not open
        // goes to Fail.
        const bool present = byName ? outer.SearchFile(name).found != 0 : index < outer.GetFileNum();
        if (!present)
            return false;
        if (byName ? InnerByName(outer, name, into, &why) : InnerByIndex(outer, index, into, &why))
            return true;
        Fail(Where(archive) + " is broken: " + (byName ? std::string("\"") + name + "\"" : "entry " + std::to_string(index)) +
             " is not an archive of images: " + why);
        return false;
    };

    QX_CPackage plain, fhd, dds;
    if (inner(full, "fullimg.pac", 0, &plain))
        registerAll(plain, 0, 0, &list);
    // These are looked up by name in either layout and take no override list, so a common full-HD
    // image is registered even when the language archive replaces that name.
    for (const char* name : {"fhd_ads.pac", "fhd_hds.pac"})
        if (inner(true, name, 0, &fhd))
            registerAll(fhd, 0, 1, nullptr);
    if (inner(full, "ddsimg.pac", 1, &dds))
        registerAll(dds, 1, 1, &ddsList);

    // Sorts positions instead of the images, so names and handles keep their registration order.
    // Images "b", "a", "c" give the order 1, 0, 2.
    int32_t* order = m_sortIndices[archive].get();
    std::iota(order, order + m_imageCount[archive], 0);
    char(*names)[kNameBytes] = m_imageNames[archive].get();
    std::stable_sort(order, order + m_imageCount[archive],
                     [names](int32_t a, int32_t b) { return std::strcmp(names[a], names[b]) < 0; });
}

int32_t cons_Base::LoadImageGroups()
{
    if (!m_loadError.empty())
        return 0;
    if (m_carriesTexts) {
        cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
        texts.BuildGlyphSets();
        if (!texts.GetLoadError().empty()) {
            m_loadError = texts.GetLoadError();
            return 0;
        }
    }
    m_imageCount[0] = m_imageCount[1] = 0;
    // The language names must be known before archive 0 is registered, since its images are
    // filtered against them.
    Override list, ddsList;
    if (m_hasLanguageArchive && m_buffers[1])
        CollectOverrides(m_buffers[1], list, ddsList);
    for (int32_t a = 0; a < (m_hasLanguageArchive ? 2 : 1) && m_loadError.empty(); ++a)
        if (m_buffers[a])
            RegisterArchive(a, list, ddsList);
    m_builtLanguage = CSaveDataManager::GetInstance()->GetLanguage();
    m_built = 1;
    m_loaded = 1;
    m_loading = 0;
    return 0;
}

bool cons_Base::BuildFromArchives(uint8_t* common, uint32_t commonSize, uint8_t* language, uint32_t languageSize,
                                  std::string* error)
{
    ResetLoadState();
    uint8_t* archives[2] = {common, m_hasLanguageArchive ? language : nullptr};
    const uint32_t sizes[2] = {commonSize, languageSize};
    for (int32_t a = 0; a < 2; ++a) {
        std::string why;
        if (archives[a] && !QX_CPackage::Check(archives[a], sizes[a], &why)) {
            m_loadError = Where(a) + " is broken: " + why;
            break;
        }
        m_buffers[a] = archives[a];
        m_bufferSizes[a] = m_fileSizes[a] = archives[a] ? sizes[a] : 0;
    }
    if (m_loadError.empty())
        LoadImageGroups();
    if (error)
        *error = m_loadError;
    return m_loadError.empty();
}

// Forgets the buffers without freeing them and leaves the name and handle arrays as they are; with
// the counts at 0, lookups no longer reach those entries.
void cons_Base::ResetLoadState()
{
    m_builtLanguage = -2;
    m_loading = 0;
    m_buffers[0] = m_buffers[1] = nullptr;
    m_bufferSizes[0] = m_bufferSizes[1] = 0;
    m_imageCount[0] = m_imageCount[1] = 0;
    m_built = 0;
    m_loadError.clear();
}

void cons_Base::RegisterImage(const uint8_t* data, uint32_t size, const char* name, int32_t isDds, int32_t archive,
                              int32_t highResolution)
{
    archive &= 1;
    if (m_imageCount[archive] >= kMaxImages) {
        TzAssertFatal(__FILE__, __LINE__, "Texture Oh Su Gi");
        m_loadError = Where(archive) + " holds more than " + std::to_string(kMaxImages) + " images";
        return;
    }
    std::string why;
    const int32_t handle =
        GAME_MakeImageTexture(isDds ? kImageKindDds : kImageKindHip, data, size, nullptr, nullptr, &why);
    // A rejected image returns before the count goes up, so image numbers have no gaps.
    if (handle < 0) {
        Fail(Where(archive) + " is broken: image \"" + std::string(name ? name : "") + "\": " + why);
        return;
    }
    if (highResolution)
        if (QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle))
            list->SetHighResolution(1);
    const int32_t n = m_imageCount[archive]++;
    std::strncpy(m_imageNames[archive][n], name ? name : "", kNameBytes - 1);
    m_imageNames[archive][n][kNameBytes - 1] = '\0';
    m_textureHandles[archive][n] = handle;
}

const char* cons_Base::GetImageName(int32_t archive, int32_t index) const
{
    archive &= 1;
    return index >= 0 && index < m_imageCount[archive] ? m_imageNames[archive][index] : nullptr;
}

int32_t cons_Base::GetImageHandle(int32_t archive, int32_t index) const
{
    archive &= 1;
    return index >= 0 && index < m_imageCount[archive] ? m_textureHandles[archive][index] : -1;
}

// Binary search through m_sortIndices, which RegisterArchive must have sorted. With the order 1,
// 0, 2 over "b", "a", "c", a search for "c" compares "b" at position 1, then moves to position 2
// and hits.
int32_t* cons_Base::FindInArchive(int32_t* outHandle, int32_t archive, const char* name, int32_t* found) const
{
    archive &= 1;
    if (found)
        *found = 0;
    const int32_t count = m_imageCount[archive];
    const int32_t* order = m_sortIndices[archive].get();
    int32_t lo = 0, hi = count - 1;
    while (name && lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = std::strcmp(name, m_imageNames[archive][order[mid]]);
        if (c == 0) {
            if (found)
                *found = 1;
            if (outHandle)
                *outHandle = m_textureHandles[archive][order[mid]];
            return outHandle;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // Reached on a miss, a null name or an empty archive. *found stays 0, the only sign that the
    // first image's handle is not the one asked for.
    if (outHandle)
        *outHandle = count > 0 ? m_textureHandles[archive][0] : -1;
    return outHandle;
}

int32_t* cons_Base::FindResidentImage(int32_t* outHandle, const char* name, int32_t* found) const
{
    int32_t handle = -1, hit = 0;
    if (m_built && !m_loading) {
        // The language archive is searched first, so its image wins where both archives hold the
        // name.
        FindInArchive(&handle, 1, name, &hit);
        if (!hit)
            FindInArchive(&handle, 0, name, &hit);
    }
    if (!hit) {
        const cons_Base& resident = GetResidentImageSet();
        if (resident.m_built && !resident.m_loading) {
            int32_t ignored = 0;
            // The flag goes to ignored so that *found stays 0 even when the placeholder itself is
            // found. If the resident set is not ready, handle keeps the result of the searches
            // above, which may be this set's first image.
            resident.FindInArchive(&handle, 0, kPlaceholderImage, &ignored);
        }
    }
    if (found)
        *found = hit;
    if (outHandle)
        *outHandle = handle;
    return outHandle;
}

namespace {

struct DeclaredSet {
    int32_t resident, carriesTexts;
    const char* name;
    int32_t commonSlot, languageSlot, hasLanguageArchive;
};

// The resident set must stay first, because DeclaredSetAt(0) serves as both the resident set and
// the default. Several sets share slots, such as 2827 for "gr_gallery" and "gr_itemshop", so
// loading one takes over the other's file buffer.
constexpr DeclaredSet kDeclaredSets[] = {
    {1, 1, "gr_johchu", 9, 10, 1},          {0, 0, "gr_abyss_map", 2872, 2873, 0},
    {0, 0, "gr_abyss", 2870, 2871, 1},      {0, 0, "gr_background", 2850, 2851, 1},
    {0, 0, "gr_gallery", 2827, 2828, 0},    {0, 0, "gr_itemshop", 2827, 2828, 0},
    {0, 0, "gr_legion_bg", 2850, 2851, 1},  {0, 0, "gr_library", 2852, 2853, 0},
    {0, 0, "gr_mainmenu", 2416, 2417, 1},   {0, 0, "gr_network_bg", 2850, 2851, 1},
    {0, 0, "gr_network", 2846, 2847, 1},    {0, 0, "gr_replaytheater_bg", 2850, 2851, 1},
    {0, 0, "gr_storyselect", 2811, 2812, 1}, {0, 0, "gr_tutorial_bg", 2850, 2851, 1},
};
constexpr size_t kDeclaredCount = sizeof kDeclaredSets / sizeof kDeclaredSets[0];

// Creates a set on its first request and keeps it in a static array, so the reference stays valid
// while the program runs. Callers must keep i below kDeclaredCount.
cons_Base& DeclaredSetAt(size_t i)
{
    static std::unique_ptr<cons_Base> sets[kDeclaredCount];
    if (!sets[i]) {
        const DeclaredSet& d = kDeclaredSets[i];
        sets[i] = std::make_unique<cons_Base>(d.resident, d.carriesTexts, d.name, d.commonSlot, d.languageSlot,
                                              d.hasLanguageArchive);
    }
    return *sets[i];
}

} // namespace

cons_Base& GetResidentImageSet() { return DeclaredSetAt(0); }

cons_Base& GetImageSet(const char* name)
{
    // A null name skips the loop and, like an unknown one, gives the resident set.
    for (size_t i = 0; name && i < kDeclaredCount; ++i)
        if (std::strcmp(kDeclaredSets[i].name, name) == 0)
            return DeclaredSetAt(i);
    return DeclaredSetAt(0);
}

TextureListManager* GetTextureTable() { return TextureListManager::GetInstance(); }

QX_CTexture* GetTextureByHandle(int32_t handle, int32_t index)
{
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    return list ? list->GetTexture(index) : nullptr;
}
