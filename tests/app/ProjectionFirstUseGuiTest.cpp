// A new user's map taken into another projection: a landmass drawn with the
// Landmass Tool, Map > Projection Options... with "Robinson" answered Yes,
// the curved graticule over the map and in an export, Map > Show
// Projection Overlay, Undo and Redo, and the map saved and reopened.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "map/MapProjection.h"
#include "map/RobisonProjection.h"
#include "ui/ProjectionDlg.h"
#include "view/ViewCommandIds.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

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

}  // namespace
