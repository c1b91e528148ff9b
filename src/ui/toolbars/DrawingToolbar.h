// The frame of the options toolbars of the area-drawing tools (landmass,
// region, boundary): the edit operations New, Add and Subtract, the pen
// choice with its embedded pen panel, and the Following and Snap to Edge
// switches. A toolbar keeps its own copy of its tool's record, shows it, and
// posts a copy of it to the main frame (ToolSettingsChangedEvent, the int
// the tool's item type) after each change the user makes; showing a record
// (SetSettings) posts nothing.
//
// A toolbar derives from TDrawingToolbar<Record>, lays out its controls in
// its own order with the Add... helpers, and extends UpdateControls for
// controls of its own. The line-drawing tools' frame (CPenShapeToolbar)
// builds on this one: the row, the image buttons and their images, the pen
// choice and panel, Following and the record posted are this frame's.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <initializer_list>
#include <vector>

class CMapPenPanel;
class CToolSettingsEvent;
class wxBitmapToggleButton;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxStaticLine;
class wxStaticText;

// The name a pen choice shows for a pen type (empty for a type that is no
// pen).
wxString PenTypeName(int pen);

class CDrawingToolbar : public COptionsToolbar {
public:
    // A toolbar's window ids of the shared controls, its item type code and
    // its window name.
    struct Ids {
        int New, Add, Subtract, PenType, PenPanel, Following, SnapToEdge;
        int ItemType;
        const wchar_t* Title;
    };

    void SetIconSize(int size) override;
    void SetAppColor(int color) override;
    void SetAppTheme(int theme) override;
    int GetIconSize() const { return m_iconSize; }
    int GetAppColor() const { return m_appColor; }
    // The height of a row of drawing options whose toggles show the images
    // named, at an icon size and colour set, without making a toolbar: the
    // kinds of control that set it (an image toggle with the highest of the
    // images, the pen choice, a numeric combo) measured once each, with the
    // row's border.
    static int MeasureRowHeight(wxWindow* parent, int iconSize, int colourSet,
                                std::initializer_list<const char*> images);
    // The record the toolbar shows and posts.
    virtual const CToolSettings& GetRecord() const = 0;
    CMapPenPanel* GetPenPanel() const { return m_penPanel; }

    // Following's handler; a frame built on this one routes it in its event
    // table.
    void OnFollowing(wxCommandEvent& event);

protected:
    CDrawingToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                    const Ids& ids);
    // For two-step creation: the window comes with wxPanel::Create, the
    // controls after it.
    explicit CDrawingToolbar(const Ids& ids);
    virtual CToolSettings& MutableRecord() = 0;

    // Begins the controls: the window name, the row sizer.
    void BeginControls();
    // The controls, each added at the end of the row.
    wxBitmapToggleButton* AddImageToggle(int id, const char* image, const wxString& tip);
    wxStaticLine* AddSeparator(int id = wxID_STATIC);
    wxStaticText* AddLabel(const wxString& text, int id = wxID_STATIC);
    void AddPenTypeChoice();
    void AddPenPanel();
    wxCheckBox* AddCheck(int id, const wxString& text);
    void AddStandardControl(wxWindow* control);
    // The whole row of a toolbar with the shared controls alone: New, Add,
    // Subtract, the "Pen" choice and pen panel, Following, Snap to Edge;
    // begun and ended.
    void BuildSharedControls();
    // Ends them: the controls show the record (the images are read when the
    // pane hands over the icon size and colour).
    void EndControls();

    // Brings every control in line with the record: the shared steps; a
    // toolbar with controls of its own does its part and then calls
    // UpdateSharedControls.
    virtual void UpdateControls();
    void UpdateSharedControls(int operationButtons);
    // Refills the pen choice with the names given by pen type.
    void FillPenTypes(std::initializer_list<int> pens);
    void NotifySettingsChanged();
    // The edit operation chosen (the buttons' radio group).
    void ChooseOperation(int operation);
    // New, Add and Subtract as a radio group by the record's operation; an
    // operation from operationButtons on leaves them alone.
    void ShowOperation(int operationButtons);
    // A click of New, Add or Subtract (their ids this frame's); a frame
    // built on this one may route it in its event table.
    void OnOperation(wxCommandEvent& event);
    // Routes Snap to Edge (its id this frame's) for a frame built on this
    // one that makes the box itself.
    void BindSnapToEdge();
    // The colour set a button's picture is read from (the toolbar's own
    // unless a toolbar lacks some pictures in it).
    virtual int ImageColorSet(const char* image) const { return m_appColor; }

    wxBitmapToggleButton* m_newButton = nullptr;
    wxBitmapToggleButton* m_addButton = nullptr;
    wxBitmapToggleButton* m_subtractButton = nullptr;
    wxChoice* m_penTypeChoice = nullptr;
    CMapPenPanel* m_penPanel = nullptr;
    wxCheckBox* m_followingCheck = nullptr;
    wxCheckBox* m_snapToEdgeCheck = nullptr;

private:
    void LoadButtonImages();
    void UpdateButtonImages();
    void OnPenType(wxCommandEvent& event);
    void OnSnapToEdge(wxCommandEvent& event);
    void OnPenSettingsChanged(CToolSettingsEvent& event);

    Ids m_ids;
    int m_iconSize = 0;
    int m_appColor = 0;
    wxBoxSizer* m_row = nullptr;
    struct ImageButton {
        wxBitmapToggleButton* Button;
        const char* Image;
        wxBitmap Bitmap;
    };
    std::vector<ImageButton> m_imageButtons;
    std::vector<int> m_penTypes;  // the pen type of each entry of the choice
};

// The frame (this one or one built on it) over a tool's own record class.
template <class Record, class Frame = CDrawingToolbar>
class TDrawingToolbar : public Frame {
public:
    const Record& GetSettings() const { return m_settings; }
    const CToolSettings& GetRecord() const override { return m_settings; }
    // Takes a copy of the record and shows it; posts nothing.
    void SetSettings(const Record& record)
    {
        m_settings = record;
        ++m_setSettingsCount;
        this->UpdateControls();
    }
    // How many records were shown.
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver&) override
    {
        const auto* fit = dynamic_cast<const Record*>(&record);
        if (fit)
            SetSettings(*fit);
        return fit != nullptr;
    }

protected:
    using Frame::Frame;
    CToolSettings& MutableRecord() override { return m_settings; }

    Record m_settings;
    int m_setSettingsCount = 0;
};
