#pragma once
// The renderer's text steps: at the end of a frame every queued text request becomes
// render-stream nodes (glyph quads per font page, or one system-font node), inline icons
// are drawn through the legacy icon drawer, and the render controller rewinds and clears
// the queue. Installed on the renderer with Install().
#include "QXLib/Render/DX/QXDX_CRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QX_SystemGlyphCache;

// Text flags of the queued layout (request word 11) beyond the alignment bytes.
constexpr uint32_t QX_QTEXT_FIXED_ADVANCE = 0x10000;
constexpr uint32_t QX_QTEXT_UTF16 = 0x20000;
constexpr uint32_t QX_QTEXT_SYSTEM_FONT = 0x80000;
constexpr uint32_t QX_QTEXT_ESCAPES = 0x2000000;
constexpr uint32_t QX_QTEXT_ROTATE = 0x4000000;
constexpr uint32_t QX_QTEXT_CENTRE_LINES = 0x8000000;

class QX_TextRenderService final : public QXDX_TextService {
public:
    static constexpr float kIconAdvance = 36.0f;
    static constexpr uint32_t kNodeState = 0x70C1102u;

    QX_TextRenderService();
    ~QX_TextRenderService() override;
    static QX_TextRenderService* GetInstance();
    // Installs (or with false removes) the service on the renderer.
    static void Install(bool on = true);

    int LayOutQueuedText(QXDX_CRenderer& renderer) override;
    void ClearInlineIconFlag() override { m_iconsDrawn = false; }
    int DrawInlineIcons() override;
    // Draws the glyphs that the layout step prepared for the node's request, from the
    // glyph cache; 1 when there was nothing to draw.
    int DrawSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node) override;
    bool DigestSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node, QX_FrameDigest& digest) override;
    // Every system font name maps to the default plat::font face; the height is the cell
    // height (ascent plus descent). The font takes the renderer's next font slot.
    int CreateFont(const char* face, const char* file, int32_t height) override;
    void SetTextSettings(const uint32_t* record) override;
    void RewindText() override;
    void ClearText() override;

    struct SystemFont {
        std::string face;
        int32_t height = 0;      // cell height
        int32_t pixelSize = 0;   // the face's em size that gives that cell height
    };
    const std::vector<SystemFont>& GetSystemFonts() const { return m_systemFonts; }
    // The glyphs of the system fonts (made on first use).
    QX_SystemGlyphCache& GetGlyphCache();

    // What the layout step prepared for one system-font request this frame.
    struct SystemDraw {
        int32_t request = -1;
        int32_t vertexAlloc = -1;
        int32_t indexAlloc = -1;
        int32_t quads = 0;
    };
    const std::vector<SystemDraw>& GetSystemDraws() const { return m_systemDraws; }

private:
    int LayOutRequest(QXDX_CRenderer& renderer, int32_t index);
    int PrepareSystemText(QXDX_CRenderer& renderer, int32_t index);

    bool m_iconsDrawn = false;
    std::vector<SystemFont> m_systemFonts;
    std::unique_ptr<QX_SystemGlyphCache> m_cache;
    std::vector<SystemDraw> m_systemDraws;
    std::unique_ptr<QX_CRenderStreamNode> m_drawNode;
    // The node a system-font text node draws as (in m_drawNode); null when it draws nothing,
    // with `failed` set when that is a failure (no glyph cache texture).
    QX_CRenderStreamNode* SystemTextNode(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node, bool* failed);
};
