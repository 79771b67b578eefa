#pragma once
// A registry that turns image file names into texture references {texture-list handle,
// index within the list}. An image-set owner (a character or item texture provider) fills
// it from packages: palettes go into one shared palette texture list, shared images into
// one 512 x 512 joint texture list, other images into lists of their own; afterwards
// names are found by binary search. Names are kept lower-cased (A-Z only), at most 31
// characters, zero-filled to 32 bytes.
//
// The tables are fixed: 1050 names and 512 separate palettes. A name or palette beyond
// them is refused and reported through the continue-error path. Lists are made with the
// kinds registered in TextureListFactories.h; a list that cannot be made leaves its images
// out (they are not registered).
#include <cstdint>

class QX_CTextureList;

class TextureHandleList {
public:
    static constexpr int32_t kMaxNames = 1050;
    static constexpr int32_t kMaxSeparatePalettes = 512;
    static constexpr int32_t kJointSize = 512;
    static constexpr uint32_t kPaletteUploadFlags = 0x300;   // entries 0 and 255 transparent

    struct Entry {
        int32_t list;    // texture-list handle
        int32_t index;   // image index within the list
    };

    TextureHandleList();
    TextureHandleList(const TextureHandleList&) = delete;
    TextureHandleList& operator=(const TextureHandleList&) = delete;

    // Empties the name table (the owner does so before filling).
    void ClearNames();
    // With the flag set, adding a name already present replaces its entry.
    void SetReplaceDuplicates(int32_t on) { m_replaceDuplicates = on; }

    // Zeroes the palette counts and the largest values, and creates the shared palette
    // list (dynamic) sized for `capacity` palettes. 1 when the list was made.
    int InitPaletteList(int32_t capacity);
    // Adds a palette file of `size` bytes. Shared: a custom palette in the palette list
    // takes the file's colours. Not shared: a static list of its own holds the file as a
    // palette texture, uploaded with entries 0 and 255 transparent; its handle goes into
    // the next separate-palette slot. The name is not registered. 1 when added.
    int AddPalette(const char* name, const void* data, uint32_t size, int shared);
    // The static list of one palette file that AddPalette makes when not shared, outside
    // any registry: its handle, or -1 when no list could be had or the file is no palette.
    static int32_t CreatePaletteList(const char* name, const void* data, uint32_t size);
    // Creates and uploads the shared palette list when palettes were added to it.
    int CreateTextures();
    // Shared: zeroes the largest values and the shared image count and creates the joint
    // list for `capacity` images. Not shared: zeroes the separate image count and the
    // memory estimate. 1 (0 when the joint list could not be made).
    int InitTextureList(int32_t capacity, int shared);
    // Adds an image file of `size` bytes under its name. Shared: a HIP image in the joint
    // list. Not shared: a static list of its own, as a DDS texture when the lower-cased
    // name contains ".dds", else as a HIP image, sized up to 32 or to a multiple of 16
    // texels. 1 when added and registered.
    int AddTexture(const char* name, const void* data, uint32_t size, int shared);
    // Creates and uploads the joint list when shared images were added, then sorts the
    // names for lookup.
    int Finalize();

    // The list handle of the image named `name` (any case) with its index in *outIndex;
    // 0, leaving *outIndex alone, when the name is not registered. (Handle 0 is the
    // texture-list table's first list, which the engine's start-up takes, so a registry's
    // own lists never have it.)
    int32_t GetTextureHandle(const char* name, int32_t* outIndex) const;
    // Shared palettes: the palette list's handle with *outIndex = index (0 when index is
    // not below the palette count). Otherwise the handle in separate-palette slot `index`
    // with *outIndex = 0; an index outside the 512 slots is refused and reported (0).
    int32_t GetHandleByIndex(int32_t index, int32_t* outIndex) const;
    // Registers a stored-form 32-byte name. 1; 0 (reported) when the table is full.
    int AddName(const char name[32], Entry entry);
    // The stored name (lower case) of the first registered image at (list, index), or null:
    // what an image drawn by its handle is called.
    const char* FindNameOf(int32_t list, int32_t index) const;

    int32_t GetNameCount() const { return m_nameCount; }
    int32_t GetSharedImageCount() const { return m_sharedImageCount; }
    int32_t GetSeparateImageCount() const { return m_separateImageCount; }
    int32_t GetPaletteCount() const { return m_paletteCount; }
    int32_t GetSeparatePaletteCount() const { return m_separatePaletteCount; }
    int32_t GetJointListHandle() const { return m_jointListHandle; }
    int32_t GetPaletteListHandle() const { return m_paletteListHandle; }
    int32_t GetMemoryEstimate() const { return m_memoryEstimate; }
    int32_t GetLargestWidth() const { return m_largestWidth; }
    int32_t GetLargestHeight() const { return m_largestHeight; }
    int32_t GetLargestFormat() const { return m_largestFormat; }
    QX_CTextureList* GetJointList() const;
    QX_CTextureList* GetPaletteList() const;

    // The stored form of a name: lower-cased A-Z, at most 31 characters, zero-filled.
    static void StoredName(char out[32], const char* name);

private:
    // The slot a name would take: its present slot when duplicates are replaced, else the
    // next free one; -1 when the table is full.
    int32_t NameSlot(const char name[32]) const;
    // The stored form of `name` in `stored`, or null (reported) when it cannot be added.
    const char* ReserveName(const char* name, char stored[32]);
    // The table's copy of a stored name (the first, when it is there twice), or null.
    const char* FindStoredName(const char stored[32]) const;
    void RaiseLargest(int32_t width, int32_t height, int32_t format);

    int32_t m_largestWidth = 0;
    int32_t m_largestHeight = 0;
    int32_t m_largestFormat = 0;
    int32_t m_sharedImageCount = 0;
    int32_t m_separateImageCount = 0;
    int32_t m_paletteCount = 0;
    int32_t m_separatePaletteCount = 0;
    int32_t m_jointListHandle = -1;
    int32_t m_separatePalettes[kMaxSeparatePalettes];
    int32_t m_paletteListHandle = -1;
    int32_t m_memoryEstimate = 0;
    char m_names[kMaxNames][32];
    Entry m_entries[kMaxNames];
    int32_t m_order[kMaxNames];
    int32_t m_nameCount = 0;
    int32_t m_replaceDuplicates = 0;
};
