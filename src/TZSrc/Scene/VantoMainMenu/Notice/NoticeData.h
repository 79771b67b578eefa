#pragma once
// The news package and its notices. The package comes from outside the program: an
// archive ("FPAC", or the checked "BCSM" wrapper) holding "notice.json" (the notices) and
// "ddsimg.pac" (a nested archive of DDS pictures named as the notices' "Image" values).
//
// "notice.json": {"NoticeList": [notice...]} (missing or not an array: no notices). A
// notice: "TitleTextID", "DateTextID" (strings), "NoticeType" (exactly "Information",
// "Game", "Event" or "Bug"), "Image" (string; empty: no picture), all required, and
// "NodeList" (optional array of {"NodeType": "Text" | "Caption", "TextID": string}; a
// missing, non-string or unknown "NodeType" counts as "Text"). Texts keep 31 characters.
// Reading stops at the first failing notice; the notices before it stay. Text that is not
// JSON reads no notice and fails.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "TZSrc/Scene/Resource/DataBuffer.h"

namespace Scene::VantoMainMenu::Notice {

enum NodeType : int32_t { kNodeText = 0, kNodeCaption = 1 };

struct NoticeNode {
    int32_t nodeType = kNodeText;
    char textId[32] = {};
};

struct NoticeEntry {
    char titleTextId[32] = {};
    char dateTextId[32] = {};
    int32_t noticeType = 0;
    char imageName[32] = {};
    NoticeNode* nodes = nullptr;
    uint32_t nodeCount = 0;
};

struct NoticeCategory {
    const char* keyValue;
    const char* labelTextId;
    uint32_t colour;
};
constexpr int32_t kNoticeCategoryCount = 4;
// Indexed by a notice's type; null outside 0..3.
const NoticeCategory* GetNoticeCategory(int32_t type);

class game_NoticeDataManager {
public:
    game_NoticeDataManager() = default;
    virtual ~game_NoticeDataManager();
    game_NoticeDataManager(const game_NoticeDataManager&) = delete;
    game_NoticeDataManager& operator=(const game_NoticeDataManager&) = delete;

    // Replaces the notices with those of the text; true when every notice was read.
    bool LoadNoticeJson(std::string_view text);
    const NoticeEntry* GetNotice(uint32_t index) const { return index < m_count ? &m_notices[index] : nullptr; }
    uint32_t GetNoticeCount() const { return m_count; }
    void ClearNotices();

private:
    Common::ResourceManagement::DataBuffer m_noticeBuffer;
    Common::ResourceManagement::DataBuffer m_nodeBuffer;
    NoticeEntry* m_notices = nullptr;
    uint32_t m_count = 0;
};

// One picture of "ddsimg.pac" and the texture made for it; a picture that made no
// texture keeps the handle kNoTexture.
struct ImageIdentity {
    static constexpr uint32_t kNoTexture = 0xFFFFFFFFu;
    char name[64] = {};
    uint32_t textureListHandle = kNoTexture;
    uint32_t textureIndex = 0;
    int32_t reserved = -1;
    void* pointer = nullptr;
};

class game_NoticeTextureProvider {
public:
    void AddImages(const std::vector<ImageIdentity>& images);
    void ClearImages() { m_images.clear(); }
    // The texture of the picture named `name` (exactly), when it has one.
    bool FindImage(const char* name, int32_t* textureListHandle, int32_t* textureIndex) const;
    const std::vector<ImageIdentity>& Images() const { return m_images; }

private:
    std::vector<ImageIdentity> m_images;
};

class NoticePackageExtractor {
public:
    enum Result : int32_t {
        kResultOk = 0,
        kResultNoData = 2,
        kResultNotOpenable = 3,
        kResultNoNotices = 4,
        kResultNoticesRefused = 5,
        kResultNoImages = 6,
    };
    using NoticeReader = std::function<bool(std::string_view text)>;
    using ImageReceiver = std::function<void(const std::vector<ImageIdentity>&)>;
    // Makes the texture of one DDS picture: its texture-list handle, or -1 when it makes
    // none. Tests replace it; null restores the engine's static texture lists.
    using TextureMaker = int32_t (*)(const uint8_t* data, uint32_t size);
    static void SetTextureMaker(TextureMaker maker);

    virtual ~NoticePackageExtractor() = default;
    void SetNoticeReader(NoticeReader reader) { m_reader = std::move(reader); }
    void SetImageReceiver(ImageReceiver receiver) { m_receiver = std::move(receiver); }
    // Both callables must be set. The bytes are read in place; the pictures' textures keep
    // pointing into them.
    int32_t Extract(const void* data, uint32_t size);

private:
    NoticeReader m_reader;
    ImageReceiver m_receiver;
};

} // namespace Scene::VantoMainMenu::Notice
