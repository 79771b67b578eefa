#pragma once
// The menu screens' shared frame, part two: the header bar across the top with a
// breadcrumb of title images, one per menu level, a separator icon between levels
// ("MenuBg_Header.hip", "MenuBg_Header_Icon.hip"). Images are sprites of a pool of seven,
// so a breadcrumb holds at most four images with their three separators; a further push is
// refused and reported.
//
// Each title image may have left and right paddings (image pixels cut off its sides) from
// an image list document: {"ImageList": [{"Name", "PaddingL", "PaddingR"}]}, "Name" being
// the image's file name without extension.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {

class game_Sprite;

class game_MenuHeader {
public:
    static constexpr int32_t kPoolSize = 7;

    struct ImageEntry {
        char name[64] = {};
        int32_t paddingL = 0;
        int32_t paddingR = 0;
        int32_t reserved[2] = {};
    };

    game_MenuHeader();
    ~game_MenuHeader();
    game_MenuHeader(const game_MenuHeader&) = delete;
    game_MenuHeader& operator=(const game_MenuHeader&) = delete;

    // Empties the breadcrumb, makes the pool, finds the bar and separator images, reads the
    // image list when `json` is given (a document that does not read is reported with
    // `documentName` and leaves no list: the images show without paddings), then pushes
    // `name`.
    void Setup(const char* name, const void* json, size_t size, const char* documentName);
    // Appends a separator (when the icon exists and the breadcrumb is not empty) and the
    // image. Refused, reported and false when the pool has no room for both.
    bool PushImage(const char* name);
    // Removes the top image and the separator beneath it.
    void PopImage();
    // The number of images above the first.
    int32_t GetDepth() const;
    void Update();
    void Draw(float depth, int32_t layer);
    void Release();

    // The shown sprites, bottom first.
    int32_t GetSpriteCount() const;
    game_Sprite* GetSprite(int32_t index) const;
    bool IsSeparator(int32_t index) const;
    int32_t GetImageListCount() const;
    const ImageEntry* FindImageEntry(const char* name) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Scene::Common::UI
