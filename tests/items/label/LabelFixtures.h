// Labels the label tests start from: a horizontal label at an anchor point
// and a finished path label along straight segments, both in DejaVu Sans.
#pragma once

#include "items/label/LabelItem.h"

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

}  // namespace labeltest
