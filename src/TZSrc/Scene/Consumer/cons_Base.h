#pragma once
// Image sets of the consumer layer. A set is two archives, "data/gr/<name>_cmn.pac" (common)
// and "data/gr/<name>_<language code>.pac", whose images become textures of the engine's
// texture table and are found again by file name (FindResidentImage). The resident set
// "gr_johchu" is read into two blocks kept for the run (file-buffer slots 9 and 10, of
// 10,000,000 and 500,000 bytes) and carries the localized texts with it.
//
// Layouts inside an archive: the full-image layout (the resident set's common archive, and
// both archives of the gallery, shop, tutorial background, library and abyss sets) holds
// inner archives "fullimg.pac" (plain images), "fhd_ads.pac" and "fhd_hds.pac" (full-HD
// images) and "ddsimg.pac" (DDS images); any other archive holds plain images in its entry
// 0 and DDS images in its entry 1, both inner archives, plus the full-HD ones by name. A
// language archive's image (and the images of its inner "dds.pac") replaces the common
// archive's image of the same name. A missing inner archive is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cons_Base {
public:
    static constexpr int32_t kMaxImages = 740;
    static constexpr int32_t kNameBytes = 64;
    static constexpr int32_t kMaxOverrides = 100;
    static constexpr int32_t kResidentCommonBlock = 10000000;
    static constexpr int32_t kResidentLanguageBlock = 500000;
    static constexpr const char* kPlaceholderImage = "training_carsol3.hip";

    cons_Base(int32_t resident, int32_t carriesTexts, const char* name, int32_t commonSlot, int32_t languageSlot,
              int32_t hasLanguageArchive);
    ~cons_Base();
    cons_Base(const cons_Base&) = delete;
    cons_Base& operator=(const cons_Base&) = delete;

    // Queues the reads of both archives (and, for a set carrying texts, the localized
    // texts). A missing or oversized archive is reported (fatal) and the load fails. 0.
    int32_t LoadResidentData();
    // 1 when not loading, or when every read (and the texts' loads) finished; else 0.
    int32_t IsLoadFinished() const;
    // Once IsLoadFinished: each read delivered its whole file and is a well-formed package,
    // and the read slots are freed. False with the message naming the file and its slot.
    bool FinishLoads(std::string* error);
    // Builds the textures from the loaded archives (and the texts first). 0.
    int32_t LoadImageGroups();
    void ResetLoadState();
    // Builds the images from archives already in memory, as LoadImageGroups does after a
    // load; for the screenshot tests and tools, which have no file reader. The caller keeps
    // the bytes for the set's life; a language archive may be null. False, with the reason,
    // when an archive is not a well-formed package or an image cannot be used.
    bool BuildFromArchives(uint8_t* common, uint32_t commonSize, uint8_t* language, uint32_t languageSize,
                           std::string* error);
    void RegisterImage(const uint8_t* data, uint32_t size, const char* name, int32_t isDds, int32_t archive,
                       int32_t highResolution);
    // The texture of the named image (*found 1), else the resident set's placeholder image
    // (*found 0); -1 when neither set is built, so that no draw samples another texture.
    int32_t* FindResidentImage(int32_t* outHandle, const char* name, int32_t* found) const;
    // The archive's image of that name, else its first image; -1 in an empty archive.
    int32_t* FindInArchive(int32_t* outHandle, int32_t archive, const char* name, int32_t* found) const;

    const char* GetName() const { return m_name; }
    int32_t IsBuilt() const { return m_built; }
    int32_t IsLoading() const { return m_loading; }
    int32_t GetBuiltLanguage() const { return m_builtLanguage; }
    int32_t GetImageCount(int32_t archive) const { return m_imageCount[archive & 1]; }
    const char* GetImageName(int32_t archive, int32_t index) const;
    int32_t GetImageHandle(int32_t archive, int32_t index) const;   // -1 outside the archive
    // The logical path of archive 0 (common) or 1 (language) for the current language.
    std::string ArchivePath(int32_t archive) const;
    int32_t GetSlot(int32_t archive) const { return archive == 0 ? m_commonSlot : m_languageSlot; }
    // Empty unless a load or a build failed.
    const std::string& GetLoadError() const { return m_loadError; }

private:
    struct Override {
        std::vector<std::string> names;   // sorted
        bool Contains(const char* name) const;
    };
    bool UsesFullImageLayout(int32_t archive) const;
    bool Fail(const std::string& message);
    void CollectOverrides(const uint8_t* package, Override& list, Override& ddsList);
    void RegisterArchive(int32_t archive, const Override& list, const Override& ddsList);
    std::string Where(int32_t archive) const;

    int32_t m_built = 0;
    int32_t m_carriesTexts = 0;
    int32_t m_builtLanguage = -2;
    char m_name[kNameBytes] = {};
    int32_t m_commonSlot = 0;
    int32_t m_languageSlot = 0;
    uint8_t* m_buffers[2] = {};
    uint32_t m_bufferSizes[2] = {};
    uint32_t m_fileSizes[2] = {};
    int32_t m_loadRequests[2] = {-1, -1};
    int32_t m_imageCount[2] = {};
    std::unique_ptr<char[][kNameBytes]> m_imageNames[2];
    std::unique_ptr<int32_t[]> m_textureHandles[2];
    std::unique_ptr<int32_t[]> m_sortIndices[2];
    int32_t m_resident = 0;
    int32_t m_loaded = 0;
    int32_t m_hasLanguageArchive = 0;
    int32_t m_loading = 0;
    std::string m_loadError;
};

// The declared sets.
cons_Base& GetResidentImageSet();   // "gr_johchu"
cons_Base& GetImageSet(const char* name);   // any declared set by name; the resident one otherwise

// The engine's texture table, and texture `index` of texture list `handle` (null when the
// handle is not in the table).
class TextureListManager;
class QX_CTexture;
TextureListManager* GetTextureTable();
QX_CTexture* GetTextureByHandle(int32_t handle, int32_t index);
