/*
 * Checks the device table with fake factories and devices that log their updates and count their
 * living instances. AddDevice asks a factory for a device, stores it at the next free index and
 * remembers the first one of kind 2. The table has room only after Create, and both Release and a
 * further Create destroy the devices it holds.
 */
#include "QXLib/Input/QX_CInput.h"
#include "QXLib/Input/QX_CInputManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_updates;
int g_alive = 0;

class FakeDevice : public QX_CInput {
public:
    explicit FakeDevice(int id) : id_(id) { ++g_alive; }
    ~FakeDevice() override { --g_alive; }
    // Release does nothing here, so g_alive falls only when the manager really deletes the device.
    void Release() override {}
    int32_t Update() override
    {
        g_updates.push_back(id_);
        return 1;
    }
    bool IsPress(int32_t) override { return false; }

private:
    int id_;
};

class FakeFactory : public QX_CInputFactory {
public:
    explicit FakeFactory(int kind) : kind_(kind) {}
    QX_CInput* Create() override { return new FakeDevice(next_++); }
    int32_t GetKind() override { return kind_; }

private:
    int kind_;
    // Ids count per factory, so the first pad and the first keyboard both have id 0.
    int next_ = 0;
};

TEST(QX_CInputManager, FillsTheTableInOrderAndUpdatesItBackwards)
{
    QX_CInputManager m;
    // The log is global and would otherwise keep entries from an earlier test.
    g_updates.clear();
    FakeFactory pads(1), keyboards(2);
    int32_t index = -1;
    EXPECT_EQ(m.AddDevice(&pads, &index), 0);   // no room before Create
    ASSERT_EQ(m.Create(3), 1);
    EXPECT_EQ(m.AddDevice(nullptr, &index), 0);
    EXPECT_EQ(m.AddDevice(&pads, nullptr), 0);
    ASSERT_EQ(m.AddDevice(&pads, &index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(m.firstKind2, nullptr);
    ASSERT_EQ(m.AddDevice(&keyboards, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(m.firstKind2, m.GetDevice(1));
    ASSERT_EQ(m.AddDevice(&keyboards, &index), 1);
    EXPECT_EQ(m.firstKind2, m.GetDevice(1));   // the first keyboard stays
    EXPECT_EQ(m.AddDevice(&pads, &index), 0);  // full
    EXPECT_EQ(m.GetDevice(3), nullptr);
    EXPECT_EQ(m.GetDevice(-1), nullptr);

    m.UpdateAll();
    // Devices update from the last index down: keyboard #1 (id 1), keyboard #0, pad #0.
    EXPECT_EQ(g_updates, (std::vector<int>{1, 0, 0}));

    // Three, not more: the refused calls, including the one on the full table, left no device
    // behind.
    EXPECT_EQ(g_alive, 3);
    // This pointer refers to a device the table owns; Release has to clear it, or it would dangle
    // once the device is deleted.
    m.keyboard = m.GetDevice(1);
    m.Release();
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_EQ(m.GetCapacity(), 0);
    EXPECT_EQ(m.firstKind2, nullptr);
    EXPECT_EQ(m.keyboard, nullptr);
}

TEST(QX_CInputManager, CreateReleasesThePreviousDevices)
{
    QX_CInputManager m;
    FakeFactory pads(1);
    int32_t index;
    m.Create(2);
    m.AddDevice(&pads, &index);
    EXPECT_EQ(g_alive, 1);
    // A negative size is taken as 0, yet the old device must still be destroyed.
    m.Create(-4);
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(m.GetCapacity(), 0);
}

} // namespace
