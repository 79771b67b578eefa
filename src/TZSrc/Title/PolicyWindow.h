#pragma once
// The policy window: one document over a dark full-screen mask, with a title, a scrolling
// column of paragraphs, one or two buttons, two key guides and a footer. Three part
// controllers give the scroll view and the two buttons a common focus and decide face; the
// input moves a cursor over them (row 0 the text, row 1 the buttons) and turns keys into
// actions. The cursor reaches the buttons only once the text has been read to its end.
//
// Tree: root (the window) > "mask", "bg" > "title", "content", "footerText";
// "content" > "scrollView", "guide0", "guide1", "button0", "button1".
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeElements.h"
#include "TZSrc/Title/PolicyWindowParam.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GuideButton.h"

namespace Scene::Title {

// The key queries of the policy and news windows: the game's unless a test installs its
// own (null restores them).
struct MenuKeys {
    bool (*trigger)(int32_t pad, int32_t key);
    bool (*repeat)(int32_t pad, int32_t key);
    bool (*press)(int32_t pad, int32_t key);
};
void SetMenuKeys(const MenuKeys* keys);
const MenuKeys& GetMenuKeys();

enum MenuKey : int32_t {
    kKeyCancel = 2,
    kKeyDecide = 3,
    kKeyStart = 5,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyPagePrevious = 15,
    kKeyPageNext = 16,
};
constexpr int32_t kMainPad = -100;

enum UI_PARTS : int32_t { kPartScrollView = 0, kPartButton0 = 1, kPartButton1 = 2, kPartCount = 3 };

class IViewController {
public:
    virtual ~IViewController() = default;
    virtual void Update() {}
    virtual void OnCursorIn() {}
    virtual void OnCursorOut() {}
    virtual void OnDecide() {}
    virtual bool IsBusy() const = 0;
    virtual bool CanMoveUp() const = 0;
    virtual bool CanMoveDown() const = 0;
};

class ActiveButtonController : public IViewController {
public:
    explicit ActiveButtonController(Common::UI::game_DesignButton* button) : m_button(button) {}
    void Update() override;
    void OnCursorIn() override;
    void OnCursorOut() override;
    void OnDecide() override;
    bool IsBusy() const override;
    bool CanMoveUp() const override { return true; }
    bool CanMoveDown() const override { return false; }
    virtual bool TryDecide();

    void SetCallbacks(const PolicyButtonCallbacks& callbacks) { m_callbacks = callbacks; }
    PolicyButtonCallbacks& Callbacks() { return m_callbacks; }
    bool IsPending() const { return m_pending; }

private:
    Common::UI::game_DesignButton* m_button;
    PolicyButtonCallbacks m_callbacks;
    bool m_pending = false;
};

class game_PrivacyPolicyScrollView;

class ScrollViewController : public IViewController {
public:
    explicit ScrollViewController(game_PrivacyPolicyScrollView* view) : m_view(view) {}
    void OnCursorIn() override;
    bool IsBusy() const override { return false; }
    bool CanMoveUp() const override { return false; }
    bool CanMoveDown() const override;

private:
    game_PrivacyPolicyScrollView* m_view;
};

class game_PrivacyPolicyScrollView : public Common::UI::game_UIObject {
public:
    static constexpr float kInnerX = 26.66668f, kInnerY = 25.333345f;

    game_PrivacyPolicyScrollView();
    ~game_PrivacyPolicyScrollView() override;
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    void Setup(float width, float height, float spacing);
    void AddElement(Common::UI::game_ElementBase* element);   // the list takes ownership
    void ClearElements();
    float ScrollRange() const { return m_list.GetScrollRange(); }
    float ScrollRatio() const { return m_list.GetScrollRatio(); }
    void ScrollToRatio(float ratio);
    Common::UI::UIPoint GetViewSize() const { return m_viewSize; }
    void ScrollByInput(int32_t pad);
    Common::UI::game_ElementList& List() { return m_list; }
    size_t GetElementCount() const { return m_elements.size(); }

private:
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_ElementList m_list;
    std::vector<Common::UI::game_ElementBase*> m_elements;   // owned by the list
    Common::UI::UIPoint m_viewSize{};
};

class game_PrivacyPolicyWindowView : public Common::UI::game_UIObject {
public:
    static constexpr float kMinWidth = 1122.6672f, kMaxWidth = 1280.0006f, kHeight = 634.667f;
    static constexpr float kButtonMinWidth = 266.6668f;
    static constexpr float kViewWidth = 1074.6672f, kViewHeight = 368.00018f;

    game_PrivacyPolicyWindowView();
    ~game_PrivacyPolicyWindowView() override;
    void Initialize(bool clearName) override;
    void Update() override;

    void BuildPolicyWindow(const PolicyWindowParam& param, const Common::UI::UIObjectAnimationManager& animations);
    void Open();
    void UnfocusAll();
    void Focus(int32_t part);
    void Decide(int32_t part);
    bool IsBusy() const;
    bool CanMoveUp(int32_t part) const;
    bool CanMoveDown(int32_t part) const;
    void BuildRows(std::vector<std::vector<int32_t>>& rows) const;
    void ScrollByInput(int32_t pad) { m_scrollView.ScrollByInput(pad); }

    IViewController* Controller(int32_t part) const;
    ActiveButtonController* Button(int32_t index) const { return index == 0 ? m_button0.get() : index == 1 ? m_button1.get() : nullptr; }
    Common::UI::game_DesignButton& DesignButton(int32_t index) { return index == 0 ? m_buttons[0] : m_buttons[1]; }
    game_PrivacyPolicyScrollView& ScrollView() { return m_scrollView; }
    Common::UI::game_LocalizedText& Title() { return m_title; }
    Common::UI::game_LocalizedText& Footer() { return m_footer; }
    Common::UI::game_SliceSprite& Background() { return m_bg; }
    Common::UI::game_GuideButton& Guide(int32_t index) { return m_guides[index & 1]; }
    bool HasAnimations() const { return m_animations.count != 0; }

private:
    int32_t m_language = 0;
    Common::UI::game_SliceSprite m_mask;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_LocalizedText m_title;
    Common::UI::game_UIObject m_content;
    game_PrivacyPolicyScrollView m_scrollView;
    Common::UI::game_GuideButton m_guides[2];
    Common::UI::game_DesignButton m_buttons[2];
    Common::UI::game_LocalizedText m_footer;
    std::unique_ptr<ScrollViewController> m_scrollController;
    std::unique_ptr<ActiveButtonController> m_button0;
    std::unique_ptr<ActiveButtonController> m_button1;
    IViewController* m_controllers[kPartCount] = {};
    Common::UI::UIClipTable m_animations{};
};

class game_PrivacyPolicyInput {
public:
    using Callback = std::function<void(game_PrivacyPolicyWindowView& window, int32_t part)>;
    static constexpr int32_t kCountdownLength = 2;

    virtual ~game_PrivacyPolicyInput() = default;
    void Attach(game_PrivacyPolicyWindowView* window);
    void Reset()
    {
        m_row = 0;
        m_column = 0;
    }
    int32_t CurrentPart() const;
    void SetCallback(int32_t index, Callback callback);
    bool Update(int32_t pad);

    int32_t GetRow() const { return m_row; }
    int32_t GetColumn() const { return m_column; }
    const std::vector<std::vector<int32_t>>& Rows() const { return m_rows; }

private:
    struct Countdown {
        int32_t counter = 0;
        int32_t length = kCountdownLength;
    };
    int32_t m_column = 0;
    int32_t m_row = 0;
    Countdown m_countdowns[3];
    Callback m_callbacks[3];
    game_PrivacyPolicyWindowView* m_window = nullptr;
    std::vector<std::vector<int32_t>> m_rows;
};

// The text in a file buffer, up to its first NUL byte (empty for an empty slot).
std::string_view FileBufferText(int32_t slot);
// The window animations of a package (a broken or missing one loads nothing).
void LoadWindowAnimations(Common::UI::UIObjectAnimationManager& animations, const void* package, size_t size);

// A window's closing in two steps: step 0 plays "out" and moves to step 1, which waits for
// it. True once the window has closed.
bool StepWindowOut(Common::UI::game_UIObject& window, int32_t& step);

// Depth and layer on the whole tree, then the tree under a translation to the centre of
// the UI space, fully opaque: how the policy and news windows are drawn.
void DrawCentred(Common::UI::game_UIObject& root, float depth, int32_t layer);

} // namespace Scene::Title
