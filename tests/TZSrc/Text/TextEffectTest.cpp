/*
 * Checks keyframed text effects taken from one shared store. The fixture builds an effect with a
 * single object and two keys, and the tests evaluate it at chosen frames, either on the object
 * itself or through the effect's Update. Slots, objects and keys come out of pools that outlive a
 * test, so the exact free counts only match when each test hands its effect back.
 */
#include "TZSrc/Text/GAME_CTextEffect.h"

#include <gtest/gtest.h>

namespace {

class TextEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        id = store->CreateTextEffect();
        ASSERT_GE(id, 0);
        effect = store->GetTextEffect(id);
        effect->listCount = 1;
        obj = effect->AddObject(0);
        ASSERT_NE(obj, nullptr);
        GAME_CTextEffectKeyParam* k20 = obj->AddKey(20);   // added out of order on purpose
        GAME_CTextEffectKeyParam* k10 = obj->AddKey(10);
        k10->values.v[0] = 0;
        k10->colour = 0x00000000u;
        k20->values.v[0] = 100;
        k20->colour = 0xFF0000FFu;
        last = k20;
    }
    void TearDown() override { store->ReleaseTextEffect(id); }

    TextEffectStore* store = TextEffectStore::GetInstance();
    int32_t id = -1;
    GAME_CTextEffect* effect = nullptr;
    GAME_CTextEffectObject* obj = nullptr;
    GAME_CTextEffectKeyParam* last = nullptr;
};

TEST_F(TextEffectTest, KeysInterpolateAndBoundTheVisibility)
{
    // Frame 15 is halfway from key 10 to key 20: x is 0 + 100 * 0.5 = 50, and a 0xFF channel gives
    // 127.5, cut to 0x7F. Before frame 10 the object is hidden.
    struct Case {
        int32_t frame;
        int32_t visible;
        float x;
        uint32_t colour;
    } cases[] = {
        {5, 0, 0, 0xFFFFFFFFu}, {10, 1, 0, 0}, {15, 1, 50, 0x7F00007Fu}, {20, 1, 100, 0xFF0000FFu}, {30, 1, 100, 0xFF0000FFu},
    };
    for (const Case& c : cases) {
        obj->Evaluate(c.frame);
        EXPECT_EQ(obj->visible, c.visible) << c.frame;
        EXPECT_FLOAT_EQ(obj->values.v[0], c.x) << c.frame;
        EXPECT_EQ(obj->colour, c.colour) << c.frame;
    }
    last->showAfterEnd = 0;
    obj->Evaluate(30);
    EXPECT_EQ(obj->visible, 0);
}

TEST_F(TextEffectTest, LoopingAndCounters)
{
    effect->loopLength = 60;
    effect->loopFlag = 1;
    effect->Update(75);   // as frame 15
    EXPECT_FLOAT_EQ(obj->values.v[0], 50.0f);
    EXPECT_EQ(effect->visibleCounts[0][0], 1);
    // Without the loop, frame 75 stays 75, past the last key at 20, and the visible count falls
    // back from 1 to 0.
    effect->loopFlag = 0;
    last->showAfterEnd = 0;
    effect->Update(75);
    EXPECT_EQ(obj->visible, 0);
    EXPECT_EQ(effect->visibleCounts[0][0], 0);
}

TEST_F(TextEffectTest, SlotsAndPools)
{
    EXPECT_EQ(store->GetTextEffect(32), nullptr);
    EXPECT_EQ(store->GetTextEffect(-1), nullptr);
    const int32_t freeKeys = store->FreeKeys(), freeObjects = store->FreeObjects();
    EXPECT_EQ(freeKeys, TextEffectStore::kKeys - 2);
    EXPECT_EQ(freeObjects, TextEffectStore::kObjects - 1);
    store->ReleaseTextEffect(id);
    EXPECT_EQ(store->GetTextEffect(id), nullptr);
    EXPECT_EQ(store->FreeKeys(), TextEffectStore::kKeys);
    EXPECT_EQ(store->FreeObjects(), TextEffectStore::kObjects);
    // Every slot taken: the next creation fails.
    std::vector<int32_t> ids;
    for (int i = 0; i < TextEffectStore::kEffects; ++i)
        ids.push_back(store->CreateTextEffect());
    EXPECT_EQ(store->CreateTextEffect(), -1);
    for (int32_t i : ids)
        store->ReleaseTextEffect(i);
    // TearDown releases id, so it must name a live effect again.
    id = store->CreateTextEffect();
}

} // namespace
