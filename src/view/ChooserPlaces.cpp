#include "view/ChooserPlaces.h"

#include "view/GtkFunction.h"

#include <wx/filedlg.h>
#include <wx/modalhook.h>

namespace {

using CurrentDirFn = char*();
using FreeFn = void(void*);
using RemoveShortcutFn = int(void* chooser, const char* folder, void** error);
using ConnectFn = unsigned long(void* instance, const char* signal, void (*handler)(void*, void*), void* data,
                                void* destroy, int flags);
using GetDataFn = void*(void* object, const char* key);
using SetDataFn = void(void* object, const char* key, void* data);

constexpr int kConnectAfter = 1;  // G_CONNECT_AFTER
constexpr const char* kWatched = "qlm-places-watched";

// Takes the working folder's entry out of the sidebar of the chooser, a
// GtkFileChooser.
void DropWorkingFolderPlace(void* chooser)
{
    auto* currentDir = GtkFunction<CurrentDirFn>("g_get_current_dir");
    auto* freeText = GtkFunction<FreeFn>("g_free");
    auto* removeShortcut = GtkFunction<RemoveShortcutFn>("gtk_file_chooser_remove_shortcut_folder");
    auto* freeError = GtkFunction<FreeFn>("g_error_free");
    if (!currentDir || !freeText || !removeShortcut || !freeError)
        return;
    // The chooser names the folder as the toolkit's own lookup gives it.
    char* folder = currentDir();
    if (!folder)
        return;
    void* error = nullptr;
    // A folder the sidebar does not hold (one within the home) is an error
    // here, and nothing to do.
    removeShortcut(chooser, folder, &error);
    if (error)
        freeError(error);
    freeText(folder);
}

// The chooser adds the entry each time it is mapped: it goes right after.
void DropOnMap(void* chooser, void*)
{
    DropWorkingFolderPlace(chooser);
}

class CChooserPlacesHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        auto* connect = GtkFunction<ConnectFn>("g_signal_connect_data");
        auto* getData = GtkFunction<GetDataFn>("g_object_get_data");
        auto* setData = GtkFunction<SetDataFn>("g_object_set_data");
        if (!chooser || !chooser->GetHandle() || !connect || !getData || !setData ||
            getData(chooser->GetHandle(), kWatched))
            return wxID_NONE;
        connect(chooser->GetHandle(), "map", &DropOnMap, nullptr, nullptr, kConnectAfter);
        setData(chooser->GetHandle(), kWatched, chooser);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

void KeepWorkingFolderOutOfChoosers()
{
    static CChooserPlacesHook hook;
    static const bool registered = (hook.Register(), true);
    (void)registered;
}
