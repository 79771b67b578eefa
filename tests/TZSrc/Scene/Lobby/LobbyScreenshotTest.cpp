// The older lobby drawn on OpenGL from the test content set's archives, as the scene's
// start registers them: members' avatars in their palettes, a seated pair after their
// match with its result plates and win count, a lone player waiting for a challenger,
// chat balloons of a preset phrase and of free text, the own avatar's emote, and the member
// list slid in. Compared with a reviewed reference at a quarter of its size.
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Lobby/LobbySceneRig.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "formats2d/HipWriter.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using lobby_test::LobbyRig;
using lobby_test::LobbySceneRig;

// The scene's start on archives already in their slots.
class StartProbe : public SCENE_CLobby {
public:
    using SCENE_CLobby::Initialize;
};

class LobbyScreenshot : public test_support::GameTextSuite, public LobbyRig {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("NM_Lobby_00\nLobby 1\nPMML_Message007\nPhrase 7\n");
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        Install();
        scene.Install(*this, false);
        // The scene's images and the avatars' palettes go into the device's own kinds of lists,
        // decoded from the archives and uploaded.
        UseDeviceTextureLists();
    }
    void TearDown() override
    {
        for (const SCENE_CLobby::Archive& a : m_archives)
            FileBufferTable::GetInstance().Free(uint32_t(a.slot));
        scene.Uninstall();
        Uninstall();
        GameTextSuite::TearDown();
    }
    // The test content's archives of the room "l5" of lobby 001 in their slots.
    void LoadArchives()
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        SCENE_CLobby::ArchivesFor("eng", 0, 0, m_archives);
        for (const SCENE_CLobby::Archive& a : m_archives) {
            const std::vector<uint8_t> bytes = menutest::Content().Read("data/" + a.path);
            ASSERT_FALSE(bytes.empty()) << a.path;
            FileBufferTable& buffers = FileBufferTable::GetInstance();
            ASSERT_EQ(buffers.Alloc(uint32_t(a.slot), int32_t(bytes.size())), 1) << a.path;
            std::memcpy(buffers.GetBuffer(uint32_t(a.slot)), bytes.data(), bytes.size());
        }
    }
    plat::gpu::Image Draw()
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF101820u, 0x1000000);
        GAME_CETCManager::GetInstance().DrawObjects(0);
        return DrawFrame();
    }

    LobbySceneRig scene;
    SCENE_CLobby::Archive m_archives[SCENE_CLobby::kArchiveCount];
};

TEST_F(LobbyScreenshot, AvatarsASeatedPairChatEmotesAndTheMemberList)
{
    LoadArchives();
    // The player stands between cabinets 2 and 10; the camera shows x 740..2660, y 1224..2304.
    LobbyMemberRecord& own = AddOwn(0, 1700, 1800);
    own.look = 0;
    // A pair at cabinet 2 after their match: the left side won (105 wins), the right lost.
    LobbyMemberRecord& winner = AddMember(1, 840, 1884);
    winner.look = 102;
    winner.winCount = 105;
    winner.result = 1;
    winner.rank = 3;
    winner.tier = 45;
    Seat(1, 2, 0);
    LobbyMemberRecord& loser = AddMember(2, 1080, 1884);
    loser.look = 201;
    loser.result = 2;
    Seat(2, 2, 1);
    Data().GetCabinet(2)->state = LobbyCabinetRecord::kResult;
    // A lone player on the right of cabinet 10 waits for a challenger on its left.
    LobbyMemberRecord& lone = AddMember(3, 1840, 1584);
    lone.look = 1203;
    Seat(3, 10, 1);
    // Two walkers, one saying a preset phrase, one free text.
    LobbyMemberRecord& phrase = AddMember(4, 1150, 2050);
    phrase.look = 1;
    LobbyMemberRecord& free = AddMember(5, 1420, 2250);
    free.look = 1202;
    StartProbe start;
    start.Initialize();
    Work().inputDelay = 0;
    scene.Step(2);
    const char16_t hello[] = u"hello!";
    std::memcpy(phrase.chat, u"^t:007", sizeof u"^t:007");
    std::memcpy(free.chat, hello, sizeof hello);
    ++phrase.chatSerial;
    ++free.chatSerial;
    Work().emoteCode = 0x85;
    Work().OpenMemberList();
    scene.Step(8);
    ASSERT_EQ(Work().ownAvatar.cameraX, 740);
    ASSERT_EQ(Work().ownAvatar.cameraY, 1224);
    // The avatars took their images and palettes from the avatar archive.
    const GAME_CETCObjParam* avatar = LobbySceneRig::Find(Lobby_CBase::kKindAvatar, 5);
    ASSERT_NE(avatar, nullptr);
    EXPECT_GE(avatar->textures[0].handle, 0);
    EXPECT_GE(avatar->textures[0].companionHandle, 0) << "drawn with its character's palette list";
    EXPECT_EQ(avatar->textures[0].companionValue, 2);
    const plat::gpu::Image frame = Draw();
    const fs::path reference =
        fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Lobby/reference/lobby-room.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

// The avatar archive's registration on its own: a character with its palettes and one pose,
// a character without palettes (nothing of it registers), a pose that is missing, and
// archives that are no package or lack their inner packages.
TEST_F(LobbyScreenshot, NeedTheirCharactersPalettes)
{
    using content_tools::PackageEntry;
    std::vector<PackageEntry> palettes, images;
    for (int32_t variant = 0; variant < 4; ++variant)
        palettes.push_back({"pal_av000" + std::to_string(variant) + ".hpl",
                            formats2d_tools::WritePalette(std::vector<uint32_t>(256, 0xFF102030u + uint32_t(variant)))});
    for (const char* name : {"lobbyav_av00_def00.hip", "lobbyav_av01_def00.hip"}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::HipBytesOfFormat(1, 16, 16, [](int32_t x, int32_t) { return uint32_t(x % 4); }, bytes,
                                                    nullptr, true));
        images.push_back({name, std::move(bytes)});
    }
    std::vector<uint8_t> paletteArchive, imageArchive, archive;
    ASSERT_TRUE(content_tools::BuildPackage(palettes, content_tools::PackageOptions(), paletteArchive, nullptr));
    ASSERT_TRUE(content_tools::BuildPackage(images, content_tools::PackageOptions(), imageArchive, nullptr));
    ASSERT_TRUE(content_tools::BuildPackage({{"paldata_fhd_hds.pac", paletteArchive}, {"palimg_fhd_hds.pac", imageArchive}},
                                            content_tools::PackageOptions(), archive, nullptr));
    EXPECT_EQ(SCENE_CLobby::LoadAvatarImages(archive.data(), archive.size(), "avatars"), 1);
    int32_t handle = -1, companion = -1;
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    ASSERT_TRUE(m.FindTexture("lobbyav_av00_def00.hip", &handle, nullptr, &companion, nullptr));
    EXPECT_GE(companion, 0) << "drawn with av00's palette list";
    EXPECT_FALSE(m.FindTexture("lobbyav_av01_def00.hip", &handle, nullptr, &companion, nullptr))
        << "no palette, no images";
    EXPECT_FALSE(m.FindTexture("lobbyav_av00_walk00.hip", &handle, nullptr, &companion, nullptr));
    // Without the image package nothing registers; bytes that are no package are reported.
    std::vector<uint8_t> palettesOnly;
    ASSERT_TRUE(content_tools::BuildPackage({{"paldata_fhd_hds.pac", paletteArchive}}, content_tools::PackageOptions(),
                                            palettesOnly, nullptr));
    EXPECT_EQ(SCENE_CLobby::LoadAvatarImages(palettesOnly.data(), palettesOnly.size(), "avatars"), 0);
    testing::internal::CaptureStderr();
    const uint8_t junk[64] = {'X'};
    EXPECT_EQ(SCENE_CLobby::LoadAvatarImages(junk, sizeof junk, "avatars"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("avatars"), std::string::npos) << err;
    EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), 2);
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
}

} // namespace
