// The test content set's club room packages as the game reads them: the catalogue holds what
// the club room's and the shop's tests rely on, every name has a text in every language, and
// every playable test character has its emote voices, its club-room actions (the table's
// shared ones and the emotes its emote voices name) and images, and its lines in every
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/ClubRoom/CClubRoomCharacter.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "content/ClubRoomContent.h"
#include "content/ContentFolderWriter.h"
#include "content/RosterContent.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/ConsumerContent.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

// Fixture that writes the club room packages from the source tree into a temporary folder, then
// loads the database and parameter packages into the two file buffer slots the tests read from. It
// touches process-wide state (the master data singleton, the character table and the file
// buffers), so TearDown puts back or frees what SetUp and the tests change.
class ClubRoomContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClubRoomMasterData::GetInstance().ResetForTests();
        // Copied before the first assertion, so TearDown has real records to restore even when
        // writing the packages fails and SetUp returns early.
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        std::string error;
        ASSERT_TRUE(content_tools::WriteClubRoomSources(folder.Path().string(),
                                                        test_support::SourceDir() + "/content/test/src", &error))
            << error;
        // The slots can be filled once WriteClubRoomSources has produced the files. A fatal
        // failure inside Put ends just that call, but gtest then skips the test body and still
        // runs TearDown.
        Put(kClubRoomDatabaseSlot, "database.pac");
        Put(kClubRoomParamSlot, "param.pac");
    }
    void TearDown() override
    {
        ClubRoomMasterData::GetInstance().ResetForTests();
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
        FileBufferTable::GetInstance().Free(kClubRoomParamSlot);
    }
    // Copies a whole generated file into a file buffer slot. It returns void because the ASSERT
    // macros leave the function with a bare return.
    void Put(uint32_t slot, const char* name)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::ReadWholeFile((folder.Path() / "gen/clubroom" / name).string(), bytes, nullptr));
        // The buffer takes exactly the file's size, and a result of 1 is required before
        // GetBuffer's memory is written to.
        ASSERT_EQ(FileBufferTable::GetInstance().Alloc(slot, int32_t(bytes.size())), 1);
        std::memcpy(FileBufferTable::GetInstance().GetBuffer(slot), bytes.data(), bytes.size());
    }
    // An entry of the parameter package in its file buffer.
    static std::string ParamEntry(const char* name)
    {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        QX_CPackage package;
        // EXPECT rather than ASSERT here, because a function that returns a string cannot contain
        // the fatal macros.
        EXPECT_TRUE(package.Open(buffers.GetBuffer(kClubRoomParamSlot), size_t(buffers.GetSize(kClubRoomParamSlot)),
                                 "param.pac", nullptr));
        const QX_CPackage::SearchResult found = package.SearchFile(name);
        EXPECT_TRUE(found.found) << name;
        // A missing entry has already failed the test above; returning an empty string avoids
        // using an index that was not found.
        if (!found.found)
            return {};
        // Built from pointer and length, since package data is not assumed to end in a null and
        // may hold null bytes.
        return std::string(reinterpret_cast<const char*>(package.GetFileData(found.index)), package.GetFileSize(found.index));
    }
    // Reads a file byte for byte, without newline translation. A file that cannot be opened gives
    // an empty string, so the failure appears in whatever the caller then looks for.
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The character table as it was before the test. The parameter package test overwrites the
    // codes in the live table, and later tests would otherwise see them.
    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    test_support::TempDir folder;
    test_support::ReportFolder reports;
};

TEST_F(ClubRoomContent, TheCatalogueHoldsWhatTheTestsNeed)
{
    ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    ASSERT_TRUE(data.LoadCatalogue(kClubRoomDatabaseSlot)) << reports.Log();
    // A non-negative result from FindItem means the item exists. Misses are non-fatal, so a single
    // run lists every absent id. Note the argument order: id first, then category.
    const auto has = [&](int32_t category, std::initializer_list<int32_t> ids) {
        for (int32_t id : ids)
            EXPECT_GE(data.FindItem(id, category), 0) << "furniture " << id << " of category " << category;
    };
    has(0, {21, 25, 39, 26, 62, 146, 180, 182, 250});
    has(1, {1, 2});
    has(2, {1, 2, 250});
    has(3, {1, 11, 15, 111});
    has(4, {1, 2, 15});
    has(5, {1, 11});
    // Each flag turns true once some furniture item shows the property; the checks after the loops
    // then prove that the catalogue has at least one such item.
    bool price2000 = false, price0 = false, notInShop = false;
    std::set<int32_t> sizeTypes, wallDisplays, displays;
    std::set<uint32_t> possession;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
        for (int32_t i = 0; i < data.GetItemCount(c); ++i) {
            const ClubRoomCatalogueItem* item = data.GetItem(c, i);
            if (c == 0) {
                price2000 = price2000 || item->price == 2000;
                // A price of zero counts only when the item is also in the shop, so an item that
                // merely has no price because it is not sold does not satisfy this.
                price0 = price0 || (item->price == 0 && item->shopFlag != 0);
                // Item 250 is excluded, so a different item has to be absent from the shop for
                // this to become true.
                notInShop = notInShop || (item->shopFlag == 0 && item->id != 250);
                sizeTypes.insert(item->sizeType);
            }
            // Item 250 is left out here too: its display category is not held to the exact set
            // expected for wall pieces below.
            if (c == 2 && item->id != 250)
                wallDisplays.insert(item->displayCategory);
            if (c >= 3)
                displays.insert(item->displayCategory);
            // The set spans all categories, so two items may not share a possession index even
            // when one is furniture and the other a floor. insert reports false in its second
            // member for a repeat.
            EXPECT_TRUE(possession.insert(item->possessionIndex).second) << "one counter each";
            EXPECT_LT(item->possessionIndex, uint32_t(kClubRoomPossessionCount));
            // Every name is a text id with a text in every language.
            const std::string id = data.GetItemName(c, i);
            // The id must fill a whole line, with a newline on both sides. An id that is just part
            // of a longer one does not match, nor would one on the file's first line.
            for (const char* language : {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"})
                EXPECT_NE(Text(fs::path(test_support::SourceDir()) / "content/test/src/localize" /
                               (std::string(language) + ".txt"))
                              .find("\n" + id + "\n"),
                          std::string::npos)
                    << id << " in " << language;
        }
    EXPECT_TRUE(price2000);
    EXPECT_TRUE(price0);
    EXPECT_TRUE(notInShop);
    EXPECT_GE(sizeTypes.size(), 8u);
    EXPECT_EQ(wallDisplays, (std::set<int32_t>{6, 8}));
    EXPECT_EQ(displays, (std::set<int32_t>{9, 10, 11}));
    // One and two slots wide on the wall.
    EXPECT_EQ(data.GetItem(2, data.FindItemInCategory(1, 2))->sizeType, 1);
    // GetItem takes the category first and a position within it second, while FindItemInCategory
    // takes the id first. Here the position of id 2 within category 2 is looked up and handed on.
    EXPECT_EQ(data.GetItem(2, data.FindItemInCategory(2, 2))->sizeType, 2);
}

TEST_F(ClubRoomContent, TheParameterPackageServesEveryPlayableCharacter)
{
    ClubRoomMasterData& data = ClubRoomMasterData::GetInstance();
    for (const content_tools::TestCharacter& c : content_tools::TestCharacters()) {
        // The codes go into the table before the emote voices are loaded, because those calls pass
        // a record number and no code. snprintf cuts a code that is too long and keeps the
        // terminating null inside the field.
        std::snprintf(GetCharaDataTable()->records[c.record].code, sizeof(CharaRecord::code), "%s", c.code.c_str());
    }
    for (int32_t id : content_tools::PlayableCharacterIds())
        EXPECT_FALSE(ClubRoomMasterData::LoadEmoteVoices(id).empty()) << "character " << id;
    data.LoadCommonEmoteVoices();
    EXPECT_FALSE(data.GetCommonEmoteVoices().empty());
    // ParamEntry reads from the buffered package, so these loaders get the same bytes that SetUp
    // put in the slot.
    data.LoadReactionFurnitures(ParamEntry("ReactionFurnitures.json"));
    data.LoadBaseSettings(ParamEntry("BaseSettings.json"));
    // One check covers all the loads above it; the log attached to the message is what tells which
    // of them reported the problem.
    EXPECT_FALSE(QX_HadFatalReport()) << reports.Log();
    EXPECT_GT(data.GetReactionCount(), 0);
    ASSERT_TRUE(data.LoadCatalogue(kClubRoomDatabaseSlot));
    EXPECT_TRUE(data.IsReactionFurniture(25, 0)) << "by its reaction key";
    EXPECT_TRUE(data.IsReactionFurniture(180, 0)) << "by the common emote voices";
    EXPECT_EQ(data.GetMoveRange().maximum, 6);
}

TEST_F(ClubRoomContent, EveryPlayableCharacterHasTheTablesActionsItsEmotesAndImages)
{
    const fs::path out = folder.Path() / "gen/clubroom";
    gameCharacterActionManager shared;
    // The shared action table goes in as the second argument, while a character's own table goes
    // in as the first further down. The remaining tables are left null, so nothing else can supply
    // an action.
    shared.Load(nullptr, Text(out / "default_anim_clubroom.json").c_str(), nullptr, nullptr, nullptr);
    for (int32_t i = 0; i < CClubRoomCharacter::kActionCount; ++i)
        EXPECT_NE(shared.FindAction(CClubRoomCharacter::GetActionName(i)), nullptr) << CClubRoomCharacter::GetActionName(i);
    // Amber's definition supplies the emote list for the whole test: every playable character must
    // have an action for each emote that amber's voices name.
    const std::vector<ClubRoomEmoteVoice> emotes =
        ClubRoomMasterData::ReadEmoteVoices(ParamEntry("EmoteVoiceDefine_amber.json"), "EmoteVoiceDefine_amber.json");
    ASSERT_FALSE(emotes.empty());
    // Joins the two lists on the record number. Test characters whose record is not among the
    // playable ids are passed over, so they need no tables or images.
    for (int32_t id : content_tools::PlayableCharacterIds())
        for (const content_tools::TestCharacter& c : content_tools::TestCharacters()) {
            if (c.record != id)
                continue;
            SCOPED_TRACE(c.code);
            // A fresh manager for each character, loaded with that character's table alone. An
            // emote found here therefore comes from its own file and not from the shared table or
            // the previous character.
            gameCharacterActionManager own;
            own.Load(Text(out / ("char_" + c.code + "_anim_clubroom.json")).c_str(), nullptr, nullptr, nullptr, nullptr);
            for (const ClubRoomEmoteVoice& e : emotes) {
                EXPECT_NE(own.FindAction(e.emoteId), nullptr) << e.emoteId;
                // A furniture line's number is the last two digits of its text id.
                const std::string text = e.localizeId;
                // Fatal, because the next check indexes the last two characters. A text id ending
                // in _02 passes with '0' and '2', while one ending in _2 fails on the underscore.
                ASSERT_GE(text.size(), 2u);
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[text.size() - 1])) &&
                            std::isdigit(static_cast<unsigned char>(text[text.size() - 2])))
                    << text;
            }
            own.Release();
            // Held in a named string declared ahead of the package, so the bytes outlive the
            // package opened on them.
            const std::string images = Text(out / ("char_" + c.code + "_img_clubroom.pac"));
            QX_CPackage package;
            ASSERT_TRUE(package.Open(reinterpret_cast<const uint8_t*>(images.data()), images.size(), "images", nullptr));
            // Image entries are named by code plus pose without an extension: a code of amber
            // needs amber_stand, amber_walk0 and so on.
            for (const char* cell : {"_stand", "_walk0", "_walk1", "_hop", "_carry"})
                EXPECT_TRUE(package.SearchFile((c.code + cell).c_str()).found) << cell;
        }
    shared.Release();
}

// Every playable character's monologues and furniture lines, made from the language's line
// patterns with the name put in.
TEST_F(ClubRoomContent, LinesAreMadeForEveryPlayableCharacterFromTheLanguagesPatterns)
{
    // Stands in for a language's text table. It answers with a pattern for the line ids it knows
    // and with an empty string for the rest, which is how a language without a pattern looks to
    // ClubRoomLineSource.
    const auto text = [](const std::string& id) -> std::string {
        // The placeholder appears twice, so replacing just the first occurrence would fail the
        // check on Amber's line.
        if (id == "Bushitu_Monologue_Line_01")
            return "{name} likes {name}'s room.";
        // rfind with position 0 is a prefix test. Bushitu_Monologue_Line_08 passes all three
        // conditions and gives "line"; the third furniture pattern is held back on purpose to act
        // as the missing one.
        if (id.rfind("Bushitu_", 0) == 0 && id.find("_Line_0") != std::string::npos && id != "Bushitu_Funiture_Line_03")
            return "line";
        return {};
    };
    const std::string lines = content_tools::ClubRoomLineSource(text);
    // The output is an id line followed by its text line. The id carries the code in capitals,
    // while the text carries the name as written, Amber.
    EXPECT_NE(lines.find("Bushitu_Monologue_AMBER_01\nAmber likes Amber's room.\n"), std::string::npos);
    EXPECT_NE(lines.find("Bushitu_Monologue_FLINT_08\nline\n"), std::string::npos);
    EXPECT_NE(lines.find("Bushitu_Funiture_BASIL_02\nline\n"), std::string::npos);
    // Searched by id alone, without newlines, so the line counts as made whatever text might
    // follow it.
    EXPECT_EQ(lines.find("Bushitu_Funiture_BASIL_03"), std::string::npos) << "a pattern the language lacks makes no line";
    EXPECT_EQ(lines.find("Bushitu_Monologue_DUNE_01"), std::string::npos) << "not a playable character";
}

// The built set: every language has every playable character's lines and the avatar's label.
TEST(ClubRoomContentSet, EveryLanguageHasTheCharactersLinesAndTheLabel)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    for (const std::string& language : content_tools::ConsumerLanguageCodes()) {
        SCOPED_TRACE(language);
        const std::vector<uint8_t> list = menutest::Content().Read("data/localize/" + language + "_idlist.txt");
        ASSERT_FALSE(list.empty());
        // An id stands on a line of its own (UTF-16, CR LF).
        const auto has = [&](const std::string& id) {
            // The search starts with the previous line's ending, so an id that is the tail of a
            // longer one does not match. For "bushitsu" the pattern is 4 + 16 + 4 = 24 bytes.
            std::vector<uint8_t> line = {'\r', 0, '\n', 0};
            for (const char c : id) {
                // Low byte first, then a zero, which is the little-endian UTF-16 form of an ASCII
                // character. Ids with other characters would need a real conversion.
                line.push_back(uint8_t(c));
                line.push_back(0);
            }
            line.insert(line.end(), {'\r', 0, '\n', 0});
            return std::search(list.begin(), list.end(), line.begin(), line.end()) != list.end();
        };
        EXPECT_TRUE(has("bushitsu"));
        // The edit menus' texts and window titles.
        for (int32_t n = 3; n <= 38; ++n) {
            char id[16];
            // Padded to four digits: 3 gives MyRoom5_0003, twelve characters plus the null, which
            // fits the buffer of 16.
            std::snprintf(id, sizeof id, "MyRoom5_%04d", n);
            EXPECT_TRUE(has(id)) << id;
        }
        for (const char* title : {"Top Menu", "Room Menu"})
            EXPECT_TRUE(has(title)) << title;
        for (int32_t id : content_tools::PlayableCharacterIds())
            for (const content_tools::TestCharacter& c : content_tools::TestCharacters()) {
                if (c.record != id)
                    continue;
                // Line ids spell the character's code in capitals, so amber is looked up as AMBER.
                std::string upper = c.code;
                // The cast matters because toupper is undefined for negative values, which a plain
                // char can hold.
                for (char& ch : upper)
                    ch = char(std::toupper(static_cast<unsigned char>(ch)));
                for (int32_t n = 1; n <= 8; ++n)
                    EXPECT_TRUE(has("Bushitu_Monologue_" + upper + (n < 10 ? "_0" : "_") + std::to_string(n))) << upper << n;
                // All three furniture lines are required of the built languages, unlike the
                // pattern test above, where the third is deliberately missing.
                for (int32_t n = 1; n <= 3; ++n)
                    EXPECT_TRUE(has("Bushitu_Funiture_" + upper + "_0" + std::to_string(n))) << upper << n;
            }
    }
}

// The wall list's previews: a DDS image for every wall piece of the catalogue.
TEST(ClubRoomContentSet, EveryWallPieceHasItsPreview)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const std::vector<uint8_t> database = menutest::Content().Read("data/clubroom/database.pac");
    QX_CPackage package;
    ASSERT_TRUE(package.Open(database.data(), database.size(), "database.pac", nullptr));
    const QX_CPackage::SearchResult mrd = package.SearchFile("myroom.mrd");
    ASSERT_TRUE(mrd.found);
    // Parsed directly from the package bytes instead of through ClubRoomMasterData, so this test
    // needs no file buffer slot and leaves no shared state to reset.
    ClubRoomCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(ClubRoomCatalogue::Parse(package.GetFileData(mrd.index), package.GetFileSize(mrd.index), "myroom.mrd",
                                         catalogue, &error))
        << error;
    const std::vector<uint8_t> archive = menutest::Content().Read("data/ETC/myroom_item_simg.pac");
    // The previews sit one package deeper: the archive holds ddsimg.pac, which holds the images.
    // The inner package is opened on the outer one's data, so the archive bytes have to stay alive
    // until the last lookup.
    QX_CPackage outer, inner;
    ASSERT_TRUE(outer.Open(archive.data(), archive.size(), "myroom_item_simg.pac", nullptr));
    const QX_CPackage::SearchResult dds = outer.SearchFile("ddsimg.pac");
    ASSERT_TRUE(dds.found);
    ASSERT_TRUE(inner.Open(outer.GetFileData(dds.index), outer.GetFileSize(dds.index), "ddsimg.pac", nullptr));
    const ClubRoomCatalogue::Category& walls = catalogue.categories[2];
    // Without this, a catalogue with no wall pieces would pass the loop below having checked
    // nothing.
    ASSERT_GT(walls.count, 0u);
    // Items of all categories lie in one array, and a category is a run within it. With first 40
    // and count 5, for example, the loop visits 40 to 44.
    for (uint32_t i = walls.first; i < walls.first + walls.count; ++i) {
        char name[48];
        // The id is padded to four digits, so wall piece 2 needs myroom_item_wall_0002_000.dds.
        std::snprintf(name, sizeof name, "myroom_item_wall_%04d_000.dds", int32_t(catalogue.items[i].id));
        const QX_CPackage::SearchResult found = inner.SearchFile(name);
        // Fatal, since the index found is used to read the image on the next line.
        ASSERT_TRUE(found.found) << name;
        // A DDS file begins with these four bytes, the space included. The check catches an entry
        // that has the right name but another format.
        EXPECT_EQ(std::memcmp(inner.GetFileData(found.index), "DDS ", 4), 0) << name;
    }
}


// The room's models as the body names them, in packs whose images the model loader files in
// the furniture texture cache's tables (by the first image's name), and an image for every
// floor kind, wall kind and drawn background of the catalogue.
TEST(ClubRoomContentSet, TheRoomBodysModelsAndTheirImagesAreInTheirPacks)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    auto open = [](const std::vector<uint8_t>& bytes, const char* name, QX_CPackage* out) {
        std::string error;
        EXPECT_TRUE(out->Open(bytes.data(), bytes.size(), name, &error)) << name << ": " << error;
    };
    // Opens a package stored inside another. The assertions return from the lambda and not from
    // the test, so after a failure the test goes on and the lookups in the unopened package are
    // reported as well.
    auto inner = [](const QX_CPackage& outer, const char* name, QX_CPackage* out) {
        const QX_CPackage::SearchResult e = outer.SearchFile(name);
        ASSERT_TRUE(e.found) << name;
        ASSERT_TRUE(out->Open(outer.GetFileData(e.index), outer.GetFileSize(e.index), name, nullptr)) << name;
    };
    // One model pack with its image pack: the models that must be present, and the name the first
    // image must have.
    struct Pack {
        const char* path;
        const char* images;
        const char* firstImage;   // null: any
        std::vector<std::string> models;
    };
    // The floor is one side model plus an 8 by 8 grid of tiles, 65 models in all. Row 0, column 7
    // is room_floor-07.mua.
    std::vector<std::string> floor = {"room_floor_side.mua"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            floor.push_back("room_floor-" + std::to_string(r) + std::to_string(c) + ".mua");
    const Pack packs[] = {
        {"data/clubroom/model_floor.pac", "data/clubroom/model_floor_img.pac", "floor01_side.dds", floor},
        {"data/clubroom/model_wall.pac", "data/clubroom/model_wall_img.pac", "FURNITURE_W_001.dds",
         {"room_wall.mua", "room_corner.mua"}},
        {"data/clubroom/model_grid.pac", "data/clubroom/model_grid_img.pac", nullptr,
         {"room_grid_floor_S.mua", "room_grid_floor_L.mua", "room_grid_wall_S.mua", "room_grid_wall_L.mua"}},
        {"data/lobbybg/lobbybg_mybg.pac", "data/lobbybg/lobbybg_mybg_img.pac", nullptr, {"mybg.mua"}},
    };
    // Keeps every file's bytes until the test ends. Growing the outer vector moves the inner ones
    // without relocating their contents, so packages opened earlier still point at valid data.
    std::vector<std::vector<uint8_t>> keep;
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.path);
        keep.push_back(menutest::Content().Read(p.path));
        QX_CPackage pack, models;
        open(keep.back(), p.path, &pack);
        // Models are nested in mdl.pac inside their pack, whereas the images further down lie
        // directly in the image pack.
        inner(pack, "mdl.pac", &models);
        for (const std::string& m : p.models)
            EXPECT_TRUE(models.SearchFile(m.c_str()).found) << m;
        keep.push_back(menutest::Content().Read(p.images));
        QX_CPackage images;
        open(keep.back(), p.images, &images);
        // Entry 0 is read next, so an empty pack has to stop the test here.
        ASSERT_GT(images.GetFileNum(), 0u);
        if (p.firstImage) {
            // The comparison is exact, including case, and depends on pack order: another image
            // placed ahead of this one would fail it even though the expected image is still
            // there.
            EXPECT_STREQ(images.GetFileName(0), p.firstImage);
        }
    }

    const std::vector<uint8_t> database = menutest::Content().Read("data/clubroom/database.pac");
    QX_CPackage package;
    open(database, "database.pac", &package);
    const QX_CPackage::SearchResult mrd = package.SearchFile("myroom.mrd");
    ASSERT_TRUE(mrd.found);
    ClubRoomCatalogue catalogue;
    ASSERT_TRUE(ClubRoomCatalogue::Parse(package.GetFileData(mrd.index), package.GetFileSize(mrd.index), "myroom.mrd",
                                         catalogue, nullptr));
    const std::vector<uint8_t> floorImages = menutest::Content().Read("data/clubroom/model_floor_img.pac");
    const std::vector<uint8_t> wallImages = menutest::Content().Read("data/clubroom/model_wall_img.pac");
    const std::vector<uint8_t> backgrounds = menutest::Content().Read("data/ETC/clubroom_b_simg.pac");
    QX_CPackage floorPack, wallPack, backgroundArchive, backgroundPack;
    open(floorImages, "model_floor_img.pac", &floorPack);
    open(wallImages, "model_wall_img.pac", &wallPack);
    open(backgrounds, "clubroom_b_simg.pac", &backgroundArchive);
    // The background images are nested in ddsimg.pac, while the floor and wall images are looked
    // up in their packs directly.
    inner(backgroundArchive, "ddsimg.pac", &backgroundPack);
    // Ties a catalogue category to its image name pattern and pack: 3 for floors, 4 for walls and
    // 5 for backgrounds.
    const struct {
        int category;
        const char* pattern;
        const QX_CPackage* pack;
    } kinds[] = {{3, "FURNITURE_G_%03d.dds", &floorPack},
                 {4, "FURNITURE_W_%03d.dds", &wallPack},
                 {5, "FURNITURE_B_%03d.dds", &backgroundPack}};
    for (const auto& k : kinds) {
        const ClubRoomCatalogue::Category& items = catalogue.categories[k.category];
        ASSERT_GT(items.count, 0u);
        for (uint32_t i = items.first; i < items.first + items.count; ++i) {
            const int32_t id = int32_t(catalogue.items[i].id);
            // The category is part of the test because ids repeat between categories: floor 11
            // still needs its FURNITURE_G_011.dds.
            if (k.category == 5 && id == 11)
                continue;   // no background: nothing is drawn
            char name[40];
            // Three digits is a minimum width: wall 1 gives FURNITURE_W_001.dds and floor 111
            // gives FURNITURE_G_111.dds.
            std::snprintf(name, sizeof name, k.pattern, int(id));
            EXPECT_TRUE(k.pack->SearchFile(name).found) << name;
        }
    }
}

} // namespace
