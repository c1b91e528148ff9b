#include "library/MapTemplate.h"

#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "records/DataFileProblems.h"
#include "records/MapArchive.h"
#include "render/DataFolders.h"

#include <wx/intl.h>

const wxChar* const CMapTemplate::kExtension = wxS(".qlmt");

CMapTemplate::CMapTemplate() = default;
CMapTemplate::~CMapTemplate() = default;

wxString CMapTemplate::GetTemplatePath(const wxString& name)
{
    return GetDataFolder(DATA_TEMPLATES) + name + kExtension;
}

void CMapTemplate::Serialize(CMapArchive& archive)
{
    int major = 0;
    int minor = 0;
    archive.GetFileVersion(&major, &minor);

    MapSettings.Serialize(archive);

    // The grid, the overlay and the border sections as a map file has them:
    // the shown flag first, then the settings.
    CMapGrid grid(Grid);
    grid.SetShown(ShowGrid);
    grid.Serialize(archive, major, minor);
    Grid = grid.GetSettings();
    ShowGrid = grid.IsShown();

    CMapProjection projection;
    static_cast<CProjectionSettings&>(projection) = Projection;
    projection.SetShown(ShowProjection);
    projection.Serialize(archive, major, minor);
    Projection = projection;
    ShowProjection = projection.IsShown();

    Border.SetVisible(ShowBorder);
    Border.SerializeSection(archive, major, minor);
    ShowBorder = Border.IsVisible();

    Shoreline.Serialize(archive, major, minor);
    LabelStyles.Serialize(archive, major, minor);
    Theme.Serialize(archive, major, minor);
}

bool CMapTemplate::WriteFile(const wxString& path, wxString* error)
{
    CMapArchive archive(path, MAP_FILE_XML, true);
    Serialize(archive);
    const bool ok = archive.Close();
    if (!ok && error)
        *error = archive.GetError();
    // Written over on purpose (the user chose the name): readable now.
    if (ok)
        ForgetUnreadableDataFile(path);
    return ok;
}

bool CMapTemplate::ReadFile(const wxString& path, wxString* error)
{
    CMapArchive archive(path, DetectFileKind(path), false);
    wxString why;
    const bool ok = Read(archive, path, &why);
    // A newer program's template is sound, only not for this program.
    const bool damaged = !archive.IsOk();
    (void)archive.Close();
    if (ok)
        ForgetUnreadableDataFile(path);
    else if (damaged)
        NoteUnreadableDataFile(path, why.empty() ? wxString(_("The map template could not be read.")) : why);
    if (!ok && error)
        *error = why;
    return ok;
}

bool CMapTemplate::Read(CMapArchive& archive, const wxString& path, wxString* error)
{
    if (archive.IsOk()) {
        int major = 0;
        int minor = 0;
        archive.GetFileVersion(&major, &minor);
        // A newer program's template may mean other things by the same
        // values: it is not read at all.
        if (major > CMapArchive::kFormatMajor ||
            (major == CMapArchive::kFormatMajor && minor > CMapArchive::kFormatMinor)) {
            if (error)
                *error = wxString::Format(_("\"%s\" was made by a newer version of Quillmere (format %d.%d)."),
                                          path, major, minor);
            return false;
        }
        Serialize(archive);
    }
    const bool ok = archive.IsOk();
    if (!ok && error)
        *error = archive.GetError();
    return ok;
}
