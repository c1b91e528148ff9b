// File > Import > Shape Files...: the options of a shape file import: the
// item type the shapes become, the text field the items' names come from,
// a new map or the open one as the target, the
// scale (whole percent) and the start offset, the longitude and latitude
// that land on the map's top-left corner. Fit scales the shapes to the
// target: the open map, or a new map of the size the new-map dialog starts
// from, which is what the dialog proposes for a new map.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CImportShapeDlg : public wxDialog {
public:
    enum {
        ID_ITEM_TYPE = 9000,
        ID_NEW_MAP = 9001,
        ID_CURRENT_MAP = 9002,
        ID_WIDTH = 9003,
        ID_HEIGHT = 9004,
        ID_CUSTOM = 9005,
        ID_PERCENT = 9006,
        ID_FIT = 9007,
        ID_X_BOUNDS = 9008,
        ID_Y_BOUNDS = 9009,
        ID_START_X = 9010,
        ID_START_Y = 9011,
        ID_OK = 9012,
        ID_NAME_FIELD = 9013,
    };

    CImportShapeDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // The shape file's bounds: minimum x and y, width and height. With the
    // new map as the target, Fit is chosen.
    void SetBounds(float minX, float minY, float width, float height);
    // Fills the item type list with the types that fit the file's shapes.
    void SetShapeType(int shapeType);
    // Offers the text fields (indices into the field names) as the source of
    // the items' names, with the field chosen first (-1: none).
    void SetNameFields(const std::vector<wxString>& fieldNames, const std::vector<int>& textFields, int chosen);
    void SetHasCurrentMap(bool has);
    void SetMapSize(const wxSize& size) { m_mapSize = size; }
    void SetAppTheme(int theme);

    bool IsNewMap() const { return m_newMap; }
    double GetScalePercent() const { return double(m_percent); }
    double GetStartX() const { return m_startX; }
    double GetStartY() const { return m_startY; }
    wxString GetItemTypeName() const { return m_itemTypeName; }
    int GetItemType() const;
    // The field chosen for the names, -1 for none.
    int GetNameField() const { return m_nameField; }

    // The item type a (translated) name stands for, 0 for none.
    static int ItemTypeOfName(const wxString& name);
    // The whole percentage at the start of the text, read as strtol does
    // ("123.45%" reads 123, no digits read 0).
    static int ReadWholePercent(const wxString& text);

private:
    void CreateControls();
    // The size Fit fits the shapes into, and Fit's percentage applied.
    wxSize FitSize() const;
    void ApplyFit();
    // The width and height the shapes take at the scale.
    void ShowScaledSize();
    void OnItemTypeSelected(wxCommandEvent& event);
    void OnNewMapSelected(wxCommandEvent& event);
    void OnCurrentMapSelected(wxCommandEvent& event);
    void OnCustomSelected(wxCommandEvent& event);
    void OnScaleTextChanged(wxCommandEvent& event);
    void OnFitSelected(wxCommandEvent& event);
    void OnStartXChanged(wxCommandEvent& event);
    void OnStartYChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    float m_minX = 0, m_minY = 0;
    float m_width = 0, m_height = 0;
    int m_percent = 100;
    double m_startX = 0;
    double m_startY = 0;
    wxSize m_mapSize{0, 0};
    bool m_newMap = true;
    wxString m_itemTypeName;
    std::vector<int> m_textFields;
    int m_nameField = -1;
    int m_theme = 0;

    wxChoice* m_itemType = nullptr;
    wxChoice* m_nameChoice = nullptr;
    wxRadioButton* m_newMapButton = nullptr;
    wxRadioButton* m_currentMapButton = nullptr;
    wxTextCtrl* m_widthField = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxRadioButton* m_custom = nullptr;
    wxTextCtrl* m_percentField = nullptr;
    wxRadioButton* m_fit = nullptr;
    wxTextCtrl* m_xBounds = nullptr;
    wxTextCtrl* m_yBounds = nullptr;
    wxTextCtrl* m_startXField = nullptr;
    wxTextCtrl* m_startYField = nullptr;

    wxDECLARE_EVENT_TABLE();
};
