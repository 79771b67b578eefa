// Texture lookup by name (TextureHandleList) and the model texture resolver, over texture
// lists that record what they were asked to do.
#include "ImageTestSupport.h"

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ModelTextureResolver.h"
#include "QXLib/Image/QX_CPalette_Custom.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"

#include <memory>

using namespace image_test;

namespace {

// Runs the name lookup and the model texture resolver on recording lists, so sizes, flags and
// upload counts can be checked without a device. Images enter a TextureHandleList either shared,
// as entries of one joint list, or unshared, with a list each; a lookup returns the list handle
// and the index in that list. Palettes follow the same split but are found by index. Finalize
// completes the shared images and sorts the names, and CreateTextures completes the shared
// palettes. The resolver tests build on the same fixture and fetch images from packages made in
// memory.
std::vector<uint8_t> Hip(int32_t w, int32_t h, uint8_t format = 16)
{
    formats2d_tools::HipImage image;
    image.pixelFormat = format;
    image.width = w;
    image.height = h;
    image.values.assign(size_t(w) * size_t(h), 0xFF00FF00u);
    std::vector<uint8_t> file;
    EXPECT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::RunLength, file, nullptr));
    return file;
}

std::vector<uint8_t> Dds(uint32_t w, uint32_t h)
{
    const std::vector<uint32_t> pixels(size_t(w) * h, 7);
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(w, h, pixels, false));
}

std::vector<uint32_t> Colours(uint32_t base)
{
    std::vector<uint32_t> c(256);
    // The index sits in the low byte, so an entry names its own position: entry 3 of base
    // 0x80000000 is 0x80000003.
    for (uint32_t i = 0; i < 256; ++i)
        c[i] = base + i;
    return c;
}

// Gives a test a fresh list manager, a recording factory for each of three list kinds and an empty
// name list. The factories are members, so they are taken out of the registry before the fixture
// goes away.
class TextureLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Handle 0 belongs to a list of the engine's start-up, as in the game.
        TextureListManager::GetInstance()->Init(1200);
        // TextureHandleList returns 0 for a name it does not know. Taking handle 0 here keeps it
        // from being a real answer in the tests.
        int32_t first = -1;
        TextureListManager::GetInstance()->AddItem(&staticLists, &first);
        // The list just made for handle 0 is not counted, so tests can compare the counter with
        // the lists they caused themselves.
        staticLists.made = 0;
        SetTextureListFactory(kTextureListStatic, &staticLists);
        SetTextureListFactory(kTextureListDynamic, &dynamicLists);
        SetTextureListFactory(kTextureListJointDynamic, &jointLists);
        names = std::make_unique<TextureHandleList>();
    }
    void TearDown() override
    {
        for (int32_t type = 0; type < 4; ++type)
            SetTextureListFactory(type, nullptr);
        TextureListManager::GetInstance()->Init(0);
    }
    // The cast holds because the lists in these tests come from RecordingListFactory. An unknown
    // handle must not be passed on without the null check the callers make.
    static RecordingList* List(int32_t handle)
    {
        return static_cast<RecordingList*>(TextureListManager::GetInstance()->GetTextureList(handle));
    }

    // The kind given here becomes the tag of the lists made, which is how a test tells which
    // factory was used.
    RecordingListFactory staticLists{kTextureListStatic};
    RecordingListFactory dynamicLists{kTextureListDynamic};
    RecordingListFactory jointLists{kTextureListJointDynamic};
    std::unique_ptr<TextureHandleList> names;
};

TEST_F(TextureLookup, UnsharedDdsNameInCapitalsIsFoundInAnyCase)
{
    const std::vector<uint8_t> file = Dds(64, 16);
    ASSERT_EQ(names->AddTexture("Stage/Wall.DDS", file.data(), uint32_t(file.size()), 0), 1);
    names->Finalize();
    int32_t index = -1;
    const int32_t handle = names->GetTextureHandle("STAGE/wall.dds", &index);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(index, 0);
    RecordingList* list = List(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTag(), uint32_t(kTextureListStatic));
    EXPECT_NE(dynamic_cast<QX_CTexture_DDS*>(list->GetTexture(0)), nullptr);
    // Names are stored in lower case, which is what makes the lookup independent of case.
    EXPECT_STREQ(list->GetTexture(0)->m_name, "stage/wall.dds");
    EXPECT_EQ(list->width, 64);
    // The image is 16 rows high, but the list is raised to 32. The memory estimate checked below
    // still follows the image: 64 * 16 = 1024.
    EXPECT_EQ(list->height, 32);
    EXPECT_EQ(names->GetMemoryEstimate(), 64 * 16);
    EXPECT_EQ(names->GetSeparateImageCount(), 1);
}

TEST_F(TextureLookup, UnsharedHipTexturesAreSizedUpToSixteenTexelSteps)
{
    const std::vector<uint8_t> file = Hip(40, 20);
    ASSERT_EQ(names->AddTexture("a.hip", file.data(), uint32_t(file.size()), 0), 1);
    // The index pointer may be null when the caller does not need it. A single unshared name is
    // found even without Finalize.
    const int32_t handle = names->GetTextureHandle("a.hip", nullptr);
    RecordingList* list = List(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->created);
    // Sizes go up to the next multiple of 16: 40 becomes 48 and 20 becomes 32. Here the estimate
    // follows the raised size at four bytes per texel, 4 * 48 * 32 = 6144.
    EXPECT_EQ(list->width, 48);
    EXPECT_EQ(list->height, 32);
    EXPECT_EQ(list->bits, 32u);
    EXPECT_EQ(list->levels, 1);
    ASSERT_EQ(list->uploads.size(), 1u);
    EXPECT_EQ(list->uploads[0].flags, 0u);
    EXPECT_EQ(U32(list->pixels.data()), 0xFF00FF00u);
    EXPECT_EQ(static_cast<QX_CTexture_HIP*>(list->GetTexture(0))->m_useImageSize, 1);
    EXPECT_EQ(names->GetMemoryEstimate(), 4 * 48 * 32);
}

TEST_F(TextureLookup, DuplicatesAreReplacedOnlyWhenAsked)
{
    const std::vector<uint8_t> file = Hip(4, 4);
    names->SetReplaceDuplicates(1);
    names->AddTexture("same.hip", file.data(), uint32_t(file.size()), 0);
    names->AddTexture("SAME.hip", file.data(), uint32_t(file.size()), 0);
    names->Finalize();
    EXPECT_EQ(names->GetNameCount(), 1);
    // Handles are given out in order, so the newest list has the handle count - 1. The name has to
    // lead to the later image.
    const int32_t second = TextureListManager::GetInstance()->GetCount() - 1;
    EXPECT_EQ(names->GetTextureHandle("same.hip", nullptr), second);

    // Without the replace setting both entries stay. Their lists get the handles second + 1 and
    // second + 2, and the search must settle on the earlier one even after the names are sorted.
    TextureHandleList keepBoth;
    keepBoth.AddTexture("same.hip", file.data(), uint32_t(file.size()), 0);
    keepBoth.AddTexture("same.hip", file.data(), uint32_t(file.size()), 0);
    keepBoth.Finalize();
    EXPECT_EQ(keepBoth.GetNameCount(), 2);
    EXPECT_EQ(keepBoth.GetTextureHandle("same.hip", nullptr), second + 1);   // the first one added
}

TEST_F(TextureLookup, SharedImagesGoIntoOneJointListAndAreFoundAfterSorting)
{
    ASSERT_EQ(names->InitTextureList(8, 1), 1);
    // The three images differ in size and format, and are added as c, a, B so that sorting really
    // has to move the names.
    const std::vector<uint8_t> c = Hip(30, 10), a = Hip(8, 60, 1), b = Hip(20, 20, 4);
    for (auto [name, file] : {std::pair{"c.hip", &c}, std::pair{"a.hip", &a}, std::pair{"B.hip", &b}})
        ASSERT_EQ(names->AddTexture(name, file->data(), uint32_t(file->size()), 1), 1);
    names->Finalize();

    RecordingList* joint = List(names->GetJointListHandle());
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetTag(), uint32_t(kTextureListJointDynamic));
    EXPECT_EQ(joint->width, 512);
    EXPECT_EQ(joint->height, 512);
    EXPECT_EQ(joint->bits, 32u);
    // The largest width and height are kept separately and may come from different images: 30 from
    // c.hip and 60 from a.hip.
    EXPECT_EQ(names->GetLargestWidth(), 30);
    EXPECT_EQ(names->GetLargestHeight(), 60);
    EXPECT_EQ(names->GetSharedImageCount(), 3);

    // Sorting moves the names but not the images: an index still gives the place in the joint
    // list, in the order of adding.
    const char* order[] = {"c.hip", "a.hip", "b.hip"};
    for (int32_t i = 0; i < 3; ++i) {
        int32_t index = -1;
        EXPECT_EQ(names->GetTextureHandle(order[i], &index), names->GetJointListHandle()) << order[i];
        EXPECT_EQ(index, i);
        EXPECT_STREQ(joint->GetTexture(i)->m_name, order[i]);
    }
    // A missing name returns 0 and does not write to the index.
    int32_t untouched = 99;
    EXPECT_EQ(names->GetTextureHandle("d.hip", &untouched), 0);
    EXPECT_EQ(untouched, 99);
}

TEST_F(TextureLookup, SharedPalettesFillOnePaletteListUploadedWithClearEnds)
{
    ASSERT_EQ(names->InitPaletteList(4), 1);
    const std::vector<uint8_t> p0 = formats2d_tools::WritePalette(Colours(0xFF000000u));
    const std::vector<uint8_t> p1 = formats2d_tools::WritePalette(Colours(0x80000000u));
    ASSERT_EQ(names->AddPalette("p0.hpl", p0.data(), uint32_t(p0.size()), 1), 1);
    ASSERT_EQ(names->AddPalette("p1.hpl", p1.data(), uint32_t(p1.size()), 1), 1);
    // The shared palette list is created and uploaded in this step, after the palettes have been
    // added.
    names->CreateTextures();

    RecordingList* list = List(names->GetPaletteListHandle());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTag(), uint32_t(kTextureListDynamic));
    EXPECT_EQ(list->width, 256);
    EXPECT_EQ(list->height, 1);
    EXPECT_EQ(list->bits, 32u);
    // Two palettes were added, but one upload is recorded, and its pixels are those of p0.
    ASSERT_EQ(list->uploads.size(), 1u);
    EXPECT_EQ(list->uploads[0].flags, 0x300u);
    // Entry 0 was 0xFF000000 and loses its alpha through flags 0x300. Entry 1 keeps its alpha.
    EXPECT_EQ(U32(list->pixels.data()), 0x00000000u);
    EXPECT_EQ(U32(list->pixels.data() + 4), 0xFF000001u);
    EXPECT_EQ(static_cast<QX_CPalette_Custom*>(list->GetTexture(1))->GetEntry(3), 0x80000003u);

    int32_t index = -1;
    EXPECT_EQ(names->GetHandleByIndex(1, &index), names->GetPaletteListHandle());
    EXPECT_EQ(index, 1);
    // An index beyond the shared list does not fail: the same handle comes back with index 0.
    EXPECT_EQ(names->GetHandleByIndex(5, &index), names->GetPaletteListHandle());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(names->GetNameCount(), 0);   // palette names are not registered
}

TEST_F(TextureLookup, SeparatePalettesHaveListsOfTheirOwnAndAFixedTable)
{
    ReportLog log;
    const std::vector<uint8_t> p = formats2d_tools::WritePalette(Colours(0xFF000000u));
    // Repeating a name is fine here, because palettes are found by index and not by name. The loop
    // fills the table to its last place, so the next palette must be turned away with a report.
    for (int i = 0; i < TextureHandleList::kMaxSeparatePalettes; ++i)
        ASSERT_EQ(names->AddPalette("p.hpl", p.data(), uint32_t(p.size()), 0), 1);
    EXPECT_EQ(names->AddPalette("extra.hpl", p.data(), uint32_t(p.size()), 0), 0);
    EXPECT_NE(log.Text().find("extra.hpl is not added"), std::string::npos);
    EXPECT_EQ(names->GetSeparatePaletteCount(), 512);

    int32_t index = -1;
    // The number selects the palette's own list, where the palette is the first entry, so the
    // index returned is 0.
    const int32_t handle = names->GetHandleByIndex(3, &index);
    EXPECT_EQ(index, 0);
    RecordingList* list = List(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTag(), uint32_t(kTextureListStatic));
    ASSERT_EQ(list->uploads.size(), 1u);
    EXPECT_EQ(list->uploads[0].flags, 0x300u);
    EXPECT_EQ(list->width, 256);
    EXPECT_EQ(list->height, 1);
    EXPECT_EQ(U32(list->pixels.data()), 0x00000000u);
    EXPECT_EQ(U32(list->pixels.data() + 4), 0xFF000001u);

    // Unlike the shared list, the separate table gives no substitute: 512 is one past the last
    // palette and returns 0, as does -1.
    EXPECT_EQ(names->GetHandleByIndex(512, &index), 0);
    EXPECT_EQ(names->GetHandleByIndex(-1, &index), 0);
    EXPECT_NE(log.Text().find("Palette index 512 is outside"), std::string::npos);
}

TEST_F(TextureLookup, NameTableHoldsTenHundredFiftyNames)
{
    ReportLog log;
    // The joint list has room for 1100 images, more than the 1050 names, so it is the name table
    // that fills up first.
    ASSERT_EQ(names->InitTextureList(1100, 1), 1);
    const std::vector<uint8_t> file = Hip(2, 2);
    for (int i = 0; i < TextureHandleList::kMaxNames; ++i) {
        const std::string name = "img" + std::to_string(i) + ".hip";
        ASSERT_EQ(names->AddTexture(name.c_str(), file.data(), uint32_t(file.size()), 1), 1);
    }
    EXPECT_EQ(names->AddTexture("one_more.hip", file.data(), uint32_t(file.size()), 1), 0);
    EXPECT_NE(log.Text().find("one_more.hip is not registered"), std::string::npos);
    names->Finalize();
    int32_t index = -1;
    // As text, img1049 sorts before img2, yet it must still lead to the last image added, index
    // 1049.
    EXPECT_EQ(names->GetTextureHandle("img1049.hip", &index), names->GetJointListHandle());
    EXPECT_EQ(index, 1049);
    EXPECT_EQ(names->GetTextureHandle("one_more.hip", nullptr), 0);
}

TEST_F(TextureLookup, RefusedImagesAreNotRegistered)
{
    ReportLog log;
    std::vector<uint8_t> broken = Hip(4, 4);
    // A wrong first letter makes the reader refuse the image. It is tried once unshared and once
    // shared, since the two take different routes into the list.
    broken[0] = 'X';
    EXPECT_EQ(names->AddTexture("broken.hip", broken.data(), uint32_t(broken.size()), 0), 0);
    names->InitTextureList(2, 1);
    EXPECT_EQ(names->AddTexture("broken2.hip", broken.data(), uint32_t(broken.size()), 1), 0);
    names->Finalize();
    EXPECT_EQ(names->GetNameCount(), 0);
    EXPECT_EQ(names->GetTextureHandle("broken.hip", nullptr), 0);
    EXPECT_NE(log.Text().find("HIP image broken.hip refused"), std::string::npos);
    EXPECT_NE(log.Text().find("HIP image broken2.hip refused"), std::string::npos);
}

TEST_F(TextureLookup, WithoutListKindsNothingIsAdded)
{
    // SetUp has registered the factories, so they are taken out again before the first call.
    for (int32_t type = 0; type < 4; ++type)
        SetTextureListFactory(type, nullptr);
    const std::vector<uint8_t> file = Hip(2, 2);
    EXPECT_EQ(names->InitTextureList(4, 1), 0);
    EXPECT_EQ(names->AddTexture("a.hip", file.data(), uint32_t(file.size()), 1), 0);
    EXPECT_EQ(names->AddTexture("b.hip", file.data(), uint32_t(file.size()), 0), 0);
    EXPECT_EQ(names->InitPaletteList(4), 0);
    EXPECT_EQ(names->AddPalette("p.hpl", file.data(), uint32_t(file.size()), 1), 0);
    // With nothing added, the closing steps still report success.
    EXPECT_EQ(names->Finalize(), 1);
    EXPECT_EQ(names->CreateTextures(), 1);
}

// ---- model texture resolver -------------------------------------------------------------

std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// Adds an opened package of three textures and a resolver context pointing to it. The bytes are
// kept in a member declared before the package, so they outlive it.
class ModelTextures : public TextureLookup {
protected:
    void SetUp() override
    {
        TextureLookup::SetUp();
        // Wall.DDS is stored in mixed case and comes first, which makes it file 0 of the package.
        textures = Package({{"Wall.DDS", Dds(4, 4)}, {"floor.dds", Dds(8, 4)}, {"replace.dds", Dds(4, 4)}});
        ASSERT_TRUE(texturePackage.Open(textures.data(), textures.size(), "textures", nullptr));
        context.texturePackage = &texturePackage;
    }
    // The handle must belong to a list, as the result is used without a check.
    QX_CTexture* TextureOf(int32_t handle) { return List(handle)->GetTexture(0); }

    std::vector<uint8_t> textures;
    QX_CPackage texturePackage;
    ModelTextureContext context;
};

TEST_F(ModelTextures, FindsByNameInAnyCaseOnceAndCachesTheHandle)
{
    // -7 is a value the resolver would not produce, so an untouched handle can be recognised.
    int32_t first = -7, second = -7;
    ResolveModelTexture(context, &first, "wall.dds");
    ASSERT_GE(first, 0);
    EXPECT_EQ(staticLists.made, 1);
    ResolveModelTexture(context, &second, "wall.dds");
    EXPECT_EQ(second, first);
    // The second request was answered from the cache: the factory has still made one list.
    EXPECT_EQ(staticLists.made, 1);

    RecordingList* list = List(first);
    QX_CTexture* texture = list->GetTexture(0);
    EXPECT_NE(dynamic_cast<QX_CTexture_DDS*>(texture), nullptr);
    EXPECT_EQ(texture->m_volumeAllowed, 1);
    EXPECT_EQ(texture->m_dataSize, texturePackage.GetFileSize(0));
    // The resolver creates the list at the image's own width of 4, without the raising to 32 that
    // TextureHandleList does.
    EXPECT_EQ(list->width, 4);
    EXPECT_EQ(list->bits, 32u);
    ASSERT_EQ(list->uploads.size(), 1u);
    ASSERT_EQ(context.cache.size(), 1u);
    EXPECT_EQ(context.cache[0].name, "wall.dds");
}

TEST_F(ModelTextures, MissingNamesAndAMissingPackageLeaveTheHandleAlone)
{
    int32_t handle = -7;
    ResolveModelTexture(context, &handle, "roof.dds");
    EXPECT_EQ(handle, -7);
    context.texturePackage = nullptr;
    ResolveModelTexture(context, &handle, "wall.dds");
    EXPECT_EQ(handle, -7);
    // The package is searched before a list is made, so a miss costs no list.
    EXPECT_EQ(staticLists.made, 0);
}

TEST_F(ModelTextures, ATextureThatCannotBeMadeIsTriedAndReportedOnce)
{
    ReportLog log;
    // This replaces the bytes the package was opened on, so it has to be opened again before it is
    // used. The file has the DDS magic but ends after seven bytes.
    textures = Package({{"broken.dds", {'D', 'D', 'S', ' ', 1, 2, 3}}});
    ASSERT_TRUE(texturePackage.Open(textures.data(), textures.size(), "textures", nullptr));
    // A failure has to be remembered like a success. Otherwise each request would make another
    // list and repeat the report.
    for (int request = 0; request < 3; ++request) {
        int32_t handle = -7;
        ResolveModelTexture(context, &handle, "broken.dds");
        EXPECT_EQ(handle, -7) << request;
    }
    EXPECT_EQ(staticLists.made, 1) << "one list made for the name, not one per request";
    const std::string text = log.Text();
    const size_t first = text.find("broken.dds");
    ASSERT_NE(first, std::string::npos) << text;
    // The search starts one character after the first match, so a second mention of the name
    // anywhere later in the log fails the test.
    EXPECT_EQ(text.find("broken.dds", first + 1), std::string::npos) << "said once: " << text;
}

TEST_F(ModelTextures, ReplaceDdsTakesTheFirstImageOfTheReplacementPackage)
{
    const std::vector<uint8_t> images = Package({{"first.dds", Dds(16, 8)}, {"second.dds", Dds(2, 2)}});
    // The replacement images sit in a package inside the package. It is put second, so it has to
    // be found by its name and not by its position.
    const std::vector<uint8_t> replacementBytes = Package({{"other.bin", {1, 2, 3}}, {"ddsimg.pac", images}});
    QX_CPackage replacement;
    ASSERT_TRUE(replacement.Open(replacementBytes.data(), replacementBytes.size(), "replacement", nullptr));
    context.replacementPackage = &replacement;

    int32_t handle = -1;
    ResolveModelTexture(context, &handle, "replace.dds");
    ASSERT_GE(handle, 0);
    // Width 16 identifies first.dds; the package's own replace.dds is 4 wide and second.dds is 2.
    EXPECT_EQ(TextureOf(handle)->GetWidth(), 16);
    EXPECT_EQ(TextureOf(handle)->m_dataSize, uint32_t(Dds(16, 8).size()));

    int32_t own = -1;
    ResolveModelTexture(context, &own, "floor.dds");   // other names are not replaced
    EXPECT_EQ(TextureOf(own)->GetWidth(), 8);
}

TEST_F(ModelTextures, ReplacementWithoutImagesIsReportedAndTheOwnImageUsed)
{
    ReportLog log;
    const std::vector<uint8_t> replacementBytes = Package({{"other.bin", {1, 2, 3}}});
    QX_CPackage replacement;
    ASSERT_TRUE(replacement.Open(replacementBytes.data(), replacementBytes.size(), "replacement", nullptr));
    context.replacementPackage = &replacement;
    int32_t handle = -1;
    ResolveModelTexture(context, &handle, "replace.dds");
    ASSERT_GE(handle, 0);
    // Width 4 shows that the resolver fell back to replace.dds from the texture package.
    EXPECT_EQ(TextureOf(handle)->GetWidth(), 4);
    EXPECT_NE(log.Text().find("no \"ddsimg.pac\""), std::string::npos);
}

TEST_F(ModelTextures, FileNameTableGetsANodePerTextureMade)
{
    CHashTable table(7);
    TextureFileHashNodeFactory factory;
    context.nameTable = &table;
    context.nodeFactory = &factory;
    int32_t handle = -1;
    ResolveModelTexture(context, &handle, "WALL.dds");
    ResolveModelTexture(context, &handle, "WALL.dds");   // cached: no second node
    table.Build();
    // The key is spelled differently from the requested WALL.dds, so the table has to compare
    // names without regard to case.
    CHashKeyC32BYTE key("Wall.DDS");
    auto* node = static_cast<TextureFileHashNode*>(table.Find(&key));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->handle, handle);
    // Find would return a match even if the name had been entered twice, so the nodes are counted
    // by walking the buckets.
    int nodes = 0;
    for (uint32_t b = 0; b < table.GetBucketCount(); ++b)
        for (QX_ListNode* n = table.GetBucket(b)->head; n; n = n->next)
            ++nodes;
    EXPECT_EQ(nodes, 1);
}

} // namespace
