#pragma once
// The trash bin: it always offers code 1 (empty your hands here); each use
// plays the lid once and the bin's sound.
#include "restaurant/objects/cGameObject.h"

class cTrash : public cGameObject {
public:
    explicit cTrash(cWidget* parent);
    ~cTrash() override;

    eObjectKind getKind() const override;
    void update() override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    bool isPlaying() const { return m_playing; }

private:
    bool m_playing = false;
};
