/*
 * Keeps the item texts with a selected index and the index of the first visible row. Both are
 * adjusted as items are added, removed or selected, and as the window scrolls.
 */
#include "ui/cListItems.h"

#include <cmath>

void cListItems::add(const cWideString& text)
{
    m_items.push_back(text);
    m_selected = find(text);
}

int32_t cListItems::find(const cWideString& text) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == text)
            return static_cast<int32_t>(i);
    return -1;
}

cWideString cListItems::get(int32_t index) const
{
    if (index < 0 || index >= count())
        return cWideString();
    return m_items[static_cast<size_t>(index)];
}

bool cListItems::remove(int32_t index)
{
    if (index < 0 || index >= count())
        return false;
    // With 3 items and item 2 selected, removing item 2 selects item 1; removing the only item
    // leaves the selection at 0.
    if (index < m_selected || (index == m_selected && index == count() - 1 && index != 0))
        --m_selected;
    m_items.erase(m_items.begin() + index);
    return true;
}

bool cListItems::select(int32_t index)
{
    if (index < 0 || index >= count() || index == m_selected)
        return false;
    m_selected = index;
    return true;
}

void cListItems::scroll(uint32_t visibleRows)
{
    const int32_t rows = static_cast<int32_t>(visibleRows);
    if (m_selected > m_first + rows - 1)
        m_first = m_selected - rows + 1;
    else if (m_selected < m_first)
        m_first = m_selected;
    // With 10 items, 4 rows and item 7 selected, first becomes 4; with 3 items and 4 rows it would
    // go to -1 and is then held at 0.
    if (count() - m_first < rows)
        m_first = count() - rows;
    if (m_first < 0)
        m_first = 0;
}

int32_t cListItems::indexAlong(float offset, float travel) const
{
    // A slider without travel cannot tell items apart: the selection stays.
    if (!(travel > 0.0f))
        return m_selected;
    // With 5 items and an offset of 30 out of 100: 4 × 0.3 + 0.5 = 1.7, which floors to item 1.
    return static_cast<int32_t>(std::floor(static_cast<float>(count() - 1) * offset / travel + 0.5f));
}
