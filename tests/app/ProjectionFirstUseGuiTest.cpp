// A new user's map taken into another projection: a landmass drawn with the
// Landmass Tool, Map > Projection Options... with "Robinson" answered Yes,
// the curved graticule over the map and in an export, Map > Show
// Projection Overlay, Undo and Redo, and the map saved and reopened; and
// the graticule's own look set up in the dialog, with its preview.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "map/MapProjection.h"
#include "map/RobisonProjection.h"
#include "ui/ProjectionDlg.h"
#include "view/ViewCommandIds.h"

#include "ui/ProjectionPreviewStatic.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;
constexpr int kProjectionOptions = 8080;

class ProjectionFirstUse : public FirstUse {
protected:
    bool Checked(int id)
    {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsChecked();
    }
    // The bounds of the drawn landmass, found by its id.
    Gdiplus::RectF LandBounds(int32_t id)
    {
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CItem* item = view->GetItemAt(i); item && item->GetId() == id)
                return item->GetBounds(false);
        ADD_FAILURE() << "no item " << id;
        return {};
    }
    // Whether an item of the map has these bounds (ids are given anew when
    // a map is read).
    bool HasItemWithBounds(const Gdiplus::RectF& bounds)
    {
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CItem* item = view->GetItemAt(i); item && qlmtest::RectNear(item->GetBounds(false), bounds, 1e-2))
                return true;
        return false;
    }
    // The pixel of an export at half the map size, in the middle of where a
    // map point lands there.
    Gdiplus::ARGB ExportedAt(const wxString& path, const Gdiplus::PointF& p)
    {
        const wxSize size = view->GetMapSettings().Size;
        CExportSettings settings;
        settings.SetPixelSize({size.x / 2, size.y / 2});
        frame->SetExportView(view);
        if (!frame->ExportMapImage(path, wxS("png"), settings.GetLayerMask(), settings, size.x, size.y, nullptr,
                                   false)) {
            ADD_FAILURE() << "not exported";
            return 0;
        }
        Gdiplus::Bitmap read(path.ToStdWstring());
        return qlmtest::PixelAt(read, int(p.X / 2), int(p.Y / 2));
    }
};

TEST_F(ProjectionFirstUse, ARobinsonProjectionCarriesTheLandAndDrawsItsCurvedGraticule)
{
    CLandmassItem* drawn = DrawPentagon();
    ASSERT_NE(drawn, nullptr);
    const int32_t id = drawn->GetId();
    const Gdiplus::RectF before = LandBounds(id);
    CAtlavantDoc* doc = view->GetMapDocument();
    const wxSize size = view->GetMapSettings().Size;
    const wxRect whole(wxPoint(0, 0), size);

    int questions = 0;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialog*>(dialog)) {
                ++questions;
                return int(wxID_YES);
            }
            dialog->InitDialog();
            qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 3);
            return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
        });
        Command(kProjectionOptions);
    }
    // Asked once; every point could be carried, so nothing more is said.
    EXPECT_EQ(questions, 1);
    const CProjectionSettings settings = doc->GetDocVars().GetProjectionSettings();
    ASSERT_EQ(settings.ProjectionType, 3);
    EXPECT_TRUE(doc->GetProjection().IsShown());
    EXPECT_TRUE(Checked(ID_PROJECTION_OVERLAY));
    const Gdiplus::RectF carried = LandBounds(id);
    EXPECT_FALSE(qlmtest::RectNear(carried, before, 1.0));

    // The meridian of -180 bends in: at 45 degrees north it stands where
    // the Robinson puts it, well right of the graticule's left edge.
    const int margin = (size.x - settings.Width) / 2;
    CRobisonProjection robinson(size.x - settings.LineWidth, size.y - settings.LineWidth, margin, 0);
    robinson.SetBounds(settings.LatBottom, settings.LatTop, settings.LongLeft, settings.LongRight);
    const Gdiplus::PointF bent = robinson.Project(-45, -180);
    ASSERT_GT(bent.X, margin + 20);
    const int x = int(bent.X), y = int(bent.Y);
    const auto shown = view->RenderMapArea(whole);
    ASSERT_NE(shown, nullptr);
    const Gdiplus::ARGB exportedShown = ExportedAt(wxString(m_home) + wxS("/shown.png"), bent);

    // Map > Show Projection Overlay hides it, on the map and in exports.
    Command(ID_PROJECTION_OVERLAY);
    EXPECT_FALSE(doc->GetProjection().IsShown());
    EXPECT_FALSE(Checked(ID_PROJECTION_OVERLAY));
    const auto hidden = view->RenderMapArea(whole);
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(qlmtest::PixelAt(*shown, x, y), qlmtest::PixelAt(*hidden, x, y));
    EXPECT_NE(exportedShown, ExportedAt(wxString(m_home) + wxS("/hidden.png"), bent));
    Command(ID_PROJECTION_OVERLAY);

    // Undo takes the map back to the equirectangular and the old outline;
    // Redo brings the Robinson back.
    Command(kUndo);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().ProjectionType, 0);
    EXPECT_TRUE(qlmtest::RectNear(LandBounds(id), before, 0.5));
    Command(kRedo);
    ASSERT_EQ(doc->GetDocVars().GetProjectionSettings().ProjectionType, 3);
    EXPECT_TRUE(qlmtest::RectNear(LandBounds(id), carried, 1e-2));

    // Saved and reopened in both forms: the same settings, the same land,
    // the same pixels.
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, wxString(m_home) + wxS("/robinson.") + extension);
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == settings);
        EXPECT_TRUE(doc->GetProjection().IsShown());
        EXPECT_TRUE(HasItemWithBounds(carried));
        const auto reopened = view->RenderMapArea(whole);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(qlmtest::PixelAt(*reopened, x, y), qlmtest::PixelAt(*shown, x, y));
    }
}

// A landmass whose top lies past the north pole of the map's graticule,
// taken to the Robinson: its coast there is set along the Robinson's flat
// pole, and the user is told how many points were, in a message of its own.
TEST_F(ProjectionFirstUse, ALandmassPastThePoleIsSetOnItAndTheUserIsTold)
{
    ASSERT_NE(DrawPentagon(), nullptr);
    // A graticule 600 pixels wide about the map's middle: its north pole
    // lies 150 pixels above the middle, below the pentagon's top corner.
    CProjectionSettings narrow = view->GetProjectionSettings();
    narrow.Width = 600;
    view->SetProjectionSettings(narrow, true);
    const wxSize size = view->GetMapSettings().Size;
    ASSERT_LT(corners.front().Y, size.y / 2 - 150);

    std::vector<wxString> told;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialog*>(dialog)) {
                told.push_back(qlmtest::MessageOf(dialog));
                return int(wxID_YES);
            }
            dialog->InitDialog();
            qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 3);
            return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
        });
        Command(kProjectionOptions);
    }
    ASSERT_EQ(told.size(), 2u) << "the question, then what happened";
    EXPECT_TRUE(told[1].Contains(wxS("points lay outside the new projection: they kept their places or were set on "
                                     "its edge")))
        << told[1];
    long count = 0;
    EXPECT_TRUE(told[1].BeforeFirst(' ').ToLong(&count));
    EXPECT_GT(count, 0);
}

// How many separate red lines cross the map's column x.
int RedLinesDown(Gdiplus::Bitmap& map, int x)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < int(map.GetHeight()); ++y) {
        const Gdiplus::Color c(qlmtest::PixelAt(map, x, y));
        const bool red = c.GetR() - std::max(c.GetG(), c.GetB()) > 80;
        lines += red && !inLine;
        inLine = red;
    }
    return lines;
}

TEST_F(ProjectionFirstUse, TheDialogSetsUpARedMercatorGraticuleThatUndoAndTheFilesKeep)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const CProjectionSettings old = doc->GetDocVars().GetProjectionSettings();
    const wxSize size = view->GetMapSettings().Size;
    const wxRect whole(wxPoint(0, 0), size);
    // A column between two meridians (every 15 degrees), at 7.5 degrees east.
    const int margin = (size.x - old.Width) / 2;
    const int x = margin + int((180 + 7.5) / 360 * old.Width);

    // Changes left with Cancel change nothing and take no step.
    const int steps = doc->GetUndoHistory().GetNewest();
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            dialog->InitDialog();
            qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 4);
            qlmtest::FindChild<wxTextCtrl>(dialog, ID_PROJECTION_LAT_INTERVAL)->SetValue(wxS("45"));
            return int(wxID_CANCEL);
        });
        Command(kProjectionOptions);
    }
    EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == old);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);

    wxString mapText, type;
    unsigned sizes = 0;
    bool previewChanged = false;
    int questions = 0;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialog*>(dialog)) {
                ++questions;
                return int(wxID_YES);
            }
            dialog->InitDialog();
            mapText = qlmtest::FindChild<wxStaticText>(dialog, ID_PROJECTION_MAP_SIZE)->GetLabel();
            type = qlmtest::FindChild<wxChoice>(dialog, ID_PROJECTION_TYPE)->GetStringSelection();
            sizes = qlmtest::FindChild<wxComboBox>(dialog, ID_PROJECTION_LABEL_SIZE)->GetCount();
            CProjectionPreviewStatic* preview = static_cast<CProjectionDlg*>(dialog)->GetPreview();
            const auto before = preview->RenderPreview(preview->GetClientSize());
            qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 1);
            qlmtest::FindChild<wxTextCtrl>(dialog, ID_PROJECTION_LAT_INTERVAL)->SetValue(wxS("30"));
            auto* colour = qlmtest::FindChild<wxColourPickerInvalidCtrl>(dialog, ID_PROJECTION_LINE_COLOR);
            colour->SetColour(*wxRED);
            wxColourPickerEvent picked(colour, ID_PROJECTION_LINE_COLOR, *wxRED);
            colour->GetEventHandler()->ProcessEvent(picked);
            const auto after = preview->RenderPreview(preview->GetClientSize());
            previewChanged = before && after &&
                             qlmtest::PixelAt(*before, after->GetWidth() / 2, after->GetHeight() / 2) !=
                                 qlmtest::PixelAt(*after, after->GetWidth() / 2, after->GetHeight() / 2);
            return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
        });
        Command(kProjectionOptions);
    }
    EXPECT_EQ(mapText, wxString::Format(wxS("Width: %d px      Height: %d px"), size.x, size.y));
    EXPECT_EQ(type, CProjectionDlg::GetProjectionName(old.ProjectionType));
    EXPECT_EQ(sizes, 38u);
    EXPECT_TRUE(previewChanged) << "the preview shows the red Mercator";
    EXPECT_EQ(questions, 1);
    const CProjectionSettings chosen = doc->GetDocVars().GetProjectionSettings();
    EXPECT_EQ(chosen.ProjectionType, 1);
    EXPECT_EQ(chosen.LatInterval, 30);
    EXPECT_EQ(chosen.LineColor, 0xFFFF0000u);
    const auto red = view->RenderMapArea(whole);
    ASSERT_NE(red, nullptr);
    const int lines = RedLinesDown(*red, x);
    EXPECT_GE(lines, 3) << "parallels every 30 degrees";
    EXPECT_LE(lines, 7);

    // Undo gives the former graticule back.
    Command(kUndo);
    EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == old);
    const auto former = view->RenderMapArea(whole);
    ASSERT_NE(former, nullptr);
    EXPECT_EQ(RedLinesDown(*former, x), 0);
    Command(kRedo);
    ASSERT_TRUE(doc->GetDocVars().GetProjectionSettings() == chosen);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, wxString(m_home) + wxS("/mercator.") + extension);
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == chosen);
        const auto reopened = view->RenderMapArea(whole);
        ASSERT_NE(reopened, nullptr);
        for (int y = 0; y < size.y; y += 7)
            ASSERT_EQ(qlmtest::PixelAt(*reopened, x, y), qlmtest::PixelAt(*red, x, y)) << y;
    }
}

}  // namespace
