// The flow record's own early steps: the request ring, flow changes, the predicates and
// flow 0's request 5, whose connection (not built yet) ends offline through the quiet leave.
#include <climits>

#include <gtest/gtest.h>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace {

class NetworkFlowRecord : public ::testing::Test {
protected:
    void SetUp() override { NetworkFlow::ResetForTests(); }
    void TearDown() override { NetworkFlow::ResetForTests(); }
};

TEST_F(NetworkFlowRecord, TheRingHoldsThirtyTwoRequestsInOrder)
{
    for (int32_t code = 1; code <= NetworkFlow::kRequestRingSize; ++code)
        ASSERT_EQ(NetworkFlow::PushRequest(code), 1) << code;
    EXPECT_EQ(NetworkFlow::PushRequest(33), 0) << "the write index is back on an occupied slot";
    EXPECT_EQ(NetworkFlow::PopRequest(), 1);
    EXPECT_EQ(NetworkFlow::PushRequest(33), 1);
    for (int32_t code = 2; code <= NetworkFlow::kRequestRingSize; ++code)
        EXPECT_EQ(NetworkFlow::PopRequest(), code);
    EXPECT_EQ(NetworkFlow::PopRequest(), 33);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    EXPECT_EQ(NetworkFlow::PushRequest(0), 0) << "0 marks a free slot";
}

TEST_F(NetworkFlowRecord, AFlowOrStepChangeDiscardsTheRequests)
{
    NetworkFlow::PushRequest(7);
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowMenu);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    EXPECT_EQ(NetworkFlow::GetInstance().prevFlow, NetworkFlow::kFlowNone);
    NetworkFlow::PushRequest(7);
    NetworkFlow::SetStep(4);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    EXPECT_EQ(NetworkFlow::GetInstance().stepChanged, 1);
}

TEST_F(NetworkFlowRecord, ThePredicatesByFlow)
{
    const struct {
        int32_t flow;
        bool online, connecting;
    } cases[] = {{0, false, false}, {1, true, false},  {3, false, true},  {4, false, true},
                 {5, true, false},  {9, true, false},  {14, false, false}, {15, true, false},
                 {16, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        NetworkFlow::GetInstance().flow = c.flow;
        EXPECT_EQ(NetworkFlow::IsOnline(), c.online);
        EXPECT_EQ(NetworkFlow::IsConnecting(), c.connecting);
    }
    // Request 68 is taken only in the menu flow's idle step.
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowMenu);
    EXPECT_FALSE(NetworkFlow::IsMenuIdle());
    NetworkFlow::SetStep(NetworkFlow::kStepMenuIdle);
    EXPECT_TRUE(NetworkFlow::IsMenuIdle());
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowRoomMatch);
    NetworkFlow::SetStep(NetworkFlow::kStepMenuIdle);
    EXPECT_FALSE(NetworkFlow::IsMenuIdle());
}

TEST_F(NetworkFlowRecord, RequestFiveStartsAConnectionThatEndsOfflineOtherCodesAreDropped)
{
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    NetworkFlow::PushRequest(9);
    NetworkFlow::PushRequest(NetworkFlow::kRequestConnect);
    NetworkFlow::Update();
    EXPECT_EQ(s.flow, NetworkFlow::kFlowNone) << "9 is taken and dropped";
    EXPECT_EQ(s.menuInputEnabled, 1);
    testing::internal::CaptureStderr();
    NetworkFlow::Update();
    // The connect flow ran in the same update and gave up: the quiet leave follows.
    EXPECT_EQ(s.flow, NetworkFlow::kFlowQuietLeave);
    EXPECT_EQ(s.prevFlow, NetworkFlow::kFlowConnect);
    NetworkFlow::Update();
    EXPECT_EQ(s.step, NetworkFlow::kStepLeaveEnd);
    s.flowKind = 16;
    NetworkFlow::Update();
    EXPECT_EQ(s.flow, NetworkFlow::kFlowNone);
    EXPECT_EQ(s.flowKind, 0);
    // A second connection says nothing more.
    NetworkFlow::PushRequest(NetworkFlow::kRequestConnect);
    for (int i = 0; i < 4; ++i)
        NetworkFlow::Update();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("online play is not built"), err.rfind("online play is not built")) << err;
    EXPECT_NE(err.find("online play is not built"), std::string::npos);
}

// A keyboard whose answers the test sets: open in a mode, one status a frame.
class StatusKeyboard final : public GAMESTEAM_VirtualKeyboard {
public:
    int32_t Update() override
    {
        ++steps;
        return status;
    }
    int32_t IsOpen() override { return open; }
    int32_t GetMode() override { return mode; }

    int32_t open = 0, mode = 0, status = kBusy, steps = 0;
};

// A class generator with a keyboard and nothing else.
class KeyboardGenerator final : public GAME_CClassGenerator {
public:
    QX_CTextureListFactory* GetTextureListFactory(int32_t) override { return nullptr; }
    QX_CTextureFactory* GetTextureFactory(int32_t) override { return nullptr; }
    TZ_CEventFactory* GetEventFactory(int32_t) override { return nullptr; }
    TZ_CEventInstanceFactory* GetEventInstanceFactory(int32_t) override { return nullptr; }
    QX_CModelFactory* GetModelFactory(int32_t) override { return nullptr; }
    QX_CRenderer* GetRenderer() override { return nullptr; }
    QX_CNetworker* GetNetworker() override { return nullptr; }
    GAME_CNetworkServer* GetNetworkServer() override { return nullptr; }
    GAMESTEAM_VirtualKeyboard* GetVirtualKeyboard() override { return &keyboard; }
    StatusKeyboard keyboard;
};

TEST_F(NetworkFlowRecord, EveryUpdatePublishesTheNameEntrysKeyboardStatus)
{
    KeyboardGenerator generator;
    texture_test::GeneratorFactory install(&generator);
    ClassGeneratorHolder::GetInstance().SetGenerator(install);
    struct Uninstall {
        ~Uninstall()
        {
            texture_test::GeneratorFactory none(nullptr);
            ClassGeneratorHolder::GetInstance().SetGenerator(none);
        }
    } uninstall;
    struct Case {
        const char* what;
        int32_t open, mode, status;
        int32_t published;
        int steps;
    };
    const Case cases[] = {
        {"a local name entry, confirmed", 1, GAME_VirtualKeyboard::kModeNameLocal, GAME_VirtualKeyboard::kConfirmed,
         GAME_VirtualKeyboard::kConfirmed, 1},
        {"an online name entry, open", 1, GAME_VirtualKeyboard::kModeNameOnline, GAME_VirtualKeyboard::kBusy,
         GAME_VirtualKeyboard::kBusy, 1},
        {"an online name entry, cancelled", 1, GAME_VirtualKeyboard::kModeNameOnline, GAME_VirtualKeyboard::kCancelled,
         GAME_VirtualKeyboard::kCancelled, 1},
        {"the message window's entry: it steps its own", 1, 0, GAME_VirtualKeyboard::kConfirmed,
         GAME_VirtualKeyboard::kNotOpen, 0},
        {"no entry", 0, GAME_VirtualKeyboard::kModeNameLocal, GAME_VirtualKeyboard::kConfirmed,
         GAME_VirtualKeyboard::kNotOpen, 0},
    };
    for (const Case& c : cases) {
        generator.keyboard = StatusKeyboard();
        generator.keyboard.open = c.open;
        generator.keyboard.mode = c.mode;
        generator.keyboard.status = c.status;
        NetworkFlow::GetInstance().keyboardStatus = -1;
        NetworkFlow::Update();
        EXPECT_EQ(NetworkFlow::GetInstance().keyboardStatus, c.published) << c.what;
        EXPECT_EQ(generator.keyboard.steps, c.steps) << c.what;
    }
    // In a running flow too, after its step.
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowQuietLeave);
    generator.keyboard.open = 1;
    generator.keyboard.mode = GAME_VirtualKeyboard::kModeNameLocal;
    generator.keyboard.status = GAME_VirtualKeyboard::kCancelled;
    NetworkFlow::Update();
    EXPECT_EQ(NetworkFlow::GetInstance().keyboardStatus, GAME_VirtualKeyboard::kCancelled);
}

TEST(NetworkFlowTier, TierIndexByValue)
{
    const struct {
        int32_t value, tier;
    } cases[] = {{-1, -1}, {INT32_MIN, -1}, {0, 4}, {29, 4}, {30, 3}, {59, 3}, {60, 2},
                 {89, 2}, {90, 1}, {299, 1}, {300, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NetworkFlow::GetTierIndex(c.value), c.tier) << c.value;
}

} // namespace
