// The room lobby's header, UI guide, member count and start banner: the room name within its
// 40 bytes, the per-language offsets, the counters' texts and the banner's slides.
#include <gtest/gtest.h>

#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyBars.h"
#include "TZSrc/UI/UIClip.h"

// A namespace of its own: the folder's tests are compiled as one unit.
namespace room_lobby_bars_test {
namespace {

using namespace Scene::RoomMatch::UI;
using Scene::Common::UI::kPropPositionY;
using Scene::Common::UI::kUIScale;

// The text layer's language for a test, put back afterwards.
struct ScopedTextLanguage {
    // The member initialiser reads the current language before the body replaces it, so kept holds
    // the value that the destructor puts back.
    explicit ScopedTextLanguage(int32_t setting) : kept(cons_LocalizeText::GetInstance().GetLanguage())
    {
        cons_LocalizeText::GetInstance().SetLanguageForTests(setting);
    }
    ~ScopedTextLanguage() { cons_LocalizeText::GetInstance().SetLanguageForTests(kept); }
    int32_t kept;
};

// Forty bytes are 20 UTF-16 units, so of the 26 letters A to T remain. Units 20 to 31 are checked
// one by one because reading the name as a string would stop at the first zero.
TEST(RoomLobbyHeader, ARoomNameShowsItsFirstFortyBytesAndTheRestOfTheBufferStaysZero)
{
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    game_RoomMatrchHeaderBg header;
    header.Setup(name.c_str());
    EXPECT_EQ(std::u16string(header.GetShownName()), name.substr(0, 20));
    for (int32_t i = 20; i < 32; ++i)
        EXPECT_EQ(header.GetShownName()[i], u'\0') << i;
    EXPECT_EQ(header.NameText().text, header.GetShownName());
    // A second, shorter name must replace the long one completely, with no letters left behind it.
    header.Setup(u"Hi");
    EXPECT_EQ(std::u16string(header.GetShownName()), u"Hi");
    // A null name is accepted and shows as empty.
    header.Setup(nullptr);
    EXPECT_EQ(header.GetShownName()[0], u'\0');
    EXPECT_STREQ(header.TitleText().GetTextID(), "Online_Menu_2");
}

TEST(RoomLobbyHeader, KoreanPlacesTheNameTwoUnitsBelowJapaneseAndThreeBelowTheOthers)
{
    // Each call sets up a new header under the given language and returns its name's height. The
    // language is put back when the lambda returns, so the calls do not affect one another.
    auto nameY = [](int32_t setting) {
        const ScopedTextLanguage language(setting);
        game_RoomMatrchHeaderBg header;
        header.Setup(u"Room");
        // The division takes the two-thirds scale out again, so the offsets compare as the whole
        // units 2 and 3.
        return header.NameText().GetPropertyValue(kPropPositionY) / 0.6666667f;
    };
    const float korean = nameY(3), japanese = nameY(0);
    EXPECT_NEAR(korean - japanese, 2.0f, 1e-4f);
    for (const int32_t other : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_NEAR(korean - nameY(other), 3.0f, 1e-4f) << other;
}

TEST(RoomLobbyGuide, TheGlyphIsNoneUntilSetUp)
{
    game_RoomMatchUIOnOffGuide guide;
    EXPECT_EQ(guide.Glyph().GetIcon(), 109);
    guide.Setup();
    EXPECT_EQ(guide.Glyph().GetIcon(), 22);
}

TEST(RoomLobbyCount, TheCountersShowTheRoomsMembersAndItsFriendSlots)
{
    game_RoomMatchPlayerNum count;
    count.Build();
    // Build() alone already gives the counter a text, before any counts are set.
    EXPECT_STREQ(count.GetOpenSlotText(), "2/2");
    // Two members, no friend slots.
    count.SetCounts(2, 4, 0, 0);
    // With no friend slots the open counter takes the members and places as they are, and the
    // friend counter is hidden.
    EXPECT_STREQ(count.GetOpenSlotText(), "2/4");
    EXPECT_FALSE(count.IsFriendCounterShown());
    // One friend slot taken of two and one other member.
    count.SetCounts(2, 2, 1, 2);
    // Friends are taken out of the open counter: 2 members less 1 friend leaves 1 of 2, and the
    // friend counter shows its own 1 of 2.
    EXPECT_STREQ(count.GetOpenSlotText(), "1/2");
    EXPECT_STREQ(count.GetFriendSlotText(), "1/2");
    EXPECT_TRUE(count.IsFriendCounterShown());
    // Values no room holds stay inside the three characters.
    count.SetCounts(120, 40, 0, 100);
    // The test fixes the length and not the digits: one digit, the slash and one digit, whatever
    // the counts are.
    EXPECT_EQ(std::string(count.GetOpenSlotText()).size(), 3u);
    EXPECT_EQ(std::string(count.GetFriendSlotText()).size(), 3u);
}

TEST(RoomLobbyBanner, ItStartsOffScreenAndEachCallRestartsItsSlide)
{
    game_RoomMatchActionBg banner;
    banner.Build();
    const float off = 640.0f * kUIScale;
    EXPECT_FLOAT_EQ(banner.GetOffset(), off);
    EXPECT_TRUE(banner.IsHiddenOrHiding());

    banner.Show();
    EXPECT_TRUE(banner.IsShownOrShowing());
    // The first update after Show() still draws the full offset, and each later one is an eighth
    // of the way further in: at i = 4 the banner is half way. After eight updates an eighth is
    // left, which the ninth removes.
    for (int32_t i = 0; i < 8; ++i) {
        banner.Update();
        EXPECT_FLOAT_EQ(banner.GetOffset(), (1.0f - float(i) / 8.0f) * off) << i;
        EXPECT_EQ(banner.GetState(), game_RoomMatchActionBg::kSlidingIn);
    }
    banner.Update(); // the ninth
    EXPECT_EQ(banner.GetState(), game_RoomMatchActionBg::kShown);
    EXPECT_FLOAT_EQ(banner.GetOffset(), 0.0f);

    // Shown and hidden on alternate frames: every call starts its slide from its end.
    for (int32_t i = 0; i < 6; ++i) {
        // One update after Hide() is at 0 and one after Show() at the full offset, wherever the
        // banner was before. A call does not carry on from the current position.
        if (i % 2 == 0) {
            banner.Hide();
            banner.Update();
            EXPECT_FLOAT_EQ(banner.GetOffset(), 0.0f);
        } else {
            banner.Show();
            banner.Update();
            EXPECT_FLOAT_EQ(banner.GetOffset(), off);
        }
    }
    banner.Hide();
    // Sliding out takes the same nine updates as sliding in.
    for (int32_t i = 0; i < 9; ++i)
        banner.Update();
    EXPECT_EQ(banner.GetState(), game_RoomMatchActionBg::kHidden);
    EXPECT_FLOAT_EQ(banner.GetOffset(), off);
}

TEST(RoomLobbyBanner, TheIconSitsByTheSaveLanguage)
{
    // Keeps the save's language word and writes it back in the destructor, so it is restored
    // however the test body ends.
    struct Kept {
        int32_t language = GetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kLanguage);
        ~Kept() { SetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kLanguage, language); }
    } kept;
    const struct {
        int32_t language;
        float x, y;
    } cases[] = {{0, -116, 2}, {1, -137, 3}, {3, -102, 2}, {5, -109, 3}, {7, -84, 3}, {4, -116, 3}};
    for (const auto& c : cases) {
        // The language is written before Build() and a new banner is made for each case, so the
        // icon's place belongs to that language. The expected x and y are unscaled.
        SetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kLanguage, c.language);
        game_RoomMatchActionBg banner;
        banner.Build();
        EXPECT_FLOAT_EQ(banner.Icon().GetPropertyValue(Scene::Common::UI::kPropPositionX), c.x * kUIScale)
            << c.language;
        EXPECT_FLOAT_EQ(banner.Icon().GetPropertyValue(kPropPositionY), c.y * kUIScale) << c.language;
    }
}

} // namespace
} // namespace room_lobby_bars_test
