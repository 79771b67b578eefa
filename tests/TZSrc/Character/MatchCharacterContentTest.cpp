// The match files of the made-up characters as the test content set carries them: written
// by their tool, named in the manifest under the paths the game's path builders give, and
// read back by the game's own readers (cell archive with every cell the documents show and
// its small variant, palettes, voice banks and cue table, particle bank, 3D pack).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchCharacterContent.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using namespace content_tools;

// The fixture has the content tool write a complete set of generated files for each test, so a
// test reads what the tool produces now and shares no files with the test before it.
class MatchCharacterContentTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to read a folder
    // that was only partly written. Source("") yields the bare source root, because the slash is
    // added only for a name that isn't empty.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(WriteMatchCharacterSources(folder_.Path().string(), Source(""), &error)) << error;
    }
    static std::string Source(const std::string& name)
    {
        return test_support::SourceDir() + "/content/test/src" + (name.empty() ? "" : "/" + name);
    }
    // The check is an EXPECT because gtest's ASSERT macros can't be used in a function that
    // returns a value. A failed read is therefore recorded here, and the ASSERT around the
    // caller's Open decides whether the test goes on.
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile((folder_.Path() / name).string(), bytes, &error)) << error;
        return bytes;
    }

    test_support::TempDir folder_{"fl_matchchara_"};
};

// Keeps the bytes next to the package opened on them, so a caller can pass the temporary from Read
// and use the package for as long as this object lives.
struct Opened {
    std::vector<uint8_t> bytes;
    QX_CPackage package;
    bool Open(std::vector<uint8_t> b, const std::string& name)
    {
        // The move has to come before Open: the package must be given the member's address, since
        // the parameter's storage ends with this call.
        bytes = std::move(b);
        std::string error;
        const bool ok = package.Open(bytes.data(), bytes.size(), name.c_str(), &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
};

TEST_F(MatchCharacterContentTest, EveryCellTheDocumentsShowIsInTheArchiveWithItsSmallVariant)
{
    const std::string shared = chara_test::ReadSource("char/default_anim.json");
    for (const std::string& code : MatchCharacterCodes()) {
        SCOPED_TRACE(code);
        std::vector<std::string> cells;
        std::string error;
        // The list is gathered from the character's own document together with the shared one, so
        // a cell that only a shared action shows must be in this character's archive too.
        ASSERT_TRUE(CollectMatchCells(chara_test::ReadSource("char/char_" + code + "_anim.json"), shared, &cells,
                                      &error))
            << error;
        // With an empty list the loop below would pass without checking a single cell.
        ASSERT_FALSE(cells.empty());
        Opened images;
        ASSERT_TRUE(images.Open(Read("gen/char/char_" + code + "_img.pac"), code));
        for (const std::string& cell : cells) {
            EXPECT_TRUE(images.package.SearchFile((code + cell + ".hip").c_str()).found) << cell;
            EXPECT_TRUE(images.package.SearchFile((code + cell + "s.hip").c_str()).found) << cell;
            // The limit covers code and cell together, without the small variant's "s" or the
            // extension: a five-letter code leaves ten characters for the cell.
            EXPECT_LE(code.size() + cell.size(), 15u) << "code + cell fits the work's text";
        }
        Opened palettes;
        ASSERT_TRUE(palettes.Open(Read("gen/char/char_" + code + "_pal.pac"), code));
        EXPECT_GE(palettes.package.GetFileNum(), 1u);
    }
}

TEST_F(MatchCharacterContentTest, VoicesCarryOneCuePerVoiceCodeAndTheirTable)
{
    for (const std::string& code : MatchCharacterCodes()) {
        SCOPED_TRACE(code);
        Opened banks, table;
        ASSERT_TRUE(banks.Open(Read("gen/sound/Voice/vbtl_" + code + "_0.pac"), code));
        EXPECT_EQ(banks.package.GetFileNum(), 2u) << "a sound bank, then its wave bank";
        ASSERT_TRUE(table.Open(Read("gen/sound/Voice/vbtldb_" + code + "_0.pac"), code));
        // This must be fatal, because the rows of file 0 are read straight from memory below.
        ASSERT_EQ(table.package.GetFileNum(), 1u);
        const uint8_t* rows = static_cast<const uint8_t*>(table.package.GetFileData(0));
        uint32_t count = 0;
        // The count is the first four bytes, in the machine's own byte order. Copying them out
        // avoids relying on the alignment of the package data.
        std::memcpy(&count, rows, 4);
        EXPECT_EQ(count, MatchVoiceCodes().size());
        // The first cue's text is read at byte 12 + 2 * 72 = 156 and runs up to its terminating
        // zero.
        const char* first = reinterpret_cast<const char*>(rows + 12 + 2 * 72);
        EXPECT_EQ(std::string(first), code + MatchVoiceCodes()[0]) << "cues are code + voice code";
    }
}

TEST_F(MatchCharacterContentTest, ParticlesAndThe3DPackLoadThroughTheGamesReaders)
{
    object3d_test::ResourceTables tables;
    for (const std::string& code : MatchCharacterCodes()) {
        SCOPED_TRACE(code);
        std::string upper = code;
        // Only the 3D pack's file names use the upper-case code; the model and motion names inside
        // it keep the lower-case one. The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Opened data, image;
        ASSERT_TRUE(data.Open(Read("gen/particle/particle_dat_" + code + ".pac"), code));
        ASSERT_TRUE(image.Open(Read("gen/particle/particle_img_" + code + ".pac"), code));
        ASSERT_EQ(LoadParticleBank(&data.package, &image.package, 9), 1);
        // Zero is a valid result here, so only a negative number counts as not found.
        EXPECT_GE(FindParticleByName((code + "_spark").c_str()), 0);
        // Releasing inside the loop keeps the banks from outliving the two packages they were
        // loaded from, which are destroyed at the end of each turn.
        ReleaseParticleBanks();

        Opened pack, images;
        ASSERT_TRUE(pack.Open(Read("gen/eff3d/eff3d_" + upper + ".pac"), code));
        ASSERT_TRUE(images.Open(Read("gen/eff3d/eff3d_" + upper + "_img.pac"), code));
        game_3DObjectResourceManager resources;
        resources.AddResource("MainGameRes", &pack.package, &images.package, 0);
        // Starting from kNoResource means a lookup that finds nothing can't leave an arbitrary id
        // behind.
        int32_t id = game_3DObjectResourceManager::kNoResource;
        resources.FindResourceID(&id, "MainGameRes");
        const game_3DObjectResource* resource = resources.FindResource(&id);
        ASSERT_NE(resource, nullptr);
        EXPECT_NE(resource->FindModel((code + "_prop").c_str()), nullptr);
        EXPECT_NE(resource->FindMotion((code + "_spin_000").c_str()), nullptr);
        resources.ReleaseAll();
    }
}

// Ties three things together for each file: the path the game asks for, the manifest line that
// stores it, and the file the tool wrote.
TEST_F(MatchCharacterContentTest, TheManifestStoresEachFileUnderItsPathBuildersName)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(test_support::SourceDir() + "/content/test/manifest.txt", bytes, &error)) << error;
    const std::string manifest(bytes.begin(), bytes.end());
    constexpr int32_t kRow = 120;  // a record the test fills and puts back
    CharaDataTable* table = GetCharaDataTable();
    // A copy by value, as the loop overwrites the shared table's row in place.
    const CharaRecord saved = table->records[kRow];
    for (const std::string& code : MatchCharacterCodes()) {
        SCOPED_TRACE(code);
        CharaRecord& record = table->records[kRow];
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.code, code.c_str());
        // The loop runs to i == code.size() on purpose, so that the terminating zero is copied
        // along with the letters.
        for (size_t i = 0; i <= code.size(); ++i)
            record.upperCode[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
        record.filled = 1;
        // All eight path pointers are held at once. That works because each builder is called once
        // per turn and keeps its own text until its next call.
        const std::pair<const char*, std::string> files[] = {
            {GetCharaImageArchivePath(kRow), "gen/char/char_" + code + "_img.pac"},
            {GetCharaPaletteArchivePath(kRow), "gen/char/char_" + code + "_pal.pac"},
            {GetBattleVoiceArchivePath(kRow), "gen/sound/Voice/vbtl_" + code + "_0.pac"},
            {GetBattleVoice2ArchivePath(kRow), "gen/sound/Voice/vbtldb_" + code + "_0.pac"},
            {GetParticleDataArchivePath(kRow), "gen/particle/particle_dat_" + code + ".pac"},
            {GetParticleImageArchivePath(kRow), "gen/particle/particle_img_" + code + ".pac"},
            {GetEffect3DArchivePath(kRow), "gen/eff3d/eff3d_" + std::string(record.upperCode) + ".pac"},
            {GetEffect3DImageArchivePath(kRow), "gen/eff3d/eff3d_" + std::string(record.upperCode) + "_img.pac"},
        };
        for (const auto& [path, generated] : files) {
            // The closing newline is part of the search, so a manifest line whose generated name
            // merely begins with this one doesn't match.
            const std::string line = "file data/" + std::string(path) + " " + generated + "\n";
            EXPECT_NE(manifest.find(line), std::string::npos) << line;
            EXPECT_TRUE(std::filesystem::exists(folder_.Path() / generated)) << generated;
        }
    }
    // The loop checks with EXPECT only, since a failing ASSERT would return before this line and
    // leave the made-up record in the shared table.
    table->records[kRow] = saved;
}

}  // namespace
