// The club-room characters and the own avatar drawn on OpenGL from the test content set's
// files, as the room loads them: characters idle, walking and seated on a sofa with their
// shadows, one carried with its arrows, a monologue balloon in a Western and in a CJK
// language, the own avatar with an accessory and its label. Compared with reviewed
// references at a quarter of their size.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "EmptyClubRoom.h"

namespace {

namespace fs = std::filesystem;

// File-buffer slots of the club room's character files.
constexpr uint32_t kFirstSlot = 614;
constexpr uint32_t kCommonActionsSlot = 2447;

// The test content's first four characters, as its character table has them.
struct Row {
    int32_t record;
    const char* code;
    const char* name;
};
constexpr Row kRows[] = {{0, "amber", "Amber"}, {1, "basil", "Basil"}, {2, "cobalt", "Cobalt"}, {5, "fern", "Fern"}};

class ClubRoomCharacterScreenshot : public test_support::GameTextSuite {
protected:
    void SetUp() override
    {
        GameTextSuite::SetUp();
        if (!Started())
            return;
        UseDeviceTextureLists();
        ClubRoomMasterData::GetInstance().ResetForTests();
        EmptyClubRoom(work);
        work.entranceStep = 0; // the characters keep still: the frames are set by hand
        language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        CharaDataTable* table = GetCharaDataTable();
        table->ResetToBuiltIn();
        for (const Row& r : kRows) {
            CharaRecord& record = table->records[r.record];
            std::snprintf(record.code, sizeof record.code, "%s", r.code);
            std::snprintf(record.name, sizeof record.name, "%s", r.name);
            std::snprintf(record.upperCode, sizeof record.upperCode, "%s", r.code);
            std::snprintf(record.code2, sizeof record.code2, "%s", r.code);
            for (char* c = record.upperCode; *c != '\0'; ++c)
                *c = char(std::toupper(static_cast<unsigned char>(*c)));
            std::memcpy(record.code2, record.upperCode, sizeof record.code2);
            record.filled = 1;
            record.selectable = 1;
        }
        table->Init();
    }
    void TearDown() override
    {
        if (manager) {
            manager->Release();
            manager.reset();
        }
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        for (uint32_t slot = kFirstSlot; slot < kFirstSlot + 16; ++slot)
            buffers.Free(slot);
        buffers.Free(kCommonActionsSlot);
        buffers.Free(kClubRoomDatabaseSlot);
        buffers.Free(kClubRoomParamSlot);
        EmptyClubRoom(work);
        ClubRoomMasterData::GetInstance().ResetForTests();
        GetCharaDataTable()->ResetToBuiltIn();
        GetCharaDataTable()->Init();
        // The suite's English texts back, then the option's own word (UseLanguage writes it too).
        UseLanguage(1);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
        GAME_CETCManager::GetInstance().Clear();
        GameTextSuite::TearDown();
    }

    // The option's language (the balloon's choice) and the texts of that language.
    void UseLanguage(int32_t option)
    {
        static const char* const kCodes[] = {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"};
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, option);
        // The text tables swap Korean and simplified Chinese.
        const int32_t textIndex = option == 3 ? 4 : option == 4 ? 3 : option;
        cons_LocalizeText::GetInstance().SetLanguageForTests(textIndex);
        GetMainFontDrawParameter().SetLanguage(textIndex);
        if (!menutest::Content().built)
            return;
        const std::vector<uint8_t> list =
            menutest::Content().Read(std::string("data/localize/") + kCodes[option] + "_idlist.txt");
        EXPECT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(list.data(), list.size())) << kCodes[option];
    }
    // A file of the content set into a file-buffer slot.
    void Load(uint32_t slot, const std::string& path)
    {
        const std::vector<uint8_t> bytes = menutest::Content().Read(path);
        ASSERT_FALSE(bytes.empty()) << path;
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_EQ(buffers.Alloc(slot, int32_t(bytes.size())), 1) << path;
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
    }
    // The catalogue, the reactions, the room's pictures and the characters' shared actions.
    void LoadContent()
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        Load(kClubRoomDatabaseSlot, "data/clubroom/database.pac");
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogue(kClubRoomDatabaseSlot));
        Load(kClubRoomParamSlot, "data/clubroom/param.pac");
        param = menutest::Content().Read("data/clubroom/param.pac");
        QX_CPackage params;
        ASSERT_TRUE(params.Open(param.data(), param.size(), "param.pac", nullptr));
        const QX_CPackage::SearchResult reactions = params.SearchFile("ReactionFurnitures.json");
        ASSERT_TRUE(reactions.found);
        ClubRoomMasterData::GetInstance().LoadReactionFurnitures(std::string_view(
            reinterpret_cast<const char*>(params.GetFileData(reactions.index)), params.GetFileSize(reactions.index)));
        const std::vector<uint8_t> pictures = menutest::Content().Read("data/ETC/clubroom_f_simg.pac");
        EXPECT_GT(RegisterFurniturePaletteImages(pictures.data(), pictures.size(), "data/ETC/clubroom_f_simg.pac"), 0);
        images = menutest::Content().Read("data/ETC/clubroom_simg.pac");
        QX_CPackage outer, inner;
        ASSERT_TRUE(outer.Open(images.data(), images.size(), "clubroom_simg.pac", nullptr));
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, "fhd_hds.pac", &inner, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened);
        EXPECT_GT(CreateRenderTargetsFromList(inner, "clubroom_simg.pac"), 0);
        manager = std::make_unique<CClubRoomCharacterManager>();
        ASSERT_EQ(CClubRoomCharacterManager::GetInstance(), manager.get());
        Load(kCommonActionsSlot, "data/clubroom/character/default_anim_clubroom.json");
        manager->LoadCommonActions(int32_t(kCommonActionsSlot));
    }
    // Row `r`'s character in slot `slot` on a cell, its files read as the room reads them.
    CClubRoomCharacter* Add(int32_t slot, const Row& r, int32_t a, int32_t b)
    {
        const uint32_t first = kFirstSlot + uint32_t(slot) * 3;
        const std::string stem = std::string("data/clubroom/character/char_") + r.code;
        Load(first, stem + "_img_clubroom.pac");
        Load(first + 1, std::string("data/char/char_") + r.code + "_pal.pac");
        Load(first + 2, stem + "_anim_clubroom.json");
        CClubRoomCharacter* c =
            manager->AddCharacter(r.record, int32_t(first), int32_t(first + 1), int32_t(first + 2), slot, &work);
        EXPECT_NE(c, nullptr) << r.code;
        if (c != nullptr)
            c->PlaceAtCell(a, b);
        return c;
    }
    // Steps every character's action n frames (their behaviour is held by the room's phase).
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            for (int32_t s = 0; s < CClubRoomCharacterManager::kSlots; ++s)
                if (CClubRoomCharacter* c = manager->GetCharacter(s); c != nullptr && c->state != CClubRoomCharacter::kCarried)
                    c->Update();
    }
    plat::gpu::Image Draw(const std::function<void()>& more = {})
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF283038u, 0x1000000);
        work.DrawFurniture();
        manager->Draw();
        if (more)
            more();
        return DrawFrame();
    }
    // The own avatar of row `r` at a draw point, with accessory 1 (a star).
    static CLobbyAvtMyself Avatar(const Row& r, int32_t x, int32_t y)
    {
        CLobbyAvtMyself avatar;
        avatar.SetCharacter(r.record);
        avatar.SetAccessory1(1);
        avatar.SetDrawPosition(x, y);
        avatar.Activate();
        return avatar;
    }
    // The floor object of the placed piece `id`; null when none.
    CLobbyObject* FloorObject(int32_t id)
    {
        for (CLobbyObject& o : work.floorObjects)
            if (o.inUse && o.id == id && o.category == 0)
                return &o;
        return nullptr;
    }

    ClubRoomWork& work = ClubRoomWork::GetInstance();
    std::unique_ptr<CClubRoomCharacterManager> manager;
    std::vector<uint8_t> images, param;
    int32_t language = 1;
};

TEST_F(ClubRoomCharacterScreenshot, IdleWalkingSeatedAndCarriedWithAWesternBalloonAndTheOwnAvatar)
{
    LoadContent();
    UseLanguage(1);
    // A sofa (piece 146, reaction "110_b") to sit on.
    ASSERT_GE(work.floorList.AddItem(146, 0, 9, 4, 0, false), 0);
    work.UpdateObjects();
    work.SortObjects();
    CLobbyObject* sofa = FloorObject(146);
    ASSERT_NE(sofa, nullptr);

    CClubRoomCharacter* idle = Add(0, kRows[0], 5, 9);
    CClubRoomCharacter* walker = Add(1, kRows[1], 12, 12);
    CClubRoomCharacter* seated = Add(2, kRows[2], 3, 3);
    CClubRoomCharacter* carried = Add(3, kRows[3], 13, 6);
    ASSERT_TRUE(idle && walker && seated && carried);
    for (CClubRoomCharacter* c : {idle, walker, seated, carried})
        c->SetFloorObjects(work.floorObjects.data(), int32_t(work.floorObjects.size()));
    Frames(1);
    EXPECT_TRUE(manager->AreAllReady()) << "every character shows a picture";

    idle->Speak(0, 3, nullptr);
    walker->SetState(CClubRoomCharacter::kWander, true);
    walker->WalkTo(12, 7);
    ASSERT_EQ(walker->state, CClubRoomCharacter::kWander);
    for (int32_t i = 0; i < 40; ++i)
        walker->StepAlongPath();
    const LobbyCell use = sofa->PickUseCell();
    seated->PlaceAtCell(use.a, use.b);
    seated->furnitureCandidate = int16_t(sofa - work.floorObjects.data());
    seated->furnitureKind = 0;
    ASSERT_TRUE(seated->UseFurniture());
    EXPECT_EQ(seated->state, CClubRoomCharacter::kPose);
    EXPECT_EQ(seated->actionIndex, CClubRoomCharacter::FindActionIndex("110_b"));
    Frames(3);
    ClubRoomCellCursor cursor;
    carried->PickUp(&cursor);
    carried->carryFrames = 10; // the arrows furthest out
    EXPECT_EQ(walker->actionIndex, 2);

    CLobbyAvtMyself avatar = Avatar(kRows[0], 1500, 700);
    const plat::gpu::Image frame = Draw([&] { avatar.Draw(); });
    EXPECT_GT(idle->GetBalloonLines(), 0) << "the Western balloon shows";
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/room-characters.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

TEST_F(ClubRoomCharacterScreenshot, ACjkBalloonAndTheLabelInJapanese)
{
    LoadContent();
    UseLanguage(0);
    CClubRoomCharacter* speaker = Add(0, kRows[0], 8, 8);
    ASSERT_NE(speaker, nullptr);
    speaker->Speak(0, 2, nullptr);
    Frames(2);
    CLobbyAvtMyself avatar = Avatar(kRows[1], 1400, 760);
    const plat::gpu::Image frame = Draw([&] { avatar.Draw(); });
    EXPECT_GT(speaker->GetBalloonLines(), 0);
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/TZSrc/ClubRoom/reference/room-balloon-jpn.png";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6));
}

// A text laid out to more than five lines shows no balloon, though the character speaks.
TEST_F(ClubRoomCharacterScreenshot, ATextOfSixLinesShowsNoBalloon)
{
    LoadContent();
    UseLanguage(1);
    // Numbers the monologues of the content set do not use.
    LoadTexts("Bushitu_Monologue_AMBER_09\none^n;two^n;three^n;four^n;five^n;six\n"
              "Bushitu_Monologue_AMBER_10\none^n;two^n;three^n;four^n;five\n");
    CClubRoomCharacter* speaker = Add(0, kRows[0], 8, 8);
    ASSERT_NE(speaker, nullptr);
    Frames(1);
    speaker->Speak(0, 9, nullptr);
    Draw();
    EXPECT_TRUE(speaker->IsSpeaking());
    EXPECT_EQ(speaker->GetBalloonLines(), 0);
    speaker->Speak(0, 10, nullptr);
    Draw();
    EXPECT_EQ(speaker->GetBalloonLines(), 5);
}

} // namespace
