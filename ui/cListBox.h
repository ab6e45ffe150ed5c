#pragma once
// A vertical list of texts in a fixed number of rows, with a cursor picture on
// the selected row, up and down arrows and a slider that shows and sets the
// selection. The owner fills the items and hears of every selection change.
#include "ui/cHandler.h"
#include "ui/cListItems.h"
#include "ui/cPicture.h"

#include <memory>
#include <vector>

class cListBox;
class cText;
class cTextButton;

class cListBox : public cPicture {
public:
    explicit cListBox(cWidget* owner = nullptr);
    ~cListBox() override;

    int32_t getType() const override { return widgetListBox; }
    // The section's picture and sizes, then the sections "LISTBOX_BUTTON_UP",
    // "LISTBOX_BUTTON_DOWN", "LISTBOX_CURSOR", "LISTBOX_BUTTON_SLIDER" and
    // "LISTBOX_ITEMS_TEXT" of the same file.
    void load(const cIniReader& ini, const cWideString& section) override;
    void onEnable() override;
    void onDisable() override;
    void setPosition(const cPoint& position) override;
    // The same alpha on every part of the list.
    void setAlpha(uint8_t alpha) override;

    void setChangeHandler(cHandler handler) { m_changeHandler = std::move(handler); }

    // A new index inside the list: stored, shown, then the change handler.
    void setSelected(int32_t index);
    int32_t getSelected() const { return m_items.selected(); }
    // Appends and selects the first equal item, without the change handler.
    void addItem(const cWideString& text);
    int32_t findItem(const cWideString& text) const { return m_items.find(text); }
    cWideString getItem(int32_t index) const { return m_items.get(index); }
    void removeItem(int32_t index);
    void removeItemByText(const cWideString& text);
    int32_t getItemCount() const { return m_items.count(); }
    void refresh();

    cText* getRow(size_t row) const { return row < m_rows.size() ? m_rows[row].get() : nullptr; }
    size_t getRowCount() const { return m_rows.size(); }
    cPicture* getCursor() const { return m_cursor.get(); }
    cTextButton* getUpButton() const { return m_upButton.get(); }
    cTextButton* getSlider() const { return m_slider.get(); }
    bool isSliderHeld() const { return m_sliderHeld; }

    // A press on a row selects its item.
    bool takesPress(const cPoint& point) const override;
    void onPress() override;
    static void onMouseMove(int32_t code, int32_t value, void* list);

private:
    void destroyRows();
    // The row under the point, or -1.
    int32_t rowAt(const cPoint& point) const;

    cHandler m_changeHandler;
    std::vector<std::unique_ptr<cText>> m_rows;
    cListItems m_items;
    uint32_t m_itemsVisible = 0;
    int32_t m_space = 0;
    bool m_sliderHeld = false;
    std::unique_ptr<cTextButton> m_upButton;
    std::unique_ptr<cTextButton> m_downButton;
    std::unique_ptr<cTextButton> m_slider;
    std::unique_ptr<cPicture> m_cursor;
    std::unique_ptr<cPicture> m_anchor;
    cPoint m_firstItemPosition;
    cPoint m_itemSize;
    cPoint m_sliderTop;
    cPoint m_sliderTravel;
};
