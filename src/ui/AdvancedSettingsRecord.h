// The advanced settings of the program (the Advanced Settings dialog): what
// the map view reads of them. The main frame keeps the current record and
// hands out copies.
#pragma once

#include <algorithm>

class CAdvancedSettingsRecord {
public:
    static constexpr int kMinScrollRate = 1;
    static constexpr int kMaxScrollRate = 20;
    static constexpr int kMinArrowMoveSpeed = 1;
    static constexpr int kMaxArrowMoveSpeed = 100;

    // "Scroll Rate": the canvas's wheel step in pixels, 1 to 20.
    int GetScrollRate() const { return m_scrollRate; }
    void SetScrollRate(int rate) { m_scrollRate = std::clamp(rate, kMinScrollRate, kMaxScrollRate); }
    // "Center Zoomed Out": a map smaller than the window is centred in it.
    bool GetCenterWhenZoomedOut() const { return m_centerZoomedOut; }
    void SetCenterWhenZoomedOut(bool on) { m_centerZoomedOut = on; }
    // "Arrow Move Speed": pixels an arrow key moves the selection, 1 to 100.
    int GetArrowMoveSpeed() const { return m_arrowMoveSpeed; }
    void SetArrowMoveSpeed(int speed)
    {
        m_arrowMoveSpeed = std::clamp(speed, kMinArrowMoveSpeed, kMaxArrowMoveSpeed);
    }

private:
    int m_scrollRate = 10;
    bool m_centerZoomedOut = true;
    int m_arrowMoveSpeed = 1;
};
