/*
 * Repairs references to picture files and font faces that cannot be found. For pictures,
 * ResolveMissingPictures filters with NeedsRelink, searches through LocateMissingPicture and
 * writes the result back with ApplyRelink, remembering each path's outcome so that one search
 * serves every picture sharing it. For fonts, ReplaceMissingFaces compares the used faces with the
 * installed ones and passes the chosen replacement to each use's callback. Both turn to the
 * prompter for answers, and both accept a null one.
 */
#include "document/MissingFiles.h"

#include "document/AtlavantDoc.h"
#include "records/PropertyValues.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <map>
#include <optional>

const wxChar* const kPictureFileWildcard =
    wxS("All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|PNG (*.png)|*.png|"
        "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
        "GIF (*.gif)|*.gif||");

const wxChar* const kDefaultReplacementFace = wxS("Times New Roman");

wxString MissingPictureQuestion(const wxString& path)
{
    return _("Quillmere can not find the file ") + path + _(". Would you like to navigate to a new file location?");
}

namespace {

// Where a missing picture's file was found: the new path, and for a file the
// user picked, the Name it gives (its extension in lower case).
struct PictureRelink {
    wxString path;
    // Left empty for a file found by the search, so ApplyRelink then keeps the picture's present
    // Name.
    std::optional<wxString> name;
};

bool NeedsRelink(const CImageProp& picture)
{
    return picture.GetShow() && !picture.GetPath().empty() && !wxFileName::FileExists(picture.GetPath());
}

std::optional<PictureRelink> LocateMissingPicture(const CImageProp& picture, const wxString& folder,
                                                  CDocumentPrompter* prompter)
{
    const wxString name = picture.GetFileName();
    // For tree.png with parent folder icons, this tries folder/tree.png and then
    // folder/icons/tree.png. The first hit wins and the user is not asked.
    for (const wxString& candidate :
         {folder + wxS("/") + name, folder + wxS("/") + picture.GetParentFolderName() + wxS("/") + name}) {
        if (!name.empty() && wxFileName::FileExists(candidate))
            return PictureRelink{candidate, std::nullopt};
    }
    if (!prompter)
        return std::nullopt;
    const wxString chosen =
        prompter->LocateMissingFile(MissingPictureQuestion(picture.GetPath()), kPictureFileWildcard);
    if (chosen.empty())
        return std::nullopt;
    // A picked photo.PNG gives the Name "png".
    return PictureRelink{chosen, chosen.AfterLast('.').Lower()};
}

void ApplyRelink(CImageProp& picture, const PictureRelink& relink)
{
    picture.SetPath(relink.path);
    if (relink.name)
        picture.SetName(*relink.name);
}

}  // namespace

bool ResolveMissingPicture(CImageProp& picture, const wxString& folder, CDocumentPrompter* prompter)
{
    // The result has one entry for each picture passed in, so front is valid here.
    return ResolveMissingPictures({&picture}, folder, prompter).front();
}

std::vector<bool> ResolveMissingPictures(const std::vector<CImageProp*>& pictures, const wxString& folder,
                                         CDocumentPrompter* prompter)
{
    std::vector<bool> changed(pictures.size(), false);
    // What each missing path came to (nothing: not found, or not asked
    // again after the user said no).
    std::map<wxString, std::optional<PictureRelink>> found;
    for (size_t i = 0; i < pictures.size(); ++i) {
        CImageProp* picture = pictures[i];
        // Null entries are allowed. They keep their place, so the result still lines up with the
        // input by index.
        if (!picture || !NeedsRelink(*picture))
            continue;
        // The old path is the key, and it has to be read before ApplyRelink overwrites it.
        const wxString path = picture->GetPath();
        auto known = found.find(path);
        // A failed search is stored as well, as an empty value. Three pictures with the same lost
        // path therefore lead to one question, even when the user declines.
        if (known == found.end())
            known = found.emplace(path, LocateMissingPicture(*picture, folder, prompter)).first;
        if (known->second) {
            ApplyRelink(*picture, *known->second);
            changed[i] = true;
        }
    }
    return changed;
}

wxString MissingFontMessage(const wxString& face)
{
    return _("One or more labels are using the font ") + face +
           _(". This font is not installed on this device. \n\rPlease select a new font for these labels.");
}

void ReplaceMissingFaces(const std::vector<FontFaceUse>& uses, CDocumentPrompter* prompter)
{
    std::vector<wxString> installed;
    // The order matters: the null check comes before the call, and without any uses the installed
    // faces are not requested.
    if (uses.empty() || !prompter || !prompter->GetInstalledFaces(installed))
        return;
    auto isInstalled = [&installed](const wxString& face) {
        return std::any_of(installed.begin(), installed.end(),
                           [&face](const wxString& known) { return known.IsSameAs(face, false); });
    };
    std::vector<wxString> missing;
    // Duplicates are found by exact spelling, unlike the installed check. Two missing spellings
    // that differ in case are asked about separately, and the loop below matches the same way, so
    // each answer reaches its own uses.
    for (const FontFaceUse& use : uses)
        if (!isInstalled(use.face) && std::find(missing.begin(), missing.end(), use.face) == missing.end())
            missing.push_back(use.face);
    // Declared outside the loop because it is both the face offered and the answer, which carries
    // one choice over to the next question.
    wxString replacement = kDefaultReplacementFace;
    for (const wxString& face : missing) {
        if (!prompter->AskReplacementFont(face, MissingFontMessage(face), replacement))
            continue;
        for (const FontFaceUse& use : uses)
            if (use.face == face && use.replace)
                use.replace(replacement);
    }
}
