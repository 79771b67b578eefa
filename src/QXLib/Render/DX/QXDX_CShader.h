#pragma once
// The device shader: an effect (one GPU program per technique and pass, parameters found
// by semantic) with its vertex declaration, and the table of parameter bindings by
// semantic id that the concrete shader classes fill.
#include "QXLib/Render/QX_CShader.h"

#include <cstdint>
#include <memory>

namespace plat::gpu {
class Effect;
class VertexDeclaration;
} // namespace plat::gpu

class QXDX_CShader : public QX_CShader {
public:
    struct Binding {
        int32_t semantic = 0;
        int32_t handle = -1;   // the effect's parameter, -1 when the effect has none
    };

    QXDX_CShader();
    // Frees the binding array.
    ~QXDX_CShader() override;

    int Begin(int32_t technique) override;
    // Passes report success whatever the effect answers.
    int BeginPass(uint32_t pass) override;
    int EndPass() override;
    int End() override;
    int Create(const QX_ShaderDesc& desc) override;
    int SetMatrix(int32_t semantic, const float* matrix) override;
    int SetMatrixArray(int32_t semantic, const float* matrices, uint32_t count) override;
    int SetFloat(int32_t semantic, const float* value) override;
    int SetFloat2(int32_t semantic, const float* values) override;
    int SetFloat3(int32_t semantic, const float* values) override;
    int SetVector(int32_t semantic, const float* values) override;
    int SetTexture(int32_t semantic, int32_t textureList, int32_t index, uint32_t flags) override;
    // Class-specific: allocates and adds the class's bindings.
    virtual int BindParameters(const QX_ShaderDesc& desc) = 0;

    // Room for n bindings; 0 when already allocated.
    int AllocBindings(int32_t n);
    // Looks the effect parameter up by the semantic's name and appends the binding (a
    // semantic the effect does not declare gets no handle). 0 only when there is no room.
    int AddBinding(int32_t semantic);

    plat::gpu::Effect* GetEffect() const { return m_effect.get(); }
    const plat::gpu::EffectDesc* GetEffectDesc() const { return m_effectDesc; }
    // The effect's technique index of technique number i (-1 when it has none).
    int32_t GetTechniqueHandle(int i) const { return i >= 0 && i < kTechniqueCount ? m_techniques[i] : -1; }
    int32_t GetBindingCount() const { return m_bindingCount; }
    const Binding* GetBinding(int32_t i) const { return i >= 0 && i < m_bindingCount ? &m_bindings[i] : nullptr; }
    // The technique Begin selected last.
    int32_t GetCurrentTechnique() const { return m_currentTechnique; }

protected:
    int32_t FindHandle(int32_t semantic) const;

    std::unique_ptr<plat::gpu::VertexDeclaration> m_declaration;
    std::unique_ptr<plat::gpu::Effect> m_effect;
    const plat::gpu::EffectDesc* m_effectDesc = nullptr;
    int32_t m_techniques[kTechniqueCount];
    int32_t m_word = 1;
    Binding* m_bindings = nullptr;
    int32_t m_bindingCount = 0;
    int32_t m_bindingCapacity = 0;
    int32_t m_currentTechnique = 0;
    // The handle of each engine semantic's first binding (-1: none), so that setting a
    // parameter, done many times per drawn node, finds it without a search.
    int32_t m_handleBySemantic[QX_SEM_COUNT];
};

// The one process-wide effect pool. Every effect is made on the renderer's device, which
// shares the parameters declared shared between all its effects, so the pool only records
// that start-up created it.
class EffectPool {
public:
    static EffectPool* GetInstance();
    int Create();
    int IsCreated() const { return m_created; }

private:
    int m_created = 0;
};
