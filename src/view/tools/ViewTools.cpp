/*
 * Owns the tool objects and decides which of them gets an event. The constructor builds them all,
 * then fills a table that leads from a drawing tool's id to its family's object. Current puts
 * panning first and otherwise defers to Chosen, which reads the tool and its kind from the view
 * context; Of makes the same choice for a given id. Kind 1 goes through the table and anything
 * else through EditingOf.
 */
#include "view/tools/ViewTools.h"

#include "items/base/ViewContext.h"
#include "records/ToolTable.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/EditingTools.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/PlacementTools.h"

CViewTools::CViewTools(CToolServices& services)
    : m_services(services), m_none(std::make_unique<CViewTool>(services)), m_drawing(std::make_unique<CDrawingTool>(services)),
      m_landmass(std::make_unique<CLandmassTool>(services)), m_river(std::make_unique<CRiverTool>(services)),
      m_stairs(std::make_unique<CStairsTool>(services)), m_building(std::make_unique<CBuildingTool>(services)),
      m_feature(std::make_unique<CFeatureTool>(services)), m_label(std::make_unique<CLabelTool>(services)),
      m_link(std::make_unique<CLinkTool>(services)),
      m_opening(std::make_unique<COneClickTool>(services, COneClickTool::Kind::Opening)),
      m_wallTower(std::make_unique<COneClickTool>(services, COneClickTool::Kind::WallTower)),
      m_windrose(std::make_unique<COneClickTool>(services, COneClickTool::Kind::Windrose)),
      m_pan(std::make_unique<CPanTool>(services))
{
    // Each slot's class must match the static_cast in EditShape, Measure and Partition. The three
    // select modes are separate objects, so they share no member state.
    m_editing[TOOL_BOX_SELECT] = std::make_unique<CSelectTool>(services, CSelectTool::Mode::Box);
    m_editing[TOOL_SELECT] = std::make_unique<CSelectTool>(services, CSelectTool::Mode::Select);
    m_editing[TOOL_TRANSFORM] = std::make_unique<CSelectTool>(services, CSelectTool::Mode::Transform);
    m_editing[TOOL_EDIT_SHAPE] = std::make_unique<CEditShapeTool>(services);
    m_editing[TOOL_ZOOM] = std::make_unique<CZoomTool>(services);
    m_editing[TOOL_PAN] = std::make_unique<CPanTool>(services);
    m_editing[TOOL_MEASURE] = std::make_unique<CMeasureTool>(services);
    m_editing[TOOL_PARTITION] = std::make_unique<CPartitionTool>(services);
    // Each drawing tool's family, as its row says.
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        // The row is used without a null check, so each id below TOOL_NONE must have one.
        const ToolDrawing& drawing = FindToolInfo(tool)->drawing;
        // This is only the starting choice: a flow named in the switch replaces it, even for a
        // Building row, and other flows keep it.
        CViewTool* family = drawing.oneClick == ToolOneClick::Building ? m_building.get() : m_drawing.get();
        switch (drawing.flow) {
        case ToolFlow::Feature:
            family = m_feature.get();
            break;
        case ToolFlow::Label:
            family = m_label.get();
            break;
        case ToolFlow::Link:
            family = m_link.get();
            break;
        case ToolFlow::Opening:
        case ToolFlow::WallTower:
        case ToolFlow::Windrose:
            family = &OneClick(ToolId(tool));
            break;
        case ToolFlow::Landmass:
            family = m_landmass.get();
            break;
        case ToolFlow::River:
            family = m_river.get();
            break;
        case ToolFlow::Stairs:
            family = m_stairs.get();
            break;
        default:
            break;
        }
        // Filled for ids of either kind, so no entry stays null and lookups can dereference it
        // directly. The pointers don't own; the unique_ptr members do.
        m_drawingById[size_t(tool)] = family;
    }
}

COneClickTool& CViewTools::OneClick(ToolId tool) const
{
    const ToolInfo* info = FindToolInfo(tool);
    const ToolFlow flow = info ? info->drawing.flow : ToolFlow::None;
    return flow == ToolFlow::Opening ? *m_opening : flow == ToolFlow::WallTower ? *m_wallTower : *m_windrose;
}

// Defaulted here because the header only forward-declares the tool classes, and unique_ptr needs
// complete types to delete them.
CViewTools::~CViewTools() = default;

CViewTool& CViewTools::Chosen() const
{
    const CViewContext& context = m_services.Context();
    // An id out of range still gets a tool: the general drawing tool for kind 1, the idle one
    // otherwise.
    if (context.ToolKind == 1)
        return context.ToolId >= 0 && context.ToolId < TOOL_NONE ? *m_drawingById[size_t(context.ToolId)] : *m_drawing;
    return EditingOf(context.ToolId);
}

CViewTool& CViewTools::Of(ToolId tool) const
{
    // The index is unchecked, so kind 1 must mean an id below TOOL_NONE.
    if (GetToolKind(tool) == 1)
        return *m_drawingById[size_t(tool)];
    return EditingOf(tool);
}

CViewTool& CViewTools::EditingOf(int tool) const
{
    // The range test must come first, as it guards the index; a drawing tool's id passes it but
    // finds an empty slot.
    if (tool < 0 || tool >= TOOL_NONE || !m_editing[size_t(tool)])
        return *m_none;
    return *m_editing[size_t(tool)];
}

CViewTool& CViewTools::Current() const
{
    const CViewContext& context = m_services.Context();
    // m_pan is a different object from the one in the TOOL_PAN slot, so panning with the space bar
    // leaves that tool's state alone.
    if (context.SpaceDown || context.HandMode)
        return *m_pan;
    return Chosen();
}

CEditShapeTool& CViewTools::EditShape() const
{
    return static_cast<CEditShapeTool&>(*m_editing[TOOL_EDIT_SHAPE]);
}

CMeasureTool& CViewTools::Measure() const
{
    return static_cast<CMeasureTool&>(*m_editing[TOOL_MEASURE]);
}

CPartitionTool& CViewTools::Partition() const
{
    return static_cast<CPartitionTool&>(*m_editing[TOOL_PARTITION]);
}
