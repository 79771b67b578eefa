/*
 * The fakes answer with fixed or computed values, and several of them record what they were told,
 * so a test can read back calls that leave no other trace. SaveFixture owns the fakes as members
 * and hands their addresses to global setters in SetUp; code under test then reaches them through
 * the service interfaces. A test can change a fake's public fields, drive the manager and check
 * what was recorded. TearDown withdraws the pointers before the fixture is destroyed.
 */
#pragma once
// Fakes of the neighbouring services the save record and the game state call, and a test
// fixture that installs them, points the save folder at a private temporary folder and
// starts every test from a fresh save-data manager and game state.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/ConfigSettingsWriter.h"
#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Online/OnlineRecordServices.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Save/SaveUtil.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/GameState/SavedGameTables.h"
#include "TZSrc/Legacy/BattleInputRecordAccess.h"
#include "TZSrc/Legacy/LegacyLayerAccess.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Save/GAME_CSaveTask.h"
#include "TZSrc/Save/SaveRequestFrames.h"

namespace save_test {

// Keeps the latest value per volume name and a total count, so a repeated call replaces the value
// but still raises calls.
class FakeSound : public ISoundVolumeControl {
public:
    void SetMasterVolume(int32_t p) override { Note("master", p); }
    void SetMusicVolume(int32_t p) override { Note("music", p); }
    void SetBgSeVolume(int32_t p) override { Note("bgse", p); }
    void SetSeVolume(int32_t p) override { Note("se", p); }
    void SetSVoiceVolume(int32_t p) override { Note("svoice", p); }
    void SetVoiceVolume(int32_t p) override { Note("voice", p); }
    std::map<std::string, int32_t> last;
    int calls = 0;

private:
    void Note(const char* name, int32_t p)
    {
        last[name] = p;
        ++calls;
    }
};

class FakeConfigWriter : public IConfigSettingsWriter {
public:
    void WriteSettingsToConfig(const SystemData& record) override
    {
        ++calls;
        // Option fields are named by byte offset, so the distance from the option base is divided
        // by 4 to index the words: 8 bytes past the base is options[2].
        language = record.options[(SaveOption::kLanguage - SystemData::kOptionBase) / 4];
    }
    int calls = 0;
    // Stays -1 until a record is written, which tells no write apart from language 0.
    int32_t language = -1;
};

// Owns a zeroed replay buffer and hands out its raw storage, so writes through GetReplayData show
// up in data. Resizing data would invalidate pointers taken earlier.
class FakeReplayRecord : public IBattleInputRecordAccess {
public:
    FakeReplayRecord() : data(kReplaySize, 0) {}
    uint8_t* GetReplayData() override { return data.data(); }
    // A header word of the replay object (offset within the 384-byte header).
    void SetHeaderWord(size_t offset, int32_t value)
    {
        // Four bytes are written, so 380 is the last offset that stays inside the header.
        std::memcpy(data.data() + kHeaderOffset + offset, &value, sizeof value);
    }
    // Reads eight bytes, the space of two adjacent header words, so the last offset inside the
    // header is 376. Copying bytes avoids any alignment demand on the offset.
    int64_t HeaderInt64(size_t offset) const
    {
        int64_t value;
        std::memcpy(&value, data.data() + kHeaderOffset + offset, sizeof value);
        return value;
    }
    std::vector<uint8_t> data;
};

// One object stands behind three interfaces, which is why SetUp installs it three times.
class FakeOnline : public IPlayerListBinding, public IAchievementQueue, public INetworkBattleWorkInfo {
public:
    void BindLists() override { ++bindCalls; }
    void Push(int32_t number) override { pushed.push_back(number); }
    int32_t GetDefaultCount() override { return defaultCount; }
    int bindCalls = 0;
    std::vector<int32_t> pushed;
    int32_t defaultCount = 6;
};

// One recorded SetCode call. The defaulted comparison covers all three fields and compares
// controllers by address, so a recorded list can be checked against an expected one, order
// included.
struct CodeCall {
    const GAME_KeyControler* controller;
    int32_t bit;
    int32_t code;
    bool operator==(const CodeCall&) const = default;
};

class FakeKeys : public IKeyControllerAccess {
public:
    // Distinct addresses stand for the controllers; they are never dereferenced.
    GAME_KeyControler* Battle(int32_t pad) { return reinterpret_cast<GAME_KeyControler*>(&slots[pad]); }
    // Slots 0 to 3 are the battle pads, 4 and 5 the system controllers and 6 to 9 the option pads,
    // so System(1) is slot 5 and Option(3) is slot 9. The ranges must not overlap, or two
    // controllers would compare equal.
    GAME_KeyControler* System(int32_t i) { return reinterpret_cast<GAME_KeyControler*>(&slots[4 + i]); }
    GAME_KeyControler* Option(int32_t pad) { return reinterpret_cast<GAME_KeyControler*>(&slots[6 + pad]); }

    // Clearing battlePresent makes all battle pads null while the system and option controllers
    // stay available.
    GAME_KeyControler* GetBattleKeyControler(int32_t pad) override
    {
        return (pad >= 0 && pad < 4 && battlePresent) ? Battle(pad) : nullptr;
    }
    GAME_KeyControler* GetSystemKeyControler(int32_t i) override { return (i == 0 || i == 1) ? System(i) : nullptr; }
    GAME_KeyControler* GetOptionKeyControler(int32_t pad) override { return (pad >= 0 && pad < 4) ? Option(pad) : nullptr; }
    void SetCode(GAME_KeyControler* controller, int32_t bit, int32_t code) override
    {
        calls.push_back({controller, bit, code});
    }
    // Button n gives the code 100 + n; above 30 the unassigned code 32.
    int32_t GetPadSettingCode(int32_t setting) override { return setting > 30 ? 32 : 100 + setting; }
    bool IsPadConnected(int32_t pad) override { return pad == 0; }

    bool battlePresent = true;
    std::vector<CodeCall> calls;

private:
    int slots[10] = {};
};

class FakeLegacy : public ILegacyLayerAccess {
public:
    void ResetCommonState() override { ++resets; }
    // Returns the id itself in angle brackets, so the result shows which text was asked for: "abc"
    // gives <abc>. Each char is widened on its own, which suits ASCII ids, and textId must be a
    // terminated string.
    std::u16string LookupText(const char* textId) override
    {
        std::u16string text;
        for (const char* p = textId; *p != '\0'; ++p)
            text += static_cast<char16_t>(*p);
        return u"<" + text + u">";
    }
    int resets = 0;
};

class FakeClubRoom : public IClubRoomItemLookup {
public:
    // Item 3 with type 2 gives 32, and GetCollectionIndex turns type 2 with local 32 into 34. A
    // negative item or local gives -1, so a failed first lookup stays failed through the second.
    int32_t GetLocalIndex(int32_t item, int32_t type) override { return item >= 0 ? item * 10 + type : -1; }
    int32_t GetCollectionIndex(int32_t type, int32_t local) override { return local >= 0 ? local + type : -1; }
};

class FakeNetwork : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return inProgress; }
    bool inProgress = false;
};

class FakeRenderer : public ICameraAndTexturePoolAccess {
public:
    int32_t GetCameraHandle(int32_t n) override { return n == 0 || n == 1 ? 40 + n : -1; }
    // Keeps just the latest view; camera is -1 until one has been set.
    void SetCameraView(int32_t n, const CameraView& v) override
    {
        camera = n;
        view = v;
    }
    void ForgetJointTextureOwners() override { ++forgets; }
    int32_t camera = -1;
    CameraView view{};
    int forgets = 0;
};

class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : xdg("XDG_DATA_HOME", dir.Str().c_str()), cwd(dir.Path()) {}

    // The fakes go in before the resets and Init calls, so any service call made during those
    // steps already reaches a fake.
    void SetUp() override
    {
        SetSoundVolumeControl(&sound);
        SetConfigSettingsWriter(&config);
        SetBattleInputRecordAccess(&replay);
        SetPlayerListBinding(&online);
        SetAchievementQueue(&online);
        SetNetworkBattleWorkInfo(&online);
        SetKeyControllerAccess(&keys);
        SetLegacyLayerAccess(&legacy);
        SetClubRoomItemLookup(&club);
        SetNetworkFlowStatus(&network);
        SetCameraAndTexturePoolAccess(&renderer);
        QX_ResetReportLogForTests();
        QX_CRandom::GetInstance()->Init(4);
        // Seeded after Init with a fixed value, so generator 0 starts each test from the same
        // state.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 77);
        manager = CSaveDataManager::GetInstance();
        manager->ResetManagerForTests();
        GetGameState()->Init();
        GetCharaDataTable()->ResetToBuiltIn();
        // The best-score initials the game tables set last stay for the whole process.
        PlayRecordData::SetDefaultInitials("\0\0\0");
        GetPlayRecordData()->Init();
        // Drops volumes recorded during the steps above, so a test sees just those it caused. The
        // other fakes keep whatever setup left in them.
        sound = FakeSound{};
    }

    void TearDown() override
    {
        // A request left queued would keep the manager saving for whatever runs next (the
        // scene controller waits for it before a return).
        manager->ResetManagerForTests();
        SaveUtil::GetInstance().Reset();
        // Clears any file operations a test put in place of the normal ones.
        SaveUtil::GetInstance().SetFileOps(nullptr);
        // The fakes die with this fixture, so a pointer left installed would dangle.
        SetSoundVolumeControl(nullptr);
        SetConfigSettingsWriter(nullptr);
        SetBattleInputRecordAccess(nullptr);
        SetPlayerListBinding(nullptr);
        SetAchievementQueue(nullptr);
        SetNetworkBattleWorkInfo(nullptr);
        SetKeyControllerAccess(nullptr);
        SetLegacyLayerAccess(nullptr);
        SetClubRoomItemLookup(nullptr);
        SetNetworkFlowStatus(nullptr);
        SetCameraAndTexturePoolAccess(nullptr);
        // A test may raise a fatal report on purpose, and it must not be seen by the next one.
        QX_ResetReportLogForTests();
    }

    // Runs frames until the request is over; the state seen after each frame.
    std::vector<int32_t> RunSave() { return RunSaveRequest(tasks, *manager); }

    fs::path SaveFolder() const { return dir.Path() / "Kiv Gala Sprint" / "Save"; }

    // Puts the save task on the same list that RunSave passes on. A failed ASSERT leaves just this
    // helper, not the calling test.
    void AddSaveTask()
    {
        GAME_CSaveTaskFactory factory;
        ASSERT_NE(tasks.AddTask(&factory, QX_TASKPRI_SAVE), nullptr);
    }

    // SetUp empties the character table and tests load others: the next test gets the
    // tables this one found.
    SavedGameTables tables;
    // Must be declared before xdg and cwd: members are built in declaration order, and both take
    // their path from dir. Destruction runs in reverse, so they end before dir does.
    TempDir dir;
    ScopedEnv xdg;
    ScopedCwd cwd;
    FakeSound sound;
    FakeConfigWriter config;
    FakeReplayRecord replay;
    FakeOnline online;
    FakeKeys keys;
    FakeLegacy legacy;
    FakeClubRoom club;
    FakeNetwork network;
    FakeRenderer renderer;
    QX_TaskList tasks;
    CSaveDataManager* manager = nullptr;
};

} // namespace save_test
