/*
 * Drives the profile blob exchange through Online on the test back end, where a call only starts
 * the work and each Pump lets it advance. Saves mask the blob with its owner's id, store it as a
 * remote file and attach it to a board row. Loads take one of two paths: the active user's own
 * file, or another player's row and download. The tests switch the active user to choose the path,
 * then check the result code and whether the caller's buffer was touched.
 */
#include "zel/infrastructure/steam/DCode2.h"

#include "ZelTestSupport.h"
#include "zel/domain/service/DCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::online::test::UserIdOf;
using zel::application::Online;
using zel::infrastructure::steam::DCode2;

// Bytes step by 37 modulo 256, for example 11, 48, 85, and index 7 gives 270 - 256 = 14. Because
// 37 is odd, the first 256 bytes all differ, so a shifted or truncated copy cannot compare equal.
std::vector<uint8_t> Blob(size_t size)
{
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = uint8_t(i * 37 + 11);
    return b;
}

class ProfileBlobTest : public zel_test::OnlineFixture {
protected:
    // Typed as the domain interface; a test that needs the exchange's step casts it to DCode2,
    // which holds only while that implementation is the installed one.
    zel::domain::service::DCode& Blobs() { return *zel::GetServices().DCode(); }

    // Pumps until the exchange ends; the number of frames it took (capped).
    int PumpUntilIdle()
    {
        // The cap of 50 keeps an exchange that never ends from hanging the suite. An exchange that
        // already ended inside its call gives 0, so the count also tells how many frames a path
        // needs.
        int frames = 0;
        while (Online::GetInstance().IsProfileBlobBusy() && frames < 50) {
            Pump();
            ++frames;
        }
        return frames;
    }

    // The bytes of "profile.dat" as the active user's remote storage holds them.
    std::vector<uint8_t> StoredFile()
    {
        // Holds the read's call result and its answer together; the answer's call handle is what
        // later fetches the bytes.
        struct Reader {
            plat::online::RemoteFileRead last;
            plat::online::CallResult<Reader, plat::online::RemoteFileRead> read;
            void On(const plat::online::RemoteFileRead& r, bool) { last = r; }
        } reader;
        // A missing or empty file gives an empty vector, which the caller's size check then
        // reports.
        const int32_t size = plat::online::GetFileSize(DCode2::kFileName);
        if (size <= 0)
            return {};
        reader.read.Set(plat::online::FileReadAsync(DCode2::kFileName, 0, uint32_t(size)), &reader, &Reader::On);
        // The read is answered only while callbacks run, so last.call is not usable before this
        // line.
        plat::online::RunCallbacks();
        std::vector<uint8_t> data(size_t(size), 0);
        EXPECT_TRUE(plat::online::FileReadAsyncComplete(reader.last.call, data.data(), uint32_t(size)));
        return data;
    }
};

TEST(ProfileBlobMask, UsesTheOwnerIdLittleEndianAndUndoesItself)
{
    // Each byte of the id equals its position counted from the low end, so masking zeros shows the
    // order directly: 1 to 8, then the ninth and tenth bytes start over at 1 and 2.
    const uint64_t owner = 0x0807060504030201ull;
    std::vector<uint8_t> data(10, 0);
    DCode2::Mask(data.data(), data.size(), owner);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    // 37 bytes are four full runs of the eight id bytes and five more, so the unfinished last run
    // must be undone too.
    const std::vector<uint8_t> original = Blob(37);
    std::vector<uint8_t> masked = original;
    DCode2::Mask(masked.data(), masked.size(), owner);
    EXPECT_NE(masked, original);
    DCode2::Mask(masked.data(), masked.size(), owner);
    EXPECT_EQ(masked, original);
}

TEST_F(ProfileBlobTest, PublishedBlobIsReadBackByItsOwnerAndByOthers)
{
    const std::vector<uint8_t> blob = Blob(64);
    const uint64_t owner = UserIdOf(0);
    Online::GetInstance().SaveProfileBlob(blob.data(), uint32_t(blob.size()), owner);
    EXPECT_TRUE(Online::GetInstance().IsProfileBlobBusy()) << "nothing answers inside the call";
    EXPECT_EQ(PumpUntilIdle(), 5) << "write, share, find board, upload score, attach: one frame each";
    // Asserted rather than expected: everything below reads what this save published.
    ASSERT_EQ(Online::GetInstance().GetProfileBlobResult(), 1);

    // The stored file travels masked.
    std::vector<uint8_t> stored = StoredFile();
    // Masking keeps the length, so the stored size must equal the blob's.
    ASSERT_EQ(stored.size(), blob.size());
    EXPECT_NE(stored, blob);
    // The mask is its own inverse, so applying it once more with the same owner id brings the
    // plain bytes back.
    DCode2::Mask(stored.data(), stored.size(), owner);
    EXPECT_EQ(stored, blob);

    std::vector<uint8_t> own(64, 0);
    Online::GetInstance().LoadProfileBlob(own.data(), 64, owner);
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 1);
    EXPECT_EQ(own, blob);

    // From here user 2 asks for user 0's blob, so the load has to go by the board instead of the
    // active user's own storage.
    plat::online::test::SetActiveUser(2);
    std::vector<uint8_t> other(64, 0);
    Online::GetInstance().LoadProfileBlob(other.data(), 64, owner);
    // Checked before any Pump: the call itself has already chosen the other player's path and
    // entered its first step.
    EXPECT_EQ(static_cast<DCode2&>(Blobs()).GetStep(), DCode2::kReadOtherFindBoard);
    EXPECT_EQ(PumpUntilIdle(), 3) << "find board, download the row, download the file";
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 1);
    EXPECT_EQ(other, blob);
}

TEST_F(ProfileBlobTest, OwnFileOfAnotherSizeFailsAtOnce)
{
    const std::vector<uint8_t> blob = Blob(16);
    Online::GetInstance().SaveProfileBlob(blob.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    // The 0xEE filling shows whether a failed load wrote anything. 16 bytes are stored and 20
    // asked for, and the mismatch is known without a Pump because the file is the active user's
    // own.
    std::vector<uint8_t> buffer(20, 0xEE);
    Online::GetInstance().LoadProfileBlob(buffer.data(), 20, UserIdOf(0));
    EXPECT_FALSE(Online::GetInstance().IsProfileBlobBusy());
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(20, 0xEE));
}

TEST_F(ProfileBlobTest, DownloadedBlobOfAnotherSizeFailsAndIsReleased)
{
    const std::vector<uint8_t> blob = Blob(16);
    Online::GetInstance().SaveProfileBlob(blob.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    plat::online::test::SetActiveUser(1);
    std::vector<uint8_t> buffer(8, 0xEE);
    // Here the size is compared only after the exchange has run, so the test must pump first. A
    // 16-byte blob must not be cut down to fit the 8-byte buffer: the load fails and the buffer
    // keeps its filling.
    Online::GetInstance().LoadProfileBlob(buffer.data(), 8, UserIdOf(0));
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0xEE));
}

TEST_F(ProfileBlobTest, PlayerWhoNeverPublishedHasNoBlob)
{
    std::vector<uint8_t> buffer(8, 0);
    // For another player a blob that was never published is the plain result 0; only a read of
    // one's own blob has the separate missing code.
    Online::GetInstance().LoadProfileBlob(buffer.data(), 8, UserIdOf(3));
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
}

TEST_F(ProfileBlobTest, AnOwnReadWithoutAPublishedBlobIsToldApartFromAFailure)
{
    // Nothing has been saved yet, and the reader is the owner, which together give kResultMissing.
    std::vector<uint8_t> buffer(8, 0);
    Online::GetInstance().LoadProfileBlob(buffer.data(), 8, UserIdOf(0));
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), zel::domain::service::DCode::kResultMissing);
    // Published at another size: there, but unreadable.
    const std::vector<uint8_t> blob = Blob(16);
    Online::GetInstance().SaveProfileBlob(blob.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    Online::GetInstance().LoadProfileBlob(buffer.data(), 8, UserIdOf(0));
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
}

TEST_F(ProfileBlobTest, BetaBranchPlayersUseTheirOwnBoard)
{
    EXPECT_EQ(DCode2::BoardName(), "Profiles");
    const std::vector<uint8_t> blob = Blob(16);
    Online::GetInstance().SaveProfileBlob(blob.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    ASSERT_EQ(Online::GetInstance().GetProfileBlobResult(), 1);

    // The board name follows the beta name at the moment it is asked for. User 0's row stays on
    // the first board, so user 1, now searching the other one, finds nothing.
    plat::online::test::SetBetaName("preview");
    EXPECT_EQ(DCode2::BoardName(), "Profiles_DEV");
    plat::online::test::SetActiveUser(1);
    std::vector<uint8_t> buffer(16, 0);
    Online::GetInstance().LoadProfileBlob(buffer.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0) << "the default branch's blob is not on the beta board";
}

TEST_F(ProfileBlobTest, CallsWhileBusyAreIgnored)
{
    const std::vector<uint8_t> first = Blob(16);
    std::vector<uint8_t> second(16, 0x55);
    Online::GetInstance().SaveProfileBlob(first.data(), 16, UserIdOf(0));
    // Neither this save nor the load below may disturb the running exchange, and neither is queued
    // for later. The result 1 checked afterwards therefore belongs to the first save.
    Online::GetInstance().SaveProfileBlob(second.data(), 16, UserIdOf(0));
    std::vector<uint8_t> buffer(16, 0);
    Online::GetInstance().LoadProfileBlob(buffer.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    ASSERT_EQ(Online::GetInstance().GetProfileBlobResult(), 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(16, 0)) << "the read was ignored";
    // Reading again once idle tells which save won: the first pattern, not the 0x55 filling.
    Online::GetInstance().LoadProfileBlob(buffer.data(), 16, UserIdOf(0));
    PumpUntilIdle();
    EXPECT_EQ(buffer, first);
}

TEST_F(ProfileBlobTest, EmptyOrMissingBuffersEndAtOnceWithoutSuccess)
{
    // A null buffer with a size and a valid buffer with size 0 are both refused inside the call,
    // without becoming busy, on the save and the load side alike.
    Online::GetInstance().SaveProfileBlob(nullptr, 16, UserIdOf(0));
    EXPECT_FALSE(Online::GetInstance().IsProfileBlobBusy());
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
    uint8_t byte = 0;
    Online::GetInstance().LoadProfileBlob(&byte, 0, UserIdOf(1));
    EXPECT_FALSE(Online::GetInstance().IsProfileBlobBusy());
    EXPECT_EQ(Online::GetInstance().GetProfileBlobResult(), 0);
}

TEST_F(ProfileBlobTest, EndingTheServiceMidExchangeDropsTheWaitingAnswer)
{
    const std::vector<uint8_t> blob = Blob(16);
    Online::GetInstance().SaveProfileBlob(blob.data(), 16, UserIdOf(0));
    // A fresh service replaces the busy one; the old one's answer must not reach it.
    zel::GetServices().Install(zel::ServiceRegistry::kDCode, std::make_unique<DCode2>());
    // This is the frame in which the replaced service's file write would have been answered; the
    // new service must still be idle after it.
    Pump();
    EXPECT_FALSE(Online::GetInstance().IsProfileBlobBusy());
}

} // namespace
