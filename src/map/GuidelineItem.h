// A guideline: a horizontal or vertical guide line straight across the map.
// Guidelines are not part of the item tree: the document keeps them in a
// list of its own, saved ahead of the document variables. A guideline draws
// nothing yet (CItem::Draw).
#pragma once

#include "map/MapSettings.h"
#include "items/base/Item.h"
#include "map/GuidelineProperties.h"

class CGuidelineItem : public CItem {
public:
    // Horizontal at 0, the default look.
    CGuidelineItem();
    CGuidelineItem(const CGuidelineItem& other);
    CGuidelineItem& operator=(const CGuidelineItem& other);

    CItem* Clone() const override;
    CItemProperties* GetProperties() override { return &m_properties; }
    // The outline size, at least 4.
    double GetStrokeWidth() override;
    // Takes over the context, then: p lies on the line, within half the
    // drawn width (GetStrokeWidth screen pixels at the context's zoom) of
    // it, both bounds included. A coordinate that is not a number is never
    // on it.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;

    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    void SetPlacement(bool vertical, double position);
    // The map's guideline look (masked assignment into the guideline's own).
    void ApplyGuidelineProperties(const CGuidelineProperties& properties) { m_properties = properties; }
    double GetLinePosition() const { return m_linePosition; }
    // True for a vertical guideline.
    bool GetOrientation() const { return m_vertical; }

    // The guideline's element: the base item record (file form), Position,
    // GuidelineIsVertical, then its look. A value the file lacks keeps its
    // field.
    void Serialize(CMapArchive& archive, int major, int minor);
    using CItem::Serialize;

private:
    void CopyOwnFields(const CGuidelineItem& other);

    double m_linePosition = 0.0;  // x of a vertical guideline, y of a horizontal one
    bool m_vertical = false;
    CGuidelineProperties m_properties;
    CMapSettings m_mapSettings;  // the document's, for the length of the line; never saved
};
