// The file choosers' sidebar: the toolkit offers the working folder there
// when it lies outside the home folder (the program started from its own
// folder, where no save is allowed); every chooser shown goes without it.
#include "view/ChooserPlaces.h"

#include "document/TestFiles.h"
#include "view/GtkFunction.h"

#include <wx/filedlg.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/GuiTestSupport.h"

namespace {

struct GSListNode {
    void* data;
    GSListNode* next;
};

// The folders the chooser's sidebar holds besides the desktop's places.
std::vector<std::string> SidebarFolders(wxFileDialog& chooser)
{
    using ListFn = GSListNode*(void*);
    using FreeFn = void(void*);
    auto* list = GtkFunction<ListFn>("gtk_file_chooser_list_shortcut_folders");
    auto* freeText = GtkFunction<FreeFn>("g_free");
    auto* freeList = GtkFunction<FreeFn>("g_slist_free");
    std::vector<std::string> folders;
    if (!list || !freeText || !freeList)
        return folders;
    GSListNode* first = list(chooser.GetHandle());
    for (GSListNode* node = first; node; node = node->next) {
        folders.emplace_back(static_cast<const char*>(node->data));
        freeText(node->data);
    }
    freeList(first);
    return folders;
}

// The working folder for the test's time.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : m_was(wxGetCwd()) { EXPECT_EQ(chdir(folder.c_str()), 0); }
    ~WorkingFolder() { EXPECT_TRUE(wxSetWorkingDirectory(m_was)); }

private:
    wxString m_was;
};

}  // namespace

TEST(ChooserPlacesGuiTest, ChoosersShownOfferNoWorkingFolderOutsideTheHome)
{
    // A folder outside the home, as the program's own folder is.
    qlmtest::TempFolder folder("/tmp");
    const std::string working = folder.Path().string();
    ASSERT_NE(working.rfind(wxGetHomeDir().utf8_string(), 0), 0u) << working;
    WorkingFolder cd(working);
    const std::string shown = wxGetCwd().utf8_string();

    // The folders of a chooser's sidebar while it is shown modally, as the
    // program shows it.
    const auto sidebarShown = [](wxFileDialog& chooser) {
        std::vector<std::string> folders;
        qlmtest::RealModalRun run([&](wxDialog* dialog) { return dialog == &chooser; },
                                  [&](wxDialog*) {
                                      qlmtest::Flush();
                                      folders = SidebarFolders(chooser);
                                      chooser.EndModal(wxID_CANCEL);
                                  },
                                  false);
        EXPECT_EQ(chooser.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(run.Ran());
        return folders;
    };
    const long styles[] = {wxFD_OPEN, wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    // The toolkit's own entry, which every chooser had.
    std::vector<size_t> entries;
    for (const long style : styles) {
        wxFileDialog chooser(nullptr, wxS("Chooser"), wxGetHomeDir(), wxString(), wxS("*.qlm"), style);
        const std::vector<std::string> folders = sidebarShown(chooser);
        EXPECT_EQ(std::count(folders.begin(), folders.end(), shown), 1) << style;
        entries.push_back(folders.size());
    }
    KeepWorkingFolderOutOfChoosers();
    for (size_t i = 0; i < std::size(styles); ++i) {
        wxFileDialog chooser(nullptr, wxS("Chooser"), wxGetHomeDir(), wxString(), wxS("*.qlm"), styles[i]);
        // Shown twice, as a chooser kept for later is.
        for (int time = 0; time < 2; ++time) {
            const std::vector<std::string> folders = sidebarShown(chooser);
            EXPECT_EQ(std::count(folders.begin(), folders.end(), shown), 0) << styles[i] << " " << time;
            EXPECT_EQ(folders.size(), entries[i] - 1) << styles[i] << " " << time;
        }
    }
}
