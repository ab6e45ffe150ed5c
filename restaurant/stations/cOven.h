#pragma once
// A pizza oven: it takes a raw pizza from the waiter, bakes it for its time
// while its progress bar steps, presents it with steam through the open door
// and offers the baked pizza until the waiter takes it.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"

#include <array>
#include <memory>

class cItem;
class cOvenProgress;

class cOven : public cGameObject {
public:
    enum eState : int32_t {
        stateIdle = 0,
        stateOpening = 1,
        statePresenting = 2,
        stateClosing = 3,
        stateLoading = 4,
        stateBaking = 5,
    };

    cOven(cWidget* parent, int32_t number);
    ~cOven() override;

    eObjectKind getKind() const override;
    // 0 takes the baked pizza; 16, 20, 24 put a raw one in. False when busy.
    eReply onEvent(const cEvent& event) override;
    // Lit with its dial; pointing at the dial points at the oven.
    void setHighlighted(bool on) override;
    void answerPresses(cRoomPresses& presses) override;
    void update() override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;
    void changeState(int32_t state);

    int32_t getState() const { return m_state; }
    int32_t getNumber() const { return m_number; }
    bool isAnimating() const { return m_animating; }
    bool isPizzaReady() const { return m_pizzaReady; }
    // The pizza last put in, baked; none before the first.
    eItemKind getBakedKind() const { return m_pizza ? m_pizza->baked : eItemKind::none; }
    float getGenerationTime() const { return m_generationTime; }
    const cPoint& getItemDirection() const { return m_itemDirection; }
    float getItemFadeRate() const { return m_itemFadeRate; }
    float getItemAlpha() const { return m_itemAlpha; }
    cItem* getItem() const { return m_item.get(); }
    cOvenProgress* getProgress() const { return m_progress.get(); }
    cPicture* getSteam() const { return m_steam.get(); }
    float getSteamAlpha() const { return m_steamAlpha; }

private:
    void stepSteam(float dt);
    void stepState(float dt);
    // Generation time over the progress bar's steps; 0 when the bar has one frame.
    float progressPeriod() const;
    void setItemAlpha(float alpha);

    std::array<cAnimationDescription, 6> m_doorAnimations;
    int32_t m_state = stateIdle;
    int32_t m_number;
    bool m_animating = false;
    bool m_pizzaReady = false;
    const cPizzaForms* m_pizza = nullptr;
    cPoint m_itemDirection;
    float m_itemSpeed = 0.0f;
    float m_itemFadeRate = 0.0f;
    float m_itemAlpha = 0.0f;
    cPoint m_itemPosition;
    float m_generationTime = 0.0f;
    float m_bakingElapsed = 0.0f;
    float m_progressTimer = 0.0f;
    std::unique_ptr<cPicture> m_steam;
    std::unique_ptr<cItem> m_item;
    std::unique_ptr<cOvenProgress> m_progress;
    float m_decGenerationTime = 0.0f;
    int32_t m_steamDirection = 0;
    float m_steamAlpha = 0.0f;
};
