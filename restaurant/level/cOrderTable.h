#pragma once
// One of the six tables customers sit at. It stands between the customer and
// the waiter: events go through it to its customer, its think-cloud shows the
// order, and a customer who leaves happy leaves money on it.
#include "restaurant/characters/cGuestTable.h"

#include <memory>

class cCustomer;
class cItem;
class cThinkCloud;

class cOrderTable : public cGuestTable {
public:
    cOrderTable(cWidget* parent, int32_t number);
    ~cOrderTable() override;

    eObjectKind getKind() const override;
    eReply onEvent(const cEvent& event) override;
    // Lit with its guest; pointing at the guest points at the table.
    void setHighlighted(bool on) override;
    void answerPresses(cRoomPresses& presses) override;
    void update() override;
    void loadPlacement(const cNarrowString& name) override;

    // Takes the customer over; null does nothing.
    void seatCustomer(cCustomer* customer);
    // The waiter is on its way (true) or no longer (false): a customer waiting
    // for its food stops losing patience meanwhile.
    void setAwaited(bool awaited) override;
    // Forwarded to the think-cloud.
    void showFirstOrder(eItemKind kind) override;
    void showSecondOrder(eItemKind kind) override;
    bool isSecondOrderShown() const override;

    int32_t getNumber() const override { return m_number; }
    cCustomer* getCustomer() const { return m_customer; }
    cThinkCloud* getThinkCloud() const { return m_thinkCloud.get(); }
    cItem* getItem() const { return m_item.get(); }
    int32_t getOrderValue() const override { return m_orderValue; }
    const cPoint& getHumanPosition() const { return m_humanPosition; }
    const cPoint& getItemPosition() const { return m_itemPosition; }
    const cPoint& getMoneyOffset() const { return m_moneyOffset; }
    static constexpr float moneyDelay = 0.6f;

private:
    void loadConfig();
    int32_t customerState() const;
    void removeCustomer();

    int32_t m_number;
    cPoint m_humanPosition;
    cPoint m_itemPosition;
    bool m_paying = false;
    bool m_paid = false;
    cCustomer* m_customer = nullptr;
    std::unique_ptr<cItem> m_item;
    std::unique_ptr<cThinkCloud> m_thinkCloud;
    int32_t m_orderValue = 0;
    float m_moneyDelay = 0.0f;
    cPoint m_moneyOffset;
};
