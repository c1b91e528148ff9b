/*
 * Turns a picked picture file into the name, path and extension to use for an image, copying it
 * into the Backgrounds folder when wanted. ChooseImageFile leads: files in the program's folders
 * pass straight through, and for others the options or the question decide. CopyIntoBackgrounds
 * then settles the destination, the overwrite and a failed copy. An empty optional passes up from
 * there to the caller and means that the current image must not change. The default-image
 * functions stand apart and only look up paths.
 */
#include "ui/ImageFileChoice.h"

#include "records/AtomicFile.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/QuestionDlg.h"
#include "view/MessageBoxes.h"
#include "view/ViewHost.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace {

// The destination in the Backgrounds folder, made when missing.
wxString BackgroundsPath(const wxString& fileName)
{
    const wxString folder = GetDataFolder(DATA_BACKGROUNDS);
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The name is appended as it is, so the folder has to end with a separator.
    return folder + fileName;
}

// Copies the file into the Backgrounds folder: the copy; when the copy
// failed (the user told), the file in place or the file of that name that
// is there already, or nothing as failed says; nothing when the user kept
// the file of that name that is there already.
std::optional<wxString> CopyIntoBackgrounds(const wxString& picked, const wxString& fileName, wxWindow* parent,
                                            FailedCopy failed)
{
    const wxString destination = BackgroundsPath(fileName);
    const bool keep = failed == FailedCopy::KeepImage;
    const wxString cannot = fileName + _(" could not be copied to the Backgrounds folder. ");
    if (wxFileName::FileExists(destination)) {
        const wxString question =
            fileName + _(" already exists. ") + _("Do you want to overwrite the current file?");
        // Only a clear Yes overwrites; any other answer keeps both the existing file and the
        // image.
        if (wxMessageBox(question, _("Confirm"), wxYES_NO, parent) != wxYES)
            return std::nullopt;
        bool copied = false;
        {
            wxLogNull quiet;  // the failure is told below, with the file's name
            copied = CopyFileAtomically(picked, destination);
        }
        if (!copied) {
            // The file of that name stays what the image shows.
            ShowMessageBox(cannot + (keep ? _("The image stays as it was.") : _("The file already there is used.")),
                           true);
            if (keep)
                return std::nullopt;
        }
        // Also reached after a failed overwrite under UseInPlace, when this path names the file
        // that was there before.
        return destination;
    }
    bool copied = false;
    {
        // The inner block ends the log silence before the message box opens.
        wxLogNull quiet;
        copied = CopyFileAtomically(picked, destination);
    }
    if (!copied) {
        ShowMessageBox(cannot + (keep ? _("The image stays as it was.") : _("The file is used where it is.")), true);
        if (keep)
            return std::nullopt;
        // Nothing of that name was in the folder beforehand, so the picked file is the one left to
        // use.
        return picked;
    }
    return destination;
}

}  // namespace

wxString ImageFileFilter()
{
    // Labels and patterns alternate between the bars, and only the labels are translated. A new
    // format needs its pattern in the first entry as well as an entry of its own.
    return _("All Supported Formats") + wxS("|*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|") +
           _("PNG (*.png)") + wxS("|*.png|") + _("JPEG (*.jpg;*.jpeg;*.jpe)") + wxS("|*.jpg;*.jpeg;*.jpe|") +
           _("TIFF (*.tif;*.tiff)") + wxS("|*.tif;*.tiff|") + _("BMP (*.bmp)") + wxS("|*.bmp|") +
           _("GIF (*.gif)") + wxS("|*.gif||");
}

wxFilePickerCtrl* MakeImageFilePicker(wxWindow* parent, int id, wxWindow* nameField)
{
    auto* picker = new wxFilePickerCtrl(parent, id, wxEmptyString, wxEmptyString, ImageFileFilter(),
                                        wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_SMALL);
    picker->SetInitialDirectory(GetDataFolder(DATA_BACKGROUNDS));
    // IsThisEnabled reads the field's own state. IsEnabled would also be false under a disabled
    // parent, and the picker would then stay disabled after the parent is enabled again.
    picker->Enable(nameField->IsThisEnabled());
    // Tab order is kept among siblings, so nameField must be a child of the same parent.
    picker->MoveAfterInTabOrder(nameField);
    return picker;
}

bool IsPathInFolder(const wxString& path, const wxString& folder)
{
    // An empty folder would otherwise be made absolute as the current directory and match the
    // files there.
    if (path.empty() || folder.empty())
        return false;
    wxFileName file(path);
    // DirName takes the whole string as a directory, so the last component counts even without a
    // trailing separator.
    wxFileName dir = wxFileName::DirName(folder);
    // Resolving dots first makes "/opt/q/../x/a.png" lie in /opt/x, not in /opt/q.
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    dir.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxArrayString inner = file.GetDirs();
    const wxArrayString outer = dir.GetDirs();
    // GetDirs leaves out the file name. "/opt/q/art/x.png" gives opt, q, art, which begins with
    // the opt, q of "/opt/q" and so matches; a shorter list cannot match and would be indexed past
    // its end below.
    if (inner.size() < outer.size())
        return false;
    for (size_t i = 0; i < outer.size(); ++i)
        if (inner[i] != outer[i])
            return false;
    return true;
}

bool IsInProgramFolders(const wxString& path)
{
    for (const wxString& folder : {GetResourceFolder(), GetDataRoot(), GetUserDataFolder()})
        if (IsPathInFolder(path, folder))
            return true;
    return false;
}

std::optional<CChosenImage> ChooseImageFile(const wxString& picked, CFolderCopyOptions& options,
                                            CQuestionDlg& question, wxWindow* parent, FailedCopy failed)
{
    const wxFileName file(picked);
    // The split is at the last dot: "Old.Map.PNG" gives the name "Old.Map" and the extension
    // "png".
    CChosenImage chosen{file.GetName(), picked, file.GetExt().Lower()};
    if (IsInProgramFolders(picked))
        return chosen;
    bool copy = options.Copy;
    if (options.Ask) {
        question.SetMessage(_("The file you selected is not in a Quillmere folder. Would you like Quillmere to "
                              "copy the file?"));
        copy = question.ShowModal() == wxID_OK;
        // The tick counts with either answer: declining with it set stores "do not copy" for later
        // files.
        if (question.IsDontAskAgain()) {
            options.Ask = false;
            options.Copy = copy;
            CViewHost* host = GetViewHost();
            // Without a host or an event sink only the options keep the answer. QueueEvent takes
            // ownership of the event and delivers it later from the event loop, with the int 1 for
            // copy and 0 for in place.
            if (wxEvtHandler* frame = host ? host->GetEventSink() : nullptr) {
                auto* choice = new wxCommandEvent(CopyToFolderChoiceEvent, 0);
                choice->SetExtraLong(0);
                choice->SetInt(copy ? 1 : 0);
                frame->QueueEvent(choice);
            }
        }
    }
    if (!copy)
        return chosen;
    const std::optional<wxString> path = CopyIntoBackgrounds(picked, file.GetFullName(), parent, failed);
    if (!path)
        return std::nullopt;
    // Only the path changes; the copy keeps the picked file's full name, so the name and extension
    // still fit.
    chosen.Path = *path;
    return chosen;
}

wxString DefaultBackgroundPath(const wxString& fileName)
{
    // Looked up on each call, so a file the user adds or removes counts from the next call on.
    const wxString users = GetDataFolder(DATA_BACKGROUNDS) + fileName;
    if (wxFileName::FileExists(users))
        return users;
    return GetShippedDataFolder(DATA_BACKGROUNDS) + fileName;
}

wxString DefaultMapImagePath()
{
    return DefaultBackgroundPath(wxS("DefaultMapImage.png"));
}

wxString DefaultLandImagePath()
{
    return DefaultBackgroundPath(wxS("DefaultLandImage.png"));
}
