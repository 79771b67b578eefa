#pragma once
// The stage files of the test content set in the file buffer slots, as the match loader
// puts them there: made from content/test by the content tools into a private folder and
// read per the manifest's "file" lines. Restore frees every slot filled and puts back the
// game type, match words and stage-object manager the tests change.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "content/ContentFolderWriter.h"
#include "content/StageContent.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace stage_test {

// The stages one game type loads with its default options, their slot base.
struct StageList {
    const char* name;
    int32_t type;
    std::vector<int32_t> ids;
    uint32_t base;
};

class StageContent {
public:
    // Writes the stage sources; false (with a test failure) when they cannot be made.
    bool Prepare()
    {
        std::string error;
        if (!content_tools::WriteStageSources(folder_.Path().string(),
                                              test_support::SourceDir() + "/content/test/src", &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        files_ = StageFiles(folder_.Path().string());
        return true;
    }
    void Restore()
    {
        FreeSlots();
        game_MainGameCommon::GetInstance()->SetGameType(savedType_);
        GetGameState()->match = savedMatch_;
        SetStageObjectManager(savedObjects_);
    }
    void FreeSlots()
    {
        for (uint32_t slot : slots_)
            FileBufferTable::GetInstance().Free(slot);
        slots_.clear();
    }

    // Reads the content file into the slot as the match loader would; false when the
    // manifest has no such file.
    bool Fill(uint32_t slot, const std::string& path)
    {
        const auto found = files_.find(path);
        if (found == files_.end())
            return false;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(content_tools::ReadWholeFile(found->second, bytes, &error)) << error;
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
        slots_.push_back(slot);
        return true;
    }
    void FillStage(int32_t id, uint32_t base)
    {
        const char* stem = GetBGDataTable()[id].name[0];
        char name[64];
        // Stages 6 and 12 borrow the model of 1 and 7.
        if (id != 6 && id != 12) {
            EXPECT_TRUE(Fill(base, std::string("data/bg/stage/") + MakeBGPackName(name, id, 0))) << stem;
            EXPECT_TRUE(Fill(base + 1, std::string("data/bg/stage/") + MakeBGImagePackName(name, id, 0))) << stem;
        }
        EXPECT_TRUE(Fill(base + 3, std::string("data/bg/col/") + MakeBGCollisionName(name, id, 0))) << stem;
        EXPECT_TRUE(Fill(base + 4, std::string("data/bg/stage/") + MakeBGJsonName(name, id, 0))) << stem;
    }
    // Every stage of the list, the definitions and the object packs of its first section.
    void FillList(const StageList& list)
    {
        for (size_t k = 0; k < list.ids.size(); ++k)
            FillStage(list.ids[k], list.base + 10u * static_cast<uint32_t>(k));
        ASSERT_TRUE(Fill(gameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"));
        ASSERT_TRUE(Fill(gameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"));
        ASSERT_TRUE(Fill(gameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"));
        ASSERT_TRUE(Fill(gameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"));
        ASSERT_TRUE(Fill(gameBGManager::kSlot3DMode, gameBGManager::MakeObjectPackPath(list.type, 0, true)));
        ASSERT_TRUE(Fill(gameBGManager::kSlot2DMode, gameBGManager::MakeObjectPackPath(list.type, 0, false)));
        ASSERT_TRUE(Fill(gameBGManager::kSlot2DMode + 1, gameBGManager::MakeObjectPackPath(list.type, 0, false)));
        if (list.type == kGameTypeBasket) {
            ASSERT_TRUE(Fill(game_StageObject::kOwnMeshSlot, "data/bg/col/stage_object.pac"));
        }
    }
    // The stage's model and images under "MainGameRes", as the match object adds them.
    void AddModels(game_3DObjectResourceManager& resources, uint32_t base)
    {
        const FileBufferTable& buffers = FileBufferTable::GetInstance();
        if (buffers.GetBuffer(base) == nullptr || buffers.GetBuffer(base + 1) == nullptr)
            return;
        QX_CPackage model, images;
        ASSERT_TRUE(model.Open(buffers.GetBuffer(base), static_cast<size_t>(buffers.GetSize(base)), "model", nullptr));
        ASSERT_TRUE(images.Open(buffers.GetBuffer(base + 1), static_cast<size_t>(buffers.GetSize(base + 1)), "images", nullptr));
        resources.AddResource("MainGameRes", &model, &images, 1);
    }
    std::string ReportLog() const { return report_.Log(); }

private:
    // The manifest's "file <content path> <source>" lines of the stage files.
    static std::map<std::string, std::string> StageFiles(const std::string& generated)
    {
        std::ifstream in(test_support::SourceDir() + "/content/test/manifest.txt");
        std::map<std::string, std::string> files;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind, path, source;
            if (!(words >> kind >> path >> source) || kind != "file")
                continue;
            if (path.rfind("data/bg/", 0) != 0 && path.rfind("data/object", 0) != 0)
                continue;
            files[path] = source.rfind("gen/", 0) == 0 ? generated + "/" + source
                                                        : test_support::SourceDir() + "/content/test/" + source;
        }
        return files;
    }

    test_support::ReportFolder report_;
    test_support::TempDir folder_{"fl_stagecontent_"};
    std::map<std::string, std::string> files_;
    std::vector<uint32_t> slots_;
    int32_t savedType_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
    GameMatchWords savedMatch_ = GetGameState()->match;
    game_StageObjectManager* savedObjects_ = GetStageObjectManager();
};

} // namespace stage_test
