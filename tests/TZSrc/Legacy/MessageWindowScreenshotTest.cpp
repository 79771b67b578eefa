// The kind-0 message window on the OpenGL device with the resident images the content tool
// draws and the text layer's made-up glyph set (solid glyph cells): what two buttons, the
// wait indicator, the progress bar and the reward layouts change on screen, checked against
// what the layout's numbers say, nothing drawn outside the window's panel, and the file
// error the scene controller's return shows.
#include "TZSrc/Legacy/MessageWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "support/GameScreenSuite.h"

namespace {

namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF102818u;
constexpr int32_t kW = int32_t(test_support::ScreenshotSuite::kWidth), kH = int32_t(test_support::ScreenshotSuite::kHeight);
constexpr float kCentreX = 640.0f, kCentreY = 384.0f;
// Frames for the box to reach its size (it eases 80% of the way each frame).
constexpr int32_t kSettle = 30;

int32_t P(float units) { return int32_t(std::lround(units * 1.5f)); }

struct Box {
    int32_t x0, y0, x1, y1;   // target pixels, x1 and y1 excluded
    bool Holds(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
Box Units(float x0, float y0, float x1, float y1, float margin = 0)
{
    return {P(x0 - margin), P(y0 - margin), P(x1 + margin), P(y1 + margin)};
}

// Pixels where two frames differ by more than `tolerance` in a channel.
std::vector<std::pair<int32_t, int32_t>> Differences(const gpu::Image& a, const gpu::Image& b, int tolerance = 2)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t y = 0; y < int32_t(a.height); ++y)
        for (int32_t x = 0; x < int32_t(a.width); ++x) {
            const uint32_t p = a.Pixel(uint32_t(x), uint32_t(y)), q = b.Pixel(uint32_t(x), uint32_t(y));
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) {
                    out.emplace_back(x, y);
                    break;
                }
        }
    return out;
}

// How many differing pixels lie outside every box; the first of them in `first`.
int32_t Outside(const std::vector<std::pair<int32_t, int32_t>>& pixels, const std::vector<Box>& boxes,
                std::string* first)
{
    int32_t n = 0;
    for (const auto& [x, y] : pixels)
        if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Holds(x, y); })) {
            if (n++ == 0)
                *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return n;
}

class MessageWindowScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        // The resident images stay for the whole suite, below the level each test's images
        // are dropped to.
        GameTextSuite::SetUpTestSuite();
        if (Started())
            TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GetGameState()->Init();
        Window()->ResetState();
    }
    void TearDown() override
    {
        Window()->Close();
        Window()->ResetState();
        GetGameState()->Init();
        ScreenshotSuite::TearDown();
    }
    static MessageWindow* Window() { return MessageWindow::GetInstance(0); }

    // A window with one line of message and the given buttons, run until it has its size.
    static MessageWindowParam Param(void (MessageWindowParam::*buttons)())
    {
        MessageWindowParam p;
        (p.*buttons)();
        p.SetTextId("MSG_TEST");
        return p;
    }
    // Opens the window afresh, runs `frames` updates and draws the last one.
    static gpu::Image Show(const MessageWindowParam& p, int32_t frames = kSettle)
    {
        Window()->Close();
        Window()->ResetState();
        Window()->Open(p);
        for (int32_t i = 0; i < frames; ++i) {
            RenderCommandBuffer::GetInstance()->Reset();
            ClearScreen(0, 0, kBackground, 0x1000000);
            Window()->Update();
        }
        return DrawFrame();
    }
    // Everything drawn lies inside the panel: the window's size less 70 x 140 (at least
    // 2 x 2), and the background 74 units beyond it left and right and 88 above and below.
    static void ExpectOnlyTheWindow(const gpu::Image& frame, const char* what)
    {
        const float w = float(std::max(Window()->GetWidth() - 70, 2)) + 148.0f;
        const float h = float(std::max(Window()->GetHeight() - 140, 2)) + 176.0f;
        const Box panel = Units(kCentreX - w / 2, kCentreY - h / 2, kCentreX + w / 2, kCentreY + h / 2, 2);
        const gpu::Image empty = test_support::SolidImage(frame.width, frame.height, kBackground);
        const auto drawn = Differences(frame, empty);
        std::string first;
        EXPECT_EQ(Outside(drawn, {panel}, &first), 0) << what << ": drawn outside the " << w << " x " << h
                                                       << " panel, first at " << first;
        EXPECT_GT(drawn.size(), size_t((panel.x1 - panel.x0) * (panel.y1 - panel.y0) * 9 / 10))
            << what << ": the panel shows";
    }

};

TEST_F(MessageWindowScreenshot, TwoButtonsAndTheCursorBarOnTheChosenOne)
{
    MessageWindowParam p = Param(&MessageWindowParam::SetOkNgButtons);
    const gpu::Image onNo = Show(p);
    ExpectOnlyTheWindow(onNo, "OK/NG");
    // One line of text (36 + 10) and two button rows (2 x 44 - 4).
    EXPECT_NEAR(Window()->GetHeight(), 46 + 84, 1);

    p.defaultCursor = 0;
    const gpu::Image onYes = Show(p);
    const float h = float(Window()->GetHeight()), w = float(Window()->GetWidth());
    // The buttons' rows start under the text block; the bar is 40 high, W - 46 wide.
    const float top = kCentreY - (h - 46.0f) / 2.0f + 23.0f;
    std::vector<Box> rows;
    for (int32_t row = 0; row < 2; ++row) {
        const float y = top + 44.0f * float(row) + 22.0f;
        rows.push_back(Units(kCentreX - (w - 46) / 2, y - 20, kCentreX + (w - 46) / 2, y + 20, 3));
    }
    const auto changed = Differences(onNo, onYes);
    std::string first;
    EXPECT_EQ(Outside(changed, rows, &first), 0) << "only the two button rows change; first elsewhere at " << first;
    for (int32_t row = 0; row < 2; ++row)
        EXPECT_GT(std::count_if(changed.begin(), changed.end(), [&](const auto& px) { return rows[size_t(row)].Holds(px.first, px.second); }),
                  100) << "row " << row;
}

// The bar under the text block: a fill of 0xD0D0D0D0 over progress x 210 units and a white
// outline of 210 x 24, centred 366 units under the window's middle line plus half its height.
TEST_F(MessageWindowScreenshot, TheProgressBarFillsItsShare)
{
    MessageWindowParam p = Param(&MessageWindowParam::SetNoButtons);
    p.flags |= MessageWindowParam::kFlagProgress;
    p.progress = 0.25f;
    const gpu::Image quarter = Show(p);
    ExpectOnlyTheWindow(quarter, "progress");
    EXPECT_NEAR(Window()->GetHeight(), 46 + 50, 1);
    p.progress = 0.75f;
    const gpu::Image threeQuarters = Show(p);
    p.progress = 7.0f;   // more than all is all
    const gpu::Image all = Show(p);

    const float barY = float(Window()->GetHeight()) / 2.0f + kCentreY + 100.0f - 118.0f;
    std::string first;
    const Box grown = Units(535.0f + 52.5f, barY - 12, 535.0f + 157.5f, barY + 12, 2);
    const auto changed = Differences(quarter, threeQuarters);
    EXPECT_EQ(Outside(changed, {grown}, &first), 0) << "only the half between 0.25 and 0.75 fills; first at " << first;
    // Inside it the fill is one colour over what was there.
    const Box inner = Units(535.0f + 52.5f, barY - 12, 535.0f + 157.5f, barY + 12, -2);
    int32_t filled = 0;
    for (int32_t y = inner.y0; y < inner.y1; ++y)
        for (int32_t x = inner.x0; x < inner.x1; ++x)
            filled += threeQuarters.Pixel(uint32_t(x), uint32_t(y)) != quarter.Pixel(uint32_t(x), uint32_t(y));
    EXPECT_GT(filled, (inner.x1 - inner.x0) * (inner.y1 - inner.y0) * 9 / 10);
    EXPECT_EQ(Outside(Differences(threeQuarters, all), {Units(535.0f + 157.5f, barY - 12, 745.0f, barY + 12, 2)},
                      &first),
              0)
        << "a progress past 1 fills to the end and no further; first at " << first;
}

// The wait indicator's marker steps along its bar: frames differ only inside the bar.
TEST_F(MessageWindowScreenshot, TheWaitIndicatorMovesInsideItsBar)
{
    MessageWindowParam p = Param(&MessageWindowParam::SetNoButtons);
    p.flags |= MessageWindowParam::kFlagWaitIndicator;
    const gpu::Image early = Show(p, kSettle);
    ExpectOnlyTheWindow(early, "wait indicator");
    const gpu::Image later = Show(p, kSettle + 20);
    const float barY = float(Window()->GetHeight()) / 2.0f + kCentreY + 100.0f - 118.0f;
    const auto changed = Differences(early, later);
    std::string first;
    EXPECT_EQ(Outside(changed, {Units(kCentreX - 105, barY - 13, kCentreX + 105, barY + 11, 4)}, &first), 0)
        << "first change outside the bar at " << first;
    EXPECT_GT(changed.size(), 50u) << "the marker moved";
}

// Reward layouts 1 and 3 take two more lines of 36, 2 and 4 one; the reward shows between
// the message and the button (layout 3 centred on 400 units), on two lines for 1 and 3.
TEST_F(MessageWindowScreenshot, RewardLayoutsOneToFour)
{
    MessageWindowParam p = Param(&MessageWindowParam::SetOkButton);
    Show(p);
    const int32_t plainHeight = Window()->GetHeight();
    const struct {
        int32_t layout;
        int32_t extra;
        int32_t lines;
    } cases[] = {{1, 72, 2}, {2, 36, 1}, {3, 72, 2}, {4, 36, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        p.rewardShown = 1;
        p.rewardLayout = c.layout;
        p.rewardValue1 = 1234;
        p.rewardValue2 = 56;
        const gpu::Image shown = Show(p);
        EXPECT_NEAR(Window()->GetHeight() - plainHeight, c.extra, 2);
        ExpectOnlyTheWindow(shown, "reward");
        // Rows holding glyph white between the message's line (centred on its y) and the
        // button row: a line of the test font's glyphs is 30 units (45 rows), the next line
        // 28 units further down.
        const float h = float(Window()->GetHeight()), block = 46.0f + float(c.extra);
        const float message = kCentreY - (h - 46.0f) / 2.0f;
        const float buttons = kCentreY - (h - block) / 2.0f + block / 2.0f;
        int32_t rows = 0;
        for (int32_t y = P(message + 12); y < P(buttons); ++y) {
            bool white = false;
            for (int32_t x = P(kCentreX - 300); x < P(kCentreX + 300) && !white; ++x)
                white = shown.Pixel(uint32_t(x), uint32_t(y)) == 0xFFFFFFFFu;
            rows += white;
        }
        if (c.lines == 2)
            EXPECT_GE(rows, 60) << "two lines of the reward";
        else
            EXPECT_GE(rows, 30) << "a line of the reward";
    }
}

// Glyph blocks along the row through a text line: their count.
int32_t GlyphRuns(const gpu::Image& frame, int32_t y, int32_t x0, int32_t x1)
{
    int32_t runs = 0;
    bool inside = false;
    for (int32_t x = x0; x < x1; ++x) {
        const bool white = frame.Pixel(uint32_t(x), uint32_t(y)) == 0xFFFFFFFFu;
        runs += white && !inside;
        inside = white;
    }
    return runs;
}

// The scene controller's return with a file error left by the reader: the window it opens
// shows "NTER_FileOpenErr" (no text table here: the id itself, 16 glyphs) over one button.
TEST_F(MessageWindowScreenshot, TheReturnShowsTheFileErrorOverItsOkButton)
{
    scene_test::InstantPauseFiler reader;
    CSceneController controller(nullptr, &reader);
    QX_CFileRequestManager::GetInstance().Init(8);
    struct Restore {
        ~Restore()
        {
            QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
            QX_CFileRequestManager::GetInstance().Init(0);
        }
    } restore;
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
    GetGameState()->returnReason = 3;
    for (int32_t frame = 0; frame < 3; ++frame)
        controller.Update();
    ASSERT_EQ(controller.returnState, CSceneController::kReturnFileError);
    ASSERT_EQ(Window()->IsOpen(), MessageWindow::kOpen);
    for (int32_t i = 0; i < kSettle; ++i) {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        controller.Update();
        ConsLayerState::Update();
    }
    const gpu::Image shown = DrawFrame();
    ExpectOnlyTheWindow(shown, "file error");
    // The message's line, then the button's label (7 glyphs of "MSGW_OK") under the
    // cursor bar.
    const float h = float(Window()->GetHeight());
    const float message = kCentreY - (h - 46.0f) / 2.0f;
    EXPECT_EQ(GlyphRuns(shown, P(message), 0, int32_t(kW)), 16);
    EXPECT_EQ(controller.returnState, CSceneController::kReturnFileError) << "it waits for OK";
    EXPECT_EQ(Window()->GetParam().buttonCount, 1);
}

} // namespace
