/*
 * Keeps the header's breadcrumb as a stack of pointers into a fixed pool of sprites. The stack's
 * size is also the index of the next free sprite, so sprites are taken and given back at the end
 * alone. Setup has to run first: until then the pool is empty and a push is refused. It reads the
 * optional padding list, which each push searches by image name to trim the sprite. Draw puts the
 * bar down first and then the stack from the bottom up.
 */
#include "TZSrc/UI/game_MenuHeader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

// A padding: integers, unsigned values and booleans as they are, floats cut toward zero;
// any other type is the JSON library's type error.
int32_t Padding(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_float()) {
        // Past the 32-bit integers a fraction has no whole value: the file is refused.
        const double number = value.get<double>();
        // The limits lie one past the integer range because the cast drops the fraction:
        // -2147483648.9 still becomes -2147483648. The test is written as a negation so that NaN,
        // which fails both comparisons, is refused as well. Ordinary values cut toward zero: 3.9
        // gives 3 and -3.9 gives -3.
        if (!(number > -2147483649.0 && number < 2147483648.0))
            throw std::out_of_range("padding out of the 32-bit range");
        return int32_t(number);
    }
    // Tested before the integer case because the library's is_number_integer is also true for
    // unsigned values.
    if (value.is_number_unsigned())
        return int32_t(value.get<uint64_t>());
    if (value.is_number_integer())
        return int32_t(value.get<int64_t>());
    throw std::invalid_argument(std::string("type must be number, but is ") + value.type_name());
}

std::vector<game_MenuHeader::ImageEntry> ReadImageList(const void* json, size_t size)
{
    const char* text = static_cast<const char*>(json);
    // Malformed text, a missing key or a wrong type throws from this function; Setup catches it
    // and carries on with an empty list.
    const nlohmann::json document = nlohmann::json::parse(text, text + size);
    std::vector<game_MenuHeader::ImageEntry> list;
    const nlohmann::json& images = document.at("ImageList");
    list.reserve(images.size());
    for (const nlohmann::json& image : images) {
        game_MenuHeader::ImageEntry entry;
        const std::string name = image.at("Name").get<std::string>();
        // Copies at most 63 bytes into a zeroed array of 64, so the stored name keeps its
        // terminator.
        std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
        entry.paddingL = Padding(image.at("PaddingL"));
        entry.paddingR = Padding(image.at("PaddingR"));
        list.push_back(entry);
    }
    return list;
}

int32_t Find(const char* name)
{
    int32_t handle = -1;
    return FindUIImage(name, &handle) ? handle : -1;
}

} // namespace

class game_MenuHeader::Impl {
public:
    virtual ~Impl() = default;

    std::unique_ptr<game_Sprite[]> pool;
    int32_t poolSize = 0;
    std::vector<ImageEntry> images;
    // Borrowed pointers into the pool, bottom of the breadcrumb first; they are valid only as long
    // as that pool lives.
    std::vector<game_Sprite*> stack;
    std::vector<bool> separators;   // beside the stack: which sprites are separators
    int32_t barImage = -1;
    int32_t iconImage = -1;

    game_Sprite* Push(bool separator)
    {
        // Needs stack.size() below poolSize, which PushImage checks beforehand. A slot is used
        // again after a pop, so the sprite is initialised on every push.
        game_Sprite* sprite = &pool[stack.size()];
        stack.push_back(sprite);
        separators.push_back(separator);
        sprite->Initialize(true);
        return sprite;
    }
    void Pop()
    {
        stack.pop_back();
        separators.pop_back();
    }
};

game_MenuHeader::game_MenuHeader() : m_impl(std::make_unique<Impl>()) {}

game_MenuHeader::~game_MenuHeader() = default;

void game_MenuHeader::Setup(const char* name, const void* json, size_t size, const char* documentName)
{
    Impl& m = *m_impl;
    // Emptied before the pool is replaced, since the old pointers would otherwise outlive their
    // sprites.
    m.stack.clear();
    m.separators.clear();
    m.pool = std::make_unique<game_Sprite[]>(kPoolSize);
    m.poolSize = kPoolSize;
    m.barImage = Find("MenuBg_Header.hip");
    m.iconImage = Find("MenuBg_Header_Icon.hip");
    // Without a document the list from an earlier Setup stays in use. With one, the old list goes
    // before reading starts, so a failed read leaves none.
    if (json) {
        m.images.clear();
        try {
            m.images = ReadImageList(json, size);
        } catch (const std::exception& e) {
            TzAssertWarn(__FILE__, __LINE__, "menu header: %s: %s; the images show without paddings",
                         documentName ? documentName : "(image list)", e.what());
        }
    }
    PushImage(name);
}

const game_MenuHeader::ImageEntry* game_MenuHeader::FindImageEntry(const char* name) const
{
    if (!name)
        return nullptr;
    // Compares up to the first dot: "Title.hip" is looked up as "Title". The lengths must agree
    // too, so "Title" does not match an entry "TitleSub". Among duplicates the first entry wins.
    const size_t length = std::strcspn(name, ".");
    for (const ImageEntry& e : m_impl->images)
        if (std::strlen(e.name) == length && std::strncmp(e.name, name, length) == 0)
            return &e;
    return nullptr;
}

bool game_MenuHeader::PushImage(const char* name)
{
    Impl& m = *m_impl;
    const bool separator = !IsMissingImage(m.iconImage) && !m.stack.empty();
    // Counted before anything is pushed, so a refusal leaves the breadcrumb as it was. With five
    // sprites in use an image and its separator make seven and fit; the next push would need nine.
    // Without the icon each image takes one sprite.
    const size_t needed = m.stack.size() + (separator ? 2 : 1);
    if (needed > size_t(m.poolSize)) {
        TzAssertWarn(__FILE__, __LINE__, "menu header: no room for \"%s\" (%d sprites, %d in use); not shown",
                     name ? name : "", int(m.poolSize), int(m.stack.size()));
        return false;
    }
    if (separator) {
        game_Sprite* icon = m.Push(true);
        icon->SetImageHandle(m.iconImage);
        icon->FitToImage(false);
    }
    game_Sprite* sprite = m.Push(false);
    sprite->SetImage(name);
    if (const ImageEntry* entry = FindImageEntry(name)) {
        sprite->SetMargins(float(entry->paddingL), float(entry->paddingR), 0.0f, 0.0f);
        sprite->ApplyMarginsToUV();
    }
    sprite->FitToImage(false);
    // The whole row is laid out again after each push. PopImage does no layout, so the remaining
    // sprites keep the places they got here.
    UIObjectList row(m.stack.begin(), m.stack.end());
    LayoutUIObjectsInRow(row, 0.0f, {0.0f, 0.5f}, 0.5f, false);
    return true;
}

void game_MenuHeader::PopImage()
{
    Impl& m = *m_impl;
    if (m.stack.empty())
        return;
    m.Pop();
    // Popping B from A, separator, B leaves the separator on top, and it goes too. The size test
    // also keeps back() off an empty vector after the last image is popped.
    if (m.stack.size() >= 2 && m.separators.back())
        m.Pop();
}

int32_t game_MenuHeader::GetDepth() const
{
    const size_t n = m_impl->stack.size();
    // Relies on images and separators alternating: 1, 3, 5 and 7 sprites give depths 0, 1, 2 and
    // 3.
    return n >= 2 ? int32_t((n - 1) / 2) : 0;
}

void game_MenuHeader::Update()
{
    for (game_Sprite* s : m_impl->stack)
        s->UpdateTree();
}

void game_MenuHeader::Draw(float depth, int32_t layer)
{
    const Impl& m = *m_impl;
    const float source[4] = {600.0f, 0.0f, 124.0f, 128.0f};
    const float bar[4] = {0.0f, 0.0f, 1280.0006f, 85.333374f};
    DrawImagePartStretched(m.barImage, source, bar, depth, layer, 0xFFFFFFFFu);
    const plat::math::Vec2 at{86.000038f, 40.000019f};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    // All sprites share one origin; their places along the row come from the layout made in
    // PushImage.
    for (game_Sprite* s : m.stack) {
        s->SetDepth(depth, layer, false);
        s->DrawTreeAt(&at, &scale, 0.0f, 1.0f);
    }
}

void game_MenuHeader::Release()
{
    Impl& m = *m_impl;
    m.images.clear();
    m.images.shrink_to_fit();
    m.stack.clear();
    m.separators.clear();
    m.pool.reset();
    // With a pool size of zero PushImage refuses, so nothing can index the released pool before
    // the next Setup.
    m.poolSize = 0;
}

int32_t game_MenuHeader::GetSpriteCount() const { return int32_t(m_impl->stack.size()); }

game_Sprite* game_MenuHeader::GetSprite(int32_t index) const
{
    return index >= 0 && size_t(index) < m_impl->stack.size() ? m_impl->stack[size_t(index)] : nullptr;
}

bool game_MenuHeader::IsSeparator(int32_t index) const
{
    return index >= 0 && size_t(index) < m_impl->separators.size() && m_impl->separators[size_t(index)];
}

int32_t game_MenuHeader::GetImageListCount() const { return int32_t(m_impl->images.size()); }

} // namespace Scene::Common::UI
