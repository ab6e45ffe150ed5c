/*
 * Builds the list box from its sections and keeps its parts in step with a cListItems. Load places
 * the arrows, the slider and one text row per visible item relative to an anchor picture. Refresh
 * then scrolls the window, places the cursor and the slider, and copies the item texts into the
 * rows. Arrows, row presses and slider drags all go through setSelected, which refreshes and then
 * calls the change handler. Mouse moves reach the slider drag through a static callback that is
 * bound only while the list is enabled.
 */
#include "ui/cListBox.h"

#include "engine/config/cConfigSection.h"
#include "engine/input/cInputManager.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// More rows than any screen can show: a damaged file must not allocate without bound.
constexpr uint32_t kMostRows = 256;

} // namespace

cListBox::cListBox(cWidget* owner)
    : cPicture(owner),
      m_upButton(std::make_unique<cTextButton>(this)),
      m_downButton(std::make_unique<cTextButton>(this)),
      m_slider(std::make_unique<cTextButton>(this)),
      m_cursor(std::make_unique<cPicture>(this)),
      m_anchor(std::make_unique<cPicture>(this))
{
}

cListBox::~cListBox()
{
    hide();
    disable();
}

void cListBox::destroyRows()
{
    m_rows.clear();
}

void cListBox::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    m_anchor->load(ini, section);
    const cPoint anchor = m_anchor->getPosition();

    m_upButton->load(ini, cWideString(L"LISTBOX_BUTTON_UP"));
    // At the top, index -1 is refused by the item list, so the arrow does nothing; the down arrow
    // likewise stops at the last item.
    m_upButton->setPressHandler([this] { setSelected(getSelected() - 1); });
    m_upButton->setPosition(m_upButton->getPosition() + anchor);
    m_downButton->load(ini, cWideString(L"LISTBOX_BUTTON_DOWN"));
    m_downButton->setPressHandler([this] { setSelected(getSelected() + 1); });
    m_downButton->setPosition(m_downButton->getPosition() + anchor);
    m_cursor->load(ini, cWideString(L"LISTBOX_CURSOR"));

    const cConfigSection own(ini, section);
    own.get("items_visible", m_itemsVisible);
    // A count above kMostRows is brought back to it before any row is made.
    m_itemsVisible = own.clamped("items_visible", m_itemsVisible, 0u, kMostRows);
    own.get("item_size", m_itemSize);
    own.get("space", m_space);
    cPoint offset;
    own.get("first_item_offset", offset);
    m_firstItemPosition = offset + anchor;
    cPoint up;
    own.get("slider_up_offset", up);
    m_sliderTop = up + anchor;
    cPoint down;
    own.get("slider_down_offset", down);
    // Only the vertical part of the travel is used; the slider's x stays at the top offset.
    m_sliderTravel = down - up;

    m_slider->load(ini, cWideString(L"LISTBOX_BUTTON_SLIDER"));
    m_slider->setPosition(m_sliderTop);
    // While the slider is held, refresh does not move it, so a drag follows the mouse; releasing
    // refreshes and snaps it onto the selected item's place.
    m_slider->setPressHandler([this] { m_sliderHeld = true; });
    m_slider->setReleaseHandler([this] {
        m_sliderHeld = false;
        refresh();
    });

    destroyRows();
    const float pitch = static_cast<float>(m_space) + m_itemSize.y;
    for (uint32_t i = 0; i < m_itemsVisible; ++i) {
        auto row = std::make_unique<cText>(this);
        row->load(ini, cWideString(L"LISTBOX_ITEMS_TEXT"));
        row->setString(cWideString());
        // Each row sits half a pitch into its band: with space 4 and item height 20 the pitch is
        // 24, and row 1 sits 36 below the first item position.
        row->setPosition(m_firstItemPosition + cPoint(0.0f, pitch * static_cast<float>(i) + pitch / 2.0f));
        row->show();
        row->enable();
        m_rows.push_back(std::move(row));
    }
    refresh();
}

void cListBox::refresh()
{
    m_items.scroll(m_itemsVisible);
    const int32_t n = m_items.count();
    const int32_t selected = m_items.selected();
    const int32_t first = m_items.first();
    const float pitch = static_cast<float>(m_space) + m_itemSize.y;
    m_cursor->setPosition(
        {getPosition().x, m_firstItemPosition.y + pitch / 2.0f + pitch * static_cast<float>(selected - first)});
    // An empty list disables the slider and parks it at the top.
    if (n < 1) {
        m_slider->disable();
        m_slider->setPosition(m_sliderTop);
    } else {
        m_slider->enable();
        if (!m_sliderHeld) {
            const float along =
                n == 1 ? 0.0f : m_sliderTravel.y / static_cast<float>(n - 1) * static_cast<float>(selected);
            m_slider->setPosition(m_sliderTop + cPoint(0.0f, along));
        }
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setString(m_items.get(first + static_cast<int32_t>(i)));
}

void cListBox::setSelected(int32_t index)
{
    if (!m_items.select(index))
        return;
    refresh();
    if (m_changeHandler)
        m_changeHandler();
}

void cListBox::addItem(const cWideString& text)
{
    m_items.add(text);
    refresh();
}

void cListBox::removeItem(int32_t index)
{
    // An index outside the list changes nothing and draws nothing.
    if (m_items.remove(index))
        refresh();
}

void cListBox::removeItemByText(const cWideString& text)
{
    const int32_t index = m_items.find(text);
    if (index != -1)
        removeItem(index);
}

void cListBox::setPosition(const cPoint& position)
{
    // The delta must be taken before the base class moves the picture. The stored first item
    // position and slider top are absolute, so they move by the same amount.
    const cPoint delta = position - getPosition();
    m_firstItemPosition += delta;
    m_sliderTop += delta;
    cPicture::setPosition(position);
    refresh();
}

void cListBox::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    // Each child that is a sprite gets the same alpha.
    for (cWidget* child : getChildren())
        if (auto* drawable = dynamic_cast<cSprite*>(child))
            drawable->setAlpha(alpha);
}

void cListBox::onEnable()
{
    cPicture::onEnable();
    // The list passes itself as the context that onMouseMove casts back, and disabling unbinds the
    // same pair.
    bindMouse(&cListBox::onMouseMove, this);
}

void cListBox::onDisable()
{
    cPicture::onDisable();
    unbindMouse(&cListBox::onMouseMove, this);
}

int32_t cListBox::rowAt(const cPoint& point) const
{
    if (m_rows.empty())
        return -1;
    const float pitch = static_cast<float>(m_space) + m_itemSize.y;
    float left = m_firstItemPosition.x;
    const int32_t align = m_rows[0]->getAlign();
    // An align of 0 treats the x as the row's centre and 2 as its right end; any other value
    // treats it as the left end.
    if (align == 0)
        left -= m_itemSize.x / 2.0f;
    else if (align == 2)
        left -= m_itemSize.x;
    // Bands begin half the spacing above the first item and are a pitch tall: with space 4 and
    // item height 20, row 1 spans 22 to 46 below the first item's y. A point on a shared edge
    // counts for the earlier row.
    float top = m_firstItemPosition.y - static_cast<float>(m_space / 2);
    for (size_t i = 0; i < m_rows.size(); ++i, top += pitch) {
        if (point.x < left || point.x > left + m_itemSize.x || point.y < top || point.y > top + pitch)
            continue;
        return static_cast<int32_t>(i);
    }
    return -1;
}

bool cListBox::takesPress(const cPoint& point) const
{
    return isEnabled() && isVisible() && isActive() && rowAt(point) >= 0;
}

void cListBox::onPress()
{
    const int32_t row = rowAt(getCursorPos());
    if (row < 0)
        return;
    const int32_t item = m_items.first() + row;
    // A press on an empty row past the last item selects nothing.
    if (item < m_items.count())
        setSelected(item);
}

void cListBox::onMouseMove(int32_t, int32_t, void* context)
{
    auto* list = static_cast<cListBox*>(context);
    // Moves matter only while the slider is held on an active, non-empty list.
    if (!list->isActive() || !list->m_sliderHeld || list->m_items.count() == 0)
        return;
    const float top = list->m_sliderTop.y;
    // A travel upwards clamps like one of no length.
    const float y = std::clamp(list->getCursorPos().y, top, top + std::max(list->m_sliderTravel.y, 0.0f));
    // indexAlong rounds to the nearest item, while the slider itself follows the mouse rather than
    // the item until it is released.
    list->setSelected(list->m_items.indexAlong(y - top, list->m_sliderTravel.y));
    list->m_slider->setPosition({list->m_sliderTop.x, y});
}
