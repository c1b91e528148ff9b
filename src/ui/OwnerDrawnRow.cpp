/*
 * Draws one list row into an off-screen bitmap and copies it to the device context. The bitmap has
 * the screen's pixel density, while the sample callback works in window units.
 */
#include "ui/OwnerDrawnRow.h"

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/combo.h>
#include <wx/odcombo.h>
#include <wx/settings.h>

Gdiplus::Color OpaqueColor(const wxColour& colour)
{
    // The colour's own alpha is dropped, so a translucent list colour still gives a solid ground.
    return Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue());
}

void DrawListRow(const wxComboCtrl& list, wxDC& dc, const wxRect& rect, int flags,
                 const std::function<void(Gdiplus::Graphics&, int, int)>& sample)
{
    const int w = rect.width;
    const int h = rect.height;
    // The row's picture has a pixel for each of the screen's.
    const int s = DevicePixelsOf(list);
    const std::unique_ptr<Gdiplus::Bitmap> row = RenderWindowPicture(rect.GetSize(), s, [&](Gdiplus::Graphics& graphics) {
        CUtilities::SetGraphicsQuality(&graphics, 2);
        const wxColour background = list.GetBackgroundColour();
        if (background.IsOk()) {
            // The closed face can carry the selected flag too, but the control flag then keeps it
            // on the list's background.
            const bool highlighted = (flags & wxODCB_PAINTING_SELECTED) && !(flags & wxODCB_PAINTING_CONTROL);
            graphics.Clear(
                OpaqueColor(highlighted ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : background));
        }
        CUtilities::SetGraphicsQuality(&graphics, 2);
        sample(graphics, w, h);
    });
    if (row)
        DrawBitmapToDC(*row, dc, rect.x, rect.y, s);
}
