#include "document/MissingFiles.h"

#include "document/AtlavantDoc.h"
#include "records/PropertyValues.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>

const wxChar* const kPictureFileWildcard =
    wxS("All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|PNG (*.png)|*.png|"
        "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
        "GIF (*.gif)|*.gif||");

const wxChar* const kDefaultReplacementFace = wxS("Times New Roman");

wxString MissingPictureQuestion(const wxString& path)
{
    return _("Quillmere can not find the file ") + path + _(". Would you like to navigate to a new file location?");
}

bool ResolveMissingPicture(CImageProp& picture, const wxString& folder, CDocumentPrompter* prompter)
{
    const wxString path = picture.GetPath();
    if (!picture.GetShow() || path.empty() || wxFileName::FileExists(path))
        return false;
    const wxString name = picture.GetFileName();
    for (const wxString& candidate :
         {folder + wxS("/") + name, folder + wxS("/") + picture.GetParentFolderName() + wxS("/") + name}) {
        if (!name.empty() && wxFileName::FileExists(candidate)) {
            picture.SetPath(candidate);
            return true;
        }
    }
    if (!prompter)
        return false;
    const wxString chosen = prompter->LocateMissingFile(MissingPictureQuestion(path), kPictureFileWildcard);
    if (chosen.empty())
        return false;
    picture.SetPath(chosen);
    picture.SetName(chosen.AfterLast('.').Lower());
    return true;
}

wxString MissingFontMessage(const wxString& face)
{
    return _("One or more labels are using the font ") + face +
           _(". This font is not installed on this device. \n\rPlease select a new font for these labels.");
}

void ReplaceMissingFaces(const std::vector<FontFaceUse>& uses, CDocumentPrompter* prompter)
{
    std::vector<wxString> installed;
    if (uses.empty() || !prompter || !prompter->GetInstalledFaces(installed))
        return;
    auto isInstalled = [&installed](const wxString& face) {
        return std::any_of(installed.begin(), installed.end(),
                           [&face](const wxString& known) { return known.IsSameAs(face, false); });
    };
    std::vector<wxString> missing;
    for (const FontFaceUse& use : uses)
        if (!isInstalled(use.face) && std::find(missing.begin(), missing.end(), use.face) == missing.end())
            missing.push_back(use.face);
    wxString replacement = kDefaultReplacementFace;
    for (const wxString& face : missing) {
        if (!prompter->AskReplacementFont(face, MissingFontMessage(face), replacement))
            continue;
        for (const FontFaceUse& use : uses)
            if (use.face == face && use.replace)
                use.replace(replacement);
    }
}
