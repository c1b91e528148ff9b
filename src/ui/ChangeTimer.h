// The one-shot wait of a panel or toolbar before a typed change is sent.
// The window's own runs on a toolkit timer; tests give one they run out
// themselves.
#pragma once

#include <memory>

class wxEvtHandler;

class CPanelChangeTimer {
public:
    virtual ~CPanelChangeTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

// The toolkit's timer of that kind, owned by owner, whose timer events
// carry the id.
std::unique_ptr<CPanelChangeTimer> MakeToolkitChangeTimer(wxEvtHandler* owner, int id);
