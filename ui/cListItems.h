#pragma once
// The content of a list box: its items, the selected index and the item shown
// in the top row of a window of visible rows, with the rules that keep them
// consistent when items come and go.
#include "engine/base/cString.h"

#include <cstdint>
#include <vector>

class cListItems {
public:
    // Appends; the first item equal to the text becomes the selection.
    void add(const cWideString& text);
    // -1 when no item equals the text.
    int32_t find(const cWideString& text) const;
    // The empty text outside the list.
    cWideString get(int32_t index) const;
    // False outside the list. The selection stays on the same item, and moves
    // up when the selected item was the last one of several.
    bool remove(int32_t index);
    // False when the index is outside the list or already selected.
    bool select(int32_t index);
    // Keeps the selection within the window of rows and the window within the list.
    void scroll(uint32_t visibleRows);
    // The selection a slider at distance offset of travel stands for (nearest item).
    int32_t indexAlong(float offset, float travel) const;

    int32_t count() const { return static_cast<int32_t>(m_items.size()); }
    int32_t selected() const { return m_selected; }
    int32_t first() const { return m_first; }

private:
    std::vector<cWideString> m_items;
    int32_t m_selected = 0;
    int32_t m_first = 0;
};
