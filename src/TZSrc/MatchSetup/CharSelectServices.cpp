/*
 * Hands the character-select flow its factory for panels and the option window. GetCharSelectParts
 * returns the installed factory, or a built-in one whose objects accept each call and do nothing.
 */
#include "TZSrc/MatchSetup/CharSelectServices.h"

namespace {

class InertPanel final : public CharSelectPanel {
public:
    void Initialize(int32_t, TeamCharacterSet*, CharSelectChoice*) override {}
    int32_t Update(bool) override { return kStay; }
    void MarkMemberSlot(int32_t) override {}
    void SetSlotAndPreviousAge(int32_t, int32_t) override {}
    void Refresh() override {}
    void SetInputEnabled(bool) override {}
    bool IsDecisionAnimating() override { return false; }
    int32_t GetPad() override { return 0; }
    void SetCharacterColour(uint32_t) override {}
    void SetCharacterAction(const char*) override {}
    void SetTeamAction(const char*) override {}
    void Release() override {}
};

class InertOptionWindow final : public CharSelectOptionWindow {
public:
    void Initialize() override {}
    void SetOnlineMode() override {}
    void Update() override {}
    bool IsTimeUp() override { return false; }
};

class InertParts final : public ICharSelectParts {
public:
    std::unique_ptr<CharSelectPanel> CreatePanel() override { return std::make_unique<InertPanel>(); }
    std::unique_ptr<CharSelectOptionWindow> CreateOptionWindow() override
    {
        return std::make_unique<InertOptionWindow>();
    }
};

ICharSelectParts* g_parts = nullptr;

} // namespace

ICharSelectParts& GetCharSelectParts()
{
    static InertParts inert;
    // Decided anew on each call. A factory installed later serves the next request, while panels
    // already created keep their old type. The installed object must outlive its use here, since
    // just its address is kept.
    return g_parts ? *g_parts : inert;
}

void SetCharSelectParts(ICharSelectParts* parts) { g_parts = parts; }
