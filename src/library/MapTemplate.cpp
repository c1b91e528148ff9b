#include "library/MapTemplate.h"

#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "records/MapArchive.h"
#include "render/DataFolders.h"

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
    return ok;
}

bool CMapTemplate::ReadFile(const wxString& path, wxString* error)
{
    CMapArchive archive(path, DetectFileKind(path), false);
    if (archive.IsOk())
        Serialize(archive);
    const bool ok = archive.Close();
    if (!ok && error)
        *error = archive.GetError();
    return ok;
}
