// The view's side of its tools' services (tools/ToolServices.h): each one
// answered from the view's own state and routines.
#pragma once

#include "view/tools/ToolServices.h"

class CQLMView;

class CViewToolServices final : public CToolServices {
public:
    explicit CViewToolServices(CQLMView& view) : m_view(view) {}
    CViewToolServices(const CViewToolServices&) = delete;
    CViewToolServices& operator=(const CViewToolServices&) = delete;
    ~CViewToolServices() = default;

    CViewContext& Context() const override;
    CAtlavantDoc* Doc() const override;
    CDocVars* DocVars() const override;
    CMapWindow* Canvas() const override;
    CViewHost* Host() const override;
    CToolSettings* SettingsOf(int tool) const override;
    CPictureLibrary* FeatureLibrary() const override;
    CPictureLibrary* TextureLibrary() const override;
    int SnapMode() const override;
    bool IsGridShown() const override;

    CViewGesture& Gesture() const override;
    CActionHint& Hint() const override;
    CRedrawQueue& Redraw() const override;
    void ShowStampPreviewAt(const Gdiplus::PointF& p) const override;
    void EndedOnRelease(int tool) const override;
    void CaptureMouse() const override;
    void CaptureForPen(int pen) const override;

    Gdiplus::Bitmap** ReserveCacheSlot() const override;
    void GiveBackCacheSlot(Gdiplus::Bitmap** cell) const override;

    CItem* FindHostAt(const Gdiplus::PointF& q) const override;
    CItem* FindTopItemAt(const Gdiplus::PointF& q, bool includeBase) const override;
    CItem* FindChildOfTypeAt(CItem* host, int type, const Gdiplus::PointF& p, bool fromLast,
                             const Gdiplus::PointF* also) const override;
    CLandmassItem* FindRiverContainer(const Gdiplus::PointF& first, const Gdiplus::PointF* last,
                                      bool coast) const override;
    void CollectTopItemsNear(std::initializer_list<Gdiplus::PointF> points,
                             std::vector<CLandmassItem*>& out) const override;
    void CollectTopLabelHostsAt(const Gdiplus::PointF& p, std::vector<CLandmassItem*>& out) const override;

    void PressFirstPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings) const override;
    void PressFurtherPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings,
                           FollowingClick tracing) const override;
    bool EndAdditionIfReached(CItem* item, const Gdiplus::PointF& p) const override;
    void HoverEditTarget(const Gdiplus::PointF& p, CItem* item, int operation) const override;
    void StepThroughCells(CItem* item, const Gdiplus::PointF& p) const override;
    void AdoptLookOf(CItem* item, CItem* source) const override;
    void JoinItemUnder(CItem* item, const Gdiplus::PointF& p) const override;
    void PostToolPropertiesChanged(int itemType, int tool) const override;

private:
    CQLMView& m_view;
};
