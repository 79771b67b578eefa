// The edit mode's two popup states on the work block, with scripted popup keys and a
// recording music front end: the music popup (a choice marks the room changed, backing out
// leaves it as it was) and the set effect figure's reward popup; and when the room builds
// the figure from its code-126 files.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../UI/Popup/TogglePopupTestSupport.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"
#include "TZSrc/ClubRoom/ClubRoomMusicList.h"
#include "TZSrc/ClubRoom/ClubRoomSetEffectFigure.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"
#include "content/PackageWriter.h"

namespace {

using Scene::ClubRoom::CClubRoomSwitch;
using Scene::ClubRoom::ClubRoomMusicServices;
using Scene::Common::UI::BGMSelectPopupController;
using Scene::Common::UI::BgmSelectServices;
using Scene::Common::UI::CmnPopupController;
using W = ClubRoomWork;

// The size hook is a free function and cannot reach the fixture, so SetUp points this at the
// fixture's files and TearDown clears it.
std::map<std::string, std::vector<uint8_t>>* g_popupFiles = nullptr;

// A path that is not in the map has size 0.
int64_t PopupFileSize(const char* path)
{
    const auto it = g_popupFiles->find(path);
    return it == g_popupFiles->end() ? 0 : int64_t(it->second.size());
}
// Any package passes as music, so the three bytes of each made-up track are enough.
bool AcceptMusic(const QX_CPackage&, std::string*) { return true; }
int PopupPlayByName(const char*, int32_t*, int32_t*, int32_t, int32_t) { return 1; }
int PopupPlayById(int32_t, int32_t* bank, int32_t* cue, int32_t, int32_t)
{
    *bank = 0;
    *cue = 0;
    return 1;
}
int PopupStop() { return 1; }
int PopupFade(int32_t, int32_t) { return 1; }
bool PopupNotPlaying() { return false; }
// Always the lower bound, which makes a random choice of music predictable.
int32_t PopupLowest(int32_t min, int32_t) { return min; }
bool g_figureDecide = false;
// Button 1 counts as pressed only once a test has turned the flag on, so the reward popup stays
// open until then.
bool FigureDecide(int32_t, int32_t button) { return g_figureDecide && button == 1; }

// The room's music switch and the selection popup each have their own set of services. Both sets
// get the same request ring, buffers and files, so Step can serve the reads of either one.
class ClubRoomEditPopups : public popuptest::OptionPopupTest {
protected:
    void SetUp() override
    {
        OptionPopupTest::SetUp();
        ring.Init(8);
        g_popupFiles = &files;
        // Numbers start at 1; number 0 gets no file.
        for (int32_t i = 1; i < kClubRoomMusicCount; ++i) {
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(content_tools::BuildPackage({{"track", {1, 2, 3}}}, content_tools::PackageOptions{}, bytes,
                                                    nullptr));
            files[GetClubRoomMusicPath(i)] = bytes;
        }
        ClubRoomMusicServices music;
        music.ring = &ring;
        music.buffers = &buffers;
        music.fileSize = PopupFileSize;
        music.setupMusic = AcceptMusic;
        music.playBgmByName = PopupPlayByName;
        music.stopBgm = PopupStop;
        music.fadeBgmVolume = PopupFade;
        music.randRange = PopupLowest;
        // Setting the services hands back the ones in place before, which TearDown sets again; the
        // popup services below work the same way.
        previousMusic = Scene::ClubRoom::SetClubRoomMusicServices(&music);
        BgmSelectServices popup;
        popup.ring = &ring;
        popup.buffers = &buffers;
        popup.fileSize = PopupFileSize;
        popup.setupMusic = AcceptMusic;
        popup.playBgmById = PopupPlayById;
        popup.stopBgm = PopupStop;
        popup.isBgmPlaying = PopupNotPlaying;
        popup.randRange = PopupLowest;
        previousPopup = Scene::Common::UI::SetBgmSelectServices(&popup);
        Scene::Common::UI::SetRewardDisplayKeyQuery(FigureDecide);
        g_figureDecide = false;
        // Reset here and in TearDown, so that a buffer size settled in one test does not carry
        // over to another.
        ResetBgmBufferSize();
        w.bgmId = 1;
        w.unsavedChanges = 0;
        sw.Setup(1);
        w.musicSwitch = &sw;
    }
    void TearDown() override
    {
        w.Release();
        w.isEventFlagSet = nullptr;
        Scene::Common::UI::SetRewardDisplayKeyQuery(nullptr);
        Scene::Common::UI::SetBgmSelectServices(&previousPopup);
        Scene::ClubRoom::SetClubRoomMusicServices(&previousMusic);
        ResetBgmBufferSize();
        g_popupFiles = nullptr;
        // The base fixture was set up first and is taken down last, after everything built on it.
        OptionPopupTest::TearDown();
    }
    // One frame of the edit mode's state step; reads the popups queued are served at once.
    void Step()
    {
        // Runs the state step alone rather than a whole Update, then the popup host, then the
        // reads. Data asked for in one step is therefore ready for the next.
        w.StepEditState();
        popuptest::StepHost();
        for (int32_t id = 0; id < ring.GetSlotCount(); ++id)
            if (QX_FileRequest* r = ring.GetRequest(id); r && r->state != QX_FILEREQ_FREE && r->state != QX_FILEREQ_DONE) {
                // A path outside the map gives an empty entry: nothing is copied and the read
                // still ends as done.
                const std::vector<uint8_t>& bytes = files[r->path];
                std::memcpy(r->buffer, bytes.data(), bytes.size());
                ring.SetState(id, QX_FILEREQ_DONE);
            }
    }
    // Steps until the state has changed from `state` (at most `limit` frames).
    void StepWhile(uint32_t state, int32_t limit = 200)
    {
        for (int32_t i = 0; i < limit && w.editState == state; ++i)
            Step();
    }

    std::map<std::string, std::vector<uint8_t>> files;
    QX_CFileRequestManager ring;
    FileBufferTable buffers;
    ClubRoomMusicServices previousMusic;
    BgmSelectServices previousPopup;
    W& w = W::GetInstance();
    // Declared after w because it takes its address: members are initialised in the order they are
    // declared.
    CClubRoomSwitch sw{&w};
};

TEST_F(ClubRoomEditPopups, TheMusicPopupsChoiceIsTheRoomsMusicAndMarksTheRoomChanged)
{
    struct Case {
        const char* what;
        int32_t button;
        int16_t music;
        int32_t changed;
    } const cases[] = {
        {"an entry chosen", CmnPopupController::kButtonDecide, 13, 1},
        {"backed out", CmnPopupController::kButtonCancel, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.bgmId = 1;
        w.unsavedChanges = 0;
        // Changing to the current state does nothing, so each case passes through the start state
        // first to make the change to the music state a real one.
        w.ChangeState(W::kStateStart);
        w.ChangeState(W::kStateMusic);
        ASSERT_EQ(sw.popupState, CClubRoomSwitch::kOpen) << "entering the state opens the popup";
        BGMSelectPopupController& popup = *sw.Popup();
        // The popup is not active as soon as it is open; it gets up to 64 steps, and the key is
        // pressed only after that.
        for (int32_t i = 0; i < 64 && !popup.IsActive(); ++i)
            Step();
        ASSERT_TRUE(popup.IsActive());
        // Entry 13 is selected in both cases, so backing out has a real choice to discard: the
        // music stays 1 and the room unchanged.
        popup.SelectIndex(13);
        // The key is down for a single step, so it is not still held while the popup closes.
        keys.Press(c.button);
        Step();
        keys.Clear();
        StepWhile(W::kStateMusic);
        EXPECT_EQ(w.editState, W::kStateStart) << "the state ends with the popup";
        EXPECT_EQ(sw.popupState, CClubRoomSwitch::kIdle);
        EXPECT_EQ(w.bgmId, c.music);
        EXPECT_EQ(w.unsavedChanges, c.changed);
    }
}

TEST_F(ClubRoomEditPopups, TheSetEffectStatePlaysTheFigureInItsRewardPopupUntilItCloses)
{
    w.ChangeState(W::kStateSetEffect);
    Step();
    EXPECT_EQ(w.editState, W::kStateStart) << "without a figure the state ends at once";

    w.setEffect = std::make_unique<ClubRoomSetEffectFigure>();
    // Prepared with no files at all; the popup still opens and runs, which is all this test needs.
    w.setEffect->Prepare(nullptr, 0, nullptr, 0, nullptr, 0, nullptr);
    w.ChangeState(W::kStateSetEffect);
    ASSERT_TRUE(w.setEffect->IsOpen());
    EXPECT_STREQ(w.setEffect->Popup()->GetLayoutName(), "ScoutPopup");
    EXPECT_STREQ(w.setEffect->Popup()->GetHeader().textId, "Clubroom_DUNEXunlock_Header");
    // The decide query still answers no, so twenty steps must not end the state.
    for (int32_t i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(w.editState, W::kStateSetEffect) << "the popup waits for its button";
    g_figureDecide = true;
    for (int32_t i = 0; i < 800 && w.editState == W::kStateSetEffect; ++i) {
        // Pressed on every second frame only, so that each time counts as a new press. The popup
        // takes many frames to open and close, hence the high limit.
        if (i % 2 == 0)
            keys.Press(CmnPopupController::kButtonDecide);
        Step();
        keys.Clear();
    }
    EXPECT_EQ(w.editState, W::kStateStart) << "the state ends when the popup has closed";
    EXPECT_FALSE(w.setEffect->IsOpen());
}

// True means that the event flag is already set, and then no figure is built; false is the pending
// event.
bool g_figureEventSet = false;
bool FigureEventSet() { return g_figureEventSet; }

TEST_F(ClubRoomEditPopups, TheFigureIsBuiltFromItsLoadedFilesOnlyWhileTheEventIsPending)
{
    struct Case {
        const char* what;
        bool eventSet;
        bool imagesLoaded;
        bool built;
    } const cases[] = {
        {"pending, files in", false, true, true},
        {"set, files in", true, true, false},
        {"pending, no images", false, false, false},
    };
    w.isEventFlagSet = FigureEventSet;
    // A slot well above the first character slot, in the global buffer table and not in the
    // fixture's own buffers.
    constexpr int32_t kImages = W::kFirstCharacterSlot + 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_figureEventSet = c.eventSet;
        // A figure that exists is kept, so without this the one from the first case would still be
        // there in the second.
        w.setEffect.reset();
        w.resourceCount = 1;
        // One entry with the figure's code. Of its slots only the images are ever filled, the
        // others stay -1, and the first case shows that this is enough to build the figure.
        w.resources[0] = W::CharacterResources{W::kFigureCode, c.imagesLoaded ? kImages : -1, -1, -1, -1};
        if (c.imagesLoaded) {
            std::vector<uint8_t> bytes;
            // A package without entries is still a valid file, so the figure can be prepared from
            // it.
            ASSERT_TRUE(content_tools::BuildPackage({}, content_tools::PackageOptions{}, bytes, nullptr));
            ASSERT_EQ(FileBufferTable::GetInstance().Alloc(uint32_t(kImages), int32_t(bytes.size())), 1);
            std::memcpy(FileBufferTable::GetInstance().GetBuffer(uint32_t(kImages)), bytes.data(), bytes.size());
        }
        w.BuildSetEffectFigure();
        EXPECT_EQ(w.setEffect != nullptr, c.built);
        if (w.setEffect) {
            EXPECT_TRUE(w.setEffect->IsPrepared());
            ClubRoomSetEffectFigure* first = w.setEffect.get();
            // A second call with the same files must leave the same object in place, not build
            // another.
            w.BuildSetEffectFigure();
            EXPECT_EQ(w.setEffect.get(), first) << "a built figure is kept";
        }
        FileBufferTable::GetInstance().Free(uint32_t(kImages));
        // The buffer has just been freed, so the entry that names its slot is cleared before
        // TearDown calls Release.
        w.resources[0] = W::CharacterResources{};
        w.resourceCount = 0;
    }
    w.setEffect.reset();
}

} // namespace
