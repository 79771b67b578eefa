/*
 * Builds the news window, turns notices into pages and switches between them. The owner calls
 * SetPageParams and, if pictures are wanted, SetPictureLookup, then SetUpFrame, then SetNotices or
 * AddPage. That order matters: pages copy the sizes when they are built, and SetUpFrame ends by
 * showing the empty view. AddPage fills a scroll view with elements, extends the row of page dots
 * and lets SetPage choose the visible page. Paging and scrolling then work through m_currentPage,
 * which SetPage keeps below m_pageCount.
 */
#include "TZSrc/Scene/VantoMainMenu/Notice/game_NoticeWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Math.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::VantoMainMenu::Notice {

namespace {

using namespace Common::UI;
namespace m = plat::math;

// The frame of the window (ours): a plate a little larger than a page, its title above
// the page, the key guide below it, the arrows beside it and the page dots under it.
constexpr float kFrameExtraWidth = 80.0f, kFrameExtraHeight = 140.0f;
// Used for both the page view and the empty view, so one replaces the other in the same place.
constexpr float kPageY = 10.0f;
constexpr float kArrowX = 30.0f, kArrowGuideY = 70.0f;
// The spacing is the gap between two dots, not their pitch, which is 16 + 24 = 40.
constexpr float kIconWidth = 16.0f, kIconSpacing = 24.0f;

// Fades the window in while its plate grows from 90% to full height. Both tracks end at 10, so
// they finish together.
constexpr UIClipKey kWindowIn[] = {UIValueKey("root", kPropColorA, 0, 0), UIValueKey("root", kPropColorA, 10, 1),
                                   UIValueKey("root/bg", kPropScaleY, 0, 0.9f),
                                   UIValueKey("root/bg", kPropScaleY, 10, 1)};
constexpr UIClipKey kWindowOut[] = {UIValueKey("root", kPropColorA, 0, 1), UIValueKey("root", kPropColorA, 8, 0)};
constexpr UIClipDef kWindowClips[] = {MakeUIClip("in", "", false, kWindowIn),
                                      MakeUIClip("out", "", false, kWindowOut)};
constexpr UIClipKey kArrowsLeft[] = {UIValueKey("root/arrowL", kPropScaleX, 0, 1.4f),
                                     UIValueKey("root/arrowL", kPropScaleX, 8, 1),
                                     UIValueKey("root/arrowL", kPropScaleY, 0, 1.4f),
                                     UIValueKey("root/arrowL", kPropScaleY, 8, 1)};
constexpr UIClipKey kArrowsRight[] = {UIValueKey("root/arrowR", kPropScaleX, 0, 1.4f),
                                      UIValueKey("root/arrowR", kPropScaleX, 8, 1),
                                      UIValueKey("root/arrowR", kPropScaleY, 0, 1.4f),
                                      UIValueKey("root/arrowR", kPropScaleY, 8, 1)};
// Starts and ends at full alpha, so the repeat shows no jump. It acts on the arrows' root, so the
// key glyphs pulse with the arrows while the pages keep their alpha.
constexpr UIClipKey kArrowsLoop[] = {UIValueKey("root", kPropColorA, 0, 1), UIValueKey("root", kPropColorA, 30, 0.6f),
                                     UIValueKey("root", kPropColorA, 60, 1)};
// PlayArrowsLeft, PlayArrowsRight and PlayArrowsLoop ask for these clips by name, and the count
// given to SetAnimationTable has to match the number of entries.
constexpr UIClipDef kArrowClips[] = {MakeUIClip("left", "loop", false, kArrowsLeft),
                                     MakeUIClip("right", "loop", false, kArrowsRight),
                                     MakeUIClip("loop", "", true, kArrowsLoop)};

// Reports an attempt to show an unsupported node type. The arguments are the type as an int, then
// the text ID.
constexpr const char* kUnknownNode = "未対応のノードタイプを表示しようとしました。type[%d], textID[%s]";

} // namespace

// ---- Page -----------------------------------------------------------------------------------

game_NoticeScrollView::game_NoticeScrollView()
{
    m_list.Create();
    // Named with its class because a virtual call made in a constructor does not reach a derived
    // override.
    game_NoticeScrollView::Initialize(true);
}

game_NoticeScrollView::~game_NoticeScrollView()
{
    // The elements go with the list. m_elements holds plain pointers and frees nothing itself.
    m_list.Clear();
    m_list.Destroy();
}

void game_NoticeScrollView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // The frame and the category bar are drawn by the page itself, under its list.
    for (auto [part, name] : {std::pair<game_UIObject*, const char*>{&m_bg, "bg"}, {&m_headerBg, "headerbg"}}) {
        part->Initialize(true);
        part->SetName(name, 0);
    }
    m_bg.SetAnchor(0.0f, 0.0f);
    m_bg.SetPivot(0.0f, 0.0f);
    // The category text is a child of the bar, so drawing the bar's tree draws the text as well.
    AttachNamed(m_headerBg, m_headerText, "headertext");
    SetImageOrBlank(m_bg, "Common_SubWindow.hip");
}

void game_NoticeScrollView::Update()
{
    for (game_ElementBase* element : m_elements)
        element->Update();
}

void game_NoticeScrollView::SetUpPage(const PageParam& param, int32_t language)
{
    SetSize(param.width, param.height);
    m_bg.SetSize(param.width, param.height);
    m_bg.SetStretchRegion(56.0f, 56.0f, 16.0f, 16.0f);
    SetImageOrBlank(m_headerBg, "Common_TitleBg_00.hip");
    m_headerBg.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
    UIPoint natural{};
    // Stays 0 when the image size can't be read, which leaves the bar without height.
    float naturalHeight = 0.0f;
    if (GetUIImageSize(m_headerBg.GetImageHandle(), &natural.x, &natural.y))
        naturalHeight = natural.y;
    m_headerBg.SetAnchor(0.5f, 0.0f);
    m_headerBg.SetPivot(0.5f, 0.0f);
    m_headerBg.SetSize(param.width - 38.666687f, naturalHeight);
    m_headerBg.SetPosition(0.0f, 18.000008f);
    m_headerBg.SetColour(param.categoryColour);
    m_headerText.SetTextID(param.categoryTextId, true);
    m_headerText.SetPosition(0.0f, language == kLangKorean ? 0.0f : -2.0f * kUnit);
    ScrollViewParam list;
    // The width loses kInnerX on both sides. The height loses 106.67, of which kInnerY takes 70 at
    // the top and about 36.67 stays free below. A page of 800 x 600 has a view of about 746.67 x
    // 493.33.
    list.viewWidth = param.width - 53.33336f;
    list.viewHeight = param.height - 106.66672f;
    list.mode = kModeFree;
    list.spacing = param.spacing;
    list.barOffsetX = -0.666667f;
    list.scrollStep = 10.0f;
    list.maskValue = kListMask;
    m_list.Setup(list);
    // AddPage lays out its elements with this width, so SetUpPage has to run before any element is
    // set up.
    m_viewSize = {list.viewWidth, list.viewHeight};
    SaveState(true);
}

void game_NoticeScrollView::AddElement(game_ElementBase* element)
{
    // Recorded twice: here for Update, which also reaches elements scrolled out of view, and in
    // the list, which draws and owns them. The caller must not delete the element afterwards.
    m_elements.push_back(element);
    m_list.AddElement(element);
}

void game_NoticeScrollView::Draw(const m::Matrix& world, uint32_t colour)
{
    // The frame and the category bar first, then the list over them.
    const float a = float(colour >> 24) / 255.0f;
    ClearMaskFullScreen();
    for (game_UIObject* part : {static_cast<game_UIObject*>(&m_bg), static_cast<game_UIObject*>(&m_headerBg)})
        DrawPartOf(*part, world, {GetWidth(), GetHeight()}, a, GetDepth(), GetLayer());
    DrawListIn(m_list, world, {kInnerX, kInnerY}, a, GetDepth(), GetLayer());
}

// ---- Empty view -----------------------------------------------------------------------------

game_NoticeEmptyView::game_NoticeEmptyView() { game_NoticeEmptyView::Initialize(true); }

void game_NoticeEmptyView::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    // The order of these attachments matters: SetUpFrame sizes "bg" and "textBg" as children 0 and
    // 1.
    AttachNamed(*this, m_bg, "bg");
    AttachNamed(*this, m_textBg, "textBg");
    AttachNamed(*this, m_text, "text");
    SetImageOrBlank(m_bg, "Common_SubWindow.hip");
    m_bg.SetStretchRegion(56.0f, 56.0f, 16.0f, 16.0f);
    SetImageOrBlank(m_textBg, "Common_PopInsideBg_00.hip");
    m_textBg.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
    m_text.SetColour(kNoticeBrown);
    m_text.SetTextColour(kNoticeBrown);
}

// ---- Window ---------------------------------------------------------------------------------

game_NoticeWindow::game_NoticeWindow()
{
    // Read once, before any page exists. Pages added later use this value even if the text
    // language changes in the meantime.
    m_language = CurrentTextLanguageIndex();
    game_NoticeWindow::Initialize(true);
}

game_NoticeWindow::~game_NoticeWindow()
{
    // The pages are children of m_view, so they are freed while it still exists.
    m_pages.clear();
    m_lookup = nullptr;
}

void game_NoticeWindow::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_mask, "mask");
    AttachNamed(*this, m_bg, "bg");
    AttachNamed(m_bg, m_title, "title");
    AttachNamed(m_bg, m_view, "view");
    AttachNamed(m_bg, m_empty, "empty");
    AttachNamed(m_bg, m_guide, "guide");
    AttachNamed(m_view, m_arrowsRoot, "arrowsRoot");
    AttachNamed(m_arrowsRoot, m_arrowL, "arrowL");
    AttachNamed(m_arrowsRoot, m_arrowR, "arrowR");
    AttachNamed(m_arrowsRoot, m_guideL, "guideL");
    AttachNamed(m_arrowsRoot, m_guideR, "guideR");
    AttachNamed(m_view, m_pageDisp, "pageDisp");
    // Does nothing when called from the constructor. On a later Initialize it puts the existing
    // pages back under the view.
    for (const auto& page : m_pages)
        m_view.AddChild(page.get());
    SetAnimationTable(kWindowClips, 2);
    m_arrowsRoot.SetAnimationTable(kArrowClips, 3);
}

void game_NoticeWindow::SetPageParams(float width, float height, float spacing)
{
    // Stored for later use: pages already built keep their sizes.
    m_pageParam.width = width;
    m_pageParam.height = height;
    m_pageParam.spacing = spacing;
}

void game_NoticeWindow::SetUpFrame(const UIObjectAnimationManager* animations)
{
    (void)animations;   // the window's clips are its own
    const float w = m_pageParam.width + kFrameExtraWidth, h = m_pageParam.height + kFrameExtraHeight;
    SetSize(w, h);
    SetImageOrBlank(m_mask, "Common_BlackBg.hip");
    // The full 1920 x 1080 layout in kUnit steps, so the mask covers the screen whatever the
    // window's size.
    m_mask.SetSize(1280.0006f, 720.0004f);
    m_mask.SetStretchRegion(4.0f, 4.0f, 24.0f, 24.0f);
    SetImageOrBlank(m_bg, "Common_PopBg_01.hip");
    m_bg.SetStretchRegion(400.0f, 75.0f, 52.0f, 8.0f);
    m_bg.SetSize(w, h);
    m_title.SetTextID("News_Title", true);
    m_title.SetColour(0xFFFFFFFFu);
    m_title.SetTextColour(0xFFFFFFFFu);
    m_title.SetAnchor(0.5f, 0.0f);
    m_title.SetPosition(0.0f, 26.0f);
    m_view.SetSize(m_pageParam.width, m_pageParam.height);
    m_view.SetPosition(0.0f, kPageY);
    m_empty.SetSize(m_pageParam.width, m_pageParam.height);
    m_empty.SetPosition(0.0f, kPageY);
    // Child 0 is the sub-window and fills the page area. Child 1 is the strip behind the text, 120
    // narrower and 80 high, so a 1000 x 600 page gives 1000 x 600 and 880 x 80.
    for (game_UIObject* part : {static_cast<game_UIObject*>(m_empty.GetChild(0)), m_empty.GetChild(1)})
        part->SetSize(m_pageParam.width - (part == m_empty.GetChild(0) ? 0.0f : 120.0f),
                      part == m_empty.GetChild(0) ? m_pageParam.height : 80.0f);
    m_empty.Text().SetTextID("News_Empty", true);
    m_guide.SetGuide("News_Guide_Close", 2, 0, 0.0f);
    m_guide.SetAnchor(1.0f, 1.0f);
    m_guide.SetPivot(1.0f, 1.0f);
    m_guide.SetPosition(-40.0f, -20.0f);
    // Sized like a page so that anchors 0 and 1 fall on the page's edges. The arrows and their
    // glyphs are then moved outwards by kArrowX.
    m_arrowsRoot.SetSize(m_pageParam.width, m_pageParam.height);
    for (game_Sprite* arrow : {&m_arrowL, &m_arrowR}) {
        SetImageOrBlank(*arrow, "Common_Arrow_00.hip");
        arrow->FitToImage(true);
    }
    m_arrowL.SetAnchor(0.0f, 0.5f);
    m_arrowL.SetPosition(-kArrowX, 0.0f);
    m_arrowR.SetAnchor(1.0f, 0.5f);
    m_arrowR.SetPosition(kArrowX, 0.0f);
    m_arrowR.SetScale(-1.0f, 1.0f);
    // The page keys' glyphs under the arrows.
    m_guideL.SetGuide("", 15, 0, 0.0f);
    m_guideL.SetAnchor(0.0f, 0.5f);
    m_guideL.SetPosition(-kArrowX, kArrowGuideY);
    m_guideR.SetGuide("", 16, 0, 0.0f);
    m_guideR.SetAnchor(1.0f, 0.5f);
    m_guideR.SetPosition(kArrowX, kArrowGuideY);
    m_pageDisp.SetAnchor(0.5f, 1.0f);
    m_pageDisp.SetPosition(0.0f, 24.0f);
    // Starts in the empty state, which AddPage reverses. Running this again with pages present
    // would hide them until another page is added.
    m_view.SetActive(false);
    m_empty.SetActive(true);
    SaveState(true);
}

void game_NoticeWindow::SetNotices(const std::vector<const NoticeEntry*>& notices)
{
    // Notices are appended to the pages already there. Null entries are skipped, so the reserve
    // may be larger than needed.
    m_pages.reserve(m_pages.size() + notices.size());
    for (const NoticeEntry* notice : notices)
        if (notice)
            AddPage(*notice);
}

void game_NoticeWindow::AddPage(const NoticeEntry& notice)
{
    const NoticeCategory* category = GetNoticeCategory(notice.noticeType);
    // A copy, so this notice's category does not carry over into the next page. An unknown notice
    // type gets an empty text ID and white.
    PageParam param = m_pageParam;
    param.categoryTextId = category ? category->labelTextId : "";
    param.categoryColour = category ? category->colour : 0xFFFFFFFFu;
    auto page = std::make_unique<game_NoticeScrollView>();
    page->SetUpPage(param, m_language);
    page->SetAnchor(0.5f, 0.5f);
    // The view gets a plain pointer while `page` still owns the object. Moving the unique_ptr into
    // m_pages later does not move the page, so the pointer stays valid.
    m_view.AddChild(page.get());
    ElementLayout layout{page->GetViewSize().x, 0.0f, m_pageParam.spacing};

    int32_t handle = -1;
    // An empty image name is passed as null, so a lookup has to accept null. Without a lookup or a
    // match the page starts with its header.
    if (m_lookup && m_lookup(notice.imageName[0] ? notice.imageName : nullptr, &handle)) {
        auto* image = new game_NoticeImageElement();
        image->Initialize();
        image->Setup(layout, handle);
        page->AddElement(image);
    }
    layout.top = kTextSpacing;
    layout.spacing = kTextSpacing;
    auto* header = new game_NoticeHeaderElement();
    header->Initialize();
    header->Setup(layout, notice.titleTextId, notice.dateTextId, m_language);
    page->AddElement(header);

    for (uint32_t n = 0; n < notice.nodeCount; ++n) {
        const NoticeNode& node = notice.nodes[n];
        // Reset for every node, as a caption raises the top to 16 and a text following it would
        // otherwise inherit that.
        layout.top = 0.0f;
        layout.spacing = kTextSpacing;
        if (node.nodeType == kNodeCaption) {
            layout.top = kCaptionTop;
            auto* caption = new game_NoticeCaptionElement();
            caption->Initialize();
            caption->Setup(layout, node.textId, m_language);
            page->AddElement(caption);
        } else if (node.nodeType == kNodeText) {
            // Languages 1 and 5 to 8 move up by 13.33, simplified Chinese by 10, Korean by 3.33
            // and the others by 6.67. The first equals the spacing left under the previous
            // element, so the text is drawn up into that gap. The text starts 50 in and is 80
            // narrower than the list, which leaves 30 free on the right.
            const int32_t l = m_language;
            const float k = (l == 1 || l >= 5) && l <= 8 ? -20.0f : l == kLangSimplified ? -15.0f
                            : l == kLangKorean                      ? -5.0f
                                                                    : -10.0f;
            auto* text = new game_NoticeTextElement();
            text->Initialize();
            text->Setup(layout, {node.textId, 50.000023f, k * kUnit, -80.00004f});
            page->AddElement(text);
        } else {
            // The node is logged and left out, and the page goes on with the next one.
            WriteAssertLog(kUnknownNode, int(node.nodeType), node.textId);
        }
    }
    m_pages.push_back(std::move(page));
    // Must stay equal to m_pages.size(), since ScrollNewsPage indexes m_pages on the strength of
    // it. It is raised before the dots are laid out because their layout reads it.
    ++m_pageCount;
    LayOutPageDisplay();
    m_view.SetActive(true);
    m_empty.SetActive(false);
    // Applied again so the new page is hidden unless it is the current one, and so its dot gets
    // the right image.
    SetPage(m_currentPage);
}

void game_NoticeWindow::LayOutPageDisplay()
{
    // Adds just the missing dots and stops at the child limit of a node. Pages past that limit
    // have no dot.
    while (m_pageIcons.size() < m_pageCount && m_pageIcons.size() < game_UIObject::kMaxChildren) {
        auto icon = std::make_unique<game_Sprite>();
        icon->Initialize(true);
        SetImageOrBlank(*icon, "Common_PageIcon_00.hip");
        icon->SetSize(kIconWidth, kIconWidth);
        icon->SetAnchor(0.0f, 0.5f);
        icon->SetPivot(0.0f, 0.5f);
        m_pageDisp.AddChild(icon.get());
        m_pageIcons.push_back(std::move(icon));
    }
    const float count = float(m_pageCount);
    // Three pages give 2 * 24 + 3 * 16 = 96, with dots at 0, 40 and 80.
    m_pageDisp.SetSize((count - 1.0f) * kIconSpacing + count * kIconWidth, kIconWidth);
    for (size_t i = 0; i < m_pageIcons.size(); ++i)
        m_pageIcons[i]->SetPosition(float(i) * (kIconWidth + kIconSpacing), 0.0f);
    // The window's clips start from the saved state: the new layout is the one to keep.
    m_pageDisp.SaveState(true);
}

void game_NoticeWindow::SetPage(uint32_t index)
{
    // Without this, m_pageCount - 1 would wrap to the largest uint32_t and the clamp would let any
    // index through.
    if (m_pageCount == 0)
        return;
    // An index past the end selects the last page: 9 with three pages becomes 2.
    m_currentPage = std::min(index, m_pageCount - 1);
    for (uint32_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->SetActive(i == m_currentPage);
        m_pages[i]->List().ReleaseHolds();
    }
    for (size_t i = 0; i < m_pageIcons.size(); ++i)
        SetImageOrBlank(*m_pageIcons[i], i == m_currentPage ? "Common_PageIcon_01.hip" : "Common_PageIcon_00.hip");
}

bool game_NoticeWindow::ChangePage(int32_t delta, bool wrap)
{
    if (m_pageCount == 0)
        return false;
    const int64_t last = int64_t(m_pageCount) - 1;
    // Signed 64-bit, so stepping back from page 0 gives -1 instead of a huge unsigned value.
    int64_t target = int64_t(m_currentPage) + delta;
    // Overshooting lands on the opposite end, however large the step. From page 3 of 0 to 4, a
    // delta of 3 gives 0, not 1.
    if (wrap)
        target = target > last ? 0 : target < 0 ? last : target;
    else
        target = std::clamp<int64_t>(target, 0, last);
    const uint32_t before = m_currentPage;
    SetPage(uint32_t(target));
    // False when the page stayed the same, such as at an end without wrap or with a single page.
    // SetPage has still run and released the holds.
    return m_currentPage != before;
}

void game_NoticeWindow::OpenNewsWindow()
{
    // Holds left in any page are dropped before the window shows, so they do not carry over into
    // the new opening.
    for (const auto& page : m_pages)
        page->List().ReleaseHolds();
    PlayAnimation("in");
}

void game_NoticeWindow::ScrollNewsPage(int32_t pad)
{
    // Input goes to the visible page alone. The check also keeps m_pages from being indexed while
    // it is empty.
    if (m_pageCount != 0)
        m_pages[m_currentPage]->List().UpdateInput(pad);
}

} // namespace Scene::VantoMainMenu::Notice
