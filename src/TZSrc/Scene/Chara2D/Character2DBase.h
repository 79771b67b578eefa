#pragma once
// The common 2D character of the story, result and title scenes: a position that falls
// under a gravity its attributes choose, an attribute word, an action player and a
// character drawer showing the cells its actions name ("<code><cell>" in the texture
// provider). Created empty, usable after Setup; Release returns it to that state.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"
#include "TZSrc/Scene/Chara2D/CharacterCommands.h"

namespace Scene::Common::ResourceManagement {
class ITextureHandleProvider;
}
namespace Scene::Common::ObjectDraw {
class CharacterDrawer;
}
namespace Scene::Common::Object {
struct StageObjectTransform2D;
}

namespace Scene::Common::Object::Character {

class Character2DBase : public ICharacterActionProcesser, private ICharacterCommandTarget {
public:
    static constexpr float kGravityAir = -0.0016366666f;
    static constexpr float kGravityGround = -0.08183333f;
    static constexpr float kGravityFree = -0.16366667f;
    static constexpr float kFloor = -10.0f;   // falling to it puts the character back at 10
    static constexpr float kRespawnHeight = 10.0f;

    Character2DBase();
    virtual ~Character2DBase();
    Character2DBase(const Character2DBase&) = delete;
    Character2DBase& operator=(const Character2DBase&) = delete;

    int32_t ProcessCommand(const ActionCommand& command, int32_t counter) override;
    // Clears "AnimLoop": a looping action sets it again in its own lists.
    void OnActionStart() override;

    void Setup(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures,
               ICharacterActionProvider* actions);
    void SetCharacter(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures);
    virtual void PlayAction(const char* name);
    void PlayActionByNumber(int32_t number);
    virtual void SetNextAction(const char* name);
    bool HasAction(const char* name) const;

    void Update();
    void Draw();
    void DrawIndexed();
    void Release();

    bool HasAttribute(uint32_t mask) const { return (m_attributes & mask) != 0; }
    // Mode 0: any bit of the mask set; 1: none set; any other mode: true.
    bool TestAttribute(uint32_t mask, int32_t mode) const;
    void SetAttribute(uint32_t mask) { m_attributes |= mask; }
    void ClearAttribute(uint32_t mask) { m_attributes &= ~mask; }
    uint32_t GetAttributes() const { return m_attributes; }

    void SetPosition(const float position[3]);
    const float* GetPosition() const;
    const float* GetVelocity() const;
    float GetLastFallStep() const;
    void StopFalling();
    void SetGravityScale(float scale);
    void SetDrawFlip(uint8_t facing);
    uint8_t GetDrawFlip() const;
    void SetAngle(int32_t degrees);
    void SetPalette(int32_t index);
    void SetCameras(int32_t camera, int32_t scaleCamera);
    void SetDrawColour(uint32_t colour);
    void SetDrawLayer(int32_t layer);
    const float* GetAttachmentA() const { return m_attachA; }
    const float* GetAttachmentB() const { return m_attachB; }

    // Whether the screen shows the character now (its shadow follows suit); always, unless
    // the screen hides characters between showings.
    virtual bool IsShownOnStage() const { return true; }

    int32_t GetCharacterId() const { return m_id; }
    bool IsSetUp() const { return m_setUp != 0; }
    ObjectDraw::CharacterDrawer* GetDrawer() const { return m_drawer.get(); }
    CharacterActionPlayer& GetPlayer() { return m_player; }

protected:
    virtual void OnSetup() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnDraw() = 0;
    virtual void OnRelease() = 0;

    StageObjectTransform2D& Transform() { return *m_transform; }

private:
    void HideImage() override;
    void ShowCell(const char* cell, const float pointA[3], const float pointB[3]) override;
    void SelectPalette(int32_t index) override { SetPalette(index); }
    void ChangeAction(const char* name) override { PlayAction(name); }
    uint32_t& Attributes() override { return m_attributes; }

    int32_t m_id = 0;
    uint32_t m_attributes = 0;
    std::unique_ptr<StageObjectTransform2D> m_transform;
    CharacterActionPlayer m_player;
    std::unique_ptr<ObjectDraw::CharacterDrawer> m_drawer;
    ICharacterActionProvider* m_actions = nullptr;
    float m_attachA[3] = {-0.1f, 0.3f, 0.0f};
    float m_attachB[3] = {0.1f, 0.3f, 0.0f};
    int32_t m_setUp = 0;
};

} // namespace Scene::Common::Object::Character
