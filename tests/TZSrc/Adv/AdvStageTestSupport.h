#pragma once
// The story stage's tests: files placed in buffer slots as the loaders leave them, the test
// room of the content tools, and a scene reference that points at the test's managers and
// is cleared again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "content/StoryStageContent.h"

namespace adv_stage_test {

// The story pool's slots the tests use.
constexpr uint32_t kFirstTestSlot = 1700;

// Bytes in a buffer slot, freed again.
class SlotFile {
public:
    SlotFile(uint32_t slot, const std::vector<uint8_t>& bytes) : slot_(slot)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Free(slot_);
        if (!bytes.empty()) {
            EXPECT_EQ(buffers.Alloc(slot_, int32_t(bytes.size())), 1);
            std::memcpy(buffers.GetBuffer(slot_), bytes.data(), bytes.size());
        }
    }
    SlotFile(uint32_t slot, const std::string& text) : SlotFile(slot, std::vector<uint8_t>(text.begin(), text.end())) {}
    ~SlotFile() { FileBufferTable::GetInstance().Free(slot_); }
    SlotFile(const SlotFile&) = delete;
    SlotFile& operator=(const SlotFile&) = delete;
    int32_t Slot() const { return int32_t(slot_); }

private:
    uint32_t slot_;
};

// The scene reference cleared before and after.
class SceneReferenceGuard {
public:
    SceneReferenceGuard() { Scene::Adv::AdvSceneReference::GetInstance().Clear(); }
    ~SceneReferenceGuard() { Scene::Adv::AdvSceneReference::GetInstance().Clear(); }
    Scene::Adv::AdvSceneReference* operator->() { return &Scene::Adv::AdvSceneReference::GetInstance(); }
};

inline content_tools::StoryRoomPack Room(const std::string& name, uint32_t floorColour = 0xC8B48Cu)
{
    content_tools::StoryRoomPack pack;
    std::string error;
    EXPECT_TRUE(content_tools::BuildStoryRoom(name, {floorColour, 0x8C6440u, 0x7896C8u}, &pack, &error)) << error;
    return pack;
}

// The test room made the current background of `bg` as the scene player leaves it: its
// three files in the slots from `firstSlot`, listed as "room", loaded, registered and changed
// to. The files stay in their slots as long as it lives.
class CurrentRoom {
public:
    CurrentRoom(Scene::Adv::AdvBGManager& bg, uint32_t firstSlot)
        : pack_(Room("adv_room")), model_(firstSlot, pack_.modelPack), images_(firstSlot + 1, pack_.imagePack),
          collision_(firstSlot + 2, pack_.collision)
    {
        const std::string setting = R"({"BGList": [{"Name": "room", "modelName": "adv_room", "datFile": "a",
            "imgFile": "b", "colFile": "c"}]})";
        bg.ReadSettings(setting.data(), setting.size());
        bg.AddLoadedBG("room", model_.Slot(), images_.Slot(), collision_.Slot());
        bg.RegisterResources();
        bg.ChangeBG("room");
    }

private:
    content_tools::StoryRoomPack pack_;
    SlotFile model_, images_, collision_;
};

} // namespace adv_stage_test
