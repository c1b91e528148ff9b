// What a map names that this machine may lack: picture files that moved
// with the map to another folder, and label fonts that are not installed.
// The document runs both after it read a map; the user is asked through the
// document's prompter (tests answer it themselves).
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class CDocumentPrompter;
class CImageProp;

// The file types a moved picture may be located among.
extern const wxChar* const kPictureFileWildcard;

// The question asked for a picture file that cannot be found.
wxString MissingPictureQuestion(const wxString& path);

// Finds a picture whose file is missing: beside the map (in folder, the
// map's folder), then in a folder beside the map named like the picture's
// old folder, then by asking the user. A picture that is hidden, has no
// path or whose file exists is left alone. True when the path changed (a
// file the user picked also gives the picture's Name: its extension in lower
// case).
bool ResolveMissingPicture(CImageProp& picture, const wxString& folder, CDocumentPrompter* prompter);

// The same for all the pictures of a map at once: each distinct missing
// path is looked for, and asked about, once (in the order the pictures come
// in), and what was found goes to every picture that names that path. For
// each picture, whether its path changed.
std::vector<bool> ResolveMissingPictures(const std::vector<CImageProp*>& pictures, const wxString& folder,
                                         CDocumentPrompter* prompter);

// One use of a font face in a map: the face and how to replace it there.
struct FontFaceUse {
    wxString face;
    std::function<void(const wxString&)> replace;
};

// The message shown for a missing face.
wxString MissingFontMessage(const wxString& face);

// The face a missing one is replaced by unless the user picks another.
extern const wxChar* const kDefaultReplacementFace;

// Asks once for each distinct face (in order of first use) that is not
// installed, comparing names without regard to letter case, and replaces
// every use of it with the face the user picked (a question closed without a
// choice changes nothing). The face picked last is offered first next time.
// Nothing happens when the prompter cannot tell the installed faces.
void ReplaceMissingFaces(const std::vector<FontFaceUse>& uses, CDocumentPrompter* prompter);
