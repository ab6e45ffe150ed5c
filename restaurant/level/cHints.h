#pragma once
// The hints of one tutorial level, shown strictly one after another: the next
// fades in only once the one before has faded out. The level's tutorial
// script decides when to move on.
#include "engine/scene/cObject.h"

#include <memory>
#include <vector>

struct cAnimationDescription;
class cHintLayer;
class cIniReader;

class cHints : public cObject {
public:
    // Reads Config/hints_<fileNumber>.ini.
    cHints(cWidget* parent, int32_t fileNumber);
    ~cHints() override;

    void load();
    void update() override;
    int32_t getCurrentIndex() const { return m_currentIndex; }
    void nextHint();
    void skipHint();
    void showCurrent();
    void hideCurrent();
    // The arrows of the hint on the screen swell once; false when no hint
    // with an arrow is up.
    bool pulseCurrent();
    bool isTransitionActive() const { return m_active; }
    int32_t getHintCount() const { return static_cast<int32_t>(m_layers.size()); }
    // Index -1: the hint before the first step, when the file has one.
    cHintLayer* getLayer(int32_t index) const;

private:
    void step();
    std::unique_ptr<cHintLayer> makeLayer(const cIniReader& ini, int32_t k, float base,
                                          const cAnimationDescription& arrowAnimation);

    std::unique_ptr<cHintLayer> m_lead;
    std::vector<std::unique_ptr<cHintLayer>> m_layers;
    bool m_active = false;
    int32_t m_currentIndex = -1;
    int32_t m_fileNumber;
};
