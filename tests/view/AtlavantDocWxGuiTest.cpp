// The framework binding's answers to the map's questions after reading: a
// moved picture is looked for through a Yes/No question and a file dialog,
// and the installed faces come from the toolkit.
#include "view/AtlavantDocWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/MissingFiles.h"
#include "document/TestFiles.h"
#include "records/PropertyValues.h"
#include "map/CanvasProperties.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapCanvas.h"
#include "view/AtlavantDocManager.h"
#include "view/QLMView.h"

#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/msgdlg.h>

#include "view/MapFrameTest.h"

using namespace qlmtest;

namespace {

// Plays a user who answers the question with yes (or not) and picks the
// file, which exists (or cancels the file dialog when it is empty); records
// what was asked.
struct LocatingUser {
    bool yes = true;
    wxString file;
    std::vector<wxString> questions;
    std::vector<wxString> wildcards;

    int operator()(wxDialog* dialog)
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            questions.push_back(box->GetMessage());
            EXPECT_EQ(box->GetCaption(), wxS("Quillmere"));
            return yes ? wxID_YES : wxID_NO;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            wildcards.push_back(files->GetWildcard());
            EXPECT_TRUE(files->HasFlag(wxFD_OPEN) && files->HasFlag(wxFD_FILE_MUST_EXIST));
            if (file.empty())
                return wxID_CANCEL;
            // The toolkit's chooser takes an existing file once it has read
            // its folder.
            files->SetPath(file);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
            return wxID_OK;
        }
        ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
        return wxID_CANCEL;
    }
};

}  // namespace

class AtlavantDocWxGuiTest : public MapFrameTest {
protected:
    CAtlavantDocWx* NewBinding()
    {
        CQLMView* view = m_frame->NewMap(wxSize(120, 90));
        return view ? wxDynamicCast(view->GetDocument(), CAtlavantDocWx) : nullptr;
    }
};

TEST_F(AtlavantDocWxGuiTest, AMissingFileIsLocatedThroughAQuestionAndAFileDialog)
{
    CAtlavantDocWx* binding = NewBinding();
    ASSERT_NE(binding, nullptr);
    struct Case {
        bool yes;
        const char* file;
    };
    TempFolder folder;
    WriteBytes(folder.FileBytes("Stone.PNG"), "x");
    for (const Case& c : {Case{true, "Stone.PNG"}, Case{true, ""}, Case{false, "Stone.PNG"}}) {
        LocatingUser user{c.yes, *c.file ? folder.File(c.file) : wxString()};
        UserHook hook(std::ref(user));
        const wxString found = binding->LocateMissingFile(MissingPictureQuestion(wxS("/old/rock.png")),
                                                          kPictureFileWildcard);
        EXPECT_EQ(found, c.yes && *c.file ? folder.File(c.file) : wxString());
        EXPECT_EQ(user.questions, std::vector<wxString>{MissingPictureQuestion(wxS("/old/rock.png"))});
        EXPECT_EQ(user.wildcards, c.yes ? std::vector<wxString>{kPictureFileWildcard} : std::vector<wxString>{});
    }
}

TEST_F(AtlavantDocWxGuiTest, OpeningAMovedMapAsksForAPictureItCannotFind)
{
    TempFolder folder;
    CAtlavantDocWx* binding = NewBinding();
    ASSERT_NE(binding, nullptr);
    CMapCanvas& canvas = binding->GetMap().GetDocVars().GetCanvas();
    CCanvasProperties properties = canvas.CopyProperties();
    CImageProp picture = properties.GetImage();
    picture.SetShow(true);
    picture.SetPath(wxS("/nonexistent-qlm/bg/sky.jpg"));
    properties.SetImage(picture);
    canvas.ApplyProperties(properties);
    ASSERT_TRUE(binding->GetMap().Save(folder.File("map.qlm")).ok);
    m_frame->CloseAllMaps();
    WriteBytes(folder.FileBytes("elsewhere.jpg"), "picture");

    LocatingUser user{true, folder.File("elsewhere.jpg")};
    UserHook hook(std::ref(user));
    wxDocument* opened = m_frame->GetDocumentManager()->CreateDocument(folder.File("map.qlm"), wxDOC_SILENT);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(user.questions.size(), 1u);
    const CImageProp relinked = GetMapDocument(opened)->GetDocVars().GetCanvas().CopyProperties().GetImage();
    EXPECT_EQ(relinked.GetPath(), folder.File("elsewhere.jpg"));
    EXPECT_EQ(relinked.GetName(), wxS("jpg"));
}

TEST_F(AtlavantDocWxGuiTest, InstalledFacesAreTheToolkitsAndNoFontQuestionWithoutADialog)
{
    CAtlavantDocWx* binding = NewBinding();
    ASSERT_NE(binding, nullptr);
    std::vector<wxString> faces;
    ASSERT_TRUE(binding->GetInstalledFaces(faces));
    const wxArrayString listed = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    EXPECT_EQ(faces, std::vector<wxString>(listed.begin(), listed.end()));

    SetReplacementFontQuestion(nullptr);
    wxString replacement = wxS("Times New Roman");
    EXPECT_FALSE(binding->AskReplacementFont(wxS("Gone"), MissingFontMessage(wxS("Gone")), replacement));
    EXPECT_EQ(replacement, wxS("Times New Roman"));
    SetReplacementFontQuestion([](const wxString& face, wxString& chosen) {
        chosen = face + wxS(" Sans");
        return true;
    });
    EXPECT_TRUE(binding->AskReplacementFont(wxS("Gone"), MissingFontMessage(wxS("Gone")), replacement));
    SetReplacementFontQuestion(nullptr);
    EXPECT_EQ(replacement, wxS("Gone Sans"));
}

namespace {

// A landmass that counts its destruction.
class CountedLandmass : public CLandmassItem {
public:
    explicit CountedLandmass(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedLandmass() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

}  // namespace

TEST_F(AtlavantDocWxGuiTest, ALargeMapClosedIsFreedWholeOverTheIdleRoundsOrAtTheRelease)
{
    // A map of 20,000 top-level landmasses closed as File > Close closes
    // it: the close itself leaves most of them for the idle rounds after
    // it, which free every one; or the release at the main frame's end
    // frees what is still held.
    constexpr int kLandmasses = 20000;
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "freed over the idle rounds" : "freed at the release");
        CAtlavantDocWx* binding = NewBinding();
        ASSERT_NE(binding, nullptr);
        int destroyed = 0;
        auto& items = binding->GetMap().GetDocVars().GetItems();
        for (int i = 0; i < kLandmasses; ++i)
            items.push_back(std::make_unique<CountedLandmass>(destroyed));
        binding->Modify(false);
        ASSERT_TRUE(binding->GetDocumentManager()->CloseDocument(binding, true));
        EXPECT_LT(destroyed, kLandmasses) << "the close freed the whole map in one step";
        if (idle)
            EXPECT_TRUE(PumpUntil([] { return !HasRetiredMaps(); }));
        else
            ReleaseRetiredMaps();
        EXPECT_FALSE(HasRetiredMaps());
        EXPECT_EQ(destroyed, kLandmasses);
    }
}
