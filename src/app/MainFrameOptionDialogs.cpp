// The map option dialogs and the item notes as the frame shows them for the
// active view, with the application's theme and icon colour.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "ui/BorderOptionsDlg.h"
#include "ui/GuidelineOptionsDlg.h"
#include "ui/ItemAutoLabelDlg.h"
#include "ui/NotesEditDlg.h"
#include "ui/NotesListDlg.h"
#include "ui/ShorelineOptionsDlg.h"
#include "view/QLMView.h"

// Passes the caller's settings by reference to a dialog function along with the frame's theme, and
// returns that function's bool unchanged. Borders and shorelines also get pointers to the frame's
// own texture lists. Notes are edited through the one editor the frame holds, which EditNote runs
// and GetNoteBeingEdited looks into.
bool CMainFrameWx::EditBorder(CMapBorder& border, const CMapSettings& map)
{
    return EditBorderWithDialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, border, map, &m_borders,
                                &m_textureSets, &m_textures);
}

bool CMainFrameWx::EditShorelineSettings(CShorelineSettings& settings, const CCanvasProperties& canvas,
                                         const std::vector<CItem*>& items)
{
    return EditShorelineWithDialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, settings, canvas, items,
                                   &m_textureSets, &m_textures);
}

bool CMainFrameWx::EditGuidelineProperties(CGuidelineProperties& properties)
{
    return EditGuidelinesWithDialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, properties);
}

bool CMainFrameWx::EditLabelStyles(CLabelStyleSet& styles, const std::vector<CItem*>& items, bool& itemsChanged)
{
    return EditLabelStylesWithDialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, styles, items,
                                     itemsChanged);
}

bool CMainFrameWx::ShowItemNotes(const wxString& name, std::vector<CItemNote>& notes, bool& deleted)
{
    const CQLMView* view = GetActiveView();
    const CAtlavantDoc* map = view ? view->GetMapDocument() : nullptr;
    // With no active view, or a view without a document, the dialog gets an empty path.
    return ShowItemNotesWithDialog(m_appSettings.m_appTheme, this, name, map ? map->GetFilePath() : wxString(),
                                   notes, deleted);
}

bool CMainFrameWx::EditNote(const CItemNote& note, CItemNote& edited)
{
    // A refused note returns before the copy below, so edited keeps its old value.
    if (TellIfTooLongToEdit(note))
        return false;
    // The editor works on this copy and note stays as it was. As edited is overwritten even when
    // Edit returns false, the result decides whether to use it.
    edited = note;
    return m_noteEditor->Edit(m_appSettings.m_appTheme, m_appSettings.m_appColor, edited);
}

bool CMainFrameWx::GetNoteBeingEdited(CItemNote& note) const
{
    // Null both before the editor exists and while it has no dialog open; note is then left
    // untouched.
    const CNotesEditDlg* editor = m_noteEditor ? m_noteEditor->GetOpenEditor() : nullptr;
    if (!editor)
        return false;
    note = editor->GetNote();
    return true;
}
