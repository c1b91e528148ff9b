// Choosing a picture file for a background image (the canvas's, a
// landmass's): the file picker's filter, whether a file already lies in one
// of the program's folders, and the copy of an outside file into the
// Backgrounds data folder, asked about or not as the user chose.
#pragma once

#include <wx/string.h>

#include <optional>

class CQuestionDlg;
class wxFilePickerCtrl;
class wxWindow;

// The wildcard of the image pickers: all supported formats, then PNG, JPEG,
// TIFF, BMP and GIF.
wxString ImageFileFilter();
// A background image's file picker in parent, opening in the Backgrounds
// folder: next after the image's name field in the tab order and as
// enabled as it (the picker is made after the panel's other controls, as
// its section first opens).
wxFilePickerCtrl* MakeImageFilePicker(wxWindow* parent, int id, wxWindow* nameField);

// Whether path lies in folder or below it, compared on whole path
// components ("/opt/q2/x.png" is not in "/opt/q").
bool IsPathInFolder(const wxString& path, const wxString& folder);
// Whether path lies in the program's own folder, its data root or the
// user's data folder.
bool IsInProgramFolders(const wxString& path);

// The user's answer about outside files: ask each time, else copy them or
// use them where they are.
struct CFolderCopyOptions {
    bool Ask = true;
    bool Copy = false;
};

// The image a choice ends with: the file's name without extension, the path
// to draw from and the extension in lower case without its dot.
struct CChosenImage {
    wxString Name;
    wxString Path;
    wxString Extension;
};

// What a copy into the Backgrounds folder that failed leaves: the picked
// file used where it is (or the file of that name already there, after an
// overwrite that failed), or the image as it was.
enum class FailedCopy { UseInPlace, KeepImage };

// The image to use for the picked file: a file in the program's folders
// as it is; an outside one copied into the Backgrounds folder or used in
// place, as the options say or, while they ask, as the user answers the
// question (a ticked "Don't ask this again" stores the answer in the
// options and posts CopyToFolderChoiceEvent to the main frame). A file of
// that name already in the folder is overwritten only when the user
// confirms; a copy that fails is reported with the file's name and ends as
// failed says. Nothing when the image stays as it was (the user kept the
// existing file, or a failed copy keeps the image).
std::optional<CChosenImage> ChooseImageFile(const wxString& picked, CFolderCopyOptions& options,
                                            CQuestionDlg& question, wxWindow* parent,
                                            FailedCopy failed = FailedCopy::UseInPlace);

// A default image of the Backgrounds folder: the user's file of that name
// when there is one, else the one that ships.
wxString DefaultBackgroundPath(const wxString& fileName);
// The canvas's default image: DefaultMapImage.png.
wxString DefaultMapImagePath();
// A landmass's default image: DefaultLandImage.png.
wxString DefaultLandImagePath();
