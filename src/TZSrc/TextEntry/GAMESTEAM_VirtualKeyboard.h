#pragma once
// The one way screens ask the player for a text: the online client's on-screen keyboard
// for a pad player when it is offered, else the game's own IME edit box in the middle of
// the screen. The caller polls Update once a frame until the text is confirmed or
// cancelled and finds the text in its own buffer. While it is open the keyboard device
// reads nothing and "SteamEditBox" is the exclusive UI name, so no menu reacts to typing.
// Every text is a single line: the keyboard never stores a C0 control unit (LF and CR
// among them) in the caller's buffer.
#include <cstdint>

class GAME_VirtualKeyboard {
public:
    // Update results.
    enum : int32_t { kNotOpen = 0, kBusy = 1, kCancelled = 2, kConfirmed = 3 };
    // The modes of the word filter's name entry: checked online first (3) or only locally
    // (4). The keyboard behaves alike in both; the online flow reads the mode.
    enum : int32_t { kModeNameOnline = 3, kModeNameLocal = 4 };

    virtual ~GAME_VirtualKeyboard() = default;
    virtual int32_t OpenEmpty(int32_t, char16_t*, int32_t, int32_t, int32_t) { return 0; }
    virtual int32_t Open(int32_t, char16_t*, int32_t, const char16_t*, int32_t, int32_t) { return 0; }
    virtual int32_t Update() { return kNotOpen; }
    virtual int32_t IsOpen() { return 0; }
    virtual int32_t GetMode() { return 0; }
    virtual int32_t IsOpenEx() { return 0; }
    // The owner of `buffer` goes away: an entry that writes there writes nowhere from now
    // on (it goes on and closes as usual). Nothing for another buffer.
    virtual void Detach(const char16_t*) {}
};

class GAMESTEAM_VirtualKeyboard : public GAME_VirtualKeyboard {
public:
    // The input mode that allows letters and digits only.
    static constexpr int32_t kModeAlphanumeric = 5;
    static constexpr const char* kExclusiveName = "SteamEditBox";
    static const char16_t kAllowedCharacters[];

    enum : int32_t {
        kStateWaitShow = 0,
        kStateEditing = 1,
        kStateClosing = 2,
        kStateDeliver = 3,
        kStateSystemKeyboard = 4,
    };

    static GAMESTEAM_VirtualKeyboard& GetInstance();

    // Open with an empty initial text.
    int32_t OpenEmpty(int32_t unused, char16_t* buffer, int32_t bufferSize, int32_t unused2, int32_t mode) override;
    // Clears the buffer, copies the initial text into it (cut to fit with its terminator,
    // at a whole character), pushes "SteamEditBox", and shows the online client's keyboard
    // when it is offered and the player last used a pad. Returns 1.
    int32_t Open(int32_t unused, char16_t* buffer, int32_t bufferSize, const char16_t* initialText, int32_t unused2,
                 int32_t mode) override;
    // Once a frame while open: kBusy until the text is confirmed (kConfirmed) or cancelled
    // (kCancelled); kNotOpen when not open.
    int32_t Update() override;
    int32_t IsOpen() override { return open_; }
    int32_t GetMode() override { return mode_; }
    int32_t IsOpenEx() override { return open_; }
    void Detach(const char16_t* buffer) override;

    int32_t GetState() const { return state_; }
    int32_t GetFrameCounter() const { return counter_; }
    const char16_t* GetInitialText() const { return initial_; }
    // Back to the closed state (tests).
    void ResetForTests();

    int32_t openingDelay = 8;
    int32_t closingDelay = 8;

private:
    void SetKeyboardSuppressed(bool suppressed);
    // Keeps only allowed characters (ASCII when the set is empty) in the buffer.
    void FilterBuffer();
    // Removes the C0 control units from the buffer.
    void RemoveControlUnits();

    int32_t open_ = 0;
    int32_t mode_ = 0;
    char16_t* buffer_ = nullptr;
    int32_t bufferSize_ = 0;
    char16_t initial_[256] = {};
    // The online client's keyboard writes here, never into the caller's buffer, which gets
    // the text only when the player submits it (and only while still attached).
    char16_t systemText_[256] = {};
    bool fromSystem_ = false;
    int32_t counter_ = 0;
    int32_t state_ = kStateDeliver;
};
