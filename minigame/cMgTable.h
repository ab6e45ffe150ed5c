#pragma once
// A customer table: the sample pizza of its order beside the work pizza the
// player fills. When given a new order while one is shown it waits, slides
// both pizzas out sideways, swaps in the new pair and slides it back in.
#include "engine/scene/cObject.h"

#include <memory>

class cIniReader;
class cMgOrderPizza;
class cMgPizzaView;

class cMgTable : public cObject {
public:
    cMgTable(cWidget* parent, const cPoint& away);
    ~cMgTable() override;

    void load(const cIniReader& ini, const cWideString& section);
    void setOrder(std::unique_ptr<cMgPizzaView> sample, std::unique_ptr<cMgOrderPizza> work);
    void update() override;

    bool isChanging() const { return m_changeState != 0; }
    bool wantsNewOrder() const;
    cMgOrderPizza* getOrderPizza() const { return m_work.get(); }
    const cPoint& getCurrentPosition() const { return m_current; }
    int32_t getChangeState() const { return m_changeState; }

private:
    void placePizzas();

    bool m_mirror = false;
    bool m_empty = true;
    // 0 idle, 1 sliding out, -1 sliding in.
    int32_t m_changeState = 0;
    float m_progress = 0.0f;
    float m_changeTime = 0.0f;
    float m_pauseLeft = 0.0f;
    float m_pauseTime = 0.0f;
    cPoint m_away;
    cPoint m_current;
    cPoint m_home;
    cPoint m_sampleOffset;
    cPoint m_workOffset;
    std::unique_ptr<cMgPizzaView> m_sample;
    std::unique_ptr<cMgPizzaView> m_nextSample;
    std::unique_ptr<cMgOrderPizza> m_work;
    std::unique_ptr<cMgOrderPizza> m_nextWork;
    bool m_appearSound = true;
};
