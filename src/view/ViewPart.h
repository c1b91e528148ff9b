// A part of the map view: an object the view owns that does one kind of its
// work (a group of commands, the paint passes) on the view's state. The view
// keeps the state and befriends its parts, so that a part holds only what is
// its own. The tools are not parts: they reach the view through the services
// it lends them (tools/ToolServices.h).
#pragma once

#include "render/gdiplus/GdiPlus.h"

class CQLMView;

class CViewPart {
public:
    explicit CViewPart(CQLMView& view) : m_view(view) {}
    CViewPart(const CViewPart&) = delete;
    CViewPart& operator=(const CViewPart&) = delete;

protected:
    ~CViewPart() = default;

    CQLMView& m_view;
};
