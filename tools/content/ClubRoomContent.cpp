#include "content/ClubRoomContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace content_tools {

namespace {

constexpr uint32_t kCategoryTable = 64;
constexpr uint32_t kItemTable = kCategoryTable + 16 * kClubRoomCategoryCount;

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void PutItem(std::vector<uint8_t>& b, size_t at, const ClubRoomCatalogueItem& i)
{
    Put16(b, at, i.id);
    Put16(b, at + 2, i.orderKey);
    PutLE32(b, at + 4, i.nameIndex);
    PutLE32(b, at + 8, i.shopFlag);
    PutLE32(b, at + 12, i.possessionIndex);
    PutLE32(b, at + 16, i.price);
    PutLE32(b, at + 20, uint32_t(i.drawOffsetX));
    PutLE32(b, at + 24, uint32_t(i.drawOffsetY));
    b[at + 36] = i.animFrames;
    b[at + 37] = i.animTicks;
    b[at + 38] = i.animMode;
    PutLE32(b, at + 40, uint32_t(i.hitOffsetX));
    PutLE32(b, at + 44, uint32_t(i.hitOffsetY));
    PutLE32(b, at + 48, uint32_t(i.sizeType));
    PutLE32(b, at + 52, uint32_t(i.reactionKey));
    PutLE32(b, at + 56, uint32_t(i.displayCategory));
    PutLE32(b, at + 60, i.maxCount);
    PutLE32(b, at + 64, uint32_t(i.usable));
    b[at + 68] = i.mirroredTurn;
    Put16(b, at + 70, i.useTarget);
    PutLE32(b, at + 72, uint32_t(i.turnedDrawOffsetX));
    PutLE32(b, at + 76, uint32_t(i.turnedDrawOffsetY));
}

int32_t Number(const json& item, const char* key, int32_t fallback = 0)
{
    const auto it = item.find(key);
    return it == item.end() ? fallback : it->get<int32_t>();
}

void Pair(const json& item, const char* key, int32_t& a, int32_t& b)
{
    const auto it = item.find(key);
    if (it != item.end()) {
        a = it->at(0).get<int32_t>();
        b = it->at(1).get<int32_t>();
    }
}

} // namespace

std::vector<uint8_t> WriteMyRoomCatalogue(const std::vector<CatalogueSourceItem>& items)
{
    std::vector<const CatalogueSourceItem*> ordered;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
        for (const CatalogueSourceItem& i : items)
            if (i.category == c)
                ordered.push_back(&i);
    const uint32_t count = uint32_t(ordered.size());
    const uint32_t names = kItemTable + uint32_t(ClubRoomCatalogueItem::kSize) * count;
    std::vector<uint8_t> b(names + 32 * count, 0);
    std::memcpy(b.data(), "myroom catalogue", 16);
    PutLE32(b, 32, kCategoryTable);
    PutLE32(b, 48, kItemTable);
    PutLE32(b, 56, count);
    uint32_t first = 0;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c) {
        const uint32_t n = uint32_t(std::count_if(ordered.begin(), ordered.end(),
                                                  [c](const CatalogueSourceItem* i) { return i->category == c; }));
        PutLE32(b, kCategoryTable + 16 * uint32_t(c) + 8, n);
        PutLE32(b, kCategoryTable + 16 * uint32_t(c) + 12, first);
        first += n;
    }
    for (uint32_t i = 0; i < count; ++i) {
        ClubRoomCatalogueItem item = ordered[i]->item;
        item.nameIndex = i;
        PutItem(b, kItemTable + ClubRoomCatalogueItem::kSize * i, item);
        std::memcpy(b.data() + names + 32 * i, ordered[i]->name.data(), std::min<size_t>(ordered[i]->name.size(), 31));
    }
    return b;
}

bool ReadCatalogueSource(const std::string& text, std::vector<CatalogueSourceItem>& items, std::string* error)
{
    try {
        const json root = json::parse(text);
        const json& categories = root.at("categories");
        if (!categories.is_array() || categories.size() != size_t(kClubRoomCategoryCount))
            throw std::runtime_error("\"categories\" must hold six arrays");
        std::vector<CatalogueSourceItem> read;
        int32_t order = 0;
        uint32_t possession = 0;
        for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
            for (const json& e : categories[size_t(c)]) {
                CatalogueSourceItem s;
                s.category = c;
                ClubRoomCatalogueItem& i = s.item;
                i.id = uint16_t(e.at("id").get<int32_t>());
                s.name = e.at("name").get<std::string>();
                i.orderKey = uint16_t(Number(e, "order", ++order));
                i.shopFlag = uint32_t(Number(e, "shop"));
                i.possessionIndex = uint32_t(Number(e, "possession", int32_t(possession)));
                possession = std::max(possession, i.possessionIndex + 1);
                i.price = uint32_t(Number(e, "price"));
                i.sizeType = Number(e, "size");
                i.displayCategory = Number(e, "display");
                i.maxCount = uint32_t(Number(e, "max"));
                i.usable = Number(e, "usable");
                i.reactionKey = Number(e, "reaction");
                i.mirroredTurn = uint8_t(Number(e, "mirrored"));
                i.useTarget = uint16_t(Number(e, "use_target"));
                Pair(e, "offset", i.drawOffsetX, i.drawOffsetY);
                Pair(e, "turned_offset", i.turnedDrawOffsetX, i.turnedDrawOffsetY);
                Pair(e, "hit", i.hitOffsetX, i.hitOffsetY);
                if (const auto a = e.find("anim"); a != e.end()) {
                    i.animFrames = uint8_t(a->at(0).get<int32_t>());
                    i.animTicks = uint8_t(a->at(1).get<int32_t>());
                    i.animMode = uint8_t(a->at(2).get<int32_t>());
                }
                read.push_back(s);
            }
        items = std::move(read);
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("furniture catalogue source: ") + e.what();
        return false;
    }
}

bool WriteClubRoomSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    const fs::path src = fs::path(sourceFolder) / "clubroom";
    const fs::path out = fs::path(folder) / "gen/clubroom";
    std::vector<uint8_t> text;
    std::vector<CatalogueSourceItem> items;
    if (!ReadWholeFile((src / "catalogue.json").string(), text, error) ||
        !ReadCatalogueSource(std::string(text.begin(), text.end()), items, error))
        return false;
    std::vector<uint8_t> database;
    if (!BuildPackage({{"myroom.mrd", WriteMyRoomCatalogue(items)}}, PackageOptions(), database, error))
        return false;
    std::vector<PackageEntry> params;
    for (const char* name : {"ReactionFurnitures.json", "BaseSettings.json"}) {
        params.push_back({name, {}});
        if (!ReadWholeFile((src / name).string(), params.back().data, error))
            return false;
    }
    std::vector<uint8_t> voices;
    if (!ReadWholeFile((src / "EmoteVoiceDefine.json").string(), voices, error))
        return false;
    for (int32_t id : PlayableCharacterIds())
        for (const TestCharacter& c : TestCharacters())
            if (c.record == id)
                params.push_back({"EmoteVoiceDefine_" + c.code + ".json", voices});
    std::vector<uint8_t> param;
    if (!BuildPackage(params, PackageOptions(), param, error))
        return false;
    std::error_code ec;
    fs::create_directories(out, ec);
    return WriteWholeFile((out / "database.pac").string(), database, error) &&
           WriteWholeFile((out / "param.pac").string(), param, error);
}

} // namespace content_tools
