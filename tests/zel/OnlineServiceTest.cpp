/*
 * Checks the online layer from the outside: names, ids, region, language, server time, the
 * on-screen keyboard, the text filter and the start of the client. The OnlineServiceTest cases
 * find a client already started by their fixture; a case that needs other users ends it with
 * TearDown and begins again with StartWith. Calls go through the application's Online singleton or
 * through the domain service, and both see the same client. Keyboard results arrive when Pump
 * runs, while peer messages are handed straight to HandlePeerMessage. The StartOnlineTest cases
 * pick the back end through an environment variable and start it themselves.
 */
#include "zel/application/Online.h"

#include "ZelTestSupport.h"
#include "QXLib/Core/QX_UserID.h"
#include "zel/application/Language.h"
#include "zel/application/PeerMessages.h"
#include "zel/application/ServerTime.h"
#include "zel/application/StartOnline.h"
#include "zel/domain/service/Online.h"
#include "zel/domain/service/VirtualKeyboard.h"
#include "zel/infrastructure/steam/SteamId.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::online::test::UserIdOf;
using zel::application::Online;
namespace fixed = zel::arithmetic;

fixed::FixedName Name(std::u16string_view text)
{
    fixed::FixedName name;
    fixed::MakeFixedName(name, text, fixed::FixedName::kCapacity);
    return name;
}

zel::domain::service::Online& Service() { return *zel::GetServices().Online(); }

class OnlineServiceTest : public zel_test::OnlineFixture {};

TEST_F(OnlineServiceTest, OwnNameIsCutToThirtySevenUnitsAndAnEllipsis)
{
    // The fixture's own client must end before StartWith brings up one with this test's users.
    // GoogleTest calls TearDown again after the body, so it has to work once per start.
    TearDown();
    const std::string persona(45, 'a');
    StartWith({{persona}, {"Other"}});
    // 37 kept units and three dots make 40, so the 45-unit persona loses its last 8 units. Both
    // routes to the own name must show the same cut.
    const std::u16string expected = std::u16string(37, u'a') + u"...";
    EXPECT_EQ(Service().GetOwnName().View(), expected);
    EXPECT_EQ(Online::GetInstance().GetPlayerName(UserIdOf(0)).View(), expected);
}

TEST_F(OnlineServiceTest, PersonaNamesArriveAsUtf8AndAreKeptAsUtf16)
{
    TearDown();
    // The two bytes C3 A9 are one character in UTF-8, so the cached name has four units: R, e, n
    // and U+00E9.
    StartWith({{"Me"}, {"Ren\xC3\xA9"}});
    EXPECT_EQ(Service().GetUserName(UserIdOf(1)).View(), u"Ren\u00E9");
}

TEST_F(OnlineServiceTest, UnknownNameIsReplacedByTheNextRealOneButARealNameStays)
{
    const uint64_t stranger = UserIdOf(50); // valid id, unknown to the client
    EXPECT_EQ(Service().GetUserName(stranger).View(), u"[unknown]");
    // The lookup above has already put the placeholder in place for this id. A real name may
    // overwrite the placeholder, but the second CacheUserName below finds a real name and changes
    // nothing.
    Service().CacheUserName(stranger, Name(u"Stranger"));
    EXPECT_EQ(Service().GetUserName(stranger).View(), u"Stranger");
    Service().CacheUserName(stranger, Name(u"Impostor"));
    EXPECT_EQ(Service().GetUserName(stranger).View(), u"Stranger");
}

TEST_F(OnlineServiceTest, InvalidIdsHaveNoName)
{
    EXPECT_TRUE(Service().GetUserName(0).View().empty());
    // 12345 fills just the low account bits and leaves the universe at 0, which the id rules
    // refuse. Such an id gives an empty name, not the "[unknown]" of a valid stranger.
    EXPECT_TRUE(Service().GetUserName(12345).View().empty());
}

TEST(SteamId, ValidityRules)
{
    struct Case {
        uint64_t id;
        bool valid;
    };
    // Packs the four parts into one id: account in bits 0 to 31, instance from bit 32, type from
    // bit 52, universe from bit 56. make(1, 1, 1, 5) gives 0x0110000100000005. Nothing is masked,
    // so a part too wide for its field would spill into the next one.
    auto make = [](uint64_t universe, uint64_t type, uint64_t instance, uint32_t account) {
        return (universe << 56) | (type << 52) | (instance << 32) | account;
    };
    // Most rows change one part of an accepted id. Type 1 is refused with instance 0 or account 0,
    // type 7 with instance 1, and type 3 takes instance 9 but not account 0. Type 8 is accepted
    // even with account 0. Universe 4 still passes while 0 and 5 do not.
    const Case cases[] = {
        {make(1, 1, 1, 5), true},   {make(1, 1, 0, 5), false}, {make(1, 1, 1, 0), false},
        {make(0, 1, 1, 5), false},  {make(5, 1, 1, 5), false}, {make(4, 1, 1, 5), true},
        {make(1, 0, 0, 5), false},  {make(1, 11, 0, 5), false}, {make(1, 7, 0, 5), true},
        {make(1, 7, 1, 5), false},  {make(1, 3, 9, 5), true},  {make(1, 3, 9, 0), false},
        {make(1, 8, 0x40000, 0), true}, // a lobby-style id
        {0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zel::infrastructure::steam::IsValidSteamId(c.id), c.valid) << std::hex << c.id;
}

TEST(Region, CountryCodesMapToRegionsAndAreaCodes)
{
    struct Case {
        const char* country;
        int32_t region;
        int32_t area;
    };
    // The match is exact: "jp" in small letters and the empty string end in region 4, like "DE".
    // The area code can't be computed from the region by an offset, since region 3 gives 3 but
    // region 4 gives 2.
    const Case cases[] = {
        {"JP", 1, 0}, {"US", 2, 1}, {"BB", 2, 1}, {"VE", 2, 1}, {"AU", 3, 3},
        {"KR", 3, 3}, {"DE", 4, 2}, {"", 4, 2},   {"jp", 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zel::application::RegionOfCountry(c.country), c.region) << c.country;
        // Uses the expected region from the table, not the result of the call above, so a wrong
        // country mapping doesn't show up as a wrong area code as well.
        EXPECT_EQ(zel::application::AreaCodeOfRegion(c.region), c.area) << c.country;
    }
}

TEST_F(OnlineServiceTest, RegionAndLanguageComeFromTheClient)
{
    TearDown();
    // The three expected values are equal by coincidence: "AU" gives region 3, region 3 gives area
    // code 3, and "koreana" gives language 3 from a separate table.
    plat::online::test::User me{"Me", "AU", "koreana"};
    StartWith({me});
    EXPECT_EQ(Online::GetInstance().GetRegion(), 3);
    EXPECT_EQ(Online::GetInstance().GetAreaCode(), 3);
    EXPECT_EQ(Online::GetInstance().GetLanguage(), 3);
}

TEST(Language, ClientNamesMapToGameLanguages)
{
    struct Case {
        const char* name;
        int32_t id;
    };
    // Names without an entry of their own fall back to 1, the id of English. The capital letter in
    // "Japanese" is enough to miss the match.
    const Case cases[] = {
        {"japanese", 0}, {"english", 1}, {"tchinese", 2}, {"koreana", 3}, {"schinese", 4}, {"french", 5},
        {"italian", 6},  {"german", 7},  {"spanish", 8},  {"brazilian", 1}, {"Japanese", 1}, {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zel::application::LanguageFromClientName(c.name), c.id) << c.name;
}

TEST(Language, NamesAndIdsOfTheNineLanguages)
{
    // Going from id to name and back must return the same id, so no two languages may share a
    // name. Unlike LanguageFromClientName, FindLanguageId reports a name it doesn't know as -1
    // instead of falling back to English.
    for (int32_t id = 0; id < zel::application::kLanguageCount; ++id)
        EXPECT_EQ(zel::application::FindLanguageId(zel::application::GetLanguageName(id)), id);
    EXPECT_EQ(zel::application::FindLanguageId("English"), -1);
    EXPECT_EQ(zel::application::FindLanguageId("english"), 1);
    EXPECT_EQ(zel::application::GetLanguageName(9), nullptr);
    EXPECT_EQ(zel::application::GetLanguageName(-1), nullptr);
}

TEST_F(OnlineServiceTest, SignInErrorFollowsTheClient)
{
    EXPECT_EQ(Online::GetInstance().GetSignInError(), 0);
    TearDown();
    plat::online::test::User offline{"Me"};
    // The client still starts with this user; just the logon is absent, and that alone turns the
    // sign-in error from 0 into 100.
    offline.loggedOn = false;
    StartWith({offline});
    EXPECT_EQ(Online::GetInstance().GetSignInError(), 100);
}

TEST_F(OnlineServiceTest, OwnIdAndNoOneElse)
{
    EXPECT_EQ(Online::GetInstance().GetOwnId(), UserIdOf(0));
    EXPECT_TRUE(Service().IsOwnId(UserIdOf(0)));
    EXPECT_FALSE(Service().IsOwnId(UserIdOf(1)));
    EXPECT_FALSE(Service().IsOwnId(0));
}

TEST_F(OnlineServiceTest, ServerTimeHasWholeSeconds)
{
    plat::online::test::SetServerTime(1234567);
    zel::domain::TimeValue t;
    // Starts at a value other than zero, so the check below proves that GetServerTime clears the
    // milliseconds and doesn't merely leave them alone.
    t.milliseconds = 5;
    Online::GetInstance().GetServerTime(t);
    EXPECT_EQ(t.seconds, 1234567);
    EXPECT_EQ(t.milliseconds, 0);
}

TEST_F(OnlineServiceTest, PlayerNameOfAnUnnamedUserAsksThatUserOnce)
{
    TearDown();
    StartWith({{"Me"}, {""}}); // the client has no name for the second user yet
    zel_test::FakeP2P& p2p = InstallP2P();
    const uint64_t other = UserIdOf(1);
    // The missing name has two effects here: the caller gets an empty name at once, and a name
    // request goes to that user. The name itself can come back only in a later lookup, after the
    // answer has been handled.
    EXPECT_TRUE(Online::GetInstance().GetPlayerName(other).View().empty());
    ASSERT_EQ(p2p.sent.size(), 1u);
    EXPECT_EQ(p2p.sent[0].to, other);
    ASSERT_EQ(p2p.sent[0].data.size(), 24u);
    EXPECT_EQ(zel::application::MessageType(p2p.sent[0].data.data(), 24), zel::application::kMsgNameRequest);

    // The answer fills the cache (the empty name cached meanwhile does not block it).
    const std::vector<uint8_t> answer = zel::application::EncodeNameAnswer(Name(u"Second"));
    EXPECT_TRUE(zel::application::HandlePeerMessage(other, answer.data(), uint32_t(answer.size())));
    EXPECT_EQ(Online::GetInstance().GetPlayerName(other).View(), u"Second");
    // Still one message: the lookup after the answer was served from the cache and asked nobody.
    EXPECT_EQ(p2p.sent.size(), 1u);

    // An invalid id is never asked.
    EXPECT_TRUE(Online::GetInstance().GetPlayerName(777).View().empty());
    EXPECT_EQ(p2p.sent.size(), 1u);
}

TEST_F(OnlineServiceTest, NameRequestIsAnsweredWithTheOwnName)
{
    TearDown();
    // 35 units lie below the 37 that the own name keeps when it is cut, so the shortening to 32
    // seen below belongs to the name message.
    StartWith({{std::string(35, 'n')}, {"Other"}});
    zel_test::FakeP2P& p2p = InstallP2P();
    const std::vector<uint8_t> request = zel::application::EncodeNameRequest();
    zel::application::HandlePeerMessage(UserIdOf(1), request.data(), uint32_t(request.size()));
    ASSERT_EQ(p2p.sent.size(), 1u);
    EXPECT_EQ(p2p.sent[0].to, UserIdOf(1));
    fixed::FixedName sent;
    ASSERT_TRUE(zel::application::DecodeNameAnswer(p2p.sent[0].data.data(), uint32_t(p2p.sent[0].data.size()), sent));
    EXPECT_EQ(sent.View(), std::u16string(32, u'n')) << "at most 32 units travel";
}

TEST_F(OnlineServiceTest, NameMessagesOfTheWrongShapeAreDropped)
{
    zel_test::FakeP2P& p2p = InstallP2P();
    std::vector<uint8_t> request = zel::application::EncodeNameRequest();
    // One byte short, the request must not be answered; an answer would appear in p2p.sent.
    request.pop_back();
    zel::application::HandlePeerMessage(UserIdOf(1), request.data(), uint32_t(request.size()));
    EXPECT_TRUE(p2p.sent.empty());

    const uint64_t stranger = UserIdOf(60);
    std::vector<uint8_t> answer = zel::application::EncodeNameAnswer(Name(u"Evil"));
    answer.push_back(0);
    zel::application::HandlePeerMessage(stranger, answer.data(), uint32_t(answer.size()));
    // Restores the right length, so that the next call is refused for its size field alone and not
    // for the extra byte.
    answer.pop_back();
    answer[0] = 70; // size field disagrees with the byte count
    zel::application::HandlePeerMessage(stranger, answer.data(), uint32_t(answer.size()));
    // The placeholder shows that neither broken answer reached the name cache.
    EXPECT_EQ(Service().GetUserName(stranger).View(), u"[unknown]");
}

TEST_F(OnlineServiceTest, UserIdNameIsTheOwnNameForTheLocalUser)
{
    // The default users are numbered from 1 in their names but from 0 in UserIdOf, so index 0 is
    // "Player 1" and index 2 is "Player 3".
    const QX_UserID me = QX_UserID::FromU64(UserIdOf(0));
    EXPECT_EQ(std::u16string(me.GetName()), u"Player 1");
    const QX_UserID other = QX_UserID::FromU64(UserIdOf(2));
    EXPECT_EQ(std::u16string(other.GetName()), u"Player 3");
}

// ---- On-screen keyboard and text filter ----

int32_t PadUsedLast() { return zel::application::kInputDevicePad; }
// These two are plain functions because SetLastInputDeviceQuery takes the address of one; the
// tests switch the simulated device by registering the other.
int32_t KeyboardUsedLast() { return zel::application::kInputDeviceKeyboard; }

// The conditions are met one after another, and each refusal must come from the one still open:
// big-picture mode, a device query, a pad as the answer, a buffer that isn't null. The second
// check needs the query to be unset, since a pad query left from another test would open the
// keyboard there.
TEST_F(OnlineServiceTest, KeyboardOpensOnlyForAPadPlayerWhenTheClientOffersIt)
{
    char16_t text[16] = u"abc";
    Online& online = Online::GetInstance();
    EXPECT_EQ(online.ShowVirtualKeyboard(text, 16), 0) << "no big-picture mode";
    plat::online::test::SetBigPictureMode(true);
    EXPECT_EQ(online.ShowVirtualKeyboard(text, 16), 0) << "no device recorded yet";
    Online::SetLastInputDeviceQuery(&KeyboardUsedLast);
    EXPECT_EQ(online.ShowVirtualKeyboard(text, 16), 0);
    Online::SetLastInputDeviceQuery(&PadUsedLast);
    EXPECT_EQ(online.ShowVirtualKeyboard(nullptr, 16), 0);
    EXPECT_EQ(online.ShowVirtualKeyboard(text, 16), 1);
    EXPECT_TRUE(online.IsVirtualKeyboardShowing());
    EXPECT_EQ(plat::online::test::TextInputCharMax(), 15u) << "a buffer of 16 units takes 15 characters";
    EXPECT_EQ(plat::online::test::TextInputExisting(), "abc");
}

TEST_F(OnlineServiceTest, SubmittedTextReachesTheBufferThroughThePump)
{
    plat::online::test::SetBigPictureMode(true);
    Online::SetLastInputDeviceQuery(&PadUsedLast);
    char16_t text[6] = u"old";
    ASSERT_EQ(Online::GetInstance().ShowVirtualKeyboard(text, 6), 1);
    plat::online::test::DismissTextInput(true, "N\xC3\xA9w name");
    // Dismissing the keyboard leaves the buffer alone; the text is written during Pump. The
    // caller's buffer must therefore stay alive until then.
    EXPECT_EQ(std::u16string(text), u"old");
    Pump();
    // The submitted name has eight characters, but six units leave room for five and the
    // terminator: N, U+00E9, w, a space and n.
    EXPECT_EQ(std::u16string(text), u"N\u00E9w n");
    EXPECT_FALSE(Online::GetInstance().IsVirtualKeyboardShowing());
    EXPECT_TRUE(Online::GetInstance().WasVirtualKeyboardSubmitted());
}

TEST_F(OnlineServiceTest, CancelledKeyboardKeepsTheText)
{
    plat::online::test::SetBigPictureMode(true);
    Online::SetLastInputDeviceQuery(&PadUsedLast);
    char16_t text[8] = u"keep";
    ASSERT_EQ(Online::GetInstance().ShowVirtualKeyboard(text, 8), 1);
    plat::online::test::DismissTextInput(false, "");
    Pump();
    EXPECT_EQ(std::u16string(text), u"keep");
    EXPECT_FALSE(Online::GetInstance().IsVirtualKeyboardShowing());
    EXPECT_FALSE(Online::GetInstance().WasVirtualKeyboardSubmitted()) << "the closing's own answer";
}

TEST_F(OnlineServiceTest, SurrogatePairsNeverOverrunTheBuffer)
{
    plat::online::test::SetBigPictureMode(true);
    // The '#' marks show what gets written: text[3] can become zero only if the service puts the
    // terminator there.
    char16_t text[4] = {u'\0', u'#', u'#', u'#'};
    // Goes to the domain service directly, so no input device query is needed.
    ASSERT_TRUE(zel::GetServices().VirtualKeyboard()->Show(u"", text, 4));
    // Three characters outside the basic plane: six units, the buffer holds three.
    plat::online::test::DismissTextInput(true, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    Pump();
    EXPECT_EQ(text[3], u'\0');
    // Each character is U+1F600, which UTF-16 stores as the pair D83D DE00, so the first unit is
    // the high half.
    EXPECT_EQ(text[0], char16_t(0xD83D));
}

TEST_F(OnlineServiceTest, TextFilterCleansAndCutsToTheOutput)
{
    plat::online::test::SetFilteredWords({"rude"});
    char16_t out[32];
    EXPECT_EQ(Online::GetInstance().FilterText(UserIdOf(1), u"so rude!", out, 32), 0);
    EXPECT_EQ(std::u16string(out), u"so ****!");
    // The buffer still holds the previous result, so this proves that an empty input writes a
    // terminator.
    Online::GetInstance().FilterText(UserIdOf(1), u"", out, 32);
    EXPECT_EQ(std::u16string(out), u"");
    // The stated size of 21 sets the limit, not the real 32 units of the buffer: a to t are 20
    // letters, then the terminator.
    Online::GetInstance().FilterText(UserIdOf(1), u"abcdefghijklmnopqrstuvwxyz", out, 21);
    EXPECT_EQ(std::u16string(out), u"abcdefghijklmnopqrst") << "at most 20 units and the terminator";
}

// ---- Starting the client ----

class StartOnlineTest : public ::testing::Test {
protected:
    // Services go first, while the client they use may still run. Both calls must also cope with
    // nothing left to end, because one test has already cleared the services and another ends with
    // a failed start.
    void TearDown() override
    {
        zel::GetServices().Clear();
        plat::online::Shutdown();
    }
};

// Sets an environment variable for the length of a scope, or removes it when value is null, and
// puts the earlier state back at the end. Nested objects for the same name unwind correctly
// because they are destroyed in reverse order.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive a change of the environment.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Just the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set, which old_ alone
    // can't do.
    bool had_ = false;
};

TEST_F(StartOnlineTest, ConfiguredBackendStartsAndUnknownOnesFail)
{
    zel_test::TempDir dir;
    // Declared after dir, so it is destroyed first and the variable no longer names the directory
    // when that goes away.
    ScopedEnv xdg("XDG_DATA_HOME", dir.Str().c_str());
    zel::CreateServices();
    {
        ScopedEnv none("FERROLUNE_ONLINE", nullptr);
        EXPECT_EQ(zel::ConfiguredOnlineBackend(), "local");
        ASSERT_TRUE(zel::StartOnline());
        EXPECT_STREQ(plat::online::BackendName(), "local");
    }
    {
        ScopedEnv test("FERROLUNE_ONLINE", "test");
        // Started again without a shutdown in between: the call has to replace the running "local"
        // back end.
        ASSERT_TRUE(zel::StartOnline());
        EXPECT_STREQ(plat::online::BackendName(), "test");
    }
    {
        ScopedEnv bogus("FERROLUNE_ONLINE", "steam");
        EXPECT_FALSE(zel::StartOnline());
        // A refused name also leaves the earlier "test" back end stopped, so a failed StartOnline
        // doesn't fall back to what ran before.
        EXPECT_FALSE(plat::online::IsStarted());
    }
}

TEST_F(StartOnlineTest, ServerClockOfTheEngineReadsTheOnlineService)
{
    // Must be set before StartOnline, which reads the back end's name from it.
    ScopedEnv test("FERROLUNE_ONLINE", "test");
    zel::CreateServices();
    ASSERT_TRUE(zel::StartOnline());
    plat::online::test::SetServerTime(86400);
    EXPECT_EQ(zel::GetServerTimeSeconds(), 86400);
    zel::GetServices().Clear(); // the platform service's end stops the client and its clock
    EXPECT_NE(zel::GetServerTimeSeconds(), 86400);
}

} // namespace
