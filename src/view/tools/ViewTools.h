// The view's tools: one object per tool family, and the choice of the one
// that takes the events.
#pragma once

#include "records/ToolId.h"

#include <array>
#include <memory>

class CDrawingTool;
class CPanTool;
class CQLMView;
class CViewTool;

class CViewTools {
public:
    explicit CViewTools(CQLMView& view);
    ~CViewTools();
    CViewTools(const CViewTools&) = delete;
    CViewTools& operator=(const CViewTools&) = delete;

    // The tool chosen in the palette (the view context's tool and kind); a
    // tool that does nothing for TOOL_NONE.
    CViewTool& Chosen() const;
    // The tool that takes the pointer: the hand while the space bar is held
    // or the hand mode is on, else the chosen one.
    CViewTool& Current() const;

private:
    CQLMView& m_view;
    std::unique_ptr<CViewTool> m_none;
    std::unique_ptr<CDrawingTool> m_drawing;
    std::unique_ptr<CPanTool> m_pan;
    // The tools of kind 0 by their id.
    std::array<std::unique_ptr<CViewTool>, TOOL_LANDMASS> m_editing;
};
