#pragma once
// The belt on screen: the tape, roller, top cover and refuse bin, the items
// riding it as pictures, and the pick-up click. The motion itself is the
// belt's (cMgBelt); this object gives each belt item its picture, throws out
// the lost ones with their penalty and keeps the item in the hand.
#include "engine/base/cRect.h"
#include "engine/scene/cObject.h"
#include "minigame/cMgBelt.h"
#include "minigame/cMgConveyorSettings.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class cIniReader;
class cMgItem;
class cMgLoop;
class cPicture;

class cMgConveyor : public cObject {
public:
    cMgConveyor(cWidget* parent, cMgLoop& scene);
    ~cMgConveyor() override;

    void setEndless(bool endless) { m_endless = endless; }
    // Refuses a belt that cannot run (see cMgConveyorSettings) with a clear text.
    void load(const cIniReader& ini, const cWideString& section);
    void update() override;
    void stop();
    bool isStopped() const { return m_stopped; }

    // Puts the item in the hand back on the belt, on top of the others.
    void returnItem(cMgItem& item);
    // Hands over the item in the hand (which the caller then destroys).
    std::unique_ptr<cMgItem> takeHeld(cMgItem& item);
    cMgItem* getHeld() const { return m_held.get(); }
    // Takes the belt item into the hand; nothing while one is held.
    void pickUp(cMgItem& item);

    const cMgBelt* getBelt() const { return m_belt ? &*m_belt : nullptr; }
    size_t itemCount() const { return m_views.size(); }
    // The pictures of the belt items, in the belt's order.
    cMgItem* itemAt(size_t index) const;

private:
    using cView = std::pair<const cMgBeltItem*, std::unique_ptr<cMgItem>>;
    void onLost(std::unique_ptr<cMgBeltItem> lost);
    void giveNewItemsPictures();
    void placeViews();
    void scrollTape();

    cMgLoop& m_scene;
    bool m_endless = false;
    bool m_stopped = false;
    cMgConveyorSettings m_settings;
    std::optional<cMgBelt> m_belt;
    float m_rollerPeriod = 0.0f;
    cPoint m_tapeSize;
    cRect m_tapeWindow;
    std::unique_ptr<cPicture> m_refuseBin;
    std::unique_ptr<cPicture> m_top;
    std::unique_ptr<cPicture> m_roller;
    std::unique_ptr<cPicture> m_tape;
    std::vector<cView> m_views;
    std::unique_ptr<cMgItem> m_held;
    cMgBelt::cLostHandler m_lostHandler;
};
