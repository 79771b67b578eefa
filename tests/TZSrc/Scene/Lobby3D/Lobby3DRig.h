#pragma once
// The 3D lobby in a test: the renderer's resource tables (room for every avatar's instance),
// the test content's lobby packs in their file-buffer slots as the scene's load leaves them,
// the headless keyboard and pads with the input task, a fixed seed for the avatars' places
// and the command buffer to read the draws from. The manager's stage and avatars, the slots,
// the seed's stream and the debug parameter are put back afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"
#include "TZSrc/Scene/Lobby3D/SCENE_CLobby3D.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "platform/Input.h"

namespace lobby3d_test {

// Virtual-key codes of the keys the lobby reads.
enum : uint8_t {
    kVkEnter = 0x0D, kVkEscape = 0x1B, kVkSpace = 0x20, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27,
    kVkDown = 0x28,
};

// The lobby's files: logical path and slot, in the scene's queue order.
inline std::vector<std::pair<std::string, int32_t>> LobbyFiles()
{
    std::vector<std::pair<std::string, int32_t>> files = {
        {"data/lobby3d/stage/stage.pac", SCENE_CLobby3D::kStageSlot},
        {"data/lobby3d/stage/stage_img.pac", SCENE_CLobby3D::kStageImageSlot}};
    for (int32_t k = 0; k <= kLobby3DAvatarModelCount; ++k) {
        const std::string name = k == 0 ? "motion" : kLobby3DAvatarModelNames[k - 1];
        files.push_back({"data/lobby3d/avatar/" + name + ".pac", SCENE_CLobby3D::kAvatarSlot + k});
        files.push_back({"data/lobby3d/avatar/" + name + "_img.pac", SCENE_CLobby3D::kAvatarImageSlot + k});
    }
    return files;
}

// On a fixture of its own (a GL one brings its resource tables; without, the rig makes them).
template <class Base>
class Lobby3DRigOn : public Base {
protected:
    static constexpr uint32_t kSeed = 20261229;

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        if constexpr (!kBaseHasTables)
            m_tables = std::make_unique<object3d_test::ResourceTables>();
        m_input = std::make_unique<input_test::HeadlessPads>();
        ModelInstanceManager::GetInstance()->Init(256);
        if constexpr (!kBaseHasTables)
            RenderCommandBuffer::GetInstance()->Init(0x400000);
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), kSeed);
        SetDebugParam(kDbg3DLobbyType, 0);
    }
    void TearDown() override
    {
        Manager().Release();
        Manager().debug.Reset();
        for (const auto& [path, slot] : LobbyFiles())
            FileBufferTable::GetInstance().Free(uint32_t(slot));
        SetDebugParam(kDbg3DLobbyType, 0);
        m_input.reset();
        if constexpr (!kBaseHasTables)
            RenderCommandBuffer::GetInstance()->Init(0);
        m_tables.reset();
        Base::TearDown();
    }

    static CLobby3DManager& Manager() { return *CLobby3DManager::GetInstance(); }
    static CLobby3DAvatarObject& Avatar(int32_t i) { return Manager().avatars->avatarList[i]; }

    // The content's files in their slots, but for those left out; then the manager's set-up.
    void Setup(std::initializer_list<const char*> leaveOut = {})
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        for (const auto& [path, slot] : LobbyFiles()) {
            bool skip = false;
            for (const char* out : leaveOut)
                skip = skip || path == out;
            if (skip)
                continue;
            const std::vector<uint8_t> bytes = menutest::Content().Read(path);
            ASSERT_FALSE(bytes.empty()) << path;
            FileBufferTable& buffers = FileBufferTable::GetInstance();
            ASSERT_EQ(buffers.Alloc(uint32_t(slot), int32_t(bytes.size())), 1) << path;
            std::memcpy(buffers.GetBuffer(uint32_t(slot)), bytes.data(), bytes.size());
        }
        Manager().Setup();
    }

    // One frame of the scene's main: input read with these keys and pad 0 buttons held,
    // then the lobby's update and draw.
    void Frame(std::initializer_list<uint8_t> keys = {}, uint16_t pad = 0)
    {
        plat::input::ClearHeadlessKeys();
        for (uint8_t vk : keys)
            plat::input::SetHeadlessKey(vk, true);
        m_input->Frame(pad);
        // A frame's node matrices are its own (the render controller's frame rewinds them too).
        BoneMatrixPool::GetInstance()->Rewind();
        RenderCommandBuffer::GetInstance()->Reset();
        Manager().Update();
        Manager().Draw();
    }
    void Frames(int32_t n, std::initializer_list<uint8_t> keys = {}, uint16_t pad = 0)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame(keys, pad);
    }

private:
    static constexpr bool kBaseHasTables = std::is_base_of_v<object3d_test::ModelScreenshotFixture, Base>;
    std::unique_ptr<object3d_test::ResourceTables> m_tables;
    std::unique_ptr<input_test::HeadlessPads> m_input;
};

using Lobby3DRig = Lobby3DRigOn<::testing::Test>;

} // namespace lobby3d_test
