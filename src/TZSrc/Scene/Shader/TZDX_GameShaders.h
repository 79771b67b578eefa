#pragma once
// The game's effect shaders: 54 shader classes under the shader numbers 15-68, each with
// its factory. Every class binds a fixed list of semantics (its binding group) and, for the
// screen effects, sets the screen width and height it was created with; the rest (effect,
// techniques, values per draw, passes) is the device shader base's.
#include "QXLib/Render/DX/QXDX_CShader.h"

#include <cstdint>

// Every game shader: number, class, factory name without `TZDX_CShaderFactory_`, binding
// group, pass count.
#define TZDX_GAME_SHADER_LIST(X)                                                                     \
    X(15, TZDX_CSpriteShadowMap, SpriteShadowMap, 22, 1)                                             \
    X(16, TZDX_CFadeEffectPolygon, FadeEffectPolygon, 5, 1)                                          \
    X(17, TZDX_CFadeEffectSpiral, FadeEffectSpiral, 6, 1)                                            \
    X(18, TZDX_CFadeEffectBreak, FadeEffectBreak, 3, 1)                                              \
    X(19, TZDX_CFadeEffectCrossFade, FadeEffectCrossFade, 4, 1)                                      \
    X(20, TZDX_CDistortionTexture, DistortionTexture, 2, 1)                                          \
    X(21, QXDX_CScreenTexYClipping, ScreenTexYClipping, 1, 1)                                        \
    X(22, TZDX_CFloreDecal, FloreDecal, 7, 1)                                                        \
    X(23, TZDX_CWorldBillBoardModel, WorldBillBoardModel, 26, 1)                                     \
    X(24, TZDX_CMotionBlur, MotionBlur, 14, 1)                                                       \
    X(25, TZDX_CMotionBlurGaussianX, MotionBlurGaussianX, 14, 1)                                     \
    X(26, TZDX_CMotionBlurGaussianY, MotionBlurGaussianY, 14, 1)                                     \
    X(27, TZDX_CMotionBlurMask, MotionBlurMask, 15, 1)                                               \
    X(28, TZDX_CMotionBlurMaskGaussianX, MotionBlurMaskGaussianX, 15, 1)                             \
    X(29, TZDX_CMotionBlurMaskGaussianY, MotionBlurMaskGaussianY, 15, 1)                             \
    X(30, TZDX_CScreenCompTex_Alp, ScreenCompTex_Alp, 16, 1)                                         \
    X(31, TZDX_CScreenCompTex_AlpAlp, ScreenCompTex_AlpAlp, 17, 1)                                   \
    X(32, TZDX_CScreenCompTex_AlpAlpAlp, ScreenCompTex_AlpAlpAlp, 18, 1)                             \
    X(33, TZDX_CScreenCompTex_Add, ScreenCompTex_Add, 16, 1)                                         \
    X(34, TZDX_CScreenCompTex_AddAdd, ScreenCompTex_AddAdd, 17, 1)                                   \
    X(35, TZDX_CScreenCompTex_AddAddAdd, ScreenCompTex_AddAddAdd, 18, 1)                             \
    X(36, TZDX_CScreenCompTex_Mul, ScreenCompTex_Mul, 16, 1)                                         \
    X(37, TZDX_CScreenCompTex_MulMul, ScreenCompTex_MulMul, 17, 1)                                   \
    X(38, TZDX_CScreenCompTex_MulMulMul, ScreenCompTex_MulMulMul, 18, 1)                             \
    X(39, TZDX_CScreenCompTex_AddAlp, ScreenCompTex_AddAlp, 17, 1)                                   \
    X(40, TZDX_CScreenCompTex_AddAlpAlp, ScreenCompTex_AddAlpAlp, 18, 1)                             \
    X(41, TZDX_CScreenCompTex_AddMul, ScreenCompTex_AddMul, 17, 1)                                   \
    X(42, TZDX_CScreenCompTex_AddMulMul, ScreenCompTex_AddMulMul, 18, 1)                             \
    X(43, TZDX_CScreenCompTex_AddOvl, ScreenCompTex_AddOvl, 17, 1)                                   \
    X(44, TZDX_CScreenCompTex_Mask, ScreenCompTex_Mask, 9, 1)                                        \
    X(45, TZDX_CScreenCompTex_MaskMul, ScreenCompTex_MaskMul, 9, 1)                                  \
    X(46, TZDX_CScreenCompTex_Vesprel, ScreenCompTex_Vesprel, 19, 1)                                 \
    X(47, TZDX_CLightBloomPickupLuminance, LightBloomPickupLuminance, 13, 1)                         \
    X(48, TZDX_CLightBloomGaussianX, LightBloomGaussianX, 12, 1)                                     \
    X(49, TZDX_CLightBloomGaussianY, LightBloomGaussianY, 12, 1)                                     \
    X(50, TZDX_CScreenTexBiLinear, ScreenTexBiLinear, 20, 1)                                         \
    X(51, TZDX_CScreenTexAlphaDiscard, ScreenTexAlphaDiscard, 20, 1)                                 \
    X(52, TZDX_CGradationMask, GradationMask, 10, 1)                                                 \
    X(53, TZDX_CGradationMaskBiLinear, GradationMaskBiLinear, 10, 1)                                 \
    X(54, TZDX_CGradationMaskWrap, GradationMaskWrap, 10, 1)                                         \
    X(55, TZDX_CGradationMaskBiLinearWrap, GradationMaskBiLinearWrap, 10, 1)                         \
    X(56, TZDX_CGradationFlash, GradationFlash, 10, 1)                                               \
    X(57, TZDX_CGradationFlashBiLinear, GradationFlashBiLinear, 10, 1)                               \
    X(58, TZDX_CLightBloomDraw_Tex2, LightBloomDraw_Tex2, 11, 1)                                     \
    X(59, TZDX_CWorldModelLinearVertexColor, WorldModelLinearVertexColor, 28, 1)                     \
    X(60, TZDX_CWorldBillBoardModelLinearVertexColor, WorldBillBoardModelLinearVertexColor, 27, 1)   \
    X(61, TZDX_CScreenWrapTex, ScreenWrapTex, 21, 1)                                                 \
    X(62, TZDX_CFullScreenCompTex, FullScreenCompTex, 9, 1)                                          \
    X(63, TZDX_CStormwarden, Stormwarden, 23, 1)                                                     \
    X(64, TZDX_CFluctuationTexture, FluctuationTexture, 8, 1)                                        \
    X(65, TZDX_CToonShader, ToonShader, 25, 2)                                                       \
    X(66, TZDX_CUNI_PANI, UNI_PANI, 20, 2)                                                           \
    X(67, TZDX_CToneRange, ToneRange, 24, 1)                                                         \
    X(68, TZDX_CScreenCompTex_Sub, ScreenCompTex_Sub, 16, 1)

// The base of every game shader class: binds its group's semantics in order and, for the
// groups that take it, sets the screen size from the creation record.
class TZDX_CGameShader : public QXDX_CShader {
public:
    explicit TZDX_CGameShader(int32_t number) : m_number(number) {}

    // Room for the group's entries, each semantic bound in order (a semantic the effect
    // lacks binds no handle), the screen size set where the group takes it, the class's
    // pass count; the model effects' scroll, colour and fog values start neutral. 1.
    int BindParameters(const QX_ShaderDesc& desc) override;

    int32_t GetNumber() const { return m_number; }
    float GetScreenWidth() const { return m_screenWidth; }
    float GetScreenHeight() const { return m_screenHeight; }

private:
    int32_t m_number;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
};

// Factories hold the screen size given at registration. Create makes the shader (empty
// binding list, pass count 1) and calls its Create with the class's effect and vertex
// layout; the object is returned even when that failed.
class TZDX_CGameShaderFactory : public QX_CShaderFactory {
public:
    TZDX_CGameShaderFactory(float screenWidth, float screenHeight) : m_width(screenWidth), m_height(screenHeight) {}

protected:
    QX_CShader* Finish(TZDX_CGameShader* shader) const;
    float m_width;
    float m_height;
};

#define TZDX_DECLARE_GAME_SHADER(no, Class, Name, group, passes)                                   \
    class Class final : public TZDX_CGameShader {                                                  \
    public:                                                                                        \
        Class() : TZDX_CGameShader(no) {}                                                          \
    };                                                                                             \
    class TZDX_CShaderFactory_##Name final : public TZDX_CGameShaderFactory {                      \
    public:                                                                                        \
        explicit TZDX_CShaderFactory_##Name(float screenWidth = 0.0f, float screenHeight = 0.0f)  \
            : TZDX_CGameShaderFactory(screenWidth, screenHeight)                                   \
        {                                                                                          \
        }                                                                                          \
        QX_CShader* Create() override { return Finish(new Class); }                                \
    };
TZDX_GAME_SHADER_LIST(TZDX_DECLARE_GAME_SHADER)
#undef TZDX_DECLARE_GAME_SHADER

// A binding group: the semantics bound in order and whether the screen size is set.
struct TZDX_ShaderBindingGroup {
    const int32_t* semantics;
    int32_t count;
    bool screenSize;
};
// Group 1-28; null outside.
const TZDX_ShaderBindingGroup* TZDX_GetShaderBindingGroup(int32_t group);
// The binding group and pass count of game shader `number` (0 outside 15-68).
int32_t TZDX_GetGameShaderGroup(int32_t number);
uint32_t TZDX_GetGameShaderPassCount(int32_t number);

// The sprite shadow map's number and the size of the map it draws into.
constexpr int32_t kSpriteShadowMapShader = 15;
constexpr float kShadowMapWidth = 4096.0f;
constexpr float kShadowMapHeight = 3072.0f;

// Start-up: creates every game shader factory and registers it with the renderer under its
// own number, in ascending order (the renderer's shader table must have room for 69
// numbers). The shadow map's factory gets the map size, every other one the screen size.
// 1 when every registration succeeded.
int RegisterGameShaders(float screenWidth, float screenHeight);
