// A content folder built by the package builder's library from a few plain files is read
// back through the ring and the reader thread and opened as packages, byte-exact.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "content/ContentFolderWriter.h"

namespace {

using namespace file_test;

// Lays out source files, a key file and a manifest in a temporary directory. SetUp prepares just
// these inputs, so a test has to call BuildWithTool before it can read any content.
class ContentEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        sources = tmp.Path() / "src";
        content = (tmp.Path() / "asset").string();
        fs::create_directories(sources / "fonts");
        // The sizes run from 1 to 9000 bytes and the second argument differs per file, so an entry
        // that got another entry's bytes fails the comparison.
        files = {
            {"notice.json", Pattern(123, 1)}, {"fonts/Font00.hip", Pattern(5000, 2)}, {"glyphs.bin", Pattern(64, 3)},
            {"bank0.xwb", Pattern(77, 4)},    {"bank1.xsb", Pattern(1, 5)},            {"op.bin", Pattern(9000, 6)},
        };
        for (const auto& [name, bytes] : files)
            WriteBytes(sources / name, bytes);
        WriteText(sources / "keyfile", TestKey().ToText());
        // Covers the three package forms (named, nameless, and bcsm) and a plain file. The paths
        // here use mixed case while the tests ask in lower case; both fold to one stored name. The
        // quotes keep "glyph table" together as one name despite its space.
        WriteText(sources / "content.manifest",
                  "# test content\n"
                  "package data/System/Shared.pac names=32\n"
                  "  entry notice.json notice.json\n"
                  "  entry Font00.hip  fonts/Font00.hip\n"
                  "  entry \"glyph table\" glyphs.bin\n"
                  "end\n"
                  "package data/sound/bank.pac nonames\n"
                  "  entry bank0.xwb\n"
                  "  entry bank1.xsb\n"
                  "end\n"
                  "package data/news/news.pac bcsm names=20\n"
                  "  entry notice.json notice.json\n"
                  "end\n"
                  "file data/movie/OP.bin op.bin\n");
    }

    // Throws on an unknown name, so a misspelt source fails the test instead of comparing against
    // nothing.
    std::vector<uint8_t> Source(const std::string& name) { return files.at(name); }

    // Reads the key and manifest back from disk, so their text forms are exercised too. A key that
    // does not load just gives false; a failed build also reports its error text.
    bool BuildWithTool()
    {
        // The same steps as "ferrolune-pack build --key keyfile --out asset content.manifest".
        QX_ScrambleKey key;
        std::string error;
        if (!QX_ScrambleKey::LoadFile((sources / "keyfile").string(), key, &error))
            return false;
        const std::vector<uint8_t> manifest = ReadBytes(sources / "content.manifest");
        const bool ok = content_tools::BuildContentFolder(std::string(manifest.begin(), manifest.end()),
                                                          sources.string(), content, key, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    TempDir tmp;
    fs::path sources;
    std::string content;
    std::map<std::string, std::vector<uint8_t>> files;
};

TEST_F(ContentEndToEnd, PackagesAndFilesReadBackThroughTheRingAndThread)
{
    ASSERT_TRUE(BuildWithTool());

    // The game's side: the key comes from the content folder's key file.
    QX_ScrambleKey key;
    std::string error;
    ASSERT_TRUE(QX_ScrambleKey::LoadFile(content + "/content.key", key, &error)) << error;
    // The reader is given logical paths alone, so the folder and key have to be installed before
    // the first size query or read.
    ScopedContent installed(content, key);

    // Wired as at start-up: the process's ring with 128 slots, a reader started by the
    // controller's factory, the controller in a task list that runs once a frame.
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    ring.Init(128);
    QXWin_CFileReader_Thread reader;
    QX_TaskList tasks;
    QX_CFileCtrlFactory factory;
    ASSERT_EQ(factory.Init(128, &reader), 1);
    auto* controller = static_cast<QX_CFileController*>(tasks.AddTask(&factory, QX_TASKPRI_FILE_CONTROLLER));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetReader(), &reader);
    // A pass runs one frame, in which the controller moves requests along, then yields so that the
    // reader thread gets time. The bound turns a request that never completes into a test failure
    // instead of a hang.
    auto runUntilDone = [&](int32_t id) {
        for (int frame = 0; frame < 2000000; ++frame) {
            tasks.Run();
            if (ring.IsDone(id))
                return true;
            std::this_thread::yield();
        }
        return false;
    };
    // Sizes asked for with 0 as second argument are now rounded up past the end of the file: the
    // 9000 bytes of op.bin give 18 * 512 = 9216.
    reader.SetSectorSize(512);
    auto table = std::make_unique<FileBufferTable>();

    // A loader's sequence: size (sector-rounded) -> Alloc -> RequestRead -> poll ->
    // check -> open as a package.
    auto load = [&](uint32_t slot, const char* path) -> bool {
        // A missing file gives -1, which is caught here before the narrowing cast and the Alloc.
        const int64_t size = reader.GetFileSize(path, 0);
        if (size < 0 || !table->Alloc(slot, int32_t(size)))
            return false;
        int32_t id = -1;
        // Offset 0 and size 0 ask for the whole file, so the rounded buffer size is not what gets
        // requested.
        if (!ring.RequestRead(table->GetBuffer(slot), path, 0, 0, 0, &id))
            return false;
        EXPECT_TRUE(runUntilDone(id));
        const bool ok = !ring.IsFailed(id);
        // done counts the bytes really read, so it is held against the exact size and not the
        // rounded one. It is looked up before Release gives the slot back.
        EXPECT_EQ(ring.GetRequest(id)->done, uint32_t(reader.GetFileSize(path, 1)));
        ring.Release(id);
        return ok;
    };

    ASSERT_TRUE(load(3, "data/system/shared.pac"));
    QX_CPackage shared;
    // The size passed is that of the rounded buffer, so the package is followed by padding that
    // opening has to accept.
    ASSERT_EQ(OpenLoadedPackage(table->GetBuffer(3), size_t(table->GetSize(3)), "data/system/shared.pac", &shared), 1);
    ASSERT_EQ(shared.GetFileNum(), 3u);
    const std::pair<const char*, const char*> named[] = {
        {"notice.json", "notice.json"}, {"Font00.hip", "fonts/Font00.hip"}, {"glyph table", "glyphs.bin"}};
    for (const auto& [entry, source] : named) {
        // Entries are looked up by the manifest's entry name, not by the source path: Font00.hip
        // is found although its source lies in fonts/.
        const QX_CPackage::SearchResult r = shared.SearchFile(entry);
        ASSERT_EQ(r.found, 1) << entry;
        EXPECT_EQ(std::vector<uint8_t>(shared.GetFileData(r.index), shared.GetFileData(r.index) + shared.GetFileSize(r.index)),
                  Source(source))
            << entry;
    }
    EXPECT_EQ(shared.SearchFile("missing.json").found, 0);

    ASSERT_TRUE(load(4, "data/sound/bank.pac"));
    QX_CPackage bank;
    ASSERT_EQ(OpenLoadedPackage(table->GetBuffer(4), size_t(table->GetSize(4)), "data/sound/bank.pac", &bank), 1);
    // A nonames package has no names to search, so its entries are reached by index in manifest
    // order; index 1 is bank1.xsb.
    EXPECT_EQ(bank.GetFileName(0), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bank.GetFileData(1), bank.GetFileData(1) + bank.GetFileSize(1)), Source("bank1.xsb"));

    // The checked package is opened from exactly the bytes read.
    const int64_t newsSize = reader.GetFileSize("data/news/news.pac", 1);
    ASSERT_GT(newsSize, 0);
    // Unlike the packages above, this one gets a buffer of the exact file size, with no padding
    // behind it.
    std::vector<uint8_t> news(static_cast<size_t>(newsSize));
    int32_t id = -1;
    ASSERT_EQ(ring.RequestRead(news.data(), "data/news/news.pac", 0, 0, 0, &id), 1);
    ASSERT_TRUE(runUntilDone(id));
    ASSERT_EQ(ring.IsFailed(id), 0);
    const void* inner = nullptr;
    // The length comes from the request slot, so this has to precede the Release. The package
    // proper is then opened at the address handed back in inner.
    ASSERT_EQ(OpenPackageInMemory(news.data(), ring.GetRequest(id)->done, &inner, &error), 1) << error;
    ring.Release(id);
    const QX_CPackage newsPackage(inner);
    ASSERT_EQ(newsPackage.SearchFile("notice.json").found, 1);
    EXPECT_EQ(std::vector<uint8_t>(newsPackage.GetFileData(0), newsPackage.GetFileData(0) + newsPackage.GetFileSize(0)),
              Source("notice.json"));

    // Not a package, so the raw bytes are compared, and just the first 9000 of them; the rest of
    // the buffer is rounding.
    ASSERT_TRUE(load(300, "data/movie/op.bin"));
    EXPECT_EQ(std::vector<uint8_t>(table->GetBuffer(300), table->GetBuffer(300) + Source("op.bin").size()), Source("op.bin"));
}

TEST_F(ContentEndToEnd, AWrongKeyGivesBytesThatFailThePackageCheck)
{
    ASSERT_TRUE(BuildWithTool());
    QX_ScrambleKey::Bytes other = TestKey().GetBytes();
    for (auto& b : other)
        b ^= 0x80; // every key byte differs
    ScopedContent installed(content, QX_ScrambleKey(other));

    QX_CFileRequestManager ring;
    ring.Init(8);
    // This test uses a ring of its own, so the reader and the controller must both be given its
    // address or they would not see the request.
    QXWin_CFileReader_Thread reader(&ring);
    reader.Start(8);
    QX_CFileController controller(&reader, 8, &ring);
    // The file is found and sized without the right key. The mismatch surfaces when Open examines
    // the descrambled bytes.
    std::vector<uint8_t> buffer(size_t(reader.GetFileSize("data/system/shared.pac", 1)));
    int32_t id = -1;
    ASSERT_EQ(ring.RequestRead(buffer.data(), "data/system/shared.pac", 0, 0, 0, &id), 1);
    ASSERT_TRUE(RunUntilDone(controller, ring, id));
    QX_CPackage package;
    std::string error;
    EXPECT_FALSE(package.Open(buffer.data(), ring.GetRequest(id)->done, "data/system/shared.pac", &error));
    EXPECT_NE(error.find("FPAC"), std::string::npos) << error;
}

TEST(ContentManifest, ErrorsNameTheLine)
{
    TempDir tmp;
    // The source exists, so the cases that name a.bin fail because of the manifest and not because
    // of a missing file.
    WriteBytes(tmp.Path() / "a.bin", {1, 2, 3});
    struct Case {
        const char* manifest;
        const char* expected;
    } cases[] = {
        {"package data/a.pac\n entry a a.bin\n", "no \"end\""},
        {"frobnicate x\n", "line 1: unknown directive"},
        {"\n\nentry a a.bin\n", "line 3: \"entry\" outside a package"},
        {"package data/a.pac names=4\nentry toolong a.bin\nend\n", "line 3: entry name \"toolong\""},
        {"file data/x.bin missing.bin\n", "line 1: cannot open"},
        {"package data/a.pac squash\n", "line 1: unknown package option"},
        {"package data/a.pac nonames\nentry a a.bin\nend\n", "line 2: expected: entry <source file>"},
        {"file \"data/x.bin a.bin\n", "line 1: unterminated quote"},
        {"end\n", "line 1: \"end\" outside a package"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(content_tools::BuildContentFolder(c.manifest, tmp.Str(), (tmp.Path() / "out").string(), TestKey(), &error))
            << c.manifest;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.manifest << " -> " << error;
    }
}

} // namespace
