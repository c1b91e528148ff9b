#include "records/SvgFile.h"

#include "records/AtomicFile.h"
#include "render/VersionNumber.h"
#include "render/svg/SVGWriter.h"

bool SaveSvgFile(const CSVGWriter& svg, const wxString& path, const CVersionNumber& version, wxString* error)
{
    if (path.empty()) {
        if (error)
            *error = wxS("No file name was given for the SVG file.");
        return false;
    }
    return WriteFileAtomically(path, svg.FormatDocument(version), error);
}
