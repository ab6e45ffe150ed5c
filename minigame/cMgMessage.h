#pragma once
// The popup of a completed pizza. Every live popup is in
// cObjectRegistry<cMgMessage>, so the scene knows whether any still runs.
#include "ui/cPopPicture.h"

class cMgMessage : public cPopPicture {
public:
    // Kind 0 is the bonus picture; other kinds keep the configured one.
    cMgMessage(cWidget* parent, int32_t kind, const cPoint& position);
    ~cMgMessage() override;
};
