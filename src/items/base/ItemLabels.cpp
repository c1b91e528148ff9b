// Automatic labels of items and the merged text of their notes.
//
// An item whose ShowAutoLabel is set shows its name without a label item of
// its own, in the face, colour, size and opacity of the map's label style for
// its kind. A closed shape gets the name centred on its centre when it fits
// inside the shape, else wrapped at spaces across its bounding box (widened
// to the widest word: never broken inside a word, never cut). An open path gets the name along each of its branches, repeated
// along long ones, through the labels' text block; the rectangle those
// drawings cover is kept for the redraw area.
#include "items/base/Item.h"

#include "records/RichTextNotes.h"
#include "records/ItemProperties.h"
#include "items/label/TextBlock.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The closed-shape label is laid out in a square this large round the centre.
constexpr float kLabelLayoutSize = 1000;

}  // namespace

void CItem::DrawAutoLabel(Gdiplus::Graphics* graphics, const std::wstring& face, uint32_t colour, double size,
                          double opacity, double scale)
{
    if (!m_showAutoLabel || m_geometryKind == GEOMETRY_POINT)
        return;
    const double alpha = std::isfinite(opacity) ? std::clamp(opacity * 255 / 100, 0.0, 255.0) : 255.0;
    const Gdiplus::ARGB argb = (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | (colour & 0x00FFFFFF);
    const CItemProperties* properties = GetProperties();
    if (!properties || !m_show)
        return;
    const std::wstring name = properties->GetName().GetName().ToStdWstring();
    if (name.empty())
        return;

    if (m_geometryKind == GEOMETRY_OPEN) {
        if (!graphics)
            return;
        CTextBlock block;
        block.SetRepeat(true);
        block.SetKeepUpright(true);
        block.SetAlignment(CTextBlock::ALIGN_CENTRE);
        block.SetVerticalPosition(CTextBlock::ON_PATH);
        block.SetFont(face, Gdiplus::FontStyleRegular, argb, size);
        block.SetText(name);
        m_autoLabelRect = RectF(0, 0, 0, 0);
        GraphicsPath* path = GetPath();
        if (!path)
            return;
        Gdiplus::GraphicsPathIterator iterator(path);
        GraphicsPath branch;
        Gdiplus::BOOL closed = 0;
        while (iterator.NextSubpath(&branch, &closed) > 0) {
            block.LayoutOnPath(&branch, scale);
            block.Draw(graphics, nullptr, 1.0);
            // A branch too short for any glyph covers nothing.
            m_autoLabelRect = UnionRects(m_autoLabelRect, block.GetBounds());
        }
        return;
    }

    // A closed shape.
    GraphicsPath* path = GetPath();
    if (!graphics || !path)
        return;
    const Gdiplus::FontFamily family(face);
    const Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    Gdiplus::StringFormat format(0);
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const float emSize = static_cast<float>(size * scale);
    const PointF centre = GetCenter(nullptr);
    const float cx = static_cast<float>(centre.X * scale);
    const float cy = static_cast<float>(centre.Y * scale);
    const RectF layout(cx - kLabelLayoutSize / 2, cy - kLabelLayoutSize / 2, kLabelLayoutSize, kLabelLayoutSize);

    // Does the name, centred, fit inside the shape?
    GraphicsPath text(Gdiplus::FillModeAlternate);
    text.AddString(name, &family, Gdiplus::FontStyleRegular, emSize, layout, &format);
    RectF t(0, 0, 0, 0);
    text.GetBounds(&t);
    const std::unique_ptr<GraphicsPath> shape(path->Clone());
    shape->Flatten(nullptr, 0.25f);
    Gdiplus::Matrix scaling;
    scaling.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    shape->Transform(&scaling);
    const PointF corners[4] = {{t.X, t.Y}, {t.X, t.Y + t.Height}, {t.X + t.Width, t.Y}, {t.X + t.Width, t.Y + t.Height}};
    const bool fits = std::all_of(std::begin(corners), std::end(corners),
                                  [&](const PointF& corner) { return shape->IsVisible(corner); });

    const Gdiplus::Font font(&family, emSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    if (fits) {
        graphics->DrawString(name, &font, layout, &format, &brush);
        return;
    }
    // Wrapped at spaces across the bounding box, centred on it: the box is
    // widened to the widest word and given the lines the name needs, so
    // that no word is broken and nothing is cut.
    RectF box(0, 0, 0, 0);
    shape->GetBounds(&box);
    Gdiplus::StringFormat oneLine(Gdiplus::StringFormatFlagsNoWrap);
    float widest = 0;
    for (size_t start = 0; start < name.size();) {
        const size_t end = std::min(name.find(L' ', start), name.size());
        if (end > start) {
            RectF measured(0, 0, 0, 0);
            graphics->MeasureString(name.substr(start, end - start), &font, RectF(0, 0, 0, 0), &oneLine, &measured);
            widest = std::max(widest, measured.Width);
        }
        start = end + 1;
    }
    // A little room over the measure, which the layout's rounding may eat.
    const float width = std::max(box.Width, widest + emSize * 0.25f);
    const float height = std::max(box.Height, kLabelLayoutSize);
    const RectF wrapped(box.X + box.Width / 2 - width / 2, box.Y + box.Height / 2 - height / 2, width, height);
    graphics->DrawString(name, &font, wrapped, &format, &brush);
}

std::wstring CItem::MergeNotesToRichText(const std::vector<CItemNote>& notes)
{
    if (notes.empty())
        return std::wstring();
    const CItemNote& first = notes.front();
    wxString result = GetRichTextHeader() + GetRichTextParagraphStart() + EscapeRichTextXml(first.GetTitle()) +
                      GetRichTextParagraphEnd() + GetRichTextNoteContent(first.GetText());
    for (size_t i = 1; i < notes.size(); ++i)
        result = SpliceRichTextNote(result, notes[i].GetTitle(), notes[i].GetText());
    return result.ToStdWstring();
}
