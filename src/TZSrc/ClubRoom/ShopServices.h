#pragma once
// What the shop controller asks of the rest of the game, in one seam: the menu keys of the
// main pad (no exclusive name, so they act only while no popup holds the input), the menu
// sounds, the screen fade, the clock of the first obtained times and the two purchase
// notices. The shop uses the engine's (the default); tests install fakes.
#include <cstdint>

class IShopServices {
public:
    virtual ~IShopServices() = default;

    virtual bool IsKeyTrigger(int32_t key) = 0;   // pressed this frame
    virtual bool IsKeyRepeat(int32_t key) = 0;    // pressed or repeating
    virtual bool IsKeyPress(int32_t key) = 0;     // held
    virtual void PlaySe(const char* wave) = 0;
    virtual bool IsFadeFinished() = 0;
    // Seconds since 1970.
    virtual int64_t Now() = 0;

    // Notice n (0 the purchase notice, 1 the survival notice): the message with one button
    // ("GB_OK"), the text inserted into the message (null none) and its number; opened.
    virtual void OpenNotice(int32_t n, const char* messageId, const char* insertedText, int32_t number) = 0;
    virtual void UpdateNotice(int32_t n) = 0;
    // The notice's window is opening or open.
    virtual bool IsNoticeShowing(int32_t n) = 0;
    virtual void ReleaseNotices() = 0;
};

IShopServices& GetShopServices();
// nullptr restores the engine's services. The caller keeps ownership.
void SetShopServices(IShopServices* services);
