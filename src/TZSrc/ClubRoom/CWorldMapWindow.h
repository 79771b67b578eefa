#pragma once
// The world map window of the older lobby: it pages through the ten world map pages, and
// its page is the selected index the lobby scene picks its room by. One window for the
// run; it starts on page 0.
#include <cstdint>

class CWorldMapWindow {
public:
    static constexpr int32_t kPages = 10;

    static CWorldMapWindow& GetInstance();

    virtual ~CWorldMapWindow() = default;
    virtual bool IsFirstPage() const { return m_page == 0; }
    virtual bool IsLastPage() const { return m_page == kPages - 1; }
    // One page back: below 0 it wraps to the last of the offline lobby data's pages, never
    // below 0. Answers 1.
    virtual int32_t PrevPage();
    // One page on: after page 9 comes page 0. Answers 1.
    virtual int32_t NextPage();

    int32_t GetSelectedIndex() const { return m_page; }
    void SetSelectedIndex(int32_t page) { m_page = page; }

private:
    int32_t m_page = 0;
};
