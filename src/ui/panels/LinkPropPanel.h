// The property panel of links: below the preview (a link has no presets, so
// Save Preset is hidden, and no name of its own: it is known by its file),
// the marker's Shape (triangle, square or circle), Color and Opacity (10 to
// 100 %), and the row of the file the link opens (its name, read only, and a
// button to choose another), shown only while the links shown share their
// file. Typed numbers are sent 500 ms after the last keystroke; leaving the
// field stores a new number at once, brought into range first (the message
// captioned "Invalid Value", with the error icon and no parent). A shape,
// colour or file chosen is sent at once.
#pragma once

#include "items/link/LinkItem.h"
#include "ui/panels/FieldPropPanel.h"

class wxChoice;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxStaticText;

enum {
    ID_LINK_PANEL = 11799,
    ID_LINK_PREVIEW,      // 11800
    ID_LINK_SAVE_PRESET,  // 11801
    ID_LINK_SHAPE_LABEL,
    ID_LINK_SHAPE,  // 11803
    ID_LINK_COLOR_LABEL,
    ID_LINK_COLOR,  // 11805
    ID_LINK_OPACITY_LABEL,
    ID_LINK_OPACITY,  // 11807
    ID_LINK_FILE_LABEL,
    ID_LINK_FILE_NAME,
    ID_LINK_FILE_PICKER,  // 11810
};

class CLinkPropPanel : public TFieldPropPanel<CLinkProperties> {
public:
    // The kinds of file the file button offers: every kind at once, then
    // one kind each.
    static const wchar_t* const kFileFilter;

    CLinkPropPanel();

    wxChoice* GetShapeChoice() const { return m_shape; }
    wxStaticText* GetFileLabel() const { return m_fileLabel; }
    wxTextCtrl* GetFileNameText() const { return m_fileName; }
    wxFilePickerCtrl* GetFilePicker() const { return m_filePicker; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadOwnControls() override;
    void EnableEditing(bool enable) override;

private:
    void OnShape(wxCommandEvent& event);
    void OnFileChanged(wxFileDirPickerEvent& event);

    wxChoice* m_shape = nullptr;
    wxStaticText* m_fileLabel = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLinkPropPanel);
};
