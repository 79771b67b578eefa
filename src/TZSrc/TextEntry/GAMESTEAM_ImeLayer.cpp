/*
 * Adapts the platform's text input to the input-method interface: calls that start, stop or finish
 * text go straight to plat::text_input, while the queries about candidate and reading windows give
 * fixed empty answers. GetImeLayer picks between an installed layer and the built-in one. The
 * pointer to the legacy text-entry services is kept here too and stays null until one is set.
 */
#include "TZSrc/TextEntry/GAMESTEAM_ImeLayer.h"

#include "TZSrc/TextEntry/TextEntryLegacyServices.h"
#include "platform/TextInput.h"

namespace ti = plat::text_input;

namespace {

class PlatformImeLayer final : public GAMESTEAM_ImeLayer {
public:
    void Initialize(plat::WindowHandle window) override { ti::Initialize(window); }
    void Uninitialize() override { ti::Shutdown(); }
    void Enable(bool enable) override { ti::SetImeEnabled(enable); }
    bool IsEnabled() override { return ti::IsImeEnabled(); }
    void StartTextInput() override { ti::Start(); }
    void StopTextInput() override { ti::Stop(); }
    std::u16string FinalizeString() override { return ti::FinalizeComposition(); }
    bool ProcessMessage(uint32_t message, uint64_t, int64_t) override
    {
        // The composition itself is kept by the platform; its notices need no further
        // handling.
        return message == ti::kMsgImeStartComposition || message == ti::kMsgImeComposition ||
               message == ti::kMsgImeEndComposition || message == ti::kMsgInputLangChange;
    }
    bool IsShowingCandidateList() override { return false; }
    bool IsShowingReadingWindow() override { return false; }
    bool IsCandidateListVertical() override { return false; }
    // An empty text for index 0 already ends the list, which agrees with the -1 selection and the
    // false window queries.
    std::u16string GetCandidate(int32_t) override { return {}; }
    int32_t GetSelectedCandidate() override { return -1; }
    std::u16string GetCompositionString() override { return ti::GetComposition().text; }
    std::u16string GetReadingString() override { return {}; }
    int32_t GetImeCursor() override { return ti::GetComposition().cursor; }
    uint32_t GetPrimaryLanguage() override { return 0; }
    int32_t GetState() override { return 0; }
    void SetCandidateArea(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        ti::SetCandidateArea(x, y, width, height);
    }
};

GAMESTEAM_ImeLayer* g_layer = nullptr;
ITextEntryLegacyServices* g_legacy = nullptr;

} // namespace

GAMESTEAM_ImeLayer& GetImeLayer()
{
    // Built on the first call, so it is ready even when another static object asks for it during
    // start-up.
    static PlatformImeLayer platformLayer;
    return g_layer ? *g_layer : platformLayer;
}

// Just the pointer is stored, so a layer must be taken out with nullptr before it is destroyed.
void SetImeLayer(GAMESTEAM_ImeLayer* layer) { g_layer = layer; }

ITextEntryLegacyServices* GetTextEntryLegacyServices() { return g_legacy; }
void SetTextEntryLegacyServices(ITextEntryLegacyServices* services) { g_legacy = services; }
