#pragma once
// What the team-select tests share: a character table whose 25 playable ids are
// selectable characters (codes "c<id>"; no user teams, the shared-team word 0), put back as
// it was; and the set-up screens' image packages of the test content registered as the
// screen registers them (CreateRenderTargetsFromList on device lists).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/TeamSelect/game_MatchController.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "platform/Input.h"

namespace teamselect_test {

constexpr int32_t kPlayable[] = {0, 1, 2, 5, 6, 7, 8, 12, 10, 13, 16, 17, 20,
                                 43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};

class PlayableRoster {
public:
    PlayableRoster()
    {
        std::memcpy(m_records, GetCharaDataTable()->records, sizeof m_records);
        m_teams = GetSystemData()->userTeams;
        m_shared = GetSystemData()->option211904;
        GetSystemData()->option211904 = 0;
        for (CharaRecord& r : GetCharaDataTable()->records)
            r.selectable = 0;
        for (int32_t id : kPlayable) {
            CharaRecord& r = GetCharaDataTable()->records[id];
            std::snprintf(r.code, sizeof r.code, "c%d", id);
            r.filled = 1;
            r.selectable = 1;
        }
        GetCharaDataTable()->Init();
        for (int32_t n = 0; n < 5; ++n)
            GetSystemData()->userTeams.deleted[n] = 1;
        TeamNameTable::GetInstance()->Build();
    }
    ~PlayableRoster()
    {
        std::memcpy(GetCharaDataTable()->records, m_records, sizeof m_records);
        GetCharaDataTable()->Init();
        GetSystemData()->userTeams = m_teams;
        GetSystemData()->option211904 = m_shared;
        TeamNameTable::GetInstance()->Build();
    }
    PlayableRoster(const PlayableRoster&) = delete;
    PlayableRoster& operator=(const PlayableRoster&) = delete;

private:
    CharaRecord m_records[CharaDataTable::kRecordCount];
    SaveUserTeams m_teams{};
    int32_t m_shared = 0;
};

// The screen's four panels (without figures) and fourteen buttons as a controller gets them,
// local or online.
struct ControllerWidgets {
    void Make(Scene::TeamSelect::UI::IMatchController& controller, bool online)
    {
        using namespace Scene::TeamSelect::UI;
        game_TeamPanel* p[kTeamPanels];
        for (int32_t i = 0; i < kTeamPanels; ++i) {
            panels[i] = std::make_unique<game_TeamPanel>();
            panels[i]->Setup(i, nullptr, online);
            p[i] = panels[i].get();
        }
        game_TeamButton* b[kTeamButtons];
        for (int32_t i = 0; i < kTeamButtons; ++i) {
            buttons[i] = std::make_unique<game_TeamButton>();
            buttons[i]->Reset(online);
            b[i] = buttons[i].get();
        }
        controller.Setup(p, b);
    }
    // The controller released first, then the panels' cursors.
    void Release(Scene::TeamSelect::UI::IMatchController& controller)
    {
        controller.Release();
        for (auto& panel : panels)
            if (panel)
                panel->ReleaseCursors();
    }

    std::unique_ptr<Scene::TeamSelect::UI::game_TeamPanel> panels[Scene::TeamSelect::UI::kTeamPanels];
    std::unique_ptr<Scene::TeamSelect::UI::game_TeamButton> buttons[Scene::TeamSelect::UI::kTeamButtons];
};

// The controller tests' surroundings: the headless pads with all four plugged in, the
// playable roster and the saved default grade Normal, put back after.
class ControllerFixture : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        roster = std::make_unique<PlayableRoster>();
        savedGrade = GetSystemData()->options[0];
        GetSystemData()->options[0] = 1;
        for (int32_t p = 0; p < 4; ++p)
            Pad(p, 0);
        Frame();
    }
    void TearDown() override
    {
        GetSystemData()->options[0] = savedGrade;
        roster.reset();
        KeyControlerTest::TearDown();
    }

    std::unique_ptr<PlayableRoster> roster;
    int32_t savedGrade = 0;
};

// The packages' images as named scene textures on device lists; the bytes stay in `keep`
// (the images bind to them). Call from a GL suite's SetUpTestSuite and put the list factory
// back with RestoreListFactory in its TearDownTestSuite.
class SetupPackages {
public:
    void Register(const std::vector<std::pair<const char*, const char*>>& packages)
    {
        m_previous = GetTextureListFactory(kTextureListStatic);
        SetTextureListFactory(kTextureListStatic, &m_lists);
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        for (const auto& [path, inner] : packages) {
            m_keep.push_back(menutest::Content().Read(path));
            QX_CPackage outer, images;
            ASSERT_TRUE(outer.Open(m_keep.back().data(), m_keep.back().size(), path, nullptr)) << path;
            ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(outer, inner, &images, nullptr),
                      Scene::Common::ResourceManagement::EntryOpen::kOpened)
                << path;
            EXPECT_EQ(CreateRenderTargetsFromList(images, inner), int32_t(images.GetFileNum())) << path;
        }
    }
    void RestoreListFactory()
    {
        m_keep.clear();
        if (m_previous)
            SetTextureListFactory(kTextureListStatic, m_previous);
        m_previous = nullptr;
    }

private:
    std::vector<std::vector<uint8_t>> m_keep;
    QXDX_CStaticTextureListFactory m_lists;
    QX_CTextureListFactory* m_previous = nullptr;
};

// The headless pads with the input task (the key controller tests' support).
using input_test::HeadlessPads;

// The headless sound engine with the menu bank for the object's lifetime, so a test can
// tell which menu sounds (the notice's countdown tick included) played.
class MenuSounds {
public:
    MenuSounds()
    {
        EXPECT_TRUE(m_sound.Start(64));
        EXPECT_TRUE(m_bank.Install());
        if (m_sound.control)
            m_sound.control->ClearCalls();
    }
    ~MenuSounds()
    {
        m_bank.Remove();
        m_sound.Stop();
    }
    MenuSounds(const MenuSounds&) = delete;
    MenuSounds& operator=(const MenuSounds&) = delete;
    // The menu cues played since the last call, in order.
    std::vector<std::string> Take()
    {
        if (!m_sound.control)
            return {};
        std::vector<std::string> played = sound_test::MenuSoundBank::Played(m_sound.control->Calls());
        m_sound.control->ClearCalls();
        return played;
    }

private:
    sound_test::HeadlessSoundEngine m_sound;
    sound_test::MenuSoundBank m_bank;
};

} // namespace teamselect_test
