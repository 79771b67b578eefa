#pragma once
// Modal message box. The real back end shows a desktop dialog; without a display (headless
// runs, or when the dialog cannot be shown) the text goes to stderr and the answer comes
// from a responder that tests install. Text and title are UTF-8.

namespace plat {

// Flags: one button set and an optional icon.
enum : unsigned {
    kMessageBoxOk = 0x0,          // one "OK" button
    kMessageBoxYesNo = 0x4,       // "Yes" and "No"
    kMessageBoxIconError = 0x10,
};

// Answers.
enum : int {
    kMessageBoxAnswerOk = 1,
    kMessageBoxAnswerYes = 6,
    kMessageBoxAnswerNo = 7,
};

// Shows the box and waits for the answer: kMessageBoxAnswerYes or kMessageBoxAnswerNo for
// a yes/no box, kMessageBoxAnswerOk otherwise. Null text or title count as empty.
int ShowMessageBox(const char* text, const char* title, unsigned flags);

// Answers boxes that cannot be shown. Called with the box's text, title, flags and `user`;
// its answer is returned as the box's answer. Without a responder the answer is "No" for a
// yes/no box (so nothing is ignored silently) and "OK" otherwise. nullptr removes it.
using MessageBoxResponder = int (*)(const char* text, const char* title, unsigned flags, void* user);
void SetMessageBoxResponder(MessageBoxResponder responder, void* user);

} // namespace plat
