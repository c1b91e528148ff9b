/*
 * Builds paths below the resource folder, reads PNG files from them and turns them into bitmaps,
 * bundles and button faces. The toolbar and dialog button loaders differ in their folder alone and
 * share one path builder, which ends in the plain bitmap loader as the bundle loader does. A
 * failed read travels up as an invalid bitmap, so callers test IsOk.
 */
#include "ui/ResourceBitmap.h"

#include "render/DataFolders.h"

#include <wx/anybutton.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

wxBitmap LoadResourceBitmap(const wxString& name)
{
    const wxString path = GetResourceFolder() + name;
    if (!wxFileExists(path))
        return wxBitmap();
    // The toolkit's handler list is global and owns what is added, so PNG is registered only when
    // it is not there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The image reader logs its own errors; an unreadable file is reported
    // by the caller, in the caller's words.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

wxBitmapBundle LoadResourceBundle(const wxString& name)
{
    const wxBitmap single = LoadResourceBitmap(name + wxS(".png"));
    if (!single.IsOk())
        return wxBitmapBundle();
    const wxBitmap twice = LoadResourceBitmap(name + wxS("-2x.png"));
    // A 16 x 16 picture needs a 32 x 32 partner; with that one missing or of another size, the
    // first stands alone.
    if (!twice.IsOk() || twice.GetSize() != single.GetSize() * 2)
        return wxBitmapBundle(single);
    return wxBitmapBundle::FromBitmaps(single, twice);
}

namespace {

bool LoadSizedButtonBitmap(const wxString& folder, const wxString& name, int appColor, int iconSize,
                           wxBitmap& image)
{
    static const wchar_t* const kSuffixes[] = {L"", L"MD", L"LG"};
    if (iconSize < 0 || iconSize > 2)
        return false;
    image = LoadResourceBitmap(folder + wxString(appColor == 0 ? wxS("Blue") : wxS("Orange")) + wxS("/") + name +
                               kSuffixes[iconSize] + wxS(".png"));
    return true;
}

}  // namespace

bool LoadToolbarBitmap(const wxString& name, int appColor, int iconSize, wxBitmap& image)
{
    return LoadSizedButtonBitmap(wxS("/Toolbar Buttons/"), name, appColor, iconSize, image);
}

bool LoadDialogButtonBitmap(const wxString& name, int appColor, int iconSize, wxBitmap& image)
{
    return LoadSizedButtonBitmap(wxS("/Dialog Buttons/"), name, appColor, iconSize, image);
}

void ShowButtonImage(wxAnyButton& button, const wxBitmap& image, bool disabledImage)
{
    button.SetBitmapLabel(image);
    button.SetBitmapPosition(wxLEFT);
    if (disabledImage)
        button.SetBitmapDisabled(wxBitmap(image.ConvertToImage().ConvertToDisabled(255)));
    button.SetSize(button.GetBestSize());
}

wxBitmap BlankButtonBitmap()
{
    wxImage image(16, 16);
    // A new image has no alpha channel, and SetAlpha needs one.
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetAlpha(x, y, 0);
    return wxBitmap(image);
}
