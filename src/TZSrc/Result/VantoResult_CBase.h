#pragma once
// The bodies of the two result scenes and the final result's header work.
//
// Both bodies run the common commands and the same five class commands:
//   293    the object's font number (render layer) becomes 141
//   10294  ... becomes 142 (the interim body ignores it)
//   10295  three operands, no operation
//   10296  index value: loop counter `index` becomes `value` when work word 2 is 1
//   10297  the commentator's face: image layer 0 takes the live manager's portrait
//   10298  the object draws the live manager's current line (its draw callback)
// Draw: the final result's body draws the winners' name board at an object of draw mode
// 1; the interim body its title, background and report panels (InterimResult_CBase.h);
// then the object's draw callback and the object itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class game_LiveManagerRemake;
namespace Scene::Common::UI {
class game_MenuHeader;
}

// The commands the two result bodies share; the live manager and the draw callback of
// 10298 are the body's own.
class ResultBodyBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kFont141 = 141;
    static constexpr int32_t kFont142 = 142;
    static constexpr int32_t kDrawModeHeader = 1;

    int32_t Cmd_SetFont141(const int32_t* operands);
    int32_t Cmd_SetFont142(const int32_t* operands);
    int32_t Cmd_SetLoopCounterIf(const int32_t* operands);
    int32_t Cmd_ShowLiveFace(const int32_t* operands);
    int32_t Cmd_SetLiveTextDrawer(const int32_t* operands);

protected:
    explicit ResultBodyBase(const char* bodyName);
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
    // The object's draw callback, then the object itself.
    void DrawCallbackAndObject();

    virtual game_LiveManagerRemake* GetLive() const = 0;
    virtual void (*LiveTextDrawer() const)(GAME_CETCObjectBase&) = 0;
    virtual bool TakesFont142() const { return true; }
};

class VantoResult_CBase : public ResultBodyBase {
public:
    VantoResult_CBase();
    void DrawObject() override;

protected:
    game_LiveManagerRemake* GetLive() const override;
    void (*LiveTextDrawer() const)(GAME_CETCObjectBase&) override;
};

// The names of the final result's two header objects.
extern const char ResultHeaderObjectNames[2][32];

// The final result's header objects and title header, kept for the program's run
// (CETCSceneBodySet::vantoResultWork).
class VantoResultWork {
public:
    static constexpr const char* kTitleImage = "Report_Result_Text.hip";

    VantoResultWork();
    ~VantoResultWork();
    VantoResultWork(const VantoResultWork&) = delete;
    VantoResultWork& operator=(const VantoResultWork&) = delete;

    // Two object ids (0 where the script has no entry of that name), then the title header.
    void CreateHeaderObjects();
    // The title header's frame; 0.
    int32_t UpdateHeader();
    // Deletes the objects and the title header; harmless when there are none.
    void DeleteHeaderObjects();

    const std::vector<int32_t>& GetObjectIds() const { return m_objectIds; }
    Scene::Common::UI::game_MenuHeader* GetTitleHeader() const { return m_titleHeader.get(); }

private:
    std::vector<int32_t> m_objectIds;
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> m_titleHeader;
};

VantoResult_CBase& GetVantoResultBody();
VantoResultWork& GetVantoResultWork();
