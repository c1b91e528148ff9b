// Labels the label tests start from: a horizontal label at an anchor point
// and a finished path label along straight segments, both in DejaVu Sans.
#pragma once

#include "items/label/LabelItem.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace labeltest {

inline CLabelToolSettings ToolOf(int labelType, int pen = CToolSettings::kPenLine)
{
    CLabelToolSettings tool;
    tool.LabelType = labelType;
    tool.PenType = pen;
    return tool;
}

// A horizontal label with its text standing at the anchor point.
inline std::unique_ptr<CLabelItem> Horizontal(const std::wstring& text, const Gdiplus::PointF& anchor,
                                              double size = 30)
{
    auto label = std::make_unique<CLabelItem>();
    CLabelProperties record;
    record.Font.SetFace(wxS("DejaVu Sans"));
    record.Font.SetSize(size);
    label->ApplyProperties(&record);
    label->SetText(text);
    label->SetAnchorPoint(anchor);
    return label;
}

// A finished path label along the points (straight segments).
inline std::unique_ptr<CLabelItem> OnPath(const std::wstring& text, std::initializer_list<Gdiplus::PointF> points)
{
    auto label = std::make_unique<CLabelItem>();
    label->ApplyToolSettings(ToolOf(CLabelItem::LABEL_PATH));
    for (const Gdiplus::PointF& p : points)
        label->AddDrawingPoint(p);
    label->SetPathFinished(true);
    label->SetText(text);
    CLabelProperties record;
    record.Font.SetFace(wxS("DejaVu Sans"));
    record.Font.SetSize(20);
    record.SetAlignH(CLabelProperties::ALIGN_CENTER);
    label->ApplyProperties(&record);
    return label;
}

// An edit made on a label after a set-up.
using LabelStep = std::function<void(CLabelItem&)>;

// The caret moved n characters left.
inline LabelStep CaretLeft(int n)
{
    return [n](CLabelItem& label) {
        for (int i = 0; i < n; ++i)
            label.HandleEditKey(314, false);
    };
}

// The edit made on a label drawn on graphics before it; then only the area
// the edit names, in whole pixels and grown as the window repaints it, is
// cleared and drawn again. Gives the area named.
inline Gdiplus::RectF RepaintEditedArea(CLabelItem& label, Gdiplus::Graphics& graphics, const LabelStep& edit)
{
    label.Draw(&graphics, false, false, 1.0);
    edit(label);
    const Gdiplus::RectF area = label.GetTextChangeArea();
    const float x0 = std::floor(area.X - 4);
    const float y0 = std::floor(area.Y - 4);
    graphics.SetClip(Gdiplus::RectF(x0, y0, std::ceil(area.X + area.Width + 4) - x0,
                                    std::ceil(area.Y + area.Height + 4) - y0));
    graphics.Clear(Gdiplus::Color(0));
    label.Draw(&graphics, false, false, 1.0);
    return area;
}

}  // namespace labeltest
