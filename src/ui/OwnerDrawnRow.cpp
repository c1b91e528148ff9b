#include "ui/OwnerDrawnRow.h"

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"

#include <wx/combo.h>
#include <wx/odcombo.h>
#include <wx/settings.h>

Gdiplus::Color OpaqueColor(const wxColour& colour)
{
    return Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue());
}

void DrawListRow(const wxComboCtrl& list, wxDC& dc, const wxRect& rect, int flags,
                 const std::function<void(Gdiplus::Graphics&, int, int)>& sample)
{
    const int w = rect.width;
    const int h = rect.height;
    if (w <= 0 || h <= 0)
        return;
    Gdiplus::Bitmap row(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (row.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics graphics(&row);
        CUtilities::SetGraphicsQuality(&graphics, 2);
        graphics.SetClip(Gdiplus::RectF(0, 0, Gdiplus::REAL(w), Gdiplus::REAL(h)));
        const wxColour background = list.GetBackgroundColour();
        if (background.IsOk()) {
            const bool highlighted = (flags & wxODCB_PAINTING_SELECTED) && !(flags & wxODCB_PAINTING_CONTROL);
            graphics.Clear(
                OpaqueColor(highlighted ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : background));
        }
        CUtilities::SetGraphicsQuality(&graphics, 2);
        sample(graphics, w, h);
    }
    DrawBitmapToDC(row, dc, rect.x, rect.y);
}
