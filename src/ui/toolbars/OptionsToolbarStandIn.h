// The options toolbar of a tool whose controls are not built yet: an empty
// panel that keeps the record and the arguments of its last SetSettings, and
// the icon size and colour it was given, so that the tool options pane works
// and can be tested with every toolbar in place. Each tool's toolbar class
// (ui/toolbars/<Name>Toolbar.h) derives from one of these.
#pragma once

#include "ui/toolbars/OptionsToolbar.h"

template <class Record>
class COptionsToolbarStandIn : public COptionsToolbar {
public:
    using COptionsToolbar::COptionsToolbar;

    const Record& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    void SetIconSize(int size) override { m_iconSize = size; }
    int GetIconSize() const { return m_iconSize; }
    void SetAppColor(int color) override { m_appColor = color; }
    int GetAppColor() const { return m_appColor; }

protected:
    static const Record* Fit(const CToolSettings& record) { return dynamic_cast<const Record*>(&record); }
    void Store(const Record& record)
    {
        m_settings = record;
        ++m_setSettingsCount;
    }

private:
    Record m_settings;
    int m_setSettingsCount = 0;
    int m_iconSize = 0;
    int m_appColor = 0;
};

// A toolbar that takes its record alone.
template <class Record>
class CPlainToolbarStandIn : public COptionsToolbarStandIn<Record> {
public:
    using COptionsToolbarStandIn<Record>::COptionsToolbarStandIn;

    void SetSettings(const Record& record) { this->Store(record); }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver&) override
    {
        const Record* fit = this->Fit(record);
        if (fit)
            SetSettings(*fit);
        return fit != nullptr;
    }
};

// A toolbar with the shape panel's size fields, which takes the map's
// resolution, world-unit value and map unit with its record.
template <class Record>
class CSizeFieldToolbarStandIn : public COptionsToolbarStandIn<Record> {
public:
    using COptionsToolbarStandIn<Record>::COptionsToolbarStandIn;

    void SetSettings(const Record& record, double resolution, double worldUnitValue, double mapUnit)
    {
        this->Store(record);
        m_resolution = resolution;
        m_worldUnitValue = worldUnitValue;
        m_mapUnit = mapUnit;
    }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override
    {
        const Record* fit = this->Fit(record);
        if (fit)
            SetSettings(*fit, handOver.Resolution, handOver.WorldUnitValue, handOver.MapUnit);
        return fit != nullptr;
    }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }

private:
    double m_resolution = 0.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
};
