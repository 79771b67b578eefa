// The common popups shown through the static window host on the OpenGL device, on the test
// content set's own static script and images: the popup spawner makes each window's object
// from the popup's layout name, the plate (the frame painter) is stretched to the size the
// popup asked for, and the extra-UI and text painters draw the popup's message, texts and
// buttons over it. Pixels are checked where the windows' requests and the content's layout
// put them: the plate's fill and rim, the clear colour outside, the message in the popup
// text colour above the button row, titles in white.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Profile/SaveIndicator.h"
#include "TZSrc/Scene/Consumer/SaveSequenceUI_Saving.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "content/ConsumerContent.h"
#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"
#include "support/ImageCheck.h"
#include "support/GameScreenSuite.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
namespace fs = std::filesystem;
using namespace Scene::Common::UI;

constexpr uint32_t kClear = 0xFF182028u;
// The content's plate ("Common_PopBg_00.hip", content/test/src/ui/popup_images.json): a
// 120 x 90 full-HD panel with a 2-texel rim, stretched by the static script to at least
// 4.8 times its size (the low plate of the button-less windows 2.7 times its height).
constexpr uint32_t kPlateFill = 0xFFF4ECD8u, kPlateRim = 0xFF5A3A20u;
constexpr float kPlateWidth = 120.0f, kPlateHeight = 90.0f, kPlateRimTexels = 2.0f, kPlateBaseScale = 4.8f;
constexpr float kWindowX = 640.0f, kWindowY = 384.0f;   // the window objects' place
constexpr uint32_t kMessageColour = CCmnPopupTextItem::kDefaultColour;
constexpr uint32_t kTitleColour = 0xFFFFFFFFu;
// The layout units of the content's placement of the error popup's texts and button.
// The save icon's frames (the same file): discs of one colour each.
constexpr uint32_t kSaveIconColours[] = {0xFF3080F0u, 0xFF30C8F0u, 0xFF30F0A0u, 0xFFA0F030u};
constexpr float kErrorTitleY = -90.0f, kErrorMessageY = -45.0f, kErrorButtonY = 70.0f;

class PopupHostScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts(
            "TEST_Notice\nSaved.\nTEST_Question\nSave now?\nTEST_Title\nError\nTEST_Reason\nNo space left.\n"
            "MSGW_OK\nOK\nMSGW_NG\nNo\nSVSQ_SavingMessage\nSaving...\nTEST_Ticker\nNews of the day\n"
            "TEST_Scroll\nHold A to skip\nOnline_Trans_title\nOnline\nNTTSK_Checking\nChecking...\n"
            "NTER_CommonError\nA network error occurred.\nNTTSK_UpdateDCodeAskRetry\n"
            "Your online data could not be read. Try again?\nNTTSK_SelectMsgCreateNew\nCreate new data\n");
        RegisterStaticArchiveImages();
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        InstallStaticWindows(true);
        ResetPopupWindowPool();
        // The content's static script, as the start-up reads it from the static archive.
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        m_objects = menutest::Content().Read("data/ETC/static_obj.pac");
        QX_CPackage package;
        std::string why;
        ASSERT_TRUE(package.Open(m_objects.data(), m_objects.size(), "static_obj.pac", &why)) << why;
        const QX_CPackage::SearchResult script = package.SearchFile("Script.bin");
        ASSERT_TRUE(script.found);
        m_script.assign(package.GetFileData(script.index),
                        package.GetFileData(script.index) + package.GetFileSize(script.index));
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(1).SetData(m_script.data(),
                                                                              uint32_t(m_script.size()), &why))
            << why;
        ASSERT_NE(GAME_CETCManager::GetInstance().CreateObjectByName("StaticEternalObjectMain", 0, 1), nullptr);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        GAME_CETCManager::GetInstance().GetScriptTable(1).Clear();
        ResetPopupWindowPool();
        InstallStaticWindows(false);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }


    int32_t m_language = 0;
    std::vector<uint8_t> m_objects, m_script;
};

// Pixels of the box (target pixels) within 8 of `colour` per channel.
struct Box {
    int32_t x0, y0, x1, y1;
    int32_t Area() const { return (x1 - x0) * (y1 - y0); }
};

int32_t CountNear(const gpu::Image& frame, const Box& b, uint32_t colour)
{
    int32_t n = 0;
    for (int32_t y = b.y0; y < b.y1; ++y)
        for (int32_t x = b.x0; x < b.x1; ++x) {
            if (x < 0 || y < 0 || x >= int32_t(frame.width) || y >= int32_t(frame.height))
                continue;
            const uint32_t p = frame.Pixel(uint32_t(x), uint32_t(y));
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) <= 8;
            n += near;
        }
    return n;
}

// Layout units to target pixels.
int32_t Px(float units) { return int32_t(std::lround(units * 1.5f)); }

// Where the plate lies on the target: centred on the window object, its size the request
// (full-HD pixels, one target pixel each) where the popup asked for one larger than the
// plate's base size, else the base size.
struct Plate {
    int32_t left, top, right, bottom;
    float scaleY;   // target pixels per texel of the plate image, down
};

struct PopupShot {
    gpu::Image image;
    Plate plate{};
    bool ok = false;
};

// Opens the popup, runs it and the static group until the window is open and its opening
// done, draws the group and keeps the picture. The request is read as the popup built its
// window (the host later rewrites it in layout units).
PopupShot Show(CmnPopupController& popup, const char* name, gpu::Image (*draw)())
{
    PopupShot shot;
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    popup.Open();
    CmnPopupWindow* window = popup.GetWindow();
    EXPECT_NE(window, nullptr) << name;
    if (!window)
        return shot;
    const CCmnPopupInfo& info = window->PopupInfo();
    const float baseW = kPlateWidth * kPlateBaseScale, baseH = kPlateHeight * kPlateBaseScale;
    const float w = (info.flags & CCmnPopupInfo::kFlagApplyWidth) ? std::max(info.requestedWidth, baseW) : baseW;
    const float h = (info.flags & CCmnPopupInfo::kFlagApplyHeight) ? std::max(info.requestedHeight, baseH) : baseH;
    const float cx = kWindowX * 1.5f, cy = kWindowY * 1.5f;
    shot.plate = {int32_t(std::lround(cx - w / 2)), int32_t(std::lround(cy - h / 2)), int32_t(std::lround(cx + w / 2)),
                  int32_t(std::lround(cy + h / 2)), h / kPlateHeight};
    for (int32_t frame = 0; frame < 30; ++frame) {
        popup.Update();
        manager.UpdateObjects(1);
    }
    EXPECT_TRUE(window->IsOpen()) << name;
    ClearScreen(0, 0, kClear, 0);
    manager.DrawObjects(1);
    shot.image = draw();
    gpu::WritePng((test_support::ArtifactFolder() / (std::string(name) + ".png")).string(), shot.image);
    shot.ok = window->IsOpen();
    return shot;
}

void ExpectPlate(const gpu::Image& shot, const Plate& p, const char* what)
{
    const int32_t quarter = (p.right - p.left) / 4;
    const int32_t rim = int32_t(kPlateRimTexels * p.scaleY);
    // The rim along the top edge, the fill below it (above every text), the clear colour
    // round the plate.
    const Box rimBox{p.left + quarter, p.top + rim / 4 + 1, p.right - quarter, p.top + rim * 3 / 4};
    EXPECT_EQ(CountNear(shot, rimBox, kPlateRim), rimBox.Area()) << what << " rim";
    const Box fillBox{p.left + quarter, p.top + rim + 4, p.right - quarter, p.top + rim + 14};
    EXPECT_EQ(CountNear(shot, fillBox, kPlateFill), fillBox.Area()) << what << " fill";
    const Box around[] = {{p.left - 8, p.top, p.left - 2, p.bottom},
                          {p.right + 2, p.top, p.right + 8, p.bottom},
                          {p.left, p.top - 8, p.right, p.top - 2},
                          {p.left, p.bottom + 2, p.right, p.bottom + 8}};
    for (const Box& b : around)
        EXPECT_EQ(CountNear(shot, b, kClear), b.Area()) << what << " outside at " << b.x0 << "," << b.y0;
}

// The popups that lay themselves out: the message's row starts 63.33 units below the
// plate's top, the button row is centred 85.33 units above its bottom. The message shows
// in the popup colour with no button under it; the button row covers the plate.
void ExpectMessageAboveButtons(const PopupShot& shot, const char* what)
{
    const Plate& p = shot.plate;
    const int32_t cx = (p.left + p.right) / 2;
    const Box message{cx - 200, p.top + Px(63.333363f), cx + 200, p.top + Px(63.333363f + 30.0f)};
    EXPECT_GT(CountNear(shot.image, message, kMessageColour), 800) << what << " message";
    // Nothing but the message and the plate in the message's row: no button under it.
    EXPECT_GE(CountNear(shot.image, message, kMessageColour) + CountNear(shot.image, message, kPlateFill),
              message.Area() * 19 / 20)
        << what << " message over the plate";
    const int32_t row = p.bottom - Px(85.333374f);
    const Box buttons{cx - 100, row - 10, cx + 100, row + 10};
    EXPECT_LT(CountNear(shot.image, buttons, kPlateFill), buttons.Area() / 10) << what << " buttons";
    EXPECT_GT(buttons.y0, message.y1) << what << " the button row lies below the message";
}

TEST_F(PopupHostScreenshot, ANoticeShowsItsMessageInThePopupColourAboveItsButton)
{
    NoticePopupController notice;
    notice.SetMessage("TEST_Notice", "MSGW_OK", NoticePopupController::kKindButton);
    const PopupShot shot = Show(notice, "notice", &DrawFrame);
    ASSERT_TRUE(shot.ok);
    ExpectPlate(shot.image, shot.plate, "notice");
    ExpectMessageAboveButtons(shot, "notice");
}

TEST_F(PopupHostScreenshot, AYesNoPopupShowsItsQuestionAboveBothButtons)
{
    YesNoPopupController question;
    question.SetMessage("TEST_Question", nullptr, nullptr, 0);
    const PopupShot shot = Show(question, "yesno", &DrawFrame);
    ASSERT_TRUE(shot.ok);
    ExpectPlate(shot.image, shot.plate, "yes/no");
    ExpectMessageAboveButtons(shot, "yes/no");
    // Two buttons side by side: both halves of the button row are covered.
    const Plate& p = shot.plate;
    const int32_t row = p.bottom - Px(85.333374f), mid = (p.left + p.right) / 2;
    for (const Box& half : {Box{p.left + 60, row - 10, mid - 20, row + 10}, Box{mid + 20, row - 10, p.right - 60, row + 10}})
        EXPECT_LT(CountNear(shot.image, half, kPlateFill), half.Area() / 10) << "yes/no button at " << half.x0;
}

TEST_F(PopupHostScreenshot, AnErrorShowsItsWhiteTitleItsMessageAndItsButtonWhereTheLayoutPutsThem)
{
    ErrorNoticePopupController error;
    error.SetMessage("TEST_Title", "TEST_Reason", "MSGW_OK", nullptr);
    const PopupShot shot = Show(error, "error", &DrawFrame);
    ASSERT_TRUE(shot.ok);
    ExpectPlate(shot.image, shot.plate, "error");
    const int32_t cx = Px(kWindowX), cy = Px(kWindowY);
    const Box title{cx - 150, cy + Px(kErrorTitleY - 15.0f), cx + 150, cy + Px(kErrorTitleY + 15.0f)};
    EXPECT_GT(CountNear(shot.image, title, kTitleColour), 400) << "title";
    EXPECT_EQ(CountNear(shot.image, title, kMessageColour), 0) << "title";
    const Box message{cx - 300, cy + Px(kErrorMessageY - 15.0f), cx + 300, cy + Px(kErrorMessageY + 15.0f)};
    EXPECT_GT(CountNear(shot.image, message, kMessageColour), 1000) << "message";
    EXPECT_EQ(CountNear(shot.image, message, kTitleColour), 0) << "message";
    const Box button{cx - 150, cy + Px(kErrorButtonY - 10.0f), cx + 150, cy + Px(kErrorButtonY + 10.0f)};
    EXPECT_LT(CountNear(shot.image, button, kPlateFill), button.Area() / 10) << "button";
}

// The saving indicator of the save sequence on the content's images: it zooms in over eight
// frames, then shows its window ("Option_PopBg_00.hip") with its top-left corner at the
// sequence's place, the icon frame of its counter with the glow under it and the saving
// message in its colour; mid-cycle the glow is dimmed.
TEST_F(PopupHostScreenshot, TheSavingIndicatorShowsItsWindowIconAndGlowMidCycle)
{
    SaveSequenceUI_Saving saving;
    saving.Open();
    for (int32_t f = 0; f <= SaveIndicator::kAnimationFrames; ++f) {
        ClearScreen(0, 0, kClear, 0);
        saving.Update();
        DrawFrame();
    }
    ASSERT_EQ(saving.GetIndicator().GetState(), SaveIndicator::kShown);
    gpu::Image shot;
    while (saving.GetIndicator().GetIconCounter() < 55) {
        ClearScreen(0, 0, kClear, 0);
        saving.Update();
        shot = DrawFrame();
    }
    gpu::WritePng((test_support::ArtifactFolder() / "saving.png").string(), shot);
    EXPECT_STREQ(saving.GetIndicator().GetIconName(), "Common_SaveIcon_00.hip");
    EXPECT_LT(saving.GetIndicator().GetGlowAlpha(), 255);

    // The window's plate: the content's 120 x 90 panel stretched to 766.67 x 338.67.
    const int32_t x0 = Px(SaveSequenceUI_Saving::kWindowX), y0 = Px(SaveSequenceUI_Saving::kWindowY);
    const int32_t x1 = Px(SaveSequenceUI_Saving::kWindowX + 766.67f), y1 = Px(SaveSequenceUI_Saving::kWindowY + 338.67f);
    const Box inside{x0 + 40, y0 + Px(150.0f), x0 + Px(200.0f), y0 + Px(250.0f)};
    EXPECT_EQ(CountNear(shot, inside, kPlateFill), inside.Area()) << "window fill";
    const Box left{x0 - 20, y0 + 40, x0 - 4, y1 - 40};
    EXPECT_EQ(CountNear(shot, left, kClear), left.Area()) << "left of the window";
    const Box right{x1 + 4, y0 + 40, x1 + 20, y1 - 40};
    EXPECT_EQ(CountNear(shot, right, kClear), right.Area()) << "right of the window";
    // The icon (a disc of "_00"'s colour) at (293.33, 44) in the window: 64 full-HD texels.
    const int32_t iconX = Px(SaveSequenceUI_Saving::kWindowX + 293.33f) + 32,
                  iconY = Px(SaveSequenceUI_Saving::kWindowY + 44.0f) + 32;
    const Box icon{iconX - 10, iconY - 10, iconX + 10, iconY + 10};
    EXPECT_EQ(CountNear(shot, icon, kSaveIconColours[0]), icon.Area()) << "icon";
    const Box text{x0 + Px(250.0f), y0 + Px(230.0f), x0 + Px(520.0f), y0 + Px(290.0f)};
    EXPECT_GT(CountNear(shot, text, 0xFFFF3200u), 100) << "saving message";
}

// The notice ticker and the scrolling message of the static roots: each shows while its
// guide slot is switched on, in white with a shadow, the ticker centred on its anchor and the
// message from the left at its position.
TEST_F(PopupHostScreenshot, TheNoticeTickerAndTheScrollingMessageShowWhereTheirSlotsPutThem)
{
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    StaticWindowWork& work = GetStaticWindowWork();
    gpu::Image shot;
    for (int32_t frame = 0; frame < 3; ++frame) {
        work.noticeSlot.on = 1;
        work.noticeSlot.text = "TEST_Ticker";
        work.messageSlot.on = 1;
        work.messageSlot.text = "TEST_Scroll";
        manager.UpdateObjects(1);
        ClearScreen(0, 0, kClear, 0);
        manager.DrawObjects(1);
        shot = DrawFrame();
    }
    gpu::WritePng((test_support::ArtifactFolder() / "overlays.png").string(), shot);
    // The ticker's text centred on its anchor (640, 683), the message's from its position
    // (48, 642) rightwards; white glyph cells with their shadow.
    const int32_t tickerX = Px(640.0f), tickerY = Px(683.0f);
    const Box tickerLeft{tickerX - 260, tickerY - 8, tickerX, tickerY + 50};
    const Box tickerRight{tickerX, tickerY - 8, tickerX + 260, tickerY + 50};
    const int32_t left = CountNear(shot, tickerLeft, kTitleColour), right = CountNear(shot, tickerRight, kTitleColour);
    EXPECT_GT(left, 1000) << "ticker";
    EXPECT_LT(std::abs(left - right), (left + right) / 5) << "the ticker is centred on its anchor";
    const int32_t messageX = Px(48.0f), messageY = Px(642.0f);
    const Box message{messageX, messageY - 10, messageX + 400, messageY + 50};
    EXPECT_GT(CountNear(shot, message, kTitleColour), 2000) << "scrolling message";
    EXPECT_EQ(CountNear(shot, Box{0, messageY - 10, messageX - 4, messageY + 50}, kTitleColour), 0)
        << "nothing of the message left of its position";

    // With their slots off both go on the next frame.
    work.noticeSlot = {};
    work.messageSlot = {};
    manager.UpdateObjects(1);
    ClearScreen(0, 0, kClear, 0);
    manager.DrawObjects(1);
    const gpu::Image after = DrawFrame();
    for (const Box& b : {tickerLeft, tickerRight, message})
        EXPECT_EQ(CountNear(after, b, kTitleColour), 0) << "still shown at " << b.x0 << "," << b.y0;
}

// The online flow's own popups through its popup step: the status popup while the flow asks
// for it, a channel-A notice and the select that asks whether to read the online data again,
// each against its reviewed picture.
TEST_F(PopupHostScreenshot, TheOnlineFlowsStatusNoticeAndSelectPopups)
{
    using namespace NetworkFlow;
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    struct Case {
        const char* name;
        bool everyFrame; // the status popup shows while it is asked for
        void (*ask)();
    };
    const Case cases[] = {
        {"flow-status-checking", true,
         [] { UpdateStatusPopup(kMessageChecking, kStatusTitle, GetMessageText(kMessageChecking), nullptr); }},
        {"flow-notice-common-error", false, [] { ShowNotice(kMessageCommonError); }},
        {"flow-select-retry", false,
         [] {
             ShowSelect(kMessageAskRetry, GetMessageText(kMessageAskRetry), "MSGW_OK",
                        GetMessageText(kMessageSelectCreateNew), 1, 3);
         }},
    };
    for (const Case& c : cases) {
        ResetForTests();
        c.ask();
        gpu::Image shot;
        for (int32_t frame = 0; frame < 30; ++frame) {
            if (c.everyFrame)
                c.ask();
            UpdatePopups();
            manager.UpdateObjects(1);
            ClearScreen(0, 0, kClear, 0);
            manager.DrawObjects(1);
            shot = DrawFrame();
        }
        EXPECT_TRUE(IsBusy()) << c.name;
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(shot),
            fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/StaticWindows/reference" / (std::string(c.name) + ".png"),
            6))
            << c.name;
        CloseAllPopups();
        for (int32_t frame = 0; frame < 20; ++frame) {
            UpdatePopups();
            manager.UpdateObjects(1);
        }
    }
    ResetForTests();
}

} // namespace
