// The effect loader on the real file request ring with the test content set: the effect
// table with its image and palette archives becomes a pack of the manager, a pack that
// brings its own registry reads the table alone, and a pack the manager refuses still
// finishes the load.
#include "TZSrc/System/StartupTestSupport.h"

#include <memory>
#include <vector>

#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/Effect/EffectLoader.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"

namespace {

using namespace startup_test;
using namespace Scene::Common::ResourceManagement;
using namespace Scene::Common::Object::Effect;

// The file buffer slots that the table and the two archives are read into. TearDown frees the same
// three.
constexpr int32_t kData = 2610, kImages = 2611, kPalettes = 2612;

// The least an effect object can be. These tests are about packs, so the hooks do nothing.
class Plain : public EffectObjectBase {
protected:
    void OnSetup() override {}
    void OnUpdate() override {}
    void OnDraw() override {}
    void OnRelease() override {}
    void OnCallEffect(const char*, const char*) override {}
};

class Manager : public EffectObjectManager {
public:
    Manager() : EffectObjectManager(0, 2, 2) {}
    // Owns the created objects, as the base class is given raw pointers only. They stay alive
    // until the manager itself is destroyed, because nothing is removed when an effect finishes.
    std::vector<std::unique_ptr<Plain>> made;

protected:
    int OnInit() override { return 1; }
    void OnRelease() override {}
    void OnEffectCreated(EffectObjectBase*, IEffectObjectInitializer*) override {}
    EffectObjectBase* CreateEffectObject() override
    {
        made.push_back(std::make_unique<Plain>());
        return made.back().get();
    }
    void OnEffectFinished(EffectObjectBase*) override {}
};

class EffectLoaderTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // A failed assertion here ends SetUp, and the test body is then not run without a working
        // file ring.
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        TextureListManager::GetInstance()->Init(256);
        SetTextureListFactory(kTextureListStatic, &static_);
        SetTextureListFactory(kTextureListDynamic, &dynamic_);
    }
    void TearDown() override
    {
        // The manager lets go first, while the file buffers and texture lists it was loaded from
        // still exist.
        manager_.Release();
        // The slots are freed whether or not the test filled them; with a registry given, the
        // archive slots stay empty.
        for (int32_t slot : {kData, kImages, kPalettes})
            FileBufferTable::GetInstance().Free(uint32_t(slot));
        // The factories are members of this fixture, so the global pointers to them are cleared
        // before the fixture is destroyed.
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        TextureListManager::GetInstance()->Clear();
        StartupTest::TearDown();
    }
    // Makes a loader with all three files filled in. A null list asks for a registry built from
    // the archives, and a given one makes the loader skip them. The caller owns the result until
    // AddLoader accepts it together with DeleteLoader.
    EffectLoader* Loader(const TextureHandleList* list)
    {
        auto* loader = new EffectLoader(&manager_);
        loader->File(EffectLoader::kFileData).path.Set("char/effect_anim.json");
        loader->File(EffectLoader::kFileData).heapId = kData;
        loader->File(EffectLoader::kFileImages).path.Set("char/char_e0_img.pac");
        loader->File(EffectLoader::kFileImages).heapId = kImages;
        loader->File(EffectLoader::kFilePalettes).path.Set("char/char_e0_pal.pac");
        loader->File(EffectLoader::kFilePalettes).heapId = kPalettes;
        loader->SetTextureList(list);
        return loader;
    }
    bool Load(ResourceLoadManager& loads)
    {
        // Loading advances through Update, so each poll updates first and then asks whether
        // anything is left.
        return RunUntil([&] {
            loads.Update();
            return !loads.IsLoading();
        });
    }

    // Declared before the manager, so the factories outlive it on destruction.
    image_test::RecordingListFactory static_{kTextureListStatic}, dynamic_{kTextureListDynamic};
    Manager manager_;
};

TEST_F(EffectLoaderTest, TheTableAndItsArchivesBecomeAPackWithItsOwnRegistry)
{
    ResourceLoadManager loads;
    ASSERT_TRUE(loads.AddLoader(Loader(nullptr), DeleteLoader));
    ASSERT_TRUE(Load(loads));
    ASSERT_EQ(manager_.GetPackCount(), 1);
    EXPECT_EQ(manager_.GetSetCount(), 1);
    const TextureHandleList* list = manager_.GetPackList(0);
    ASSERT_NE(list, nullptr);
    int32_t index = 0;
    // The handle only has to differ from 0, since its value depends on the order in which lists
    // were made.
    EXPECT_NE(list->GetTextureHandle("fx_star.hip", &index), 0);
    EXPECT_EQ(list->GetPaletteCount(), 70);
    const EffectEntry* e = manager_.CreateEffect("burst", nullptr, "b");
    ASSERT_NE(e, nullptr);
    // The record's palette number 67 is below the registry's count of 70.
    EXPECT_EQ(e->effect->GetRecord()->paletteId, 67);
    EXPECT_EQ(manager_.CreateEffect("nothing", nullptr, "n"), nullptr);
}

TEST_F(EffectLoaderTest, APackWithARegistryReadsTheTableAloneAndARefusedPackStillFinishes)
{
    TextureHandleList registry;
    ResourceLoadManager loads;
    ASSERT_TRUE(loads.AddLoader(Loader(&registry), DeleteLoader));
    ASSERT_TRUE(Load(loads));
    EXPECT_EQ(manager_.GetPackCount(), 1);
    // The pack keeps the caller's registry by address and makes no set of its own, hence the set
    // count of 0.
    EXPECT_EQ(manager_.GetPackList(0), &registry);
    EXPECT_EQ(manager_.GetSetCount(), 0);
    // The loader did have a path and slot for the images, so an empty slot shows that the given
    // registry, not a missing name, kept them from being read.
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(uint32_t(kImages)), nullptr) << "the archives are not read";

    // The same table slot again: the manager refuses it, the load still ends.
    ASSERT_TRUE(loads.AddLoader(Loader(&registry), DeleteLoader));
    ASSERT_TRUE(Load(loads));
    EXPECT_EQ(manager_.GetPackCount(), 1);
    // Refusing a pack is an ordinary outcome and must not raise a fatal report.
    EXPECT_FALSE(QX_HadFatalReport());
}

TEST_F(EffectLoaderTest, AMissingArchiveQueuesNothing)
{
    ResourceLoadManager loads;
    EffectLoader* loader = Loader(nullptr);
    loader->File(EffectLoader::kFilePalettes).path.Set("char/no_such_pal.pac");
    EXPECT_FALSE(loads.AddLoader(loader, DeleteLoader));
    // A refused loader still belongs to the caller, so DeleteLoader will not run for it. An
    // accepted one must not be deleted here.
    delete loader;
    // The table and the image archive do exist, yet one missing file stops the whole loader before
    // any of them is queued.
    EXPECT_FALSE(loads.IsLoading());
    EXPECT_NE(AssertLog().find("Invalid File Size. data/char/no_such_pal.pac"), std::string::npos) << AssertLog();
}

} // namespace
