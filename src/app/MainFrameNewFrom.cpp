// File > New From > Selection... and Area...: the selected items of the
// open map, or every item of a rectangle of it, become a new map, copied
// through the frame's transfer list so that the clipboard the user's Copy
// filled stays as it was.
#include "app/MainFrameWx.h"
#include "app/NewMapPart.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "map/GridSettings.h"
#include "map/ProjectionSettings.h"
#include "ui/MapAreaPreviewStatic.h"
#include "ui/NewMapFromAreaDlg.h"
#include "ui/NewMapSelectionDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/ClipboardCommands.h"
#include "view/MapSetup.h"
#include "view/OptionDialogs.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <memory>

namespace {

// A texture and a picture scaled by the factor, the picture's offsets
// moved by minus the origin first.
void ScaleCanvasLook(CTextureProp& texture, CImageProp& image, double f, int originX, int originY)
{
    // The casts cut towards zero: a scale of 33 at factor 0.5 gives 16. The offsets are moved
    // while still in the old map's units and scaled after that, so an offset of 40 with an origin
    // of 100 at factor 0.5 becomes (40 - 100) * 0.5 = -30.
    texture.SetScale(int(texture.GetScale() * f));
    image.SetScale(int(image.GetScale() * f));
    image.SetXOffset(int((image.GetXOffset() - originX) * f));
    image.SetYOffset(int((image.GetYOffset() - originY) * f));
}

// The topmost top-level item of the map holding selected children (the
// landmass a selection lies in); null when there is none.
CItem* FindParentOfSelection(CQLMView& view)
{
    for (int i = view.GetItemCount() - 1; i >= 0; --i)
        if (CItem* item = view.GetItemAt(i); item && item->HasSelectedChildren())
            return item;
    return nullptr;
}

}  // namespace

// Gathers all that the new map needs into a CNewMapPart while the old view is still the active
// one, then leaves the work to MakeMapFromPart. Without an open map, or on Cancel, no map is made.
void CMainFrameWx::NewMapFromSelection()
{
    CQLMView* oldView = GetActiveView();
    if (!oldView || !oldView->GetMapDocument() || !m_docManager)
        return;
    CAtlavantDoc* oldMap = oldView->GetMapDocument();
    CNewMapPart part;
    part.mapSettings = oldView->GetMapSettings();
    part.shoreline = oldView->GetShorelineSettings();
    part.canvasRecord = oldView->GetCanvasProperties();

    // Done before the dialog, because the bounds of the copied items give the dialog its first
    // canvas size and later the part its origin.
    oldView->Commands().Clipboard().CopySelection(false, false);
    const Gdiplus::RectF bounds = oldView->GetClipboardBounds(false);

    auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager);
    CNewMapSelectionDlg dialog(m_appSettings.m_appTheme, nullptr, CNewMapSelectionDlg::kDialogId,
                               _("New Map From Selection"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetUntitledNumber((manager ? manager->GetNewMapCounter() : 0) + 1);
    dialog.SetCanvasWidth(int(bounds.Width));
    dialog.SetCanvasHeight(int(bounds.Height));
    dialog.SetLibraries(&m_textures, &m_features);
    dialog.SetTheme(oldMap->GetTheme());
    if (std::unique_ptr<CMapTheme> current = oldView->GetCurrentTheme())
        dialog.SetCurrentTheme(*current);
    if (dialog.ShowModal() != wxID_OK)
        return;

    part.name = dialog.GetMapName();
    part.width = dialog.GetCanvasWidth();
    part.height = dialog.GetCanvasHeight();
    part.factor = dialog.GetScalePercent() / 100.0;
    part.theme = dialog.GetTheme();
    // The first choice in the theme list, index 0, leaves the pasted items with their own look;
    // the theme in part.theme is still applied to the map itself if it is not null.
    part.themeItems = dialog.GetThemeIndex() > 0;
    part.placement = CNewMapPart::Placement::Centred;
    part.originX = int(bounds.X);
    part.originY = int(bounds.Y);
    switch (dialog.GetCanvasMode()) {
    case FromTheme:
        part.canvas = CNewMapPart::Canvas::Theme;
        break;
    case FromParentLandmass:
        // When no item holds selected children, or the one found is not a landmass, the cast gives
        // null and the canvas of the current map is used instead.
        if (auto* parent = dynamic_cast<CLandmassItem*>(FindParentOfSelection(*oldView))) {
            // The landmass lends its fill, texture and picture, its picture
            // placed as it lies under the selection.
            const CLandmassProperties land = parent->GetLandmassProperties();
            const Gdiplus::RectF landBounds = parent->GetBounds(false);
            CCanvasProperties canvas;
            CSolidFillProp fill = canvas.GetFill();
            fill.SetColor(land.GetSolidFill().GetColor());
            canvas.SetFill(fill);
            canvas.SetTexture(land.GetTexture());
            canvas.SetImage(land.GetBackgroundImage());
            part.canvasRecord = canvas;
            part.canvas = CNewMapPart::Canvas::ParentLandmass;
            // The origin becomes relative to the landmass's corner, the point its picture's
            // offsets are taken from. With the selection at x = 500 and the landmass at x = 300 it
            // is 200, and ScaleCanvasLook then moves the picture by minus 200.
            part.originX = int(part.originX - landBounds.X);
            part.originY = int(part.originY - landBounds.Y);
            break;
        }
        part.canvas = CNewMapPart::Canvas::CurrentMap;
        break;
    default:
        part.canvas = CNewMapPart::Canvas::CurrentMap;
        break;
    }
    MakeMapFromPart(*oldView, part);
}

// Copies the whole map and leaves the cutting to MakeMapFromPart, which drops what lies outside
// the new map.
void CMainFrameWx::NewMapFromArea()
{
    CQLMView* oldView = GetActiveView();
    auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager);
    if (!oldView || !manager)
        return;
    CNewMapFromAreaDlg dialog(m_appSettings.m_appTheme, nullptr, CNewMapFromAreaDlg::kDialogId,
                              _("New Map From Area"), wxDefaultPosition, wxSize(400, 300));
    // The middle half of the open map.
    const wxSize size = oldView->GetMapSettings().Size;
    // For a map of 2000 by 1000 the area starts at (500, 250) and measures 1000 by 500, so a
    // quarter of the map is left over on each side.
    CMapArea start;
    start.SetMapWidth(size.x);
    start.SetMapHeight(size.y);
    start.SetX(int(0.25 * size.x));
    start.SetY(int(0.25 * size.y));
    start.SetWidth(int(0.5 * size.x));
    start.SetHeight(int(0.5 * size.y));
    start.SetScale(100.0f);
    dialog.SetUntitledNumber(manager->GetNewMapCounter() + 1);
    const std::unique_ptr<Gdiplus::Bitmap> picture = RenderMapPreview(*oldView, *dialog.GetPreview());
    dialog.SetMapBitmap(picture.get());
    dialog.SetArea(start);
    if (dialog.ShowModal() != wxID_OK)
        return;

    // Selecting and copying wait until the dialog is confirmed, so Cancel leaves the user's
    // selection alone.
    oldView->SelectAll(true, false);
    oldView->Commands().Clipboard().CopySelection(false, false);
    oldView->DeselectAll(true, false, nullptr);
    const CMapArea area = dialog.GetArea();
    CNewMapPart part;
    part.name = area.GetName();
    part.width = area.GetMapWidth();
    part.height = area.GetMapHeight();
    part.factor = area.GetScale() / 100.0;
    part.canvas = CNewMapPart::Canvas::Area;
    part.placement = CNewMapPart::Placement::AtAreaOrigin;
    part.originX = area.GetX();
    part.originY = area.GetY();
    // The new map keeps exactly the size chosen; a border added for the shoreline would let in
    // items from outside the area.
    part.growForShoreline = false;
    part.themeItems = false;
    part.mapSettings = oldView->GetMapSettings();
    part.shoreline = oldView->GetShorelineSettings();
    part.canvasRecord = oldView->GetCanvasProperties();
    MakeMapFromPart(*oldView, part);
}

// Makes the new map and fills it in a fixed order: theme, settings and canvas, final size, then
// the pasted items and their styles. Returns the new view, or null when no map could be made.
CQLMView* CMainFrameWx::MakeMapFromPart(CQLMView& source, const CNewMapPart& part)
{
    auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager);
    CAtlavantDoc* map = manager ? manager->NewDocument() : nullptr;
    CQLMView* view = GetActiveView();
    // NewDocument is expected to make the new map's view the active one. If another view is
    // active, stopping here keeps the steps below from changing a map that was already open.
    if (!map || !view || view->GetMapDocument() != map)
        return nullptr;
    if (wxDocument* document = view->GetDocument()) {
        document->SetTitle(part.name);
        document->SetFilename(part.name, false);
    }
    map->SetTitle(part.name);
    // Applied first, so that a part with Canvas::Theme keeps what the theme set, while the other
    // canvas choices write over it below.
    if (part.theme) {
        map->ApplyTheme(*part.theme, true);
        StartThemeToolPens(*part.theme);
    }

    const double f = part.factor;
    int w = part.width, h = part.height;
    CMapSettings settings = part.canvas == CNewMapPart::Canvas::CurrentMap || part.canvas == CNewMapPart::Canvas::Area
                                ? part.mapSettings
                                : map->GetDocVars().GetMapSettings();
    settings.Size = wxSize(w, h);
    CCanvasProperties canvas = part.canvasRecord;
    switch (part.canvas) {
    case CNewMapPart::Canvas::CurrentMap:
    case CNewMapPart::Canvas::ParentLandmass: {
        CTextureProp texture = canvas.GetTexture();
        CImageProp image = canvas.GetImage();
        ScaleCanvasLook(texture, image, f, part.originX, part.originY);
        canvas.SetTexture(texture);
        canvas.SetImage(image);
        break;
    }
    // The offsets are moved but not multiplied by the factor, and the scales of texture and
    // picture stay as they were, unlike in the two cases above.
    case CNewMapPart::Canvas::Area:
        if (canvas.GetImage().GetShow()) {
            CImageProp image = canvas.GetImage();
            image.SetXOffset(image.GetXOffset() - part.originX);
            image.SetYOffset(image.GetYOffset() - part.originY);
            canvas.SetImage(image);
        }
        break;
    case CNewMapPart::Canvas::Theme:
        break;
    }
    view->SetMapSettings(settings, false);
    switch (part.canvas) {
    case CNewMapPart::Canvas::CurrentMap:
    case CNewMapPart::Canvas::Area:
        view->Commands().Options().SetShorelineSettings(part.shoreline, false);
        view->SetCanvasProperties(canvas, false);
        break;
    case CNewMapPart::Canvas::ParentLandmass: {
        // With the shoreline hidden, the enlargement for it further down does not take place
        // either.
        CShorelineSettings none;
        none.SetShow(false);
        view->SetCanvasProperties(canvas, false);
        view->Commands().Options().SetShorelineSettings(none, false);
        break;
    }
    case CNewMapPart::Canvas::Theme:
        break;
    }

    // Read back from the view, as the shoreline may come from the theme and not from the part. The
    // size is added on both sides: a width of 800 with a shoreline of 20 becomes 840.
    const CShorelineSettings shoreline = view->GetShorelineSettings();
    if (part.growForShoreline && shoreline.GetShow()) {
        w += 2 * shoreline.GetSize();
        h += 2 * shoreline.GetSize();
    }
    settings = view->GetMapSettings();
    settings.Size = wxSize(w, h);
    CDocVars& vars = map->GetDocVars();
    vars.GetProjectionSettings().SetWidth(w - 100);
    // The cast limits the assignment to the CProjectionSettings part of the map's projection. The
    // width is taken from w after any enlargement, so this cannot move further up.
    static_cast<CProjectionSettings&>(map->GetProjection()) = vars.GetProjectionSettings();
    // The map must have its final size before the paste below, which places the items on it.
    map->SetUpNewMap(settings);

    switch (part.placement) {
    case CNewMapPart::Placement::Centred:
        view->Commands().Clipboard().Paste(2, false, false, f);
        break;
    case CNewMapPart::Placement::AtAreaOrigin: {
        view->Commands().Clipboard().Paste(3, false, false, f);
        view->SelectAll(true, false);
        Gdiplus::Matrix move;
        // The items were pasted with the factor f, so the origin is multiplied by it as well: an
        // origin of 500 at factor 2 moves them by -1000. Only after this move does the test for
        // items outside w by h look at their final places.
        move.Translate(Gdiplus::REAL(-part.originX * f), Gdiplus::REAL(-part.originY * f));
        view->TransformSelection(move, true, true);
        view->Commands().MapSetup().RemoveItemsOutsideMap(w, h);
        view->DeselectAll(true, false, nullptr);
        break;
    }
    }
    // Has to follow the paste, since before it there are no items to style. The old map's label
    // styles come after the theme and so have the last word.
    if (part.themeItems)
        view->ApplyTheme();
    if (CAtlavantDoc* old = source.GetMapDocument())
        view->ApplyLabelStyles(old->GetDocVars().GetLabelStyles(), true);
    NotifyDataRecovery(map, RECOVERY_NEW);
    FinishImportMap(view);
    view->UpdateVirtualSize();
    return view;
}
