// A part of the map view: an object the view owns that does one kind of its
// work (a tool, a group of commands) on the view's state. The view keeps the
// state and lets its parts reach it through the accessors here, so that a
// part holds only what is its own.
#pragma once

#include "render/gdiplus/GdiPlus.h"

class CActionHint;
class CAtlavantDoc;
class CMapWindow;
class CPictureLibrary;
class CQLMView;
class CRedrawQueue;
class CToolSettings;
class CViewContext;
class CViewGesture;
class CViewHost;

class CViewPart {
public:
    explicit CViewPart(CQLMView& view) : m_view(view) {}
    CViewPart(const CViewPart&) = delete;
    CViewPart& operator=(const CViewPart&) = delete;

protected:
    ~CViewPart() = default;

    // The view's context (the main frame's master context with the view's
    // zoom in it).
    CViewContext& Context() const;
    // The document shown (null before one is attached).
    CAtlavantDoc* Doc() const;
    // The canvas (null without one) and the main frame (null without one).
    CMapWindow* Canvas() const;
    CViewHost* Host() const;
    // The main frame's settings record of a tool; null without a main frame.
    CToolSettings* SettingsOf(int tool) const;
    CRedrawQueue& Redraw() const;
    CActionHint& Hint() const;
    CViewGesture& Gesture() const;
    int SnapMode() const;
    CPictureLibrary* FeatureLibrary() const;
    CPictureLibrary* TextureLibrary() const;
    // The point where the paint shows the feature tool's stamp preview.
    void ShowStampPreviewAt(const Gdiplus::PointF& p) const;
    // The canvas takes the mouse unless it has it already.
    void CaptureMouse() const;

    CQLMView& m_view;
};
