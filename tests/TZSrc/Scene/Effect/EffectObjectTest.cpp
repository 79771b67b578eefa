/*
 * Runs effect objects through a manager over a small JSON effect table built in memory. The
 * fixture puts the table and some empty archives into file buffer slots and registers a few image
 * names; a test then adds a pack, creates effects by name and steps them with Update. Probe
 * objects record the hooks called on them, and the test manager keeps what it created and what was
 * handed back, so lifetimes can be followed from creation to finish. A pack has to be added before
 * an effect from it can be created.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"
#include "content/PackageWriter.h"

namespace {

using namespace Scene::Common::Object::Effect;
using nlohmann::json;

json Frame(const std::string& image, int frames) { return {{"Image", image}, {"Frame", frames}}; }
// A calling frame puts an effect's name where an image frame has its image, and the Effect flag
// tells the two apart.
json Call(const std::string& effect) { return {{"Image", effect}, {"Frame", 0}, {"Effect", true}}; }
json Effect(const std::string& name, const json& frames) { return {{"EffectName", name}, {"PaletteID", 1}, {"AnimData", frames}}; }

// Holds one effect for each path: "puff" ends by itself, "none" has no frames, "star" sets every
// drawing option used here, "self" calls itself, "caller" calls another effect, and "spin" is a
// single frame of length 0. Lists are built with json::array so that one with a single frame, or
// none, still becomes a JSON array.
std::string Table()
{
    json fancy = Frame("star", 2);
    // The colour becomes 0x80FF0000, from a 128, r 255, g 0 and b 0, and a scale of 20000 is read
    // as 2.0.
    fancy.update({{"Color", {{"a", 128}, {"r", 255}, {"g", 0}, {"b", 0}}}, {"Scale", 20000}, {"Blend", "Add"},
                  {"CentralAxis", "TopLeft"}, {"DrawSize", {8, 6}}});
    return json{{"PaletteItemOffset", 10},
                {"EffectList", json::array({Effect("puff", json::array({Frame("smoke", 1), Frame("smoke2", 0)})),
                                            Effect("none", json::array()),
                                            Effect("star", json::array({fancy})),
                                            Effect("self", json::array({Call("self"), Frame("a", 0)})),
                                            Effect("caller", json::array({Call("puff"), Frame("a", 0)})),
                                            Effect("spin", json::array({Frame("a", 0)}))})}}
        .dump();
}

// Counts its hooks and lists the effects it was told to call, written as name(param).
class Probe : public EffectObjectBase {
public:
    std::vector<std::string> calls;
    int updates = 0, setups = 0, releases = 0;

protected:
    void OnSetup() override { ++setups; }
    void OnUpdate() override { ++updates; }
    void OnDraw() override {}
    void OnRelease() override { ++releases; }
    void OnCallEffect(const char* name, const char* param) override
    {
        // A missing parameter is written as "null", because a null pointer must not be added to a
        // string.
        calls.push_back(std::string(name) + "(" + (param ? param : "null") + ")");
    }
};

class Manager : public EffectObjectManager {
public:
    Manager() : EffectObjectManager(0, 4, 4) {}
    // Owns the objects. Finished ones are kept too, so the pointers in finished can be compared
    // and read after the manager has handed them back.
    std::vector<std::unique_ptr<Probe>> made;
    std::vector<EffectObjectBase*> finished;
    bool refuse = false;

protected:
    int OnInit() override { return 1; }
    void OnRelease() override {}
    void OnEffectCreated(EffectObjectBase*, IEffectObjectInitializer*) override {}
    EffectObjectBase* CreateEffectObject() override
    {
        // Plays a factory that cannot supply an object. Nothing is added to made in that case.
        if (refuse)
            return nullptr;
        made.push_back(std::make_unique<Probe>());
        return made.back().get();
    }
    void OnEffectFinished(EffectObjectBase* e) override { finished.push_back(e); }
};

// kData and kData2 get the same table in different slots, so the tests can show that packs are
// told apart by slot and not by content.
constexpr int32_t kData = 2300, kData2 = 2301, kImages = 2302, kPalettes = 2303, kPalettes2 = 2304;

// Copies the bytes into a slot. Calling it again on a filled slot replaces the contents, which the
// test of the broken table relies on.
void Fill(int32_t slot, const std::string& bytes)
{
    FileBufferTable::GetInstance().Alloc(uint32_t(slot), int32_t(bytes.size()));
    std::memcpy(FileBufferTable::GetInstance().GetBuffer(uint32_t(slot)), bytes.data(), bytes.size());
}

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fill(kData, Table());
        Fill(kData2, Table());
        // Empty archives: the sets are made but hold no image.
        std::vector<uint8_t> empty;
        ASSERT_TRUE(content_tools::BuildPackage({}, content_tools::PackageOptions{}, empty, nullptr));
        for (int32_t slot : {kImages, kPalettes, kPalettes2})
            Fill(slot, std::string(empty.begin(), empty.end()));
        char stored[32];
        for (const char* name : {"smoke.hip", "star.hip"}) {
            TextureHandleList::StoredName(stored, name);
            // Both names share handle 7, image 0. Frames name their image without the ending, so
            // "star" has to find "star.hip", while "smoke2" and "a" have no entry at all.
            registry_.AddName(stored, {7, 0});
        }
        // Closes the registry after the last name, before a pack uses it for lookups.
        registry_.Finalize();
    }
    void TearDown() override
    {
        for (int32_t slot : {kData, kData2, kImages, kPalettes, kPalettes2})
            FileBufferTable::GetInstance().Free(uint32_t(slot));
    }
    TextureHandleList registry_;
    Manager manager_;
};

TEST_F(EffectTest, ImageFramesSetTheDrawerAndCallingFramesCallOthers)
{
    report_test::ReportSandbox sandbox;
    ASSERT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    EffectObjectInitializer init;
    // The initializer's parameter is what a calling frame later passes on with the effect it
    // calls.
    std::strcpy(init.callParam, "p");
    const EffectEntry* star = manager_.CreateEffect("star", &init, "s");
    ASSERT_NE(star, nullptr);
    // The cast is valid because this manager's factory creates nothing but Probe objects.
    auto* e = static_cast<Probe*>(star->effect);
    // An effect made with CreateEffect is active at once, but its first frame reaches the drawer
    // only in Update, so the checks on list, colour and scale come after it.
    EXPECT_TRUE(e->HasFlags(kEffectActive));
    manager_.Update();
    EXPECT_EQ(e->GetDrawer().GetTextureList(), 7);
    EXPECT_EQ(e->GetDrawer().GetColour(), 0x80FF0000u);
    EXPECT_FLOAT_EQ(e->GetScale(), 2.0f);

    const EffectEntry* caller = manager_.CreateEffect("caller", &init, "c");
    auto* c = static_cast<Probe*>(caller->effect);
    const EffectEntry* self = manager_.CreateEffect("self", nullptr, "x");
    auto* s = static_cast<Probe*>(self->effect);
    manager_.Update();
    EXPECT_EQ(c->calls, std::vector<std::string>{"puff(p)"});
    // The self call is dropped before the hook is reached and leaves a report. Without that, an
    // effect could go on creating itself.
    EXPECT_TRUE(s->calls.empty());
    EXPECT_NE(sandbox.Log().find("effect[self] cannot call [self]."), std::string::npos) << sandbox.Log();
}

TEST_F(EffectTest, FixedScaleKeepsTheInitializersScale)
{
    ASSERT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    EffectObjectInitializer init;
    // With useScale set, the initializer's 3.0 wins over the 2.0 that the "star" frame would
    // otherwise set.
    init.useScale = 1;
    init.scale = 3.0f;
    auto* e = static_cast<Probe*>(manager_.CreateEffect("star", &init, "s")->effect);
    manager_.Update();
    EXPECT_FLOAT_EQ(e->GetScale(), 3.0f);
}

TEST_F(EffectTest, FramelessEffectsEndAtOnceAndLoopsOnlyByFinishing)
{
    ASSERT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    EffectObjectBase* none = manager_.CreateEffect("none", nullptr, "n")->effect;
    EffectObjectBase* spin = manager_.CreateEffect("spin", nullptr, "loop")->effect;
    // Looping is switched on before the first Update, as the effect's only frame has length 0 and
    // could otherwise be over by then.
    spin->SetLoop(true);
    EffectObjectBase* puff = manager_.CreateEffect("puff", nullptr, "p")->effect;
    manager_.Update();
    // Only "none" is finished after one update. "puff" still has frames to play and "spin" loops.
    EXPECT_EQ(manager_.finished, std::vector<EffectObjectBase*>{none}) << "handed back in its first update";
    EXPECT_TRUE(none->HasFlags(kEffectFinished));
    for (int i = 0; i < 5; ++i)
        manager_.Update();
    // The list is in order of finishing, so "puff" follows "none" although it was created last.
    EXPECT_EQ(manager_.finished, (std::vector<EffectObjectBase*>{none, puff}));
    ASSERT_EQ(manager_.GetActive().size(), 1u) << "the loop plays on";
    // Effects are ended by the tag given at creation, "loop", not by the effect's name "spin". It
    // takes effect straight away, without another Update.
    manager_.FinishEffect("loop");
    EXPECT_EQ(manager_.finished.back(), spin);
    EXPECT_TRUE(manager_.GetActive().empty());
}

TEST_F(EffectTest, DeferredEffectsWaitForTheNextUpdate)
{
    ASSERT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    RenderCommandBuffer::GetInstance()->Init(0x10000);
    const EffectEntry* d = manager_.CreateEffectDeferred("spin", nullptr, "d");
    ASSERT_NE(d, nullptr);
    // The object is taken from the entry before Update, which moves the effect out of the pending
    // list.
    EffectObjectBase* e = d->effect;
    EXPECT_FALSE(e->HasFlags(kEffectActive));
    EXPECT_EQ(manager_.GetActive().size(), 0u);
    EXPECT_EQ(manager_.GetPending().size(), 1u);
    manager_.Update();
    // The effect does not loop and its frame has length 0, so the update that starts it may also
    // finish it. Either flag shows that it was started.
    EXPECT_TRUE(e->HasFlags(kEffectActive) || e->HasFlags(kEffectFinished));
    EXPECT_EQ(manager_.GetPending().size(), 0u);

    // One effect is left pending and one active, so that FinishAll has to empty both lists.
    manager_.CreateEffectDeferred("spin", nullptr, "a");
    manager_.CreateEffect("spin", nullptr, "b")->effect->SetLoop(true);
    manager_.FinishAll();
    EXPECT_TRUE(manager_.GetActive().empty());
    EXPECT_TRUE(manager_.GetPending().empty());
    RenderCommandBuffer::GetInstance()->Init(0);
}

TEST_F(EffectTest, UnknownNamesRefusingFactoriesAndInitializersGiveNull)
{
    struct Refuse : IEffectObjectInitializer {
        // Refuses after the object exists, which is a later point of failure than an unknown name
        // or a factory that gives null.
        bool Initialize(EffectObjectBase*) override { return false; }
    } refuse;
    ASSERT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    EXPECT_EQ(manager_.CreateEffect("nothing", nullptr, "t"), nullptr);
    EXPECT_EQ(manager_.CreateEffect("spin", &refuse, "t"), nullptr);
    // The object had already been made, so it is released once and handed back even though the
    // caller gets null.
    EXPECT_EQ(manager_.made.back()->releases, 1);
    // The count of 1 also shows that the unknown name before it handed back nothing.
    ASSERT_EQ(manager_.finished.size(), 1u) << "a refused object is handed back";
    EXPECT_EQ(manager_.finished.back(), manager_.made.back().get());
    manager_.refuse = true;
    EXPECT_EQ(manager_.CreateEffect("spin", nullptr, "t"), nullptr);
    EXPECT_TRUE(manager_.GetActive().empty());
}

TEST_F(EffectTest, ADataSlotLoadsOnceAndSetsAreSharedOnlyForTheSameTwoArchives)
{
    EXPECT_TRUE(manager_.AddEffectResourceWithList(kData, &registry_));
    EXPECT_FALSE(manager_.AddEffectResourceWithList(kData, &registry_)) << "the same slot twice";
    // The slot is new here, so it is the null registry that gets the pack refused.
    EXPECT_FALSE(manager_.AddEffectResourceWithList(kData2, nullptr));
    EXPECT_EQ(manager_.GetPackCount(), 1);
    // A refusal must leave the packs already present as they were.
    EXPECT_NE(manager_.CreateEffect("spin", nullptr, "t"), nullptr) << "the first pack is intact";

    // A fresh manager, because the slot rule holds within one manager: kData is taken in manager_
    // but free here.
    Manager m;
    ASSERT_TRUE(m.AddEffectResource(kData, kImages, kPalettes));
    ASSERT_TRUE(m.AddEffectResource(kData2, kImages, kPalettes));
    EXPECT_EQ(m.GetSetCount(), 1) << "both archives the same: one set";
    EXPECT_EQ(m.GetPackList(0), m.GetPackList(1));

    Manager other;
    ASSERT_TRUE(other.AddEffectResource(kData, kImages, kPalettes));
    ASSERT_TRUE(other.AddEffectResource(kData2, kImages, kPalettes2));
    // The image archive is the same in both packs, so the pair of archives decides whether a set
    // is shared, not the images alone.
    EXPECT_EQ(other.GetSetCount(), 2) << "another palette archive: a set of its own";
    EXPECT_NE(other.GetPackList(0), other.GetPackList(1));
}

TEST_F(EffectTest, ATableThatDoesNotParseIsReportedWithItsFile)
{
    report_test::ReportSandbox sandbox;
    // The text breaks off inside the list. It replaces the good table that SetUp put into this
    // slot.
    Fill(kData2, "{\"PaletteItemOffset\": 1, \"EffectList\": [");
    EXPECT_FALSE(manager_.AddEffectResourceWithList(kData2, &registry_));
    // The report names the table's path although the bytes came straight from memory and this test
    // never gives a path.
    EXPECT_NE(sandbox.Log().find("char/effect_anim.json"), std::string::npos) << sandbox.Log();
    EXPECT_EQ(manager_.GetPackCount(), 0);
}

} // namespace
