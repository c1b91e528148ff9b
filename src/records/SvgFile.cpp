#include "records/SvgFile.h"

#include "records/AtomicFile.h"
#include "render/VersionNumber.h"
#include "render/svg/SVGWriter.h"

#include <cstring>

bool SaveSvgFile(const CSVGWriter& svg, const wxString& path, const CVersionNumber& version, wxString* error)
{
    if (path.empty()) {
        if (error)
            *error = wxS("No file name was given for the SVG file.");
        return false;
    }
    // The parts are written one after the other: the body, the bulk of the
    // file, is never copied.
    CAtomicFile file(path);
    const std::string start = svg.FormatDocumentStart(version);
    const std::string& body = svg.GetBody();
    const char* end = CSVGWriter::DocumentEnd();
    const bool ok = file.Open() && file.Write(start.data(), start.size()) && file.Write(body.data(), body.size()) &&
                    file.Write(end, std::strlen(end)) && file.Commit();
    if (!ok && error)
        *error = file.GetError();
    return ok;
}
