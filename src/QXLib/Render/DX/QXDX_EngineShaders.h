/*
 * Declares a shader class and a factory class for each engine shader, all used through the
 * QX_CShader and QX_CShaderFactory bases. The shader classes differ mainly in their BindParameters
 * override, which receives the QX_ShaderDesc. The screen-space branch adds a size: a factory takes
 * width and height in its constructor and holds them for Create, while the shader takes its own
 * copy from the descriptor through SetScreenSize. The world, particle and model factories declare
 * no fields of their own.
 */
#pragma once
// The fifteen engine shaders (shader numbers 0-14) and their factories. Each class binds
// its effect's parameters by semantic id; the screen-space classes also keep the screen size
// they were created with and set it at once.
#include "QXLib/Render/DX/QXDX_CShader.h"

class QXDX_CWorldNoTex : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CWorldTexBorad : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CWorldTexBasicModel : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CWorldTexBasicModel_ShadowMap : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};

// Screen-space shaders keep the screen size.
class QXDX_CScreenShader : public QXDX_CShader {
public:
    // Both getters return 0 until SetScreenSize has run, so code that divides by the size has to
    // wait for that call.
    float GetScreenWidth() const { return m_screenWidth; }
    float GetScreenHeight() const { return m_screenHeight; }

protected:
    // Protected, so a derived class sets the size from its descriptor and outside code can only
    // read it.
    void SetScreenSize(const QX_ShaderDesc& desc);
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
};
class QXDX_CScreenNoTex : public QXDX_CScreenShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CScreenTex : public QXDX_CScreenShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
// Inherits BindParameters from QXDX_CScreenTex unchanged, as do the next two classes, so a change
// to that method reaches four shaders at once. One that needs a further parameter must get its own
// override.
class QXDX_CScreen3DTex : public QXDX_CScreenTex {};
class QXDX_CScreenTexPalBiLinear : public QXDX_CScreenTex {};
class QXDX_CScreenTexVolumUp : public QXDX_CScreenTex {};
// Derives from QXDX_CScreenShader directly, so changes to the binding in QXDX_CScreenTex do not
// reach it.
class QXDX_CPostEffectBlur : public QXDX_CScreenShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CParticle : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CParticlePal : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CWorldPolyLine : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CWorldModelPlaneUV : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};
class QXDX_CShiningModel : public QXDX_CShader {
public:
    int BindParameters(const QX_ShaderDesc& desc) override;
};

// Factories: Create makes the shader and calls its Create; the object is returned even
// when that failed. The screen-space factories carry the screen size they were built with.
class QXDX_CShaderFactory_WorldNoTex : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_WorldTexBorad : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_WorldTexBasicModel : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_WorldTexBasicModel_ShadowMap : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CScreenShaderFactory : public QX_CShaderFactory {
public:
    // There is no default constructor, so a screen-space factory cannot be made without a size.
    // The values are stored without a range check.
    QXDX_CScreenShaderFactory(float width, float height) : m_width(width), m_height(height) {}

protected:
    float m_width;
    float m_height;
};
// The using declaration inherits the two-float constructor; without it this class could not be
// built with a size. The other screen-space factories rely on the same line.
class QXDX_CShaderFactory_ScreenNoTex : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_ScreenTex : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_Screen3DTex : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_ScreenTexPalBiLinear : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_PostEffectBlur : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_Particle : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_ParticlePal : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_WorldPolyLine : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
// Stands among the world factories, while its shader class sits beside the other QXDX_CScreenTex
// derivatives. The two orders of declaration differ, so a position in this header does not pair a
// shader with its factory.
class QXDX_CShaderFactory_ScreenTexVolumUp : public QXDX_CScreenShaderFactory {
public:
    using QXDX_CScreenShaderFactory::QXDX_CScreenShaderFactory;
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_WorldModelPlaneUV : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
class QXDX_CShaderFactory_ShiningModel : public QX_CShaderFactory {
public:
    QX_CShader* Create() override;
};
