/*
 * Lets a test feed messages to an edit box directly and read back what it drew and which sounds it
 * asked for. TextEntryFixture hooks its own font and recorder into the global services, and its
 * helpers call MsgProc themselves, so no message loop has to run. Drawing lands in the global
 * command buffer, which DrainRects reads and empties, while sounds and frames gather in the
 * recorder.
 */
#pragma once
// Shared pieces of the edit-box tests: the fixed-width font, the render commands the
// boxes push, and a recorder of the legacy layer's frame and sounds.
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/TextEntry/FakeTextEntryFont.h"
#include "TZSrc/TextEntry/GAMESTEAM_EditBox.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"
#include "platform/Messages.h"
#include "platform/TextInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace text_entry_test {

// The rectangles pushed since the last call, in push order.
inline std::vector<RC_Rect> DrainRects()
{
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    std::vector<RC_Rect> out;
    // Next moves the read position and gives the command's offset. A missing command ends the walk
    // early, but the buffer is still reset.
    while (b->HasMore()) {
        uint32_t off = 0;
        b->Next(&off);
        const uint8_t* p = b->GetCommand(off);
        if (!p)
            break;
        uint32_t id = 0;
        // The bytes are copied out, not cast, so alignment does not matter. The id is in the first
        // 4 bytes and the rectangle starts at byte 8.
        std::memcpy(&id, p, 4);
        if (id == QX_RC_RECT) {
            RC_Rect r;
            std::memcpy(&r, p + 8, sizeof r);
            out.push_back(r);
        }
    }
    // Commands of other kinds are lost here too, so a test cannot look for them afterwards.
    b->Reset();
    return out;
}

inline std::vector<RC_Rect> RectsOnLayer(const std::vector<RC_Rect>& all, uint32_t layer)
{
    std::vector<RC_Rect> out;
    for (const RC_Rect& r : all)
        if (r.layer == layer)
            out.push_back(r);
    return out;
}

class RecordingLegacy : public ITextEntryLegacyServices {
public:
    struct Frame {
        int32_t kind;
        float cx, cy, w, h;
        uint32_t layer;
    };
    // Both calls write to one list, so it also shows their order.
    void PlaySeDecide() override { sounds.push_back("se001.wav"); }
    void PlaySeConfirm() override { sounds.push_back("se000.wav"); }
    void DrawWindowFrame(int32_t kind, float cx, float cy, float w, float h, uint32_t layer) override
    {
        frames.push_back({kind, cx, cy, w, h, layer});
    }
    std::vector<std::string> sounds;
    std::vector<Frame> frames;
};

// A running platform text input with the fake font, the legacy recorder and a render
// command buffer.
class TextEntryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetMessagesForTests();
        plat::text_input::ResetForTests();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        SetTextEntryFont(&font);
        SetTextEntryLegacyServices(&legacy);
    }
    void TearDown() override
    {
        // The hooks point at members of this fixture and must be cleared before it is destroyed.
        SetTextEntryFont(nullptr);
        SetTextEntryLegacyServices(nullptr);
        RenderCommandBuffer::GetInstance()->Init(0);
        plat::text_input::ResetForTests();
        plat::ResetMessagesForTests();
    }

    static void Type(GAMESTEAM_EditBox& box, std::u16string_view text)
    {
        for (char16_t u : text)
            box.MsgProc(plat::kMsgChar, u, 0);
    }
    static bool Key(GAMESTEAM_EditBox& box, uint32_t vk, uint32_t mods = 0)
    {
        // The modifiers are global state. They hold for this one message and go back to 0, so they
        // do not leak into the next key.
        plat::text_input::SetHeadlessModifiers(mods);
        const bool handled = box.MsgProc(plat::kMsgKeyDown, vk, 0);
        plat::text_input::SetHeadlessModifiers(0);
        return handled;
    }
    static bool Char(GAMESTEAM_EditBox& box, char16_t ch, uint32_t mods = 0)
    {
        plat::text_input::SetHeadlessModifiers(mods);
        const bool handled = box.MsgProc(plat::kMsgChar, ch, 0);
        plat::text_input::SetHeadlessModifiers(0);
        return handled;
    }
    // One input-method result, one message per unit.
    static void Result(GAMESTEAM_EditBox& box, std::u16string_view text)
    {
        // The last unit carries 1 and those before it 0: "ab" is sent as a with 0, then b with 1.
        // An empty text sends nothing.
        for (size_t i = 0; i < text.size(); ++i)
            box.MsgProc(plat::text_input::kMsgImeResultUnit, text[i], i + 1 == text.size() ? 1 : 0);
    }
    static std::u16string Text(const GAMESTEAM_EditBox& box) { return box.GetTextBuffer(); }

    FakeTextEntryFont font;
    RecordingLegacy legacy;
};

} // namespace text_entry_test
