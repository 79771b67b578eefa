// The network identity: made once and kept, the id it proves, what a damaged key file
// gives, and the "lan" client's user id across restarts.
#include "platform/online/OnlineIdentity.h"
#include "support/LanPair.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace online = plat::online;
using online::detail::Identity;
using online::detail::IdentityFilePath;
using online::detail::LoadOrMakeIdentity;
using online::detail::UserIdOfKey;

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

size_t CountSetAside(const std::string& folder)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().rfind("identity.key.damaged-", 0) == 0;
    return n;
}

TEST(OnlineIdentity, IdsHaveTheAccountShapeAndFollowTheKey)
{
    Identity a, b;
    ASSERT_TRUE(a.Generate());
    ASSERT_TRUE(b.Generate());
    for (const Identity* i : {&a, &b}) {
        EXPECT_EQ(i->User() >> 32, (uint64_t(1) << 24) | (uint64_t(1) << 20) | 1u) << "universe, type, instance";
        EXPECT_NE(uint32_t(i->User()), 0u);
        EXPECT_EQ(UserIdOfKey(i->Public()), i->User());
    }
    EXPECT_NE(a.User(), b.User());
    online::detail::PublicKey changed = a.Public();
    changed[31] ^= 1;
    EXPECT_NE(UserIdOfKey(changed), a.User());
    const uint8_t data[3] = {1, 2, 3};
    const online::detail::Signature signature = a.Sign(data, 3);
    EXPECT_TRUE(online::detail::VerifySignature(a.Public(), data, 3, signature));
    EXPECT_FALSE(online::detail::VerifySignature(b.Public(), data, 3, signature));
}

// A fixed seed's key and id: the server derives ids with the same digest (its own tests
// check this vector too), so one key file gives one id on every back end.
TEST(OnlineIdentity, AFixedSeedGivesTheKnownKeyAndId)
{
    uint8_t seed[32];
    for (int i = 0; i < 32; ++i)
        seed[i] = uint8_t(i);
    Identity identity;
    ASSERT_TRUE(identity.FromSeed(seed));
    const online::detail::PublicKey expected = {0x03, 0xa1, 0x07, 0xbf, 0xf3, 0xce, 0x10, 0xbe, 0x1d, 0x70, 0xdd,
                                                0x18, 0xe7, 0x4b, 0xc0, 0x99, 0x67, 0xe4, 0xd6, 0x30, 0x9b, 0xa5,
                                                0x0d, 0x5f, 0x1d, 0xdc, 0x86, 0x64, 0x12, 0x55, 0x31, 0xb8};
    EXPECT_EQ(identity.Public(), expected);
    EXPECT_EQ(identity.User(), 76561202099536312ull);
}

TEST(OnlineIdentity, TheKeyFileIsMadeOnceOwnerOnlyAndReadBack)
{
    lan_test::TempDir save;
    const std::string folder = save.Str() + "/online";
    Identity first;
    ASSERT_TRUE(LoadOrMakeIdentity(folder, first));
    const std::string path = IdentityFilePath(folder);
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FLIK");
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.end()),
              std::vector<uint8_t>(first.Public().begin(), first.Public().end()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    Identity again;
    ASSERT_TRUE(LoadOrMakeIdentity(folder, again));
    EXPECT_EQ(again.User(), first.User());
    EXPECT_EQ(again.Public(), first.Public());
    EXPECT_EQ(ReadAll(path), bytes) << "reading does not write";
}

TEST(OnlineIdentity, ADamagedKeyFileIsKeptAsideAndReplacedWithAMessage)
{
    lan_test::TempDir save;
    const std::string folder = save.Str() + "/online";
    Identity original;
    ASSERT_TRUE(LoadOrMakeIdentity(folder, original));
    const std::string path = IdentityFilePath(folder);
    const std::vector<uint8_t> good = ReadAll(path);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto changed = [&](size_t at) {
        std::vector<uint8_t> b = good;
        b[at] ^= 0x01;
        return b;
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"one byte more", longer},
        {"another magic", changed(0)},
        {"another format", changed(4)},
        {"a reserved word set", changed(6)},
        {"a seed byte changed", changed(8)},
        {"a public key byte changed", changed(71)},
        {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    size_t asideBefore = 0;
    for (const Case& c : cases) {
        WriteAll(path, c.bytes);
        testing::internal::CaptureStderr();
        Identity fresh;
        ASSERT_TRUE(LoadOrMakeIdentity(folder, fresh)) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fresh.Valid()) << c.name;
        EXPECT_NE(fresh.User(), original.User()) << c.name;
        EXPECT_NE(err.find("is damaged"), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find("new network identity"), std::string::npos) << c.name;
        EXPECT_EQ(CountSetAside(folder), asideBefore + 1) << c.name << ": the damaged file is kept";
        asideBefore = CountSetAside(folder);
        Identity reread;
        ASSERT_TRUE(LoadOrMakeIdentity(folder, reread));
        EXPECT_EQ(reread.User(), fresh.User()) << c.name << ": the fresh identity was written";
    }
}

TEST(OnlineIdentity, AnUnwritableFolderGivesAnIdentityForThisRun)
{
    lan_test::TempDir save;
    const std::string blocker = save.Str() + "/online";
    WriteAll(blocker, {1}); // a file where the folder should be
    testing::internal::CaptureStderr();
    Identity identity;
    EXPECT_TRUE(LoadOrMakeIdentity(blocker, identity));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(identity.Valid());
    EXPECT_NE(err.find("for this run only"), std::string::npos) << err;
}

TEST(OnlineIdentity, TheLanUserIdIsTheKeysAndSurvivesARestart)
{
    lan_test::TempDir save;
    const lan_test::LanSettings settings = lan_test::PickSettings();
    ASSERT_TRUE(online::Start(lan_test::Options(settings, save.Str())));
    const online::UserId first = online::GetUserId();
    online::Shutdown();
    Identity kept;
    ASSERT_TRUE(LoadOrMakeIdentity(save.Str() + "/online", kept));
    EXPECT_EQ(kept.User(), first);

    ASSERT_TRUE(online::Start(lan_test::Options(settings, save.Str())));
    EXPECT_EQ(online::GetUserId(), first);
    online::Shutdown();

    // A damaged key: a message, a new identity, and the client still starts.
    WriteAll(IdentityFilePath(save.Str() + "/online"), {0, 1, 2});
    testing::internal::CaptureStderr();
    const bool started = online::Start(lan_test::Options(settings, save.Str()));
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_NE(online::GetUserId(), first);
    EXPECT_NE(online::GetUserId(), 0u);
    EXPECT_NE(err.find("is damaged"), std::string::npos) << err;
    online::Shutdown();
}

} // namespace
