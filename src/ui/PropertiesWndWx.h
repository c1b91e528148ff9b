// The properties pane: a scrolled window holding one property panel per
// kind of item, each made when it is first asked for (through the item-type
// registry's panel factories) and then kept, hidden while not shown. At most one is in the pane's sizer and shown at a time, under a
// caption for its type and for whether it edits the selection or a tool's
// defaults. The pane hands the main frame's broadcasts on to the panels
// that take them, and closes the slider pop-ups of the shown panel when it
// scrolls. The shown panel is laid out to the pane's width (its grids of
// label-and-field pairs folded where it is narrow, FoldingGrids.h): the
// pane scrolls up and down, never across.
#pragma once

#include "ui/PropertyPanel.h"

#include <wx/scrolwin.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CCanvasPropPanel;
class CCanvasProperties;
class CItemProperties;
class CNameOnlyPropPanel;
class CPictureLibrary;
class CTextureSet;
class CToolSettings;
struct CPropertyPanelInfo;
class wxBoxSizer;
class wxScrollWinEvent;

class CPropertiesWndWx : public wxScrolledWindow {
public:
    static constexpr int kPanelCount = 34;

    CPropertiesWndWx() = default;
    CPropertiesWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The frame's texture sets and its texture and feature libraries, for
    // the panels; given before Create (the libraries may still be empty).
    void SetArtSources(const std::vector<std::unique_ptr<CTextureSet>>* textureSets, CPictureLibrary* textures,
                       CPictureLibrary* features);
    // The icon size and the feature preview size, stored before Create.
    void SetIconSizes(int iconSize, int featureSize);
    // The window and the name-only panel, hidden; the sizer stays empty.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The caption the user sees: the window's label and its dock pane's.
    void SetPaneCaption(const wxString& caption);
    wxString GetPaneCaption() const { return GetLabel(); }

    // --- panel switching ---
    // Shows the panel of the type under the caption for the tool mode;
    // nothing happens when type, mode and feature type are unchanged.
    void ShowPanel(int itemType, bool toolMode);
    // Loads the canvas record into the canvas panel and shows it.
    void SetCanvasProperties(const CCanvasProperties& properties);
    // Hands a record (any type) to its type's panel for the items with the
    // ids (null: a tool's defaults), locked or not, and shows the panel
    // when the type is new or the panel took a change.
    void SetItemProperties(const CItemProperties& record, bool toolMode, const std::vector<int>* ids, bool locked);
    // A drawing tool became current: its type's panel takes the choice the
    // tool's record makes in it (CToolSettings::GetPanelChoice, taken as the
    // panel's GetToolChoice says) and shows the tool's defaults (when any).
    void SetToolDefaults(int itemType, const CItemProperties* defaults, const CToolSettings* record);
    // Empties the pane under "Properties"; resets the shown type, the tool
    // mode and both feature types.
    void ClearPane();

    // --- broadcasts ---
    void CollapseUncheckedSections();
    // The icon size of the panels' buttons (0 small, 1 medium, 2 large).
    void SetIconSize(int uiSize);
    int GetIconSize() const { return m_iconSize; }
    // The icon size given before Create: the panels that take no later
    // icon size (the feature panel) keep it, whenever they are made.
    int GetStartIconSize() const { return m_startIconSize; }
    // The feature folder and preview size of the feature panel's
    // thumbnails, kept.
    void SetFeaturePreviewSize(const wxString& folder, int previewSize);
    int GetFeaturePreviewSize() const { return m_featureSize; }
    const wxString& GetFeatureFolder() const { return m_featureFolder; }
    // The icon colour set (0 "Blue", else "Orange") of the panels' buttons.
    void SetAppColor(int color);
    int GetAppColor() const { return m_color; }
    // The theme of the panels (1 dark).
    void SetAppTheme(int theme);
    // Every panel that takes it shows its type's factory defaults.
    void ResetPanels();
    // A preset of the type for its panel (the types with preset files).
    void ApplyPreset(const CItemProperties& preset, int itemType, bool severalSelected);
    // "Ask About Folder" and "Copy To Folder", for the canvas and landmass
    // panels.
    void SetCopyToFolderOptions(bool ask, bool copy);
    // The feature panel's next image by its fill mode.
    void AdvanceFeature(int mode);
    // The choice a selection of items of the type makes in its panel
    // (CItem::CombinePanelChoice), taken as the panel takes a tool's
    // (GetToolChoice), out of tool mode; nothing for a panel without one.
    void ShowSelectionChoice(int itemType, int choice);
    // A value for the panel of the item type (CPropertyPanel::TakeValue):
    // a label's path flag, a stairs kind, a building's shape; nothing for a
    // type without a panel.
    void SetPanelValue(int itemType, CPropertyPanel::Value which, int value, bool toolMode);
    // The feature type (0 single, 1 path, 2 fill, 3 instance set, 4 mixed);
    // the one before becomes the previous feature type.
    void SetFeatureType(int featureType, bool toolMode);

    // --- what the pane holds ---
    // The panel of a type (the feature panel for Feature), made if it was
    // not yet; null for a type without one.
    CPropertyPanel* GetPanel(int itemType) const;
    // The panel of a type if it was made; null otherwise.
    CPropertyPanel* FindPanel(int itemType) const;
    CCanvasPropPanel* GetCanvasPanel() const;
    // How narrow the pane may be: the map's panel whole across.
    int GetLeastPaneWidth() const;
    // The panel of instance sets, made if it was not yet.
    CNameOnlyPropPanel* GetNameOnlyPanel() const;
    // Every panel (all made now), in the registry's order.
    std::vector<wxWindow*> GetPanels() const;
    // The panel in the sizer; null when none.
    wxWindow* GetShownPanel() const;
    int GetShownItemType() const { return m_shownType; }
    bool GetToolMode() const { return m_toolMode; }
    int GetFeatureType() const { return m_featureType; }
    int GetPreviousFeatureType() const { return m_previousFeatureType; }
    // The width the shown panel is laid out to: the pane's inside beside
    // its vertical scroll bar, shown or not.
    int GetPanelRoom() const;
    // The shown panel's grids folded to the panel's room before the pane
    // lays it out or takes its size.
    bool Layout() override;
    void FitInside() override;
    // The panels of the types not shown left out of the idle passes.
    bool SendIdleEvents(wxIdleEvent& event) override;

    // How many times a switch laid the pane out, for tests.
    int GetLayoutCount() const { return m_layouts; }

    CPictureLibrary* GetTextureLibrary() const { return m_textures; }
    CPictureLibrary* GetFeatureLibrary() const { return m_features; }
    const std::vector<std::unique_ptr<CTextureSet>>* GetTextureSets() const { return m_textureSets; }

private:
    struct Slot {
        const CPropertyPanelInfo* info = nullptr;  // null for the name-only panel
        int itemType = 0;
        wxWindow* window = nullptr;
        CPropertyPanel* panel = nullptr;
        bool made = false;
    };

    void CreatePanels();
    // Makes the slot's panel once and gives it what the pane was told.
    void Make(Slot& slot) const;
    Slot* SlotOf(int itemType) const;
    // The window shown for a type (the name-only panel for instance sets).
    wxWindow* WindowFor(int itemType) const;
    void OnScroll(wxScrollWinEvent& event);
    void FoldShownPanel();

    wxBoxSizer* m_panelSizer = nullptr;
    int m_shownType = 0;
    bool m_toolMode = false;
    int m_featureType = 0;
    int m_previousFeatureType = 0;
    // Mutable: a panel is made by the first call that needs it, a query too.
    mutable std::vector<Slot> m_slots;
    // The registry's panel information, held while the pane lives.
    std::vector<std::shared_ptr<const void>> m_infoOwners;
    CNameOnlyPropPanel* m_nameOnly = nullptr;
    const std::vector<std::unique_ptr<CTextureSet>>* m_textureSets = nullptr;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    wxString m_featureFolder;
    int m_iconSize = 0;
    int m_startIconSize = 0;
    int m_featureSize = 0;
    int m_color = 0;
    std::optional<int> m_theme;
    std::optional<std::pair<bool, bool>> m_copyToFolder;
    bool m_collapsed = false;
    int m_layouts = 0;
    // The least size of the pane's sizer the inside was last fitted to.
    wxSize m_insideSize;

    wxDECLARE_DYNAMIC_CLASS(CPropertiesWndWx);
    wxDECLARE_EVENT_TABLE();
};
