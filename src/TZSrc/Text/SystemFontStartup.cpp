#include "TZSrc/Text/SystemFontStartup.h"

#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/Text/TZ_CFontBase.h"

namespace {

constexpr const char* kToolFontImage = "Font00.hip";

int32_t Broken(const std::string& what)
{
    ReportFatalError("\"%s\" (file buffer slot %u) is broken: %s", kSystemFontPackagePath, kSystemFontPackageSlot,
                     what.c_str());
    return 0;
}

std::string ImageName(const QX_CPackage& images, uint32_t i)
{
    const char* name = images.GetFileName(i);
    return name ? "\"" + std::string(name) + "\"" : "number " + std::to_string(i);
}

// A texture list of kind 1 holding the image, sized to it; its handle, or -1 with the
// reason in `why`.
int32_t MakeTexture(GAME_CClassGenerator& generator, const uint8_t* data, uint32_t size, float* width, float* height,
                    std::string* why)
{
    QX_CTextureListFactory* lists = generator.GetTextureListFactory(1);
    QX_CTextureFactory* hip = generator.GetTextureFactory(0);
    if (!lists || !hip) {
        *why = "the renderer makes no static texture lists or HIP images";
        return -1;
    }
    TextureListManager* table = TextureListManager::GetInstance();
    int32_t handle = -1;
    if (!table->AddItem(lists, &handle)) {
        *why = "the texture-list table is full";
        return -1;
    }
    QX_CTextureList* list = table->GetTextureList(handle);
    if (!list || !list->Alloc(1) || !list->AddTexture(data, hip, nullptr, size)) {
        *why = "its texture list could not take it";
        return -1;
    }
    QX_CTexture* texture = list->GetTexture(0);
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        *why = "it is not a HIP image";
        return -1;
    }
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);
    *width = static_cast<float>(texture->GetWidth());
    *height = static_cast<float>(texture->GetHeight());
    return handle;
}

} // namespace

int32_t InitSystemFont()
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    const uint8_t* buffer = files.GetBuffer(kSystemFontPackageSlot);
    if (!buffer)
        return Broken("it was not loaded");
    return LoadSystemFontPackage(buffer, static_cast<size_t>(files.GetSize(kSystemFontPackageSlot)));
}

int32_t LoadSystemFontPackage(const void* package, size_t size)
{
    std::string error;
    QX_CPackage fonts;
    if (!package || !fonts.Open(package, size, "Font.pac", &error))
        return Broken(error.empty() ? "it is empty" : error);
    if (fonts.GetFileNum() < 2)
        return Broken("it holds " + std::to_string(fonts.GetFileNum()) +
                      " entries, not a glyph table and a package of font images");
    QX_CPackage images;
    if (!images.Open(fonts.GetFileData(1), fonts.GetFileSize(1), "font images", &error))
        return Broken("entry 1 is not a package of font images: " + error);

    GAME_CClassGenerator* generator = GetClassGenerator();
    if (!generator)
        return Broken("there is no renderer to make its images into textures");
    FontManager* manager = FontManager::GetInstance();
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        float width = 0.0f, height = 0.0f;
        std::string why;
        const int32_t texture =
            MakeTexture(*generator, images.GetFileData(i), images.GetFileSize(i), &width, &height, &why);
        if (texture < 0)
            return Broken("font image " + ImageName(images, i) + ": " + why);

        const char* name = images.GetFileName(i);
        int32_t handle = -1;
        if (name && std::strcmp(name, kToolFontImage) == 0) {
            QX_CFontFactory_Tool factory;
            if (!manager->AddFont(&factory, &handle))
                return Broken("font image " + ImageName(images, i) + ": the font table is full");
            auto* font = static_cast<QX_CFont_Tool*>(manager->GetFont(handle));
            if (!font->SetFontData(fonts.GetFileData(0), fonts.GetFileSize(0)))
                return Broken("entry 0 is not a glyph table");
            font->SetTexture(texture, width, height);
        } else {
            TZ_CFontFactory_SystemFont factory;
            if (!manager->AddFont(&factory, &handle))
                return Broken("font image " + ImageName(images, i) + ": the font table is full");
            manager->GetFont(handle)->m_textureHandle = texture;
        }
    }
    return 1;
}
