/*
 * Holds one pending hint, either a mode with a map point and a label or an outline, and paints it
 * with GDI+ when the view asks. Show and Set only store state; Draw uses it up, so a hint that is
 * to stay visible must be handed over again before the next paint. What was painted is kept in map
 * units in three rectangles: the last draw, the last outline and a running union. The Take
 * functions and Withdraw give these back and forget them so that the caller can repaint. A Draw
 * that finds nothing pending clears the first two, so they must be taken before it. LayOut serves
 * both measuring and drawing, which keeps the two results alike.
 */
#include "view/ActionHint.h"

#include "render/gdiplus/SharedText.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace Gdiplus;

namespace {

// The top byte of each colour is its opacity: 0x78 is 120 of 255, so the map shows through the
// bubble.
constexpr ARGB kBubbleFill = 0x78FFFFFF;
constexpr ARGB kBubbleOutline = 0xC8000000;
// Also the colour of the outline's pen in Draw.
constexpr ARGB kMarkerFill = 0xFFB5E61D;
constexpr int kMargin = 5;
// Margin plus the outline, antialiasing and the halo's reach.
constexpr REAL kBoundsGrowth = 33;
// The marker on the cursor point: a disc outlined in black within a white
// ring, their radii in window units (times the screen's scale), their pens'
// widths in device pixels.
constexpr double kMarkerRadius = 5;
constexpr REAL kMarkerPenWidth = 4;
constexpr double kRingRadius = 6;
constexpr REAL kRingPenWidth = 2;

// How far from the cursor point the marker reaches, in device pixels, its
// antialiased edge included.
REAL MarkerReach(double scale)
{
    // A pen's stroke is centred on its circle, so half its width lies outside the radius. At scale
    // 1 both circles end at 7 and the result is 8; at scale 2 the ring leads with 12 + 1 against
    // 10 + 2, and the result is 14.
    return REAL(std::max(kMarkerRadius * scale + kMarkerPenWidth / 2, kRingRadius * scale + kRingPenWidth / 2) + 1);
}

// The point (-1, -1) marks that no text is pending; Reset and Draw put it there.
bool HasPendingText(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

}  // namespace

wxString CActionHint::CutLabel(const wxString& label)
{
    return label.length() > 13 ? label.Left(14) + wxS("...") : label;
}

void CActionHint::Show(const PointF& at, int mode, const wxString& label)
{
    // Set writes the cut label back into its argument, so it gets a copy here and the caller's
    // label stays whole.
    wxString shown = label;
    Set(at, mode, shown);
}

void CActionHint::BeginHover(const PointF& at)
{
    // The default empty label also drops the one kept from an earlier step, so it cannot turn up
    // behind a later text.
    Show(at, HINT_OUTLINE);
}

void CActionHint::Set(const PointF& position, int mode, wxString& label)
{
    m_mode = mode;
    m_position = position;
    label = CutLabel(label);
    // The separating space is stored with the label, so GetText can append it as it is, and an
    // empty label leaves no trailing space.
    m_label = label.empty() ? wxString() : wxS(" ") + label;
}

std::optional<RectF> CActionHint::TakeBounds()
{
    if (!HasBounds())
        return std::nullopt;
    const RectF bounds = m_bounds;
    ClearBounds();
    return bounds;
}

std::optional<RectF> CActionHint::TakeOutlineBounds()
{
    if (m_outlineBounds.Width == 0 || m_outlineBounds.Height == 0)
        return std::nullopt;
    const RectF bounds = m_outlineBounds;
    // Only the outline's own rectangle is forgotten. After an outline was drawn m_bounds holds the
    // same area, and it stays until it is taken or cleared itself.
    m_outlineBounds = RectF();
    return bounds;
}

RectF CActionHint::Withdraw()
{
    // Copied first because it is cleared below. Reset touches neither the mode nor the painted
    // area, so both are set here.
    const RectF painted = m_painted;
    Reset();
    m_mode = HINT_OUTLINE;
    m_painted = RectF();
    return painted;
}

void CActionHint::Reset()
{
    m_bounds = RectF();
    m_position = PointF(-1, -1);
    m_outline.clear();
    m_outlineBounds = RectF();
}

bool CActionHint::IsActive() const
{
    // HINT_NONE at a cursor point counts as active too, although Draw paints nothing for it.
    if (m_mode != HINT_OUTLINE && (m_position.X != -1 || m_position.Y != -1))
        return true;
    return !m_outline.empty();
}

wxString CActionHint::GetText() const
{
    // Indexed by the mode, so the order must follow ActionHintMode from 0 to 25. wxTRANSLATE only
    // marks the strings for the catalogue; the lookup happens on each call.
    static const char* const kTexts[] = {
        wxTRANSLATE("Click to Start \r\n Following"), wxTRANSLATE("Click to Continue \r\n Following"),
        wxTRANSLATE("Click to Start Partitioning"),   wxTRANSLATE("Click to Finish Partitioning"),
        wxTRANSLATE("Click to Continue Partitioning"), wxTRANSLATE("Click to Partition"),
        wxTRANSLATE("Click to Create Delta"),         wxTRANSLATE("Click to Start River"),
        wxTRANSLATE("Click to End River"),            wxTRANSLATE("Click to Start Branch"),
        wxTRANSLATE("Click to Merge"),                wxTRANSLATE("Click to Finish"),
        wxTRANSLATE("Release to Merge"),              wxTRANSLATE("Click to Start Adding to"),
        wxTRANSLATE("Click to Finish Adding to"),     wxTRANSLATE("Click to Add"),
        wxTRANSLATE("Click to Start Substracting from"), wxTRANSLATE("Click to Finish Substracting from"),
        wxTRANSLATE("Click to Subtract"),             wxTRANSLATE("Click to Set Start Angle"),
        wxTRANSLATE("Click to Set End Angle"),        wxTRANSLATE("Click to Start Bridge"),
        wxTRANSLATE("Click to End Bridge"),           wxTRANSLATE("Click to Create Branch"),
        wxTRANSLATE("Release to \r\n Change Parent"), wxTRANSLATE("Shift + Release to Change \r\n Parent to")};
    // HINT_NONE and HINT_OUTLINE lie past the end of the table and have no text.
    if (m_mode < 0 || m_mode > HINT_CHANGE_PARENT_TO)
        return wxString();
    wxString text = wxGetTranslation(kTexts[m_mode]);
    const bool labelled = m_mode <= HINT_PARTITION || m_mode == HINT_START_ADDING || m_mode == HINT_FINISH_ADDING ||
                          m_mode == HINT_START_SUBTRACTING || m_mode == HINT_FINISH_SUBTRACTING ||
                          m_mode == HINT_CHANGE_PARENT_TO;
    return labelled ? text + m_label : text;
}

const FontFamily& CActionHint::TextFamily()
{
    // Built on the first call, which therefore needs GDI+ to be running, and shared by later
    // calls.
    static const std::unique_ptr<FontFamily> arial = std::make_unique<FontFamily>(L"Arial");
    if (arial->IsAvailable() && arial->GetLastStatus() == Ok)
        return *arial;
    return *FontFamily::GenericSansSerif();
}

RectF CActionHint::LayOut(Graphics* g, const PointF& scroll, int clientX, unsigned clientWidth, double zoom,
                          double scale) const
{
    // All positions here are in device pixels, map units times zoom; only the result is divided
    // back. The font size follows the screen's scale and not the zoom, so the text stays readable
    // on a map zoomed far out.
    const std::wstring text = GetText().ToStdWstring();
    const FontFamily& family = TextFamily();
    const REAL size = REAL(13 * scale);
    Font font(&family, size, FontStyleRegular, UnitPixel);
    // Measuring needs a graphics; a lent one-pixel one serves when none is
    // given.
    std::optional<MeasuringGraphics> measuring;
    if (!g)
        measuring.emplace();
    Graphics& target = g ? *g : measuring->Get();
    RectF box;
    // An empty layout rectangle sets no limit, so lines break only where the text has a line
    // break.
    target.MeasureString(text, &font, RectF(), nullptr, &box);
    const PointF c(REAL(m_position.X * zoom), REAL(m_position.Y * zoom));
    const REAL d = REAL(15 * scale);
    // To the right of the cursor and centred on its height. With the point (100, 50), zoom 2,
    // scale 1 and a box of 80 x 16, c is (200, 100) and the text starts at (215, 92), or at x =
    // 105 when it goes left. In a window 800 wide from 0 it goes left once the cursor's window x
    // reaches 799 - 80 - 15 = 704.
    PointF at(c.X + d, c.Y - box.Height / 2);
    // The bubble goes left of the cursor when it would not fit on the right.
    if (!(REAL(clientX + int(clientWidth) - 1) - box.Width - d > REAL(m_position.X * zoom) - scroll.X))
        at.X = c.X - d - box.Width;
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    GraphicsPath path(FillModeWinding);
    path.AddString(text, &family, FontStyleRegular, font.GetSize(), RectF(at.X, at.Y, 0, 0), &format);
    if (g) {
        SolidBrush fill{Color(kBubbleFill)};
        Pen outline(Color(kBubbleOutline), 2.0f);
        DrawRoundedRect(g, &outline, &fill,
                        RectF(at.X + box.X - kMargin, at.Y + box.Y - kMargin, box.Width + 2 * kMargin,
                              box.Height + 2 * kMargin),
                        nullptr, 6, true, true);
        Pen halo(Color(0xFFFFFFFF), REAL(3 * scale));
        halo.SetStartCap(LineCapRound);
        halo.SetEndCap(LineCapRound);
        halo.SetDashCap(DashCapRound);
        halo.SetLineJoin(LineJoinRound);
        // The halo goes under the ink: its pen is centred on the letters' edges, and drawn last it
        // would cover part of their strokes.
        g->DrawPath(&halo, &path);
        SolidBrush ink{Color(0xFF000000)};
        g->FillPath(&ink, &path);
    }
    RectF p;
    path.GetBounds(&p);
    p = RectF(p.X - kBoundsGrowth, p.Y - kBoundsGrowth, p.Width + 2 * kBoundsGrowth, p.Height + 2 * kBoundsGrowth);
    // The marker too, which at scale 2 reaches past the bubble's margin on
    // the cursor's side: what lies outside stays on the map when the hint
    // is erased.
    if (m_mode != HINT_CHANGE_PARENT && m_mode != HINT_CHANGE_PARENT_TO) {
        // Draw leaves out the marker for the same two modes; the two conditions must stay alike,
        // or the recorded area no longer matches what is painted.
        const REAL reach = MarkerReach(scale);
        RectF::Union(p, p, RectF(c.X - reach, c.Y - reach, 2 * reach, 2 * reach));
    }
    // A zoom of zero or less would make the division meaningless, so the pixels are then returned
    // as they are.
    const double z = zoom > 0 ? zoom : 1.0;
    return RectF(REAL(p.X / z), REAL(p.Y / z), REAL(p.Width / z), REAL(p.Height / z));
}

RectF CActionHint::MeasureBounds(const PointF& scroll, int clientX, unsigned clientWidth, double zoom,
                                 double scale) const
{
    if (m_mode == HINT_NONE)
        return RectF();
    return LayOut(nullptr, scroll, clientX, clientWidth, zoom, scale);
}

void CActionHint::Draw(Graphics& g, const PointF& scroll, int clientX, unsigned clientWidth, double zoom,
                       double scale)
{
    if (HasPendingText(m_position)) {
        const SmoothingMode smoothing = g.GetSmoothingMode();
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        if (m_mode != HINT_NONE) {
            if (m_mode != HINT_CHANGE_PARENT && m_mode != HINT_CHANGE_PARENT_TO) {
                const PointF c(REAL(m_position.X * zoom), REAL(m_position.Y * zoom));
                const REAL r = REAL(kMarkerRadius * scale);
                SolidBrush marker{Color(kMarkerFill)};
                // Disc, black edge, white ring, in this order: at scale 1 the edge covers radii 3
                // to 7 and the ring then paints over 5 to 7.
                g.FillEllipse(&marker, c.X - r, c.Y - r, 2 * r, 2 * r);
                Pen black(Color(0xFF000000), kMarkerPenWidth);
                g.DrawEllipse(&black, c.X - r, c.Y - r, 2 * r, 2 * r);
                const REAL r2 = REAL(kRingRadius * scale);
                Pen white(Color(0xFFFFFFFF), kRingPenWidth);
                g.DrawEllipse(&white, c.X - r2, c.Y - r2, 2 * r2, 2 * r2);
            }
            m_bounds = LayOut(&g, scroll, clientX, clientWidth, zoom, scale);
            AddPainted(m_bounds);
        }
        // The text is used up, also for HINT_NONE. An outline handed over meanwhile waits for the
        // next Draw, because this branch returns before reaching it.
        m_position = PointF(-1, -1);
        g.SetSmoothingMode(smoothing);
        g.SetTextRenderingHint(TextRenderingHintSystemDefault);
        return;
    }
    if (m_outline.empty()) {
        m_bounds = RectF();
        m_outlineBounds = RectF();
        return;
    }
    GraphicsPath path(FillModeAlternate);
    path.AddLines(m_outline.data(), INT(m_outline.size()));
    path.CloseFigure();
    RectF b;
    // Read before the path is scaled, so b is in map units while the path is drawn in pixels.
    path.GetBounds(&b);
    Matrix scaling(REAL(zoom), 0, 0, REAL(zoom), 0, 0);
    path.Transform(&scaling);
    Pen pen(Color(kMarkerFill), 1.0f);
    g.DrawPath(&pen, &path);
    if (m_position.X == -1)
        m_bounds = b;
    else
        RectF::Union(m_bounds, m_bounds, b);
    m_bounds = RectF(m_bounds.X - 4, m_bounds.Y - 4, m_bounds.Width + 8, m_bounds.Height + 8);
    m_outline.clear();
    m_outlineBounds = m_bounds;
    AddPainted(m_bounds);
}

void CActionHint::AddPainted(const RectF& area)
{
    if (area.Width <= 0 || area.Height <= 0)
        return;
    // The first area replaces the empty rectangle instead of joining it: a union with the one at
    // (0, 0) would stretch (100, 100, 20, 20) to (0, 0, 120, 120).
    if (m_painted.Width <= 0 || m_painted.Height <= 0)
        m_painted = area;
    else
        RectF::Union(m_painted, m_painted, area);
}
