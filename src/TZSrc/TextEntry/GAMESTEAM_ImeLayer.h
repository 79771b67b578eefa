#pragma once
// The input-method layer under the IME edit box: compositions, candidate lists and
// reading strings from the system, and the delivery of finished text as one result
// message per UTF-16 unit. The installed layer is the platform's (plat::text_input),
// where the system input method draws its own candidate and reading windows, so the
// layer never asks the game to draw them.
#include "platform/Messages.h"

#include <cstdint>
#include <string>

class GAMESTEAM_ImeLayer {
public:
    virtual ~GAMESTEAM_ImeLayer() = default;

    virtual void Initialize(plat::WindowHandle window) = 0;
    virtual void Uninitialize() = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() = 0;
    // Starts / stops the delivery of typed text (while an edit box is active).
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    // Ends the composition and returns its text as finished text.
    virtual std::u16string FinalizeString() = 0;
    // True when the layer consumed the message.
    virtual bool ProcessMessage(uint32_t message, uint64_t wparam, int64_t lparam) = 0;

    virtual bool IsShowingCandidateList() = 0;
    virtual bool IsShowingReadingWindow() = 0;
    virtual bool IsCandidateListVertical() = 0;
    // Candidate i (0-9); an empty text ends the list.
    virtual std::u16string GetCandidate(int32_t index) = 0;
    virtual int32_t GetSelectedCandidate() = 0;
    virtual std::u16string GetCompositionString() = 0;
    virtual std::u16string GetReadingString() = 0;
    // The cursor inside the composition, in UTF-16 units.
    virtual int32_t GetImeCursor() = 0;
    // The primary language of the input language (0x404 Traditional Chinese, ...).
    virtual uint32_t GetPrimaryLanguage() = 0;
    virtual int32_t GetState() = 0;
    // Where the composition is drawn, for the system's candidate window.
    virtual void SetCandidateArea(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
};

// The installed layer: the platform's unless a test installed another.
GAMESTEAM_ImeLayer& GetImeLayer();
// nullptr restores the platform's layer. The caller keeps ownership.
void SetImeLayer(GAMESTEAM_ImeLayer* layer);
