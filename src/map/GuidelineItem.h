// A guideline: a horizontal or vertical guide line straight across the map.
// Guidelines are not part of the item tree: the document keeps them in a
// list of its own, saved ahead of the document variables. Every guideline
// is drawn the whole length of the map in its own look, at the same width
// at every zoom.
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
    ~CGuidelineItem() override;

    CItem* Clone() const override;
    CItemProperties* GetProperties() override { return &m_properties; }
    // The outline size, at least 4.
    double GetStrokeWidth() override;
    // The line across the map (map point p at p x zoom): the outline's
    // colour at its opacity, its width in screen pixels and its dash style;
    // shown or not, a guideline is drawn.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // Takes over the context, then: p lies on the line, within half the
    // drawn width (GetStrokeWidth screen pixels at the context's zoom) of
    // it, both bounds included. A coordinate that is not a number is never
    // on it.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;

    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    void SetPlacement(bool vertical, double position);
    // Takes over a guideline record that differs from the guideline's own
    // look, unless the item's properties are locked: the masked assignment,
    // then every field valid. False, with nothing changed, for a record of
    // another item type, an equal look or locked properties.
    bool ApplyGuidelineProperties(const CItemProperties& properties);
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
