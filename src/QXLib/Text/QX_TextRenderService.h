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

namespace plat::font {
class Face;
}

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

    static QX_TextRenderService* GetInstance();
    // Installs (or with false removes) the service on the renderer.
    static void Install(bool on = true);

    int LayOutQueuedText(QXDX_CRenderer& renderer) override;
    void ClearInlineIconFlag() override { m_iconsDrawn = false; }
    int DrawInlineIcons() override;
    // System-font nodes are not drawn yet: the node is kept in its layer and nothing is
    // drawn for it (answers 0).
    int DrawSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node) override;
    // Every system font name maps to the default plat::font face at the given height.
    int CreateFont(const char* face, const char* file, int32_t height) override;
    void SetTextSettings(const uint32_t* record) override;
    void RewindText() override;
    void ClearText() override;

    struct SystemFont {
        std::string face;
        int32_t height = 0;
    };
    const std::vector<SystemFont>& GetSystemFonts() const { return m_systemFonts; }

private:
    int LayOutRequest(QXDX_CRenderer& renderer, int32_t index);

    bool m_iconsDrawn = false;
    std::vector<SystemFont> m_systemFonts;
};
