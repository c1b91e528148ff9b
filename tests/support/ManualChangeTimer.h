// The property panels' change wait, run out by the tests themselves
// (CPropertyPanel::OnTimer): it only notes what it was asked.
#pragma once

#include "ui/PropertyPanel.h"

namespace qlmtest {

class CManualChangeTimer : public CPanelChangeTimer {
public:
    void Start(int milliseconds) override
    {
        running = true;
        started = milliseconds;
        ++starts;
    }
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }

    bool running = false;
    // The wait last asked for, and how many times one was started.
    int started = 0;
    int starts = 0;
};

}  // namespace qlmtest
