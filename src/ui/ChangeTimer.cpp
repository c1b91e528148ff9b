/*
 * Wraps a toolkit timer behind the panels' timer interface; when the wait runs out, the owner
 * receives the timer event.
 */
#include "ui/ChangeTimer.h"

#include <wx/timer.h>

namespace {

class CToolkitChangeTimer : public CPanelChangeTimer {
public:
    CToolkitChangeTimer(wxEvtHandler* owner, int id) : m_timer(owner, id) {}
    // Starting it while it runs begins the wait afresh.
    void Start(int milliseconds) override { m_timer.StartOnce(milliseconds); }
    void Stop() override { m_timer.Stop(); }
    bool IsRunning() const override { return m_timer.IsRunning(); }

private:
    wxTimer m_timer;
};

}  // namespace

std::unique_ptr<CPanelChangeTimer> MakeToolkitChangeTimer(wxEvtHandler* owner, int id)
{
    return std::make_unique<CToolkitChangeTimer>(owner, id);
}
