#pragma once
// Internal to the platform layer: parameter storage and technique bookkeeping shared by
// the GPU back ends' effects.
#include "platform/gpu/Gpu.h"

#include <map>
#include <memory>

namespace plat::gpu::detail {

struct ParamValue {
    std::vector<float> floats;      // components (16 per matrix, row-major)
    BaseTexture* texture = nullptr;
    SamplerDesc sampler;
    uint64_t version = 1;           // changes with every set
};

// Values of the parameters marked shared, one per name for all effects of a device.
struct SharedParams {
    std::map<std::string, ParamValue> values;
};

uint32_t FloatsOf(const ParameterDesc& p);

class EffectBase : public Effect {
public:
    EffectBase(EffectDesc desc, std::shared_ptr<SharedParams> shared);

    const EffectDesc& Desc() const override { return desc_; }

    bool SetFloat(ParamHandle p, float v) override;
    bool SetFloatArray(ParamHandle p, const float* v, uint32_t count) override;
    bool SetVector(ParamHandle p, const math::Vec4& v) override;
    bool SetMatrix(ParamHandle p, const math::Matrix& m) override;
    bool SetMatrixArray(ParamHandle p, const math::Matrix* m, uint32_t count) override;
    bool SetInt(ParamHandle p, int32_t v) override;
    bool SetBool(ParamHandle p, bool v) override;
    bool SetTexture(ParamHandle p, BaseTexture* texture) override;
    bool SetSampler(ParamHandle p, const SamplerDesc& s) override;
    bool GetFloats(ParamHandle p, float* out, uint32_t count) const override;
    BaseTexture* GetTexture(ParamHandle p) const override;

    bool SetTechnique(int32_t technique) override;
    // Nothing to build where there are no programs (the recording device).
    bool BuildPrograms(std::string*) override { return true; }
    int32_t CurrentTechnique() const override { return technique_; }

    const ParamValue& Value(ParamHandle p) const { return *values_[size_t(p)]; }

    // A lower bound of the output alpha with the current values, when the description says
    // how the alpha is made (EffectDesc::alpha): the texture's smallest alpha (a step less,
    // for filtering; the border's alpha where the sampler may reach it) times the colour's w.
    // `vertexColour` tells whether the interpolated vertex alpha multiplies it too. False
    // when the description says nothing or the texture is missing.
    bool LeastAlpha(float& least, bool& vertexColour) const;

protected:
    // Called after a parameter changed (the recording device logs it).
    virtual void OnParamSet(ParamHandle, const ParamValue&) {}

    bool Valid(ParamHandle p) const { return p >= 0 && size_t(p) < desc_.parameters.size(); }
    bool SetFloats(ParamHandle p, const float* v, uint32_t n, bool matrix);
    static uint64_t NextVersion();

    EffectDesc desc_;
    std::shared_ptr<SharedParams> shared_;
    std::vector<ParamValue> own_;
    std::vector<ParamValue*> values_;
    ParamHandle alphaTexture_ = kNoParam, alphaColour_ = kNoParam;   // from desc_.alpha
    int32_t technique_ = 0;
    bool begun_ = false;
    int32_t pass_ = -1;
};

} // namespace plat::gpu::detail
