// The online storage transfer: keys, the counter, user files and the environment read.
#include "zel/ZelTestSupport.h"

#include "QXLib/Online/QX_CRanking.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "content/PackageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace online = plat::online;

namespace {

// Runs the storage transfer singleton against the test back end for user files, and against a null
// or a fake title storage for the environment read. A read is started once and then polled every
// frame; when data arrives it lands in the OnlineEnvFile buffer and is checked there. The
// transfer, its title storage pointer and the environment file all outlive a test, so the fixture
// resets them on both sides.
GAMESTEAM_COnlineStorageTransfer& T() { return *GAMESTEAM_COnlineStorageTransfer::GetInstance(); }

// A title storage that delivers a prepared package after a number of frames.
class FakeTitleStorage final : public QX_CTitleManagedStorage {
public:
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    // Only notes where the data should go. The copy happens later in GetResult, so the buffer and
    // the size word must stay alive until then.
    int32_t Read(const QX_StorageKey*, void* buffer, uint32_t capacity, uint32_t* sizeOut) override
    {
        ++reads;
        target = buffer;
        size = sizeOut;
        frames = 0;
        limit = capacity;
        return 0;
    }
    // Each call counts as a frame: the first two answer busy and the third does not, so merely
    // asking moves the read forward.
    bool IsBusy() override { return ++frames < 3; }
    int32_t GetResult(void*) override
    {
        // This check advances the frame count too, so three GetResult calls are enough to finish a
        // read.
        if (IsBusy())
            return QX_ONLINE_BUSY;
        // Data larger than the buffer is not copied and the size stays untouched, but the result
        // is still 0.
        if (target && data.size() <= limit) {
            std::memcpy(target, data.data(), data.size());
            *size = uint32_t(data.size());
        }
        return 0;
    }
    int32_t ReservedC() override { return 0; }
    void ReservedD() override {}

    std::vector<uint8_t> data;
    void* target = nullptr;
    uint32_t* size = nullptr;
    uint32_t limit = 0;
    int frames = 0;
    int reads = 0;
};

class StorageTransferTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        GAMESTEAM_COnlineStorageTransfer::SetTitleStorage(nullptr);
        // Ends whatever read an earlier test left with the null storage.
        while (T().PollEnvironmentRead() == QX_ONLINE_BUSY) {
        }
        // The loop has to come first: it polls a running read to its end before the state is
        // reset.
        T().ResetEnvironmentReadForTests();
        OnlineEnvFile::GetInstance().Clear();
    }
    void TearDown() override
    {
        // A package read by this test would keep every later start from reading.
        T().ResetEnvironmentReadForTests();
        // The fake storage is a local of the test body and no longer exists at this point, so the
        // transfer must not keep its pointer.
        GAMESTEAM_COnlineStorageTransfer::SetTitleStorage(nullptr);
        OnlineEnvFile::GetInstance().Clear();
        OnlineFixture::TearDown();
    }
    void RunUntilIdle()
    {
        // The limit of 20 frames turns a transfer that never ends into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 20 && T().GetUserStorage()->IsBusy(); ++i)
            Pump();
    }
};

TEST_F(StorageTransferTest, OnlyThePlayerCardHasAUserKey)
{
    QX_StorageKey key;
    const QX_UserID user = QX_UserID::FromU64(0x0110000100000456ull);
    // The file number decides: 0 fills the key and returns its address, while 1 and 2 return null.
    EXPECT_EQ(T().MakeUserKey(&key, 1, user, "DCARD.ZAD", 0, 0), &key);
    EXPECT_EQ(key.user.ToU64(), user.ToU64());
    EXPECT_EQ(T().MakeUserKey(&key, 1, user, "DISCONNECT.ZAD", 1, 0), nullptr);
    EXPECT_EQ(T().MakeUserKey(&key, 1, user, "DISCONNECTP.ZAD", 2, 0), nullptr);
    // The null key goes straight into the download, which must refuse it with an error and not use
    // it.
    EXPECT_EQ(T().GetUserStorage()->Download(T().MakeUserKey(&key, 1, user, "", 1, 0), nullptr, 4, nullptr),
              QX_ONLINE_FAILED);
    EXPECT_STREQ(GAMESTEAM_COnlineStorageTransfer::kFileNames[2], "DISCONNECTP.ZAD");
}

TEST_F(StorageTransferTest, TheCounterNeverStartsForItHasNoKey)
{
    T().Initialize();
    EXPECT_EQ(T().PollCounterDownload(), -1);
    EXPECT_EQ(T().PollCounterUpload(), -1);
    const QX_UserID me = QX_UserID::FromU64(online::GetUserId());
    // Both starts fail before any state changes, so the states stay at kNotStarted and polling
    // goes on answering -1.
    EXPECT_EQ(T().StartCounterDownload(1, me, 0), QX_ONLINE_FAILED);
    EXPECT_EQ(T().StartCounterUpload(1, me, 1), QX_ONLINE_FAILED);
    EXPECT_EQ(T().GetCounterDownloadState(), GAMESTEAM_COnlineStorageTransfer::kNotStarted);
    EXPECT_EQ(T().GetCounterUploadState(), GAMESTEAM_COnlineStorageTransfer::kNotStarted);
    EXPECT_EQ(T().PollCounterDownload(), -1);
    EXPECT_EQ(T().GetCounterValue(), 0);
}

TEST_F(StorageTransferTest, PlayerCardsTravelAsFileZero)
{
    const QX_UserID me = QX_UserID::FromU64(online::GetUserId());
    std::vector<uint8_t> card(GAMESTEAM_COnlineStorageTransfer::kPlayerCardSize);
    // Multiplying by 13 makes 256 neighbouring bytes all different, so a shifted or partly copied
    // card would not compare equal.
    for (size_t i = 0; i < card.size(); ++i)
        card[i] = uint8_t(i * 13 + 1);
    ASSERT_EQ(T().UploadUserFile(1, me, card.data(), uint32_t(card.size()), 0), QX_ONLINE_OK);
    RunUntilIdle();
    EXPECT_EQ(T().GetUserStorageResult(0), QX_ONLINE_OK);

    // Another user now reads the card. The owner's id was taken before the switch, so the key
    // still names the user who uploaded it.
    online::test::SetActiveUser(3);
    std::vector<uint8_t> read(card.size());
    uint32_t size = 0;
    ASSERT_EQ(T().DownloadUserFile(1, me, read.data(), uint32_t(read.size()), 0, &size, 0), QX_ONLINE_OK);
    RunUntilIdle();
    EXPECT_EQ(T().GetUserStorageResult(0), QX_ONLINE_OK);
    EXPECT_EQ(read, card);
    // Any file number without a key fails at once; here it is 1.
    EXPECT_EQ(T().DownloadUserFile(1, me, read.data(), uint32_t(read.size()), 1, &size, 0), QX_ONLINE_FAILED);
}

TEST_F(StorageTransferTest, TheNullTitleStorageEndsWithoutDataAfter180Frames)
{
    T().StartEnvironmentRead();
    EXPECT_EQ(T().GetEnvironmentRecord().result, QX_ONLINE_BUSY);
    int busy = 0;
    int32_t answer = 0;
    // The limit of 400 frames only keeps a read that never ends from hanging the test.
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 50)
            T().StartEnvironmentRead(); // still running: nothing happens
        answer = T().PollEnvironmentRead();
        if (answer != QX_ONLINE_BUSY)
            break;
        ++busy;
    }
    // The 180th poll gives the failure, so 179 were busy. Had the start at frame 50 begun the wait
    // again, there would have been 50 + 179 = 229.
    EXPECT_EQ(busy, 179);
    EXPECT_EQ(answer, QX_ONLINE_FAILED);
    EXPECT_FALSE(OnlineEnvFile::GetInstance().IsValid());
    EXPECT_EQ(OnlineEnvFile::GetInstance().GetNetworkMessageFor(0), 0);
}

TEST_F(StorageTransferTest, ADeliveredPackageIsCheckedAndParsedOnce)
{
    FakeTitleStorage storage;
    std::vector<uint8_t> package;
    const std::string text = "NetworkMessage 31\n";
    ASSERT_TRUE(content_tools::BuildPackage({{"tmsenv.info", std::vector<uint8_t>(text.begin(), text.end())}}, {},
                                            package, nullptr));
    storage.data = content_tools::WrapChecked(package);
    GAMESTEAM_COnlineStorageTransfer::SetTitleStorage(&storage);

    T().StartEnvironmentRead();
    EXPECT_EQ(storage.reads, 1);
    // The read is offered the whole capacity of the environment file's buffer, so the package is
    // delivered in place.
    EXPECT_EQ(storage.limit, OnlineEnvFile::kCapacity);
    int32_t answer = QX_ONLINE_BUSY;
    // The loop ends on the first answer that is not busy, or after 10 frames.
    for (int frame = 0; frame < 10 && answer == QX_ONLINE_BUSY; ++frame)
        answer = T().PollEnvironmentRead();
    EXPECT_EQ(answer, QX_ONLINE_OK);
    EXPECT_TRUE(OnlineEnvFile::GetInstance().IsValid());
    EXPECT_TRUE(OnlineEnvFile::GetInstance().IsWrapped());
    EXPECT_EQ(OnlineEnvFile::GetInstance().GetNetworkMessageFor(0), 31);
    EXPECT_EQ(T().PollEnvironmentRead(), QX_ONLINE_OK) << "done stays done";

    T().StartEnvironmentRead();
    // The count stays at 1, so the second start did not reach the storage. This is why TearDown
    // has to reset the read state.
    EXPECT_EQ(storage.reads, 1) << "a package was read already";
}

TEST_F(StorageTransferTest, ADeliveredPackageThatFailsItsCheckLeavesTheDefaults)
{
    FakeTitleStorage storage;
    // These twelve bytes fit the buffer and are delivered normally; it is the package check that
    // refuses them.
    storage.data = {'F', 'P', 'A', 'C', 0, 0, 0, 0, 99, 0, 0, 0};
    GAMESTEAM_COnlineStorageTransfer::SetTitleStorage(&storage);
    T().StartEnvironmentRead();
    while (T().PollEnvironmentRead() == QX_ONLINE_BUSY) {
    }
    EXPECT_FALSE(OnlineEnvFile::GetInstance().IsValid());
    EXPECT_EQ(OnlineEnvFile::GetInstance().GetAddCPUTime(), 0);
    // The refresh of the battle work is requested even though the package was refused.
    EXPECT_TRUE(NetworkBattleWork::GetInstance().IsRefreshRequested());
}

} // namespace
