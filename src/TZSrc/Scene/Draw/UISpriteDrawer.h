#pragma once
// Screen-space sprite drawers: the image's pixel size times the scale (cut to whole pixels)
// from the given top-left corner. The UI character adds facing overlays and a highlight
// pass (the base image once more, half transparent, additive).
#include "TZSrc/Scene/Draw/CharacterDrawer.h"

namespace Scene::Common::ObjectDraw {

class UISpriteDrawer : public SpriteDrawer {
public:
    void Draw(const float position[3], int32_t facing) override;
    void SetScale(float x, float y, float z = 1.0f) { m_scaleX = x; m_scaleY = y; m_scaleZ = z; }

protected:
    // Texture `index` of `list` at (x, y) with these flags, depth and last word.
    bool DrawScreenImage(int32_t list, int32_t index, int32_t paletteIndex, float x, float y, int32_t facing,
                         uint32_t flags, float depth, uint32_t colour, uint32_t blend, uint32_t last);

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_scaleZ = 1.0f;   // kept for owners; not read
};

class UICharacterDrawer : public UISpriteDrawer {
public:
    using CharacterTextureList = RegistryProvider;
    static constexpr uint32_t kScreenFlag = 0x100000u;
    static constexpr uint32_t kHighlightColour = 0x7FFFFFFFu;
    static constexpr uint32_t kHighlightBlend = 2;

    explicit UICharacterDrawer(const TextureHandleList* list);
    void Draw(const float position[3], int32_t facing) override;
    virtual void DrawIndexed(const float position[3], int32_t facing);

    void SetCell(const char* name);
    // Another registry (a costume change); the cell lookup stays until the next SetCell.
    void SetList(const TextureHandleList* list) { m_list.SetList(list); }
    void SelectPalette(int32_t index);
    void SetDepth(float depth) { m_depth = depth; }
    void SetLastWord(int32_t word) { m_last = word; }
    void SetHighlight(int32_t on) { m_highlight = on; }
    const CellLookup& GetCell() const { return m_cell; }

private:
    void DrawAll(const float position[3], int32_t facing, bool indexed);

    CharacterTextureList m_list;
    CellLookup m_cell;
    float m_depth = 0.0f;
    int32_t m_last = 0;
    int32_t m_highlight = 0;
};

} // namespace Scene::Common::ObjectDraw
