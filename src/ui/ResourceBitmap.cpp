#include "ui/ResourceBitmap.h"

#include "render/DataFolders.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

wxBitmap LoadResourceBitmap(const wxString& name)
{
    const wxString path = GetResourceFolder() + name;
    if (!wxFileExists(path))
        return wxBitmap();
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
