#include "items/road/RailroadItem.h"

#include <algorithm>

void CRailroadProperties::Assign(const CItemProperties& source)
{
    TChildProperties::Assign(source);
    if (const auto* record = dynamic_cast<const CRailroadProperties*>(&source)) {
        Size = record->Size;
        Opacity = record->Opacity;
        RailroadStyle = record->RailroadStyle;
        Color = record->Color;
    }
}

bool CRailroadProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* record = dynamic_cast<const CRailroadProperties*>(&incoming);
    return TChildProperties::DiffersOnlyInName(incoming) && record && record->Size == Size &&
           record->Opacity == Opacity && record->RailroadStyle == RailroadStyle && record->Color == Color;
}

namespace {

// How a style draws: the rails' width and the crossties' width, both as a
// share of the track's size (no ties at 0), the crossties' spacing as a
// share of their width, a share of the opacity and a dashed rail.
struct TrackLook {
    float rail;
    float ties;
    float tieGap;
    float opacity;
    bool dashed;
};

TrackLook LookOf(int style)
{
    switch (style) {
    case RR_MULTI:
        return {0.2f, 1.4f, 0.6f, 1, false};
    case RR_NARROW_SINGLE:
        return {0.15f, 0.6f, 1.0f, 1, false};
    case RR_NARROW_MULTI:
        return {0.15f, 0.9f, 0.6f, 1, false};
    case RR_LIGHT_STREET:
        return {0.35f, 0, 0, 0.5f, false};
    case RR_DARK_STREET:
        return {0.5f, 0, 0, 1, false};
    case RR_SUBWAY:
        return {0.35f, 0, 0, 1, true};
    default:
        return {0.2f, 1.0f, 1.0f, 1, false};
    }
}

}  // namespace

void CRailroadItem::DrawRailroad(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path,
                                 Gdiplus::GraphicsPath* basePath, const CRailroadProperties& record,
                                 double scale) const
{
    if (!graphics || !path)
        return;
    const TrackLook look = LookOf(record.RailroadStyle);
    const double size = std::max(0.0, record.Size * scale);
    const int alpha = std::clamp(record.Opacity, 0, 100) * 255 / 100;
    const Gdiplus::Color colour(static_cast<unsigned char>(alpha * look.opacity), (record.Color >> 16) & 0xFF,
                                (record.Color >> 8) & 0xFF, record.Color & 0xFF);
    if (look.ties > 0 && basePath) {
        // A wide pen dashed in short strokes lays the ties across the track.
        Gdiplus::Pen ties(colour, static_cast<Gdiplus::REAL>(std::max(1.0, size * look.ties)));
        const Gdiplus::REAL pattern[] = {0.2f / look.ties, look.tieGap};
        ties.SetDashPattern(pattern, 2);
        graphics->DrawPath(&ties, basePath);
    }
    Gdiplus::Pen rail(colour, static_cast<Gdiplus::REAL>(std::max(1.0, size * look.rail)));
    if (look.dashed)
        rail.SetDashStyle(Gdiplus::DashStyleDash);
    graphics->DrawPath(&rail, path);
}
