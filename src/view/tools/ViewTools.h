// The view's tools: one object per tool family, and the choice of the one
// that takes the events.
#pragma once

#include "records/ToolId.h"

#include <array>
#include <memory>

class CDrawingTool;
class CEditShapeTool;
class CMeasureTool;
class CPartitionTool;
class CFeatureTool;
class CLabelTool;
class CLandmassTool;
class CLinkTool;
class COneClickTool;
class CPanTool;
class CRiverTool;
class CStairsTool;
class CToolServices;
class CViewTool;

class CViewTools {
public:
    // Each tool works with the services the view lends them.
    explicit CViewTools(CToolServices& services);
    ~CViewTools();
    CViewTools(const CViewTools&) = delete;
    CViewTools& operator=(const CViewTools&) = delete;

    // The tool chosen in the palette (the view context's tool and kind); a
    // tool that does nothing for TOOL_NONE.
    CViewTool& Chosen() const;
    // The tool that takes the pointer: the hand while the space bar is held
    // or the hand mode is on, else the chosen one.
    CViewTool& Current() const;
    // The object that works for a tool (of either kind); a tool that does
    // nothing for TOOL_NONE and unknown ids.
    CViewTool& Of(ToolId tool) const;
    // The tools of the families that the view's paint and commands reach.
    CDrawingTool& Pen() const { return *m_drawing; }
    CFeatureTool& Feature() const { return *m_feature; }
    CLabelTool& Label() const { return *m_label; }
    CLinkTool& Link() const { return *m_link; }
    CLandmassTool& Landmass() const { return *m_landmass; }
    CRiverTool& River() const { return *m_river; }
    CStairsTool& Stairs() const { return *m_stairs; }
    CEditShapeTool& EditShape() const;
    CMeasureTool& Measure() const;
    CPartitionTool& Partition() const;
    // The tool of a tool placing with one click, by its row's flow (the
    // windrose's for any other).
    COneClickTool& OneClick(ToolId tool) const;

private:
    // The object of a tool of kind 0; the tool that does nothing for the
    // rest.
    CViewTool& EditingOf(int tool) const;

    CToolServices& m_services;
    std::unique_ptr<CViewTool> m_none;
    std::unique_ptr<CDrawingTool> m_drawing;
    std::unique_ptr<CLandmassTool> m_landmass;
    std::unique_ptr<CRiverTool> m_river;
    std::unique_ptr<CStairsTool> m_stairs;
    std::unique_ptr<CDrawingTool> m_building;
    std::unique_ptr<CFeatureTool> m_feature;
    std::unique_ptr<CLabelTool> m_label;
    std::unique_ptr<CLinkTool> m_link;
    std::unique_ptr<COneClickTool> m_opening;
    std::unique_ptr<COneClickTool> m_wallTower;
    std::unique_ptr<COneClickTool> m_windrose;
    // The tools of kind 1 by their id.
    std::array<CViewTool*, TOOL_NONE> m_drawingById{};
    std::unique_ptr<CPanTool> m_pan;
    // The tools of kind 0 by their id (null for the drawing tools).
    std::array<std::unique_ptr<CViewTool>, TOOL_NONE> m_editing;
};
