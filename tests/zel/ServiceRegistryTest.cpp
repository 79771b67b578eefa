/*
 * Checks the table of services from two sides: bare registries holding recording objects, and the
 * registry the fixture fills. Recording destructors write into a shared Teardown, so a test can
 * read afterwards in which order services ended and what the registry held at that moment. The
 * fixture tests go through zel::GetServices() and check which type sits at which index, what a
 * second CreateServices() does to the old objects and the online client, and how an overlay event
 * reaches the application flag through Pump().
 */
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Config.h"

#include "ZelTestSupport.h"
#include "zel/application/Overlay.h"
#include "zel/domain/service/DCode.h"
#include "zel/domain/service/Leaderboards.h"
#include "zel/domain/service/Log.h"
#include "zel/domain/service/Online.h"
#include "zel/domain/service/Platform.h"
#include "zel/domain/service/Stats.h"
#include "zel/domain/service/VirtualKeyboard.h"
#include "zel/domain/service/WordFilter.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

using zel::ServiceRegistry;
namespace service = zel::domain::service;

// Notes the order in which services end, and what the registry held at that moment.
struct Teardown {
    std::vector<size_t> order;
    // Grows in step with order, one entry per ended service; the entry is nullptr when the
    // Recording was given no registry.
    std::vector<const service::Service*> heldAtIndexWhenEnding;
};

// Reports its own destruction. The Teardown is held by reference and must outlive the object,
// which is why the tests declare the log before the registry.
class Recording final : public service::Service {
public:
    Recording(size_t index, Teardown& log, const ServiceRegistry* registry)
        : index_(index), log_(log), registry_(registry)
    {
    }
    ~Recording() override
    {
        log_.order.push_back(index_);
        // Runs while this object is still being destroyed, so the lookup shows whether its slot
        // has already passed to a successor.
        log_.heldAtIndexWhenEnding.push_back(registry_ ? registry_->Get(index_) : nullptr);
    }

private:
    size_t index_;
    Teardown& log_;
    const ServiceRegistry* registry_;
};

TEST(ServiceRegistry, StartsEmpty)
{
    ServiceRegistry registry;
    for (size_t i = 0; i < ServiceRegistry::kCount; ++i)
        EXPECT_EQ(registry.Get(i), nullptr) << i;
    // One past the last index must answer null as well, not read beyond the table.
    EXPECT_EQ(registry.Get(ServiceRegistry::kCount), nullptr);
}

TEST(ServiceRegistry, EndsServicesFromTheHighestIndexDown)
{
    Teardown log;
    {
        // The inner block ends the registry while the log is still alive to be read.
        ServiceRegistry registry;
        for (size_t i = 0; i < ServiceRegistry::kCount; ++i)
            registry.Install(i, std::make_unique<Recording>(i, log, nullptr));
    }
    std::vector<size_t> expected;
    // Compares before decrementing, so the body sees kCount - 1 down to 0 and the unsigned counter
    // needs no test for a negative value.
    for (size_t i = ServiceRegistry::kCount; i-- > 0;)
        expected.push_back(i);
    EXPECT_EQ(log.order, expected);
}

TEST(ServiceRegistry, InstallStoresTheNewServiceBeforeTheOldOneEnds)
{
    Teardown log;
    ServiceRegistry registry;
    registry.Install(3, std::make_unique<Recording>(3, log, &registry));
    auto replacement = std::make_unique<Recording>(3, log, &registry);
    // Taken before the move, which leaves replacement empty.
    const service::Service* newOne = replacement.get();
    registry.Install(3, std::move(replacement));
    // Exactly one entry: the old service has ended and the new one has not. It also guards the
    // access to element 0 below.
    ASSERT_EQ(log.order.size(), 1u);
    EXPECT_EQ(log.heldAtIndexWhenEnding[0], newOne);
    EXPECT_EQ(registry.Get(3), newOne);
}

class InstalledServices : public zel_test::OnlineFixture {};

TEST_F(InstalledServices, EachServiceSitsAtItsFixedIndex)
{
    const ServiceRegistry& r = zel::GetServices();
    struct Case {
        size_t index;
        bool installed;
        // Null for the indices that must be empty; the loop moves on before it would be called.
        bool (*isRightKind)(service::Service*);
    };
    const Case cases[] = {
        {0, true, [](service::Service* s) { return dynamic_cast<service::Log*>(s) != nullptr; }},
        {1, true, [](service::Service* s) { return dynamic_cast<service::Platform*>(s) != nullptr; }},
        {2, true, [](service::Service* s) { return dynamic_cast<service::Online*>(s) != nullptr; }},
        {3, true, [](service::Service* s) { return dynamic_cast<service::Matchmaking*>(s) != nullptr; }},
        {4, true, [](service::Service* s) { return dynamic_cast<service::P2P*>(s) != nullptr; }},
        {6, true, [](service::Service* s) { return dynamic_cast<service::Stats*>(s) != nullptr; }},
        {7, true, [](service::Service* s) { return dynamic_cast<service::Leaderboards*>(s) != nullptr; }},
        {9, true, [](service::Service* s) { return dynamic_cast<service::Config*>(s) != nullptr; }},
        {10, true, [](service::Service* s) { return dynamic_cast<service::VirtualKeyboard*>(s) != nullptr; }},
        {11, true, [](service::Service* s) { return dynamic_cast<service::DCode*>(s) != nullptr; }},
        {12, true, [](service::Service* s) { return dynamic_cast<service::WordFilter*>(s) != nullptr; }},
        // Not built yet, and the two unused indices.
        {5, false, nullptr}, {8, false, nullptr},
    };
    for (const Case& c : cases) {
        service::Service* s = r.Get(c.index);
        if (!c.installed) {
            EXPECT_EQ(s, nullptr) << c.index;
            continue;
        }
        // Stops the test on null, because typeid(*s) below needs an object to name its dynamic
        // type.
        ASSERT_NE(s, nullptr) << c.index;
        EXPECT_TRUE(c.isRightKind(s)) << c.index << " holds " << typeid(*s).name();
    }
}

TEST_F(InstalledServices, CreatingAgainReplacesEveryServiceAndEndsTheOnlineClient)
{
    // These addresses are compared later but not dereferenced, as the objects behind them may be
    // gone by then.
    std::vector<service::Service*> before;
    for (size_t i = 0; i < ServiceRegistry::kCount; ++i)
        before.push_back(zel::GetServices().Get(i));
    ASSERT_TRUE(plat::online::IsStarted());
    zel::CreateServices();
    for (size_t i = 0; i < ServiceRegistry::kCount; ++i) {
        // Empty slots are skipped: they hold null before and after, so the inequality would fail.
        if (before[i] != nullptr) {
            EXPECT_NE(zel::GetServices().Get(i), before[i]) << i;
        }
    }
    EXPECT_FALSE(plat::online::IsStarted()) << "the old platform service shuts the client down";
}

TEST_F(InstalledServices, OverlayFlagFollowsTheEventOnlyThroughThePump)
{
    // The flag is reached through free functions and outlives a single test, so it starts from a
    // known value.
    zel::application::SetOverlayActive(false);
    plat::online::test::ShowOverlay(1);
    EXPECT_FALSE(zel::application::IsOverlayActive());
    Pump();
    EXPECT_TRUE(zel::application::IsOverlayActive());
    plat::online::test::ShowOverlay(2); // only 1 sets it
    Pump();
    EXPECT_FALSE(zel::application::IsOverlayActive());
    // Raises the flag again so that the following 0 has something to clear.
    plat::online::test::ShowOverlay(1);
    Pump();
    plat::online::test::ShowOverlay(0);
    Pump();
    EXPECT_FALSE(zel::application::IsOverlayActive());
}

// Has no expectations: it passes if neither the empty nor the very long text crashes or throws.
TEST_F(InstalledServices, LogServiceAcceptsAnything)
{
    zel::GetServices().Log()->Write(u"");
    zel::GetServices().Log()->Write(std::u16string(10000, u'x'));
}

} // namespace
