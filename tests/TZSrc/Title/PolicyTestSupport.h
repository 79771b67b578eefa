#pragma once
// What the policy window tests share: keys scripted per frame through the windows' key
// hook and the popups' key source, a small animation set of the window, and documents for
// every language code.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "TZSrc/Title/PolicyWindow.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"

namespace policytest {

// The keys of one frame: pressed (trigger and repeat), held (repeat and press, no trigger).
struct FrameKeys {
    std::set<int32_t> pressed, held;
    void Clear() { pressed.clear(), held.clear(); }
};
inline FrameKeys g_keys;

inline bool Trigger(int32_t, int32_t key) { return g_keys.pressed.count(key) != 0; }
inline bool Repeat(int32_t, int32_t key) { return g_keys.pressed.count(key) != 0 || g_keys.held.count(key) != 0; }
inline bool Press(int32_t, int32_t key) { return Repeat(0, key); }
inline constexpr Scene::Title::MenuKeys kScriptedKeys{&Trigger, &Repeat, &Press};

// The window set: "in" 4 frames, "out" 3, "invisible" 1 (names as the window plays them).
inline const char* kAnimationJson = R"({"Name": "PrivacyPolicyWindow",
  "ObjectPathList": [{"Key": "self", "Path": "root"}],
  "AnimationList": [
    {"Name": "in", "KeyframeList": [{"Key": "self", "Property": "color_a", "Frame": 0, "Value": 0},
                                    {"Key": "self", "Property": "color_a", "Frame": 4, "Value": 1}]},
    {"Name": "out", "KeyframeList": [{"Key": "self", "Property": "color_a", "Frame": 0, "Value": 1},
                                     {"Key": "self", "Property": "color_a", "Frame": 3, "Value": 0}]},
    {"Name": "invisible", "KeyframeList": [{"Key": "self", "Property": "color_a", "Frame": 0, "Value": 0},
                                           {"Key": "self", "Property": "color_a", "Frame": 1, "Value": 0}]}]})";

// Both documents in every language: `paragraphs` paragraphs each, warnings per document.
inline std::string Documents(int paragraphs, bool withLookOnlyButton = true)
{
    std::string s = R"({"PatternList": [)";
    bool first = true;
    for (const char* document : {"useragreement", "privacypolicy", "license"}) {
        for (const char* code : {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa", ""}) {
            const bool licence = std::string(document) == "license";
            if (licence != (*code == 0))
                continue;
            s += first ? "" : ",";
            first = false;
            s += R"({"Name": ")" + std::string(document) + (licence ? "" : std::string("_") + code) +
                 R"(", "HeaderTextID": "Head_)" + document + R"(", "AgreeTextID": "Agree", "DisagreeTextID": "Decline",
                 "FooterTextID": "Foot", "WarningTextID": "Warn_)" +
                 document + "\"";
            if (withLookOnlyButton)
                s += R"(, "LookOnlyButtonTextID": "Close")";
            s += R"(, "MainTextList": [)";
            for (int p = 0; p < paragraphs; ++p)
                s += (p ? "," : "") + std::string(R"({"TextID": "Paragraph_)") + std::to_string(p) + "\"}";
            s += "]}";
        }
    }
    return s + "]}";
}

class PolicyFixture : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        g_keys.Clear();
        Scene::Title::SetMenuKeys(&kScriptedKeys);
        ASSERT_TRUE(animations.LoadAnimationFile(kAnimationJson, std::strlen(kAnimationJson), "test"));
    }
    void TearDown() override
    {
        Scene::Title::SetMenuKeys(nullptr);
        g_keys.Clear();
        PopupTest::TearDown();
    }

    Scene::Common::UI::UIObjectAnimationManager animations;
};

} // namespace policytest
