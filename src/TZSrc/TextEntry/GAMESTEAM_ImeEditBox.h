#pragma once
// The edit box with input-method support: window messages go to the input-method layer
// first; the composition is drawn under the caret; finished text arrives as one result
// message per UTF-16 unit. One instance, made on first use.
#include "TZSrc/TextEntry/GAMESTEAM_EditBox.h"
#include "platform/Messages.h"

class GAMESTEAM_ImeEditBox : public GAMESTEAM_EditBox {
public:
    static GAMESTEAM_ImeEditBox& GetInstance();

    GAMESTEAM_ImeEditBox();

    // Starts the input-method layer for the window and enables it.
    static void Initialize(plat::WindowHandle window);
    // Disables the input-method layer and shuts it down.
    static void Uninitialize();
    // Composition start and input-language changes, while the layer is enabled; true
    // when handled (the message goes no further).
    static bool OnImeNotify(uint32_t message);
    // The window procedure's first stop: OnImeNotify, then the instance's MsgProc. True
    // when either handled the message (the procedure then answers 0).
    static bool HandleWindowMessage(plat::WindowHandle window, uint32_t message, uint64_t wparam, int64_t lparam);
    // Set between the start and the end of a composition.
    static bool IsComposing() { return s_composing; }
    // The instance back to its first state, composing flag cleared (tests).
    static void ResetForTests();

    bool MsgProc(uint32_t message, uint64_t wparam, int64_t lparam) override;
    void SetDefaultRect() override;
    void Render() override;
    // Enables or disables the input-method layer by the IME-allowed flag, then activates.
    void Activate() override;
    // Takes the unfinished composition as typed text, disables the input-method layer and
    // deactivates.
    void Deactivate(int32_t result) override;

    // reading: the reading window (up to 4 entries), else the candidate list (up to 10).
    virtual void RenderCandidateReadingWindow(bool reading);
    virtual void RenderComposition();

    void SetImeEnabled(bool allowed) { imeAllowed_ = allowed ? 1 : 0; }
    bool IsImeAllowed() const { return imeAllowed_ != 0; }

    const QX_CUniBuffer& GetCompositionBuffer() const { return composition_; }
    // Where the composition was last drawn (the candidate window hangs below it).
    int32_t GetCompositionX() const { return compX_; }
    int32_t GetCompositionY() const { return compY_; }
    const Rect& GetCandidateRect() const { return candidateRect_; }
    int32_t GetSelectedCandidateOffset() const { return selCandidateOffset_; }
    int32_t GetSelectedCandidateLength() const { return selCandidateLength_; }

    // Colours in order: reading text, window, selected text, selected background;
    // candidate text, window, selected text, selected background; composition text,
    // window; then eight for the input method's own indicator and caret.
    uint32_t colours[18] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF339980u, 0xFFCFCFCFu, 0xFF000000u,
                            0xFFFFFFFFu, 0xFF339980u, 0xFFFFFFFFu, 0xFF000000u, 0xFF00FF00u, 0xFFFFFFFFu,
                            0xFF3399FFu, 0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};

private:
    static bool s_composing;

    int32_t imeCursor_ = -1;
    QX_CUniBuffer composition_;
    QX_CUniBuffer candidateLine_;
    int32_t selCandidateOffset_ = 0;
    int32_t selCandidateLength_ = 0;
    Rect candidateRect_;
    int32_t compX_ = 0;
    int32_t compY_ = 0;
    int32_t imeAllowed_ = 0;
    plat::WindowHandle window_ = 0;
};

// COM has no counterpart here; kept as the start-up step's first call. Returns 1.
int32_t InitializeCom();

// A per-window input-method state record owned by the application object; Reset empties
// its texts and zeroes its counters.
class ImeProc {
public:
    virtual ~ImeProc() = default;
    virtual void Reset();

    char16_t composition[256] = {};
    char16_t reading[32] = {};
    int32_t cursor = 0;
    int32_t candidateCount = 0;
    int32_t selectedCandidate = 0;
};
