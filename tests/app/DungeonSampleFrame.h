// The fixture of the tests that edit the shipped dungeon sample through the
// program's frame: a copy of the sample in a home folder of the test's own,
// opened as a map file (the shipped file is never written), the layers pane
// filled, and the ways a user reaches the map: the frame's menu commands,
// the rows of the layers pane (picked, dragged onto another row) and the
// pointer on the canvas.
#pragma once

#include <gtest/gtest.h>

#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "items/base/ParentItem.h"
#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "render/DataFolders.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/filename.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MapStateCheck.h"
#include "app/ProgramFrameTest.h"
#include "app/TempHome.h"
#include "support/GuiTestSupport.h"

namespace qlmtest {

class DungeonSampleFrame : public ProgramFrameTest {
protected:
    static constexpr int kUndo = 8023;
    static constexpr int kRedo = 8024;
    static constexpr int kDelete = 8030;

    void SetUp() override
    {
        ASSERT_FALSE(m_home.Path().empty());
        m_oldRoot = GetDataRoot();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1280, 1000), wxPoint(0, 0));
        m_path = m_home.Path() + wxS("/dungeon.qlm");
        ASSERT_TRUE(wxCopyFile(wxS(QLM_SOURCE_RESOURCES "/Sample Maps/Dungeon Sample.qlm"), m_path));
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        SetDataRoot(m_oldRoot);
    }

    // The map file opened (again), once its view is ready and the layers
    // pane shows it.
    void Open()
    {
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(m_path, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); }));
        ASSERT_TRUE(PumpUntil([this] { return Pane()->CountNodes() > 0; }));
        Settle();
        view = GetActiveView();
        doc = view->GetMapDocument();
    }
    // Saved over the test's copy, closed and opened again.
    void SaveCloseReopen()
    {
        wxDocument* document = view->GetDocument();
        ASSERT_TRUE(document->OnSaveDocument(m_path));
        ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        ASSERT_TRUE(PumpUntil([this] { return GetActiveView() == nullptr && Pane()->CountNodes() == 0; }));
        view = nullptr;
        doc = nullptr;
        ASSERT_NO_FATAL_FAILURE(Open());
    }

    // A menu command as the menu bar hands it to the frame.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Flush();
    }
    std::string Bytes() { return MapBytes(doc->GetDocVars()); }
    int Current() const { return doc->GetUndoHistory().GetCurrent(); }
    int Newest() const { return doc->GetUndoHistory().GetNewest(); }

    // Every item of the map below its top-level items, at any depth.
    std::vector<CItem*> AllChildren() const { return firstuse::ChildrenOfMap(*view); }
    std::vector<CItem*> OfType(ItemType type) const
    {
        std::vector<CItem*> out;
        for (CItem* item : AllChildren())
            if (item->GetType() == int(type))
                out.push_back(item);
        return out;
    }
    static wxString NameOf(CItem* item)
    {
        return item && item->GetProperties() ? item->GetProperties()->GetName().GetName() : wxString();
    }
    // The item of the type and name at any depth (the first one met).
    CItem* Named(ItemType type, const wxString& name) const
    {
        for (CItem* item : OfType(type))
            if (NameOf(item) == name)
                return item;
        return nullptr;
    }
    // The direct children of a parent of one type.
    static std::vector<CItem*> ChildrenOf(CItem* parent, ItemType type)
    {
        std::vector<CItem*>* list = parent && CParentItem::IsParentType(parent->GetType())
                                        ? CParentItem::AsParent(parent)->GetChildrenOfType(int(type))
                                        : nullptr;
        return list ? *list : std::vector<CItem*>();
    }

    CLayersWnd* Pane() const { return frame->GetLayersPane(); }
    CCustomTreeCtrl* Tree() const { return Pane()->GetTree(); }
    // The row of the map root's group of the type, or the group of that
    // type under a row.
    wxTreeItemId Group(int type) const { return Pane()->FindGroupNode(Tree()->GetRootItem(), type); }
    wxTreeItemId GroupUnder(const wxTreeItemId& row, int type) const { return Pane()->FindGroupNode(row, type); }
    // The row of a group that shows the text (the first one).
    wxTreeItemId Row(const wxTreeItemId& group, const wxString& text) const
    {
        std::vector<wxTreeItemId> rows;
        if (group.IsOk())
            Pane()->CollectChildren(group, rows);
        for (const wxTreeItemId& row : rows)
            if (Tree()->GetItemText(row) == text)
                return row;
        return wxTreeItemId();
    }
    // The row picked, as a plain click on it picks it: its item (with the
    // items of its group) is selected on the map, the rows picked before
    // no longer.
    void PickRow(const wxTreeItemId& row)
    {
        Tree()->ClearSelectedItems(true);
        Tree()->SelectItem(row);
        Flush();
    }
    // The rows dragged onto another row, as the tree reports the drag.
    void DragRow(const wxTreeItemId& from, const wxTreeItemId& onto)
    {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, Tree(), from);
        Tree()->GetEventHandler()->ProcessEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, Tree(), onto);
        Tree()->GetEventHandler()->ProcessEvent(end);
        Flush();
    }

    // The canvas pixel of a map point, and the pointer's events there as
    // the toolkit hands them to the canvas.
    wxPoint CanvasPoint(const Gdiplus::PointF& p) const
    {
        return view->MapToDeviceRect(DRAW_FULL, Gdiplus::RectF(p.X, p.Y, 0, 0)).GetTopLeft();
    }
    void Mouse(wxEventType type, const Gdiplus::PointF& p, bool left)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(CanvasPoint(p));
        event.SetLeftDown(left);
        canvas->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    void Drag(const Gdiplus::PointF& from, const Gdiplus::PointF& to)
    {
        Mouse(wxEVT_MOTION, from, false);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= 4; ++step)
            Mouse(wxEVT_MOTION,
                  Gdiplus::PointF(from.X + (to.X - from.X) * step / 4, from.Y + (to.Y - from.Y) * step / 4), true);
        Mouse(wxEVT_LEFT_UP, to, false);
        Flush();
    }
    void Tool(int tool)
    {
        frame->SetCurrentTool(tool, tool >= TOOL_LANDMASS ? 1 : 0, true, false);
        Flush();
    }

    TempHome m_home;
    wxString m_path;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;

private:
    wxString m_oldRoot;
};

}  // namespace qlmtest
