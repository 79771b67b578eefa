/*
 * Opens the font package, opens the package of images nested in its entry 1, and turns each image
 * into a texture and a font table entry, in package order. InitSystemFont only fetches the
 * resident buffer; the load itself works on the memory it is given. The first problem found stops
 * the load through Broken.
 */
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
#include "TZSrc/System/GAME_ImageTexture.h"
#include "TZSrc/Text/TZ_CFontBase.h"

namespace {

constexpr const char* kToolFontImage = "Font00.hip";

// Answers 0 so that a caller can report and fail in one return statement.
int32_t Broken(const std::string& what)
{
    ReportFatalError("\"%s\" (file buffer slot %u) is broken: %s", kSystemFontPackagePath, kSystemFontPackageSlot,
                     what.c_str());
    return 0;
}

std::string ImageName(const QX_CPackage& images, uint32_t i)
{
    // An entry without a name is shown by its index instead.
    const char* name = images.GetFileName(i);
    return name ? "\"" + std::string(name) + "\"" : "number " + std::to_string(i);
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
    // A null package skips Open and leaves the error empty, which is why an empty error gets its
    // own words.
    if (!package || !fonts.Open(package, size, "Font.pac", &error))
        return Broken(error.empty() ? "it is empty" : error);
    if (fonts.GetFileNum() < 2)
        return Broken("it holds " + std::to_string(fonts.GetFileNum()) +
                      " entries, not a glyph table and a package of font images");
    QX_CPackage images;
    if (!images.Open(fonts.GetFileData(1), fonts.GetFileSize(1), "font images", &error))
        return Broken("entry 1 is not a package of font images: " + error);

    // Checked before the loop, since each image needs the renderer to become a texture.
    GAME_CClassGenerator* generator = GetClassGenerator();
    if (!generator)
        return Broken("there is no renderer to make its images into textures");
    FontManager* manager = FontManager::GetInstance();
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        float width = 0.0f, height = 0.0f;
        std::string why;
        const int32_t texture =
            GAME_MakeImageTexture(kImageKindHip, images.GetFileData(i), images.GetFileSize(i), &width, &height, &why);
        if (texture < 0)
            return Broken("font image " + ImageName(images, i) + ": " + why);

        const char* name = images.GetFileName(i);
        int32_t handle = -1;
        // The comparison is exact, case included; an unnamed image falls through to the fixed-cell
        // kind.
        if (name && std::strcmp(name, kToolFontImage) == 0) {
            QX_CFontFactory_Tool factory;
            if (!manager->AddFont(&factory, &handle))
                return Broken("font image " + ImageName(images, i) + ": the font table is full");
            // The factory just used decides the font's class, which is what this cast relies on.
            auto* font = static_cast<QX_CFont_Tool*>(manager->GetFont(handle));
            if (!font->SetFontData(fonts.GetFileData(0), fonts.GetFileSize(0)))
                return Broken("entry 0 is not a glyph table");
            font->SetTexture(texture, width, height);
        } else {
            TZ_CFontFactory_SystemFont factory;
            if (!manager->AddFont(&factory, &handle))
                return Broken("font image " + ImageName(images, i) + ": the font table is full");
            // A fixed-cell font has its sheet size from its constructor, so unlike the tool font
            // it takes only the texture handle.
            manager->GetFont(handle)->m_textureHandle = texture;
        }
    }
    return 1;
}
