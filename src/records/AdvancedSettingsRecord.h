// The advanced settings of the program (the Advanced Settings dialog). The
// main frame keeps the current record and hands out copies; the settings
// file stores it in "/Settings" (ui/AppSettings.h).
#pragma once

#include <wx/string.h>

#include <algorithm>

class CAdvancedSettingsRecord {
public:
    static constexpr int kMinUndoDepth = 10;
    static constexpr int kMaxUndoDepth = 100;
    static constexpr int kMinScrollRate = 1;
    static constexpr int kMaxScrollRate = 20;
    static constexpr int kMinArrowMoveSpeed = 1;
    static constexpr int kMaxArrowMoveSpeed = 100;
    // The reduce range in tenths of a pixel: 0.1 to 8.0.
    static constexpr int kMinReduceTenths = 1;
    static constexpr int kMaxReduceTenths = 80;
    static constexpr int kDefaultAutoSaveMinutes = 4;
    static constexpr int kDefaultUndoDepth = 50;
    static constexpr int kDefaultScrollRate = 10;
    static constexpr int kDefaultArrowMoveSpeed = 1;
    // 0.6 in single precision, widened.
    static constexpr double kDefaultReducePointsRange = double(0.6f);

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
    // "Auto Save Time": minutes between auto-saves.
    int GetAutoSaveMinutes() const { return m_autoSaveMinutes; }
    void SetAutoSaveMinutes(int minutes) { m_autoSaveMinutes = minutes; }
    // "Undo Redo Depth": states each map's undo history keeps.
    int GetUndoDepth() const { return m_undoDepth; }
    void SetUndoDepth(int depth) { m_undoDepth = depth; }
    // "Reduce Points Range": the tolerance of point reduction, map pixels.
    double GetReducePointsRange() const { return m_reducePointsRange; }
    void SetReducePointsRange(double range) { m_reducePointsRange = range; }
    // "Save Feature Tool Rotation": the feature tool keeps its last rotation.
    bool GetSaveFeatureToolRotation() const { return m_saveFeatureRotation; }
    void SetSaveFeatureToolRotation(bool on) { m_saveFeatureRotation = on; }
    // "Auto Save Path" and "Use Default Save Path": where auto-saves go.
    const wxString& GetAutoSavePath() const { return m_autoSavePath; }
    void SetAutoSavePath(const wxString& path) { m_autoSavePath = path; }
    bool GetUseDefaultSavePath() const { return m_useDefaultSavePath; }
    void SetUseDefaultSavePath(bool on) { m_useDefaultSavePath = on; }

private:
    int m_scrollRate = kDefaultScrollRate;
    bool m_centerZoomedOut = true;
    int m_arrowMoveSpeed = kDefaultArrowMoveSpeed;
    int m_autoSaveMinutes = kDefaultAutoSaveMinutes;
    int m_undoDepth = kDefaultUndoDepth;
    double m_reducePointsRange = kDefaultReducePointsRange;
    bool m_saveFeatureRotation = true;
    wxString m_autoSavePath;
    bool m_useDefaultSavePath = true;
};
