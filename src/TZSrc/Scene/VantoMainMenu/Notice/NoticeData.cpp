/*
 * Turns a news package held in memory into notice records and picture textures. Extract opens the
 * outer archive, passes the notice text to a reader callable, then makes textures from the nested
 * archive and passes their identities to a receiver. LoadNoticeJson can serve as that reader: it
 * counts first, allocates one buffer for notices and one for nodes, then fills them. The texture
 * provider collects the identities and finds them again by picture name.
 */
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"

#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/System/GAME_ImageTexture.h"

namespace Scene::VantoMainMenu::Notice {

namespace {

using json = nlohmann::json;
// The "DDS " mark of 4 bytes and the 124-byte header after it.
constexpr uint32_t kDdsHeaderBytes = 128;

// A notice stores its index in this table as its type, so the order matters: "Event" is stored as
// 2.
constexpr NoticeCategory kCategories[kNoticeCategoryCount] = {
    {"Information", "News_Category_0", 0xFFFF61A1u},
    {"Game", "News_Category_1", 0xFFB5D913u},
    {"Event", "News_Category_2", 0xFF8D99FBu},
    {"Bug", "News_Category_3", 0xFF62A1E8u},
};

// Null stands for a non-object, a missing key and a value of another type alike. The result points
// into the JSON document and must not outlive it.
const std::string* StringAt(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// An empty array is returned as non-null, so callers test for empty themselves.
const json* ArrayAt(const json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// An empty string counts as present; a missing or non-string value leaves the field untouched.
bool ReadRequired(const json& object, const char* key, char (&field)[32])
{
    const std::string* value = StringAt(object, key);
    if (!value)
        return false;
    CopyString32(field, value->c_str());
    return true;
}

// Expects a default-constructed `out` and a node buffer already sized for the whole list. On false
// `out` may be half filled, and the caller must drop it.
bool ReadNotice(const json& in, NoticeEntry& out, Common::ResourceManagement::DataBuffer& nodeBuffer)
{
    if (!ReadRequired(in, "TitleTextID", out.titleTextId) || !ReadRequired(in, "DateTextID", out.dateTextId))
        return false;
    const std::string* type = StringAt(in, "NoticeType");
    if (!type)
        return false;
    int32_t found = -1;
    // The match is exact: "Game" gives 1, while "game" leaves -1 and fails the notice.
    for (int32_t t = 0; t < kNoticeCategoryCount && found < 0; ++t)
        if (*type == kCategories[t].keyValue)
            found = t;
    if (found < 0)
        return false;
    out.noticeType = found;
    if (!ReadRequired(in, "Image", out.imageName))
        return false;
    const json* nodes = ArrayAt(in, "NodeList");
    // No nodes is a valid notice; the defaults of null and 0 stay.
    if (!nodes || nodes->empty())
        return true;
    // Takes this notice's nodes as one consecutive block. Notices with 3 and 2 nodes share a
    // buffer made for 5. The cast fits because the loader checked the total.
    void* carved = nodeBuffer.Take(int32_t(nodes->size() * sizeof(NoticeNode)));
    if (!carved)
        return false;
    out.nodes = static_cast<NoticeNode*>(carved);
    out.nodeCount = uint32_t(nodes->size());
    // The buffer is raw memory. Constructing every node before reading any keeps the rest at their
    // defaults if a "TextID" fails midway.
    for (size_t n = 0; n < nodes->size(); ++n)
        new (&out.nodes[n]) NoticeNode();
    for (size_t n = 0; n < nodes->size(); ++n) {
        const json& node = (*nodes)[n];
        const std::string* nodeType = StringAt(node, "NodeType");
        out.nodes[n].nodeType = nodeType && *nodeType == "Caption" ? kNodeCaption : kNodeText;
        if (!ReadRequired(node, "TextID", out.nodes[n].textId))
            return false;
    }
    return true;
}

int32_t MakeDdsTexture(const uint8_t* data, uint32_t size)
{
    return GAME_MakeImageTexture(kImageKindDds, data, size, nullptr, nullptr, nullptr);
}

NoticePackageExtractor::TextureMaker g_textureMaker = &MakeDdsTexture;

} // namespace

const NoticeCategory* GetNoticeCategory(int32_t type)
{
    return type >= 0 && type < kNoticeCategoryCount ? &kCategories[type] : nullptr;
}

game_NoticeDataManager::~game_NoticeDataManager() { ClearNotices(); }

// Entries point into the node buffer, so both buffers go together. Pointers obtained from
// GetNotice must not be used after this.
void game_NoticeDataManager::ClearNotices()
{
    m_count = 0;
    m_notices = nullptr;
    m_noticeBuffer.Release();
    m_nodeBuffer.Release();
}

bool game_NoticeDataManager::LoadNoticeJson(std::string_view text)
{
    // Outside data: text that is not JSON reads nothing rather than ending the program.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    // The old notices go even when the new text turns out not to be JSON.
    ClearNotices();
    if (document.is_discarded())
        return false;
    const json* list = ArrayAt(document, "NoticeList");
    // An empty list is a success with no notices, so Extract goes on to the pictures.
    if (!list || list->empty())
        return true;

    // Counts by the same ArrayAt rule that ReadNotice uses, so the node buffer holds what all the
    // notices can take.
    size_t nodeTotal = 0;
    for (const json& notice : *list)
        if (const json* nodes = ArrayAt(notice, "NodeList"))
            nodeTotal += nodes->size();
    const size_t count = list->size();
    // The buffer takes int32_t sizes, so both products are checked before the casts. A node is 36
    // bytes: 100 of them ask for 3600.
    if (count * sizeof(NoticeEntry) > 0x7FFFFFFF || nodeTotal * sizeof(NoticeNode) > 0x7FFFFFFF)
        return false;
    m_noticeBuffer.Allocate(int32_t(count * sizeof(NoticeEntry)));
    if (nodeTotal > 0)
        m_nodeBuffer.Allocate(int32_t(nodeTotal * sizeof(NoticeNode)));
    void* notices = m_noticeBuffer.Take(int32_t(count * sizeof(NoticeEntry)));
    if (!notices)
        return false;
    m_notices = static_cast<NoticeEntry*>(notices);
    for (size_t i = 0; i < count; ++i)
        new (&m_notices[i]) NoticeEntry();
    m_count = uint32_t(count);

    // A notice that fails ends the reading; only the notices read whole are kept (a
    // half-read or unread notice would show as an empty page).
    for (size_t i = 0; i < count; ++i) {
        if (!ReadNotice((*list)[i], m_notices[i], m_nodeBuffer)) {
            // If the third of five fails, `i` is 2 and two notices stay. The false makes Extract
            // stop before the pictures, so those two have no new textures.
            m_count = uint32_t(i);
            return false;
        }
    }
    return true;
}

// Appends to the pictures already held; ClearImages is what empties the list.
void game_NoticeTextureProvider::AddImages(const std::vector<ImageIdentity>& images)
{
    m_images.insert(m_images.end(), images.begin(), images.end());
}

// The first picture with the name decides: if it has no texture the search ends, even if a later
// one of that name has. Both outputs may be null and are left untouched on false.
bool game_NoticeTextureProvider::FindImage(const char* name, int32_t* textureListHandle, int32_t* textureIndex) const
{
    if (!name || !*name)
        return false;
    for (const ImageIdentity& image : m_images) {
        if (std::strcmp(image.name, name) != 0)
            continue;
        if (image.textureListHandle == ImageIdentity::kNoTexture)
            return false;
        if (textureListHandle)
            *textureListHandle = int32_t(image.textureListHandle);
        if (textureIndex)
            *textureIndex = int32_t(image.textureIndex);
        return true;
    }
    return false;
}

// Applies to every extractor, since the maker is shared by the file.
void NoticePackageExtractor::SetTextureMaker(TextureMaker maker) { g_textureMaker = maker ? maker : &MakeDdsTexture; }

// Notices are read before pictures, so a result of 5 or 6 can leave new notices loaded. The
// receiver is called on the kResultOk path alone.
int32_t NoticePackageExtractor::Extract(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return kResultNoData;
    const void* opened = nullptr;
    if (!OpenPackageInMemory(data, size, &opened))
        return kResultNotOpenable;
    const QX_CPackage package(opened);
    const QX_CPackage::SearchResult notices = package.SearchFile("notice.json");
    if (!notices.found)
        return kResultNoNotices;
    // The entry carries no terminator: it is read by its own length.
    const std::string_view text(reinterpret_cast<const char*>(package.GetFileData(notices.index)),
                                package.GetFileSize(notices.index));
    if (!m_reader || !m_reader(text))
        return kResultNoticesRefused;
    const QX_CPackage::SearchResult images = package.SearchFile("ddsimg.pac");
    if (!images.found)
        return kResultNoImages;

    // The nested archive is outside data too: its table and entries are checked against
    // the entry that holds it. A broken one gives no pictures.
    QX_CPackage nested;
    std::vector<ImageIdentity> identities;
    if (nested.Open(package.GetFileData(images.index), package.GetFileSize(images.index), "ddsimg.pac", nullptr)) {
        // One identity per file, so a picture without a texture still keeps its name and place.
        identities.resize(nested.GetFileNum());
        for (uint32_t i = 0; i < nested.GetFileNum(); ++i) {
            ImageIdentity& identity = identities[i];
            if (const char* name = nested.GetFileName(i)) {
                size_t n = 0;
                // Stops at 63 characters so that the zero-filled array keeps its terminator; a
                // 70-character name loses its last 7.
                while (n < 63 && name[n])
                    ++n;
                std::memcpy(identity.name, name, n);
            }
            const uint8_t* image = nested.GetFileData(i);
            const uint32_t imageSize = nested.GetFileSize(i);
            // A picture without a whole DDS header gets no texture; the image reader checks
            // the rest of it against the entry's size.
            if (imageSize < kDdsHeaderBytes || std::memcmp(image, "DDS ", 4) != 0)
                continue;
            // A negative handle leaves kNoTexture in place, which FindImage reports as not found.
            const int32_t handle = g_textureMaker(image, imageSize);
            if (handle >= 0) {
                identity.textureListHandle = uint32_t(handle);
                identity.textureIndex = 0;
            }
        }
    }
    // Reached with an empty list when the nested archive did not open, and the result is still
    // kResultOk.
    if (m_receiver)
        m_receiver(identities);
    return kResultOk;
}

} // namespace Scene::VantoMainMenu::Notice
