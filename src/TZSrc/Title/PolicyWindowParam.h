#pragma once
// The description of one policy window: the text ids it shows (pointers into the document
// data that filled it, which must outlive the window's build), its paragraphs, the three
// callables of each button and whether it has two buttons (decline and agree) or one.
#include <array>
#include <functional>
#include <vector>

namespace Scene::Title {

using TextId64 = std::array<char, 64>;

struct PolicyButtonCallbacks {
    std::function<void()> decided;
    std::function<void()> refused;
    std::function<void()> finished;
};

struct PolicyWindowParam {
    const char* headerTextId = nullptr;
    std::vector<TextId64> paragraphs;
    TextId64 spare{};   // "unuse text!" by every owner; nothing reads it
    const char* leftTextId = nullptr;
    const char* rightTextId = nullptr;
    const char* footerTextId = nullptr;
    PolicyButtonCallbacks buttons[2];
    bool twoButtons = true;
};

} // namespace Scene::Title
