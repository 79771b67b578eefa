// The fade start-up step's registration of the resident packages' images, layouts and
// common script.
#include "FadeTestSupport.h"

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "content/PackageWriter.h"
#include "formats2d/HipWriter.h"
#include "QXLib/System/QX_Report.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace fadetest;
using content_tools::PackageEntry;

// Registered for static texture lists during each test, so that image registration has a source of
// plain lists.
class PlainListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

// The result is plain bytes, so a package can serve as the contents of an entry in another one.
// The tests below nest them this way.
std::vector<uint8_t> Package(const std::vector<PackageEntry>& entries)
{
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, {}, out, &error)) << error;
    return out;
}

std::vector<uint8_t> Hip(int32_t w, int32_t h)
{
    formats2d_tools::HipImage image;
    image.width = w;
    image.height = h;
    // All pixels have the same value, because the tests tell images apart by their width. The cast
    // makes the product a size_t before it is multiplied.
    image.values.assign(size_t(w) * h, 0xFF336699u);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::Raw, out, &error)) << error;
    return out;
}

void Load(uint32_t slot, const std::vector<uint8_t>& bytes)
{
    FileBufferTable& t = FileBufferTable::GetInstance();
    // The slot must be allocated first, since GetBuffer then gives the memory the bytes are copied
    // into.
    ASSERT_EQ(t.Alloc(slot, int32_t(bytes.size())), 1);
    std::memcpy(t.GetBuffer(slot), bytes.data(), bytes.size());
}

class InitFadeTest : public FadeFixture {
protected:
    // An image that does not read is reported to "assert.txt" in the working folder:
    // every test here works in a private one.
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ferrolune-initfade-XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable copy with
        // its own ending zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        m_folder = buf.data();
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
        // The working folder is already changed here, so a report made by any later step lands in
        // the private folder.
        FadeFixture::SetUp();
        FileBufferTable::GetInstance().Clear();
        TextureListManager::GetInstance()->Init(32);
        SetTextureListFactory(kTextureListStatic, &lists);
    }
    void TearDown() override
    {
        // The factory is a member of the fixture, so its registration must end before the fixture
        // does.
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
        FileBufferTable::GetInstance().Clear();
        FadeFixture::TearDown();
        // The report file lies in the private folder, so the log is reset before that folder is
        // removed.
        QX_ResetReportLogForTests();
        // The name is empty when mkdtemp failed in SetUp. TearDown still runs then, and there is
        // no folder to leave or delete.
        if (!m_folder.empty()) {
            std::error_code ec;
            // The process leaves the folder before deleting it. The error_code forms do not throw,
            // so a failed clean-up does not break the test run.
            std::filesystem::current_path(m_previous, ec);
            std::filesystem::remove_all(m_folder, ec);
        }
    }
    std::string m_folder;
    std::filesystem::path m_previous;
    PlainListFactory lists;
    QX_TaskList tasks;
};

TEST_F(InitFadeTest, RegistersTheResidentImagesLayoutsAndScript)
{
    const std::vector<uint8_t> a = Hip(8, 4), b = Hip(2, 2), c = Hip(16, 16);
    // The packages stand in a different order from the one they are registered in. "other.pac" is
    // passed over because of its name, and "broken.hip" holds three bytes that are no image.
    Load(14, Package({{"fhd_ads.pac", Package({{"ads.hip", c}})},
                      {"other.pac", Package({{"skipped.hip", a}})},
                      {"fullimg.pac", Package({{"full.hip", b}, {"broken.hip", {1, 2, 3}}})},
                      {"ddsimg.pac", Package({{"Common_LoadLine_00.hip", a}, {"fade_astral00.hip", b}})}}));
    Load(1, Package({{"coldata.pac", Package({{"l0", {'L', '0'}}, {"l1", {'L', '1', '!'}}})},
                     {"Script.bin", {'S', 'C', 'R'}}}));
    // These bytes are there only so that the release of slot 16 can be seen at the end.
    Load(16, {1, 2, 3, 4});

    EXPECT_EQ(InitFade(tasks), 1);

    // "ddsimg.pac", then "fullimg.pac", then "fhd_ads.pac"; an image that does not read is
    // left out.
    ASSERT_EQ(objects.registered.size(), 4u);
    const char* names[4] = {"Common_LoadLine_00.hip", "fade_astral00.hip", "full.hip", "ads.hip"};
    // Images from "fullimg.pac" are marked as not high resolution; those from the other two
    // packages are.
    const int32_t fullHd[4] = {1, 1, 0, 1};
    const int32_t widths[4] = {8, 2, 2, 16};
    for (int i = 0; i < 4; ++i) {
        const FakeSceneObjects::Registered& r = objects.registered[size_t(i)];
        EXPECT_EQ(r.name, names[i]);
        EXPECT_EQ(r.image, 0);
        EXPECT_EQ(r.companionHandle, -1);
        EXPECT_EQ(r.companionValue, 0);
        // The registered handle must lead back to a texture list that is still alive, with the
        // image's own size.
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(r.handle);
        ASSERT_NE(list, nullptr) << names[i];
        EXPECT_EQ(list->IsHighResolution(), fullHd[i]) << names[i];
        ASSERT_NE(list->GetTexture(0), nullptr);
        EXPECT_EQ(list->GetTexture(0)->GetWidth(), widths[i]) << names[i];
    }
    ASSERT_EQ(objects.layouts.size(), 2u);
    // Layout bytes are handed over unchanged and in entry order, each with group 1.
    EXPECT_EQ(objects.layouts[0], std::make_pair(std::string("L0"), 1));
    EXPECT_EQ(objects.layouts[1], std::make_pair(std::string("L1!"), 1));
    ASSERT_EQ(objects.scripts.size(), 1u);
    EXPECT_EQ(objects.scripts[0], std::make_pair(std::string("SCR"), 1));

    // Slots 14 and 16 are freed; slot 1, which the layouts and script live in, stays.
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(14), nullptr);
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(16), nullptr);
    EXPECT_NE(FileBufferTable::GetInstance().GetBuffer(1), nullptr);
}

TEST_F(InitFadeTest, MissingOrBrokenResidentPackagesAreSkipped)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> slot14, slot1;
    };
    // These seven bytes do not read as a package, either as a whole slot or as an entry within a
    // good one.
    const std::vector<uint8_t> junk = {'F', 'P', 'A', 'C', 9, 9, 9};
    const Case cases[] = {
        {"nothing loaded", {}, {}},
        {"not packages", junk, junk},
        {"no image packages", Package({{"readme.txt", {'x'}}}), Package({{"only.pac", junk}})},
        {"image package broken", Package({{"ddsimg.pac", junk}}), Package({})},
    };
    for (const Case& c : cases) {
        // Whatever the previous case loaded or registered has to go, or it would count towards
        // this one.
        FileBufferTable::GetInstance().Clear();
        objects.registered.clear();
        objects.layouts.clear();
        objects.scripts.clear();
        // An empty vector means the slot was never loaded, which is a different case from a
        // package without entries.
        if (!c.slot14.empty())
            Load(14, c.slot14);
        if (!c.slot1.empty())
            Load(1, c.slot1);
        QX_TaskList list;
        // Missing resident data is no failure: the start-up still answers 1 and the twelve fades
        // are still made.
        EXPECT_EQ(InitFade(list), 1) << c.what;
        EXPECT_TRUE(objects.registered.empty()) << c.what;
        EXPECT_TRUE(objects.layouts.empty()) << c.what;
        EXPECT_NE(Fade(11), nullptr) << c.what;
    }
}

} // namespace
