/*
 * Turns one image in memory into a texture list holding a single texture and returns the list's
 * handle, or -1 with a reason. Each step needs the one before: the factories, a table entry, the
 * filled list, then the size and format that Create takes.
 */
#include "TZSrc/System/GAME_ImageTexture.h"

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/System/GAME_CClassGenerator.h"

int32_t GAME_MakeImageTexture(int32_t imageKind, const uint8_t* data, uint32_t size, float* width, float* height,
                              std::string* why)
{
    // Stands in for a null why, so the failure paths can write the reason unconditionally. Success
    // leaves why untouched.
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    GAME_CClassGenerator* generator = GetClassGenerator();
    QX_CTextureListFactory* lists = generator ? generator->GetTextureListFactory(1) : nullptr;
    QX_CTextureFactory* images = generator ? generator->GetTextureFactory(imageKind) : nullptr;
    if (!lists || !images) {
        reason = imageKind == kImageKindDds ? "the renderer makes no static texture lists or DDS images"
                                            : "the renderer makes no static texture lists or HIP images";
        return -1;
    }
    TextureListManager* table = TextureListManager::GetInstance();
    int32_t handle = -1;
    if (!table->AddItem(lists, &handle)) {
        reason = "the texture-list table is full";
        return -1;
    }
    QX_CTextureList* list = table->GetTextureList(handle);
    if (!list || !list->Alloc(1) || !list->AddTexture(data, images, nullptr, size)) {
        reason = "its texture list could not take it";
        return -1;
    }
    QX_CTexture* texture = list->GetTexture(0);
    // The size doubles as the format test: a width or height of 0 or less is reported as data of
    // the wrong kind.
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        reason = imageKind == kImageKindDds ? "it is not a DDS image" : "it is not a HIP image";
        return -1;
    }
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);
    // The sizes are written on success alone, and either pointer may be null.
    if (width)
        *width = static_cast<float>(texture->GetWidth());
    if (height)
        *height = static_cast<float>(texture->GetHeight());
    return handle;
}
