#pragma once
// One of the three pizza tables: it offers a raw pizza of its kind; when the
// waiter takes it the table queues itself at the cook, and once the cook has
// worked at it for its generation time it offers the next one. A table of
// raw kind 0 is inactive: shown, never offering, never highlighted.
#include "restaurant/objects/cGameObject.h"

#include <functional>
#include <memory>

class cItem;

class cTablePizza : public cGameObject {
public:
    cTablePizza(cWidget* parent, int32_t number, eItemKind rawKind);
    ~cTablePizza() override;

    eObjectKind getKind() const override;
    // 0: the raw pizza is taken (the table queues itself at the cook), or a
    // visit while the cook has not finished (refused).
    eReply onEvent(const cEvent& event) override;
    void setHighlighted(bool on) override;
    void update() override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    // Any cook that has queueTable(cTablePizza*); null is ignored.
    template <class Cook>
    void setCook(Cook* cook)
    {
        if (cook)
            m_queueAtCook = [cook](cTablePizza* table) { cook->queueTable(table); };
    }

    int32_t getNumber() const { return m_number; }
    bool isActive() const { return m_active; }
    bool isGenerating() const { return m_generating; }
    bool hasPizza() const { return m_hasPizza; }
    // What the cook reads and moves on.
    const cPoint& getItemPosition() const { return m_itemPosition; }
    const cPoint& getCookPosition() const { return m_cookPosition; }
    float getGenerationTime() const { return m_generationTime; }
    float getCookTime() const { return m_cookTime; }
    void setCookTime(float seconds) { m_cookTime = seconds; }
    void addCookTime(float seconds) { m_cookTime += seconds; }
    cItem* getItem() const { return m_item.get(); }

protected:
    // A table with no pizza kind is never pointed at.
    bool answersAt(const cPoint& point) const override;

private:
    int32_t m_number;
    bool m_generating = false;
    bool m_hasPizza = true;
    cPoint m_itemPosition;
    cPoint m_cookPosition;
    float m_generationTime = 0.0f;
    float m_cookTime = 0.0f;
    std::unique_ptr<cItem> m_item;
    std::function<void(cTablePizza*)> m_queueAtCook;
    eItemKind m_rawKind;
    bool m_active = true;
    float m_decGenerationTime = 0.0f;
};
