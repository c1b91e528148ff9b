#include "view/tools/ViewTools.h"

#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/EditingTools.h"

CViewTools::CViewTools(CQLMView& view)
    : m_view(view), m_none(std::make_unique<CViewTool>(view)), m_drawing(std::make_unique<CDrawingTool>(view)),
      m_pan(std::make_unique<CPanTool>(view))
{
    m_editing[TOOL_BOX_SELECT] = std::make_unique<CSelectTool>(view, CSelectTool::Mode::Box);
    m_editing[TOOL_SELECT] = std::make_unique<CSelectTool>(view, CSelectTool::Mode::Select);
    m_editing[TOOL_TRANSFORM] = std::make_unique<CSelectTool>(view, CSelectTool::Mode::Transform);
    m_editing[TOOL_EDIT_SHAPE] = std::make_unique<CEditShapeTool>(view);
    m_editing[TOOL_ZOOM] = std::make_unique<CZoomTool>(view);
    m_editing[TOOL_PAN] = std::make_unique<CPanTool>(view);
    m_editing[TOOL_MEASURE] = std::make_unique<CMeasureTool>(view);
    m_editing[TOOL_PARTITION] = std::make_unique<CPartitionTool>(view);
}

CViewTools::~CViewTools() = default;

CViewTool& CViewTools::Chosen() const
{
    const CViewContext& context = m_view.GetViewContext();
    if (context.ToolKind == 1)
        return *m_drawing;
    if (context.ToolId >= 0 && context.ToolId < TOOL_LANDMASS)
        return *m_editing[size_t(context.ToolId)];
    return *m_none;
}

CViewTool& CViewTools::Current() const
{
    const CViewContext& context = m_view.GetViewContext();
    if (context.SpaceDown || context.HandMode)
        return *m_pan;
    return Chosen();
}
