// The profile's match history and favourite list on the OpenGL device, drawn by the engine's
// canvas with the test content set's images and English texts: the history of a fake session
// (stored names, both kinds of match, their dates) with the second row selected, and the
// favourite list with a locked row and the ticked favourite. Compared with reviewed
// references.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../ProfileOnlineFakes.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Profile/ScrollingNameText.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Profile/Screen/CharacterListWindow.h"
#include "TZSrc/Profile/Screen/MatchHistoryWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Scene::Profile;

// The reviewed pictures sit in the source tree, and Check looks one up there under the same file
// name it gives the picture it has just drawn.
const fs::path kListReferences = fs::path(test_support::SourceDir()) / "tests/TZSrc/Profile/reference";
constexpr int32_t kListLayer = 142;
constexpr float kListDepth = 0.3f;

// The names' and dates' drawing with the suite's glyphs (the marquee's font is one the suite
// has not got): through the first font, the masks as the engine's.
float ListSuiteText(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth, uint32_t colour,
                    float scale, uint32_t stencil)
{
    return DrawFontTextEx(text, x, y, layer, flags, depth, colour, scale, 0, int32_t(stencil), nullptr, 0,
                          QX_TEXT_NO_LIMIT);
}
void ListSuiteMask(float x, float y, float w, float h, uint32_t stencilWord, int32_t layer)
{
    // DrawListMask gets the low byte of the stencil word: 0x0203 would arrive as 0x03, and the
    // upper bits are dropped.
    Scene::Common::UI::DrawListMask(x, y, w, h, stencilWord & 0xFFu, 0xFFFFFFFFu, layer);
}
// Reports a width of zero for any text, since there is no marquee font here to measure with.
float ListSuiteMeasure(const char16_t*, int32_t) { return 0.0f; }
// SetScrollingNameDraws is handed the address of this table, so it has static storage and outlives
// the tests that install it.
const ScrollingNameDraws kListSuiteDraws = {&ListSuiteText, &ListSuiteMask, &ListSuiteMeasure};

// The archives and texts are loaded once for the suite, while the fake session, the name drawing
// and the language word are set up afresh for each test. A test fills the data behind a window,
// draws some frames and passes the last one to Check.
class ProfileListScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        // When the base suite has not started, nothing below is installed or loaded.
        if (!Started())
            return;
        InstallConsumerLayer();
        std::ifstream in(fs::path(test_support::SourceDir()) / "content/test/src/localize/eng.txt", std::ios::binary);
        const std::string texts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string pairs;
        // Keeps the lines that are neither empty nor start with '#', each ended by a newline. A
        // last line without one is taken up to the end of the text: in "#a\nk=v" the first line is
        // skipped, the second ends at 6, and at becomes 7, which ends the loop.
        for (size_t at = 0; at < texts.size();) {
            size_t end = texts.find('\n', at);
            if (end == std::string::npos)
                end = texts.size();
            const std::string line = texts.substr(at, end - at);
            if (!line.empty() && line[0] != '#')
                pairs += line + "\n";
            at = end + 1;
        }
        LoadTexts(pairs.c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/profile_simg.pac");
        RegisterArchiveImages("data/common/icon_a/cmn_icon_a.pac", {}, "cmn_icon_a.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        UninstallConsumerLayer();
        GameTextSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        fakes.Install();
        SetScrollingNameDraws(&kListSuiteDraws);
        // Written for every test, because the system data belongs to the save manager and not to
        // this fixture.
        SetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kLanguage, 1);
    }
    // Undoes SetUp in reverse, the base part last.
    void TearDown() override
    {
        SetScrollingNameDraws(nullptr);
        fakes.Remove();
        ScreenshotSuite::TearDown();
    }
    void Check(const plat::gpu::Image& frame, const char* name)
    {
        // Written at full size before the comparison, so a mismatch still leaves the picture to
        // look at. The reference is compared with the reduced QuarterImage, so a new reference has
        // to be made from that one.
        plat::gpu::WritePng((test_support::ArtifactFolder() / name).string(), frame);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kListReferences / name, 6));
    }

    profile_test::OnlineFakes fakes;
};

// The dates are local times: the picture is taken in UTC, and the zone put back.
struct UtcZone {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. tzset makes the C library take up the new zone.
    UtcZone()
    {
        const char* tz = std::getenv("TZ");
        had = tz != nullptr;
        if (had)
            before = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Runs on an early return from a failed ASSERT too, so the zone does not leak into later
    // tests. A TZ that was not set is removed again instead of being set to an empty text.
    ~UtcZone()
    {
        if (had)
            setenv("TZ", before.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool had = false;
    std::string before;
};

TEST_F(ProfileListScreenshot, TheMatchHistoryOfAFakeSession)
{
    // Needs its name: an unnamed temporary would put the zone back at the end of this line, before
    // anything is drawn.
    const UtcZone utc;
    NetSession& s = fakes.session;
    s.historyEnabled = 1;
    const char16_t* names[] = {u"Rowan", u"Tilly", u"Marsh", u"Quill", u"Bramble"};
    for (int32_t i = 0; i < 5; ++i) {
        // Row 1, for example, is user 5001 with match kind 1, character 1 and time 1767312000,
        // midnight UTC on 2 January. Midnight is why the zone matters: anywhere west of UTC the
        // same time falls on the day before.
        auto& r = s.playersMet[i];
        r.used = 1;
        r.userId = 5000 + uint64_t(i);
        r.matchKind = uint8_t(i % 2);
        r.character = uint16_t(i);
        r.time = 1767225600u + uint64_t(i) * 86400u;   // 2026-01-01 on, a day apart
        std::u16string name(names[i]);
        // Copies the characters without a terminator, seven at most for Bramble; the rest of
        // r.name keeps what it held.
        std::copy(name.begin(), name.end(), r.name);
    }
    MatchHistoryWindow window;
    window.Init(true);
    window.Reload();
    // The rows may come some updates after Reload, so the window is run until it has them. The
    // limit of 200 turns a list that never fills into a failed assertion instead of a hang.
    for (int32_t i = 0; i < 200 && window.RowCount() == 0; ++i)
        window.Update(true);
    ASSERT_EQ(window.RowCount(), 5);
    window.MoveCursorBy(1);
    // Ten frames are drawn and thrown away first; the comma keeps the draw call and its frame
    // together in the loop body. The window is drawn again for every frame, and the eleventh is
    // the one compared.
    for (int32_t i = 0; i < 10; ++i)
        window.DrawList(960.0f, 619.0f, kListDepth, 1.0f, kListLayer), DrawFrame();
    window.DrawList(960.0f, 619.0f, kListDepth, 1.0f, kListLayer);
    Check(DrawFrame(), "profile-history-rows.png");
    window.Release();
}

TEST_F(ProfileListScreenshot, TheFavouriteListWithALockedRowAndTheTick)
{
    SystemData& r = *CSaveDataManager::GetInstance()->GetSystemData();
    // All characters are marked as owned first and number 2 is cleared afterwards, so the list has
    // exactly one locked entry whatever the save data held before. In the other order the loop
    // would unlock it again.
    for (const int32_t c : CharacterListWindow::AllCharacters())
        r.userTeams.ones[c] = 1;
    r.userTeams.ones[2] = 0;
    CharacterListWindow window;
    window.Init(2);
    window.FocusFavourite(2);
    for (int32_t i = 0; i < 10; ++i)
        window.DrawList(960.0f, 298.0f, kListDepth, 1.0f, kListLayer), DrawFrame();
    window.DrawList(960.0f, 298.0f, kListDepth, 1.0f, kListLayer);
    Check(DrawFrame(), "profile-favourite-rows.png");
    window.Release();
}

} // namespace
