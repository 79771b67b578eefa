#pragma once
// Model drawers: a 3D object of a scene resource drawn with its motion frame; the shadow
// drawer draws it three times as a stencil shadow (two stencil-marking passes, then the
// shadow colour where the marks are).
#include <cstdint>
#include <memory>

class game_3DObject;
struct DrawModelRequest;
class game_3DObjectResourceManager;

namespace Scene::Common::ObjectDraw {

// Puts every node group of the model instance on `frame` (matrix block, motion evaluated at
// the frame). False when either handle is -1; true when the renderer does not know the
// instance (its command still names it and the renderer skips it).
bool PoseModelAtFrame(int32_t model, int32_t instance, int32_t frame);

// One submission of a multi-pass model draw: pass number (the command's blend word), state
// word (draw flags), flag word (stencil word) and the colour override.
struct ModelPass {
    uint32_t mode, flags, stencil, colour;
};
// Submits the request once per pass with that pass's words and colour.
void DrawModelPasses(DrawModelRequest request, const ModelPass* passes, int32_t count);

class ModelObject {
public:
    ModelObject();
    virtual ~ModelObject();
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // When no object exists yet: creates one, binds the resource of the pack's name and the
    // named model, and takes its handles. Either handle stays -1 when that fails.
    void Load(game_3DObjectResourceManager* manager, const char* packName, const char* modelName);
    game_3DObject* GetObject() const { return m_object.get(); }
    int32_t GetModelHandle() const { return m_model; }
    int32_t GetInstanceHandle() const { return m_instance; }

    void SetFrameCount(int32_t count) { m_frameCount = count; }
    int32_t GetFrameCount() const { return m_frameCount; }

protected:
    // Puts every node group of the instance on `frame`; false without a bound instance.
    bool ApplyFrame(int32_t frame);

    std::unique_ptr<game_3DObject> m_object;
    int32_t m_model = -1;
    int32_t m_instance = -1;
    int32_t m_frameCount = 0;
};

class ModelDrawer : public ModelObject {
public:
    static constexpr uint32_t kDrawFlags = 0x8000000u;

    virtual void Update();
    virtual void Draw();
    // Frame 0 and the object's motion of that name; its frame count (0 when there is none).
    void SetMotion(const char* name);

    void SetPosition(float x, float y, float z) { m_position[0] = x; m_position[1] = y; m_position[2] = z; }
    void SetScale(float x, float y, float z) { m_scale[0] = x; m_scale[1] = y; m_scale[2] = z; }
    void SetRotation(float x, float y, float z) { m_rotation[0] = x; m_rotation[1] = y; m_rotation[2] = z; }
    void SetLayer(uint32_t layer) { m_layer = layer; }
    uint32_t GetLayer() const { return m_layer; }
    void SetFrame(int32_t frame) { m_frame = frame; }
    int32_t GetFrame() const { return m_frame; }

private:
    int32_t m_frame = 0;
    float m_position[3] = {0, 0, 0};
    float m_scale[3] = {1, 1, 1};
    float m_rotation[3] = {0, 0, 0};   // radians
    uint32_t m_layer = 15;
};

class SimpleShadowDrawer : public ModelObject {
public:
    static constexpr uint32_t kMarkFlags = 0x28000000u, kMarkStencil = 0x50710u;
    static constexpr uint32_t kCutFlags = 0x20040000u, kCutStencil = 0x90710u;
    static constexpr uint32_t kShadowFlags = 0x18000000u, kShadowStencil = 0x110500u;
    static constexpr uint32_t kMarkColour = 0xFF000000u;

    virtual void Update() {}
    virtual void Draw();

    void SetFrameCounter(int32_t counter) { m_counter = counter; }
    void SetPosition(float x, float y, float z) { m_position[0] = x; m_position[1] = y; m_position[2] = z; }
    void SetOffset(float x, float y, float z) { m_offset[0] = x; m_offset[1] = y; m_offset[2] = z; }
    void SetScaleA(float x, float y, float z) { m_scaleA[0] = x; m_scaleA[1] = y; m_scaleA[2] = z; }
    void SetScaleB(float x, float y, float z) { m_scaleB[0] = x; m_scaleB[1] = y; m_scaleB[2] = z; }
    void SetRotation(float x, float y, float z) { m_rotation[0] = x; m_rotation[1] = y; m_rotation[2] = z; }
    void SetColour(uint32_t colour) { m_colour = colour; }
    uint32_t GetColour() const { return m_colour; }
    void SetLayer(uint32_t layer) { m_layer = layer; }
    uint32_t GetLayer() const { return m_layer; }
    const float* GetScaleA() const { return m_scaleA; }

private:
    int32_t m_unread = -1;
    int32_t m_counter = 0;
    float m_position[3] = {0, 0, 0};
    float m_offset[3] = {0, -2.0f, 0};
    float m_scaleA[3] = {1, 1, 1};
    float m_scaleB[3] = {1, 1, 1};
    float m_rotation[3] = {0, 0, 0};
    uint32_t m_colour = 0xA0000000u;
    uint32_t m_layer = 15;
};

} // namespace Scene::Common::ObjectDraw
