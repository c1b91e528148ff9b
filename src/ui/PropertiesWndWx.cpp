#include "ui/PropertiesWndWx.h"

#include "items/base/ItemRegistry.h"
#include "map/CanvasProperties.h"
#include "ui/CanvasPropPanel.h"
#include "ui/DockArt.h"
#include "ui/FoldingGrids.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/NameOnlyPropPanel.h"
#include "ui/ShownIdle.h"
#include "ui/panels/FeaturePropPanel.h"
#include "records/ToolSettings.h"
#include "render/DataFolders.h"
#include "ui/wxComboSlider.h"

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CPropertiesWndWx, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(CPropertiesWndWx, wxScrolledWindow)
    EVT_SCROLLWIN(CPropertiesWndWx::OnScroll)
wxEND_EVENT_TABLE()

namespace {

// The name-only panel's place in the creation order.
constexpr int kNameOnlyOrder = 4;
constexpr int kInstanceSet = 3;

const char* const kNoPanelCaption = wxTRANSLATE("Properties");

// Closes the slider pop-ups below window, depth first.
void CloseSliderPopups(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* slider = dynamic_cast<wxComboSlider*>(child))
            slider->TogglePopup(true);
        CloseSliderPopups(child);
    }
}

}  // namespace

CPropertiesWndWx::CPropertiesWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    Create(parent, id, pos, size, style);
}

void CPropertiesWndWx::SetArtSources(const std::vector<std::unique_ptr<CTextureSet>>* textureSets,
                                     CPictureLibrary* textures, CPictureLibrary* features)
{
    m_textureSets = textureSets;
    m_textures = textures;
    m_features = features;
}

void CPropertiesWndWx::SetIconSizes(int iconSize, int featureSize)
{
    m_iconSize = iconSize;
    m_startIconSize = iconSize;
    m_featureSize = featureSize;
}

bool CPropertiesWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Both scroll bars unless the style names one.
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    if (!wxScrolledWindow::Create(parent, id, pos, size, style))
        return false;
    CreatePanels();
    if (GetSizer())
        GetSizer()->Fit(this);
    SetScrollRate(10, 10);
    return true;
}

void CPropertiesWndWx::CreatePanels()
{
    RegisterPropertyPanels();
    m_panelSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_panelSizer, true);

    // The registry's panels in their order, the name-only panel among them.
    std::vector<Slot> slots;
    CItemRegistry& registry = CItemRegistry::Instance();
    for (int type = 0; type < kItemTypeCount; ++type) {
        std::shared_ptr<const CItemTypeUiFactories> ui = registry.GetUiFactories(ItemType(type));
        if (!ui || !ui->propertyPanel.make)
            continue;
        m_infoOwners.push_back(ui);
        slots.push_back(Slot{&ui->propertyPanel, type, nullptr, nullptr});
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Slot& a, const Slot& b) { return a.info->order < b.info->order; });
    const auto at = std::find_if(slots.begin(), slots.end(),
                                 [](const Slot& s) { return s.info->order > kNameOnlyOrder; });
    slots.insert(at, Slot{nullptr, int(ItemType::Feature), nullptr, nullptr});

    // Each panel, the name-only one too, is made when it is first asked for
    // (most sessions show a few of them).
    m_slots = std::move(slots);
}

void CPropertiesWndWx::Make(Slot& slot) const
{
    if (slot.made)
        return;
    slot.made = true;
    auto* self = const_cast<CPropertiesWndWx*>(this);
    if (!slot.info) {
        self->m_nameOnly = new CNameOnlyPropPanel;
        m_nameOnly->Create(self, ID_NAME_ONLY_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        m_nameOnly->Hide();
        if (m_theme)
            m_nameOnly->SetAppTheme(*m_theme);
        slot.window = m_nameOnly;
        return;
    }
    CPropertyPanel* panel = slot.info->make(self, slot.info->windowId, m_textureSets, m_textures);
    if (!panel)
        return;
    panel->Hide();
    slot.panel = panel;
    slot.window = panel;
    // What the pane was told before the panel was made.
    if (slot.info->takesIconSize && m_iconSize != 0)
        panel->SetIconSize(m_iconSize);
    if (slot.info->takesAppColor && m_color != 0)
        panel->SetAppColor(m_color);
    if (m_theme)
        panel->SetAppTheme(*m_theme);
    if (m_copyToFolder)
        panel->SetCopyToFolderOptions(m_copyToFolder->first, m_copyToFolder->second);
    if (m_collapsed && slot.info->collapses)
        panel->CollapseUncheckedSections();
}

CPropertiesWndWx::Slot* CPropertiesWndWx::SlotOf(int itemType) const
{
    for (Slot& slot : m_slots)
        if (slot.info && slot.itemType == itemType)
            return &slot;
    return nullptr;
}

CPropertyPanel* CPropertiesWndWx::GetPanel(int itemType) const
{
    Slot* slot = SlotOf(itemType);
    if (!slot)
        return nullptr;
    Make(*slot);
    return slot->panel;
}

CPropertyPanel* CPropertiesWndWx::FindPanel(int itemType) const
{
    const Slot* slot = SlotOf(itemType);
    return slot ? slot->panel : nullptr;
}

CCanvasPropPanel* CPropertiesWndWx::GetCanvasPanel() const
{
    return dynamic_cast<CCanvasPropPanel*>(GetPanel(int(ItemType::Canvas)));
}

int CPropertiesWndWx::GetLeastPaneWidth() const
{
    // The map's panel shows whenever nothing is picked: it stays whole
    // across beside the scroll bar. A wider panel scrolls across.
    const wxWindow* canvas = GetCanvasPanel();
    if (!canvas)
        return 0;
    const int panel = canvas->GetSizer() ? canvas->GetSizer()->CalcMin().x : canvas->GetBestSize().x;
    return panel + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

std::vector<wxWindow*> CPropertiesWndWx::GetPanels() const
{
    std::vector<wxWindow*> windows;
    for (Slot& slot : m_slots) {
        Make(slot);
        if (slot.window)
            windows.push_back(slot.window);
    }
    return windows;
}

wxWindow* CPropertiesWndWx::GetShownPanel() const
{
    if (!m_panelSizer || m_panelSizer->GetItemCount() == 0)
        return nullptr;
    return m_panelSizer->GetItem(size_t(0))->GetWindow();
}

CNameOnlyPropPanel* CPropertiesWndWx::GetNameOnlyPanel() const
{
    for (Slot& slot : m_slots)
        if (!slot.info)
            Make(slot);
    return m_nameOnly;
}

wxWindow* CPropertiesWndWx::WindowFor(int itemType) const
{
    if (itemType == int(ItemType::Feature) && m_featureType == kInstanceSet)
        return GetNameOnlyPanel();
    Slot* slot = SlotOf(itemType);
    if (!slot)
        return nullptr;
    Make(*slot);
    return slot->window;
}

void CPropertiesWndWx::SetPaneCaption(const wxString& caption)
{
    SetLabel(caption);
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || !pane.window)
        return;
    if (pane.caption == GetLabel())
        return;
    pane.Caption(GetLabel());
    // A floating pane's frame shows the caption as its title.
    if (pane.frame)
        pane.frame->SetTitle(GetLabel());
    // The manager draws the caption from the pane's record: the caption bar
    // is drawn again, the frame's layout stays (a new layout on every
    // switch of the panel would cost more than the switch).
    RefreshPaneCaption(*manager, pane);
}

void CPropertiesWndWx::ShowPanel(int itemType, bool toolMode)
{
    if (itemType == m_shownType && toolMode == m_toolMode && m_featureType == m_previousFeatureType)
        return;
    m_shownType = itemType;
    m_toolMode = toolMode;
    if (m_panelSizer && m_panelSizer->GetItemCount() > 0)
        m_panelSizer->Detach(0);
    for (const Slot& slot : m_slots)
        if (slot.window && slot.window->IsShown())
            slot.window->Hide();
    const Slot* slot = SlotOf(itemType);
    const char* caption = kNoPanelCaption;
    if (slot)
        caption = toolMode ? slot->info->toolCaption : slot->info->caption;
    SetPaneCaption(wxGetTranslation(caption));
    wxWindow* window = WindowFor(itemType);
    if (!window || !m_panelSizer) {
        FitInside();
        return;
    }
    const int proportion = window == m_nameOnly ? 0 : slot->info->proportion;
    m_panelSizer->Add(window, proportion, wxEXPAND | wxALL, 0);
    FoldShownPanel();
    window->Layout();
    window->Show();
    // The scrolled area takes the height of the panel now shown (its
    // sections may have been opened or closed since it was last shown),
    // not that of the one before.
    FitInside();
    ++m_layouts;
}

void CPropertiesWndWx::SetCanvasProperties(const CCanvasProperties& properties)
{
    Refresh(true);
    if (CCanvasPropPanel* canvas = GetCanvasPanel()) {
        const CCanvasProperties copy(properties);
        canvas->SetProperties(copy);
    }
    ShowPanel(int(ItemType::Canvas), false);
}

void CPropertiesWndWx::SetItemProperties(const CItemProperties& record, bool toolMode, const std::vector<int>* ids,
                                         bool locked)
{
    const int type = int(record.GetItemType());
    Slot* slot = type == int(ItemType::Canvas) ? nullptr : SlotOf(type);
    if (slot)
        Make(*slot);
    // A switch between a selection and a tool's defaults of the same type
    // shows the other caption even when the panel keeps its record.
    const bool shown = type == m_shownType && toolMode == m_toolMode;
    if (slot && type == int(ItemType::Feature) && m_featureType == kInstanceSet) {
        if (CNameOnlyPropPanel* nameOnly = GetNameOnlyPanel())
            nameOnly->SetName(record.GetName());
        if (shown)
            return;
    } else if (slot && slot->panel) {
        // The panel takes a copy (the pane's record is the caller's).
        const bool changed = slot->panel->ShowRecord(record, slot->info->passesToolMode && toolMode, ids, locked);
        if (shown && !changed)
            return;
    } else if (shown) {
        return;
    }
    ShowPanel(type, toolMode);
    FitInside();
}

void CPropertiesWndWx::ClearPane()
{
    SetPaneCaption(wxGetTranslation(kNoPanelCaption));
    for (const Slot& slot : m_slots)
        if (slot.window)
            slot.window->Hide();
    m_shownType = 0;
    m_toolMode = false;
    m_featureType = 0;
    m_previousFeatureType = 0;
}

void CPropertiesWndWx::CollapseUncheckedSections()
{
    m_collapsed = true;
    for (const Slot& slot : m_slots)
        if (slot.panel && slot.info->collapses)
            slot.panel->CollapseUncheckedSections();
}

void CPropertiesWndWx::SetIconSize(int uiSize)
{
    m_iconSize = uiSize;
    for (const Slot& slot : m_slots)
        if (slot.panel && slot.info->takesIconSize)
            slot.panel->SetIconSize(uiSize);
}

void CPropertiesWndWx::SetFeaturePreviewSize(const wxString& folder, int previewSize)
{
    m_featureFolder = folder;
    const bool changed = previewSize != m_featureSize;
    m_featureSize = previewSize;
    // New thumbnails: the feature panel reads the library again.
    if (auto* feature = dynamic_cast<CFeaturePropPanel*>(FindPanel(int(ItemType::Feature))))
        if (changed || previewSize != feature->GetFeatureUiSize())
            feature->LoadFeatures(GetDataFolders(DATA_FEATURES), previewSize);
}

void CPropertiesWndWx::SetAppColor(int color)
{
    m_color = color;
    for (const Slot& slot : m_slots)
        if (slot.panel && slot.info->takesAppColor)
            slot.panel->SetAppColor(color);
}

void CPropertiesWndWx::SetAppTheme(int theme)
{
    m_theme = theme;
    for (const Slot& slot : m_slots) {
        if (slot.panel)
            slot.panel->SetAppTheme(theme);
        else if (slot.window == m_nameOnly && m_nameOnly)
            m_nameOnly->SetAppTheme(theme);
    }
}

void CPropertiesWndWx::ResetPanels()
{
    for (const Slot& slot : m_slots)
        if (slot.panel && slot.info->resets)
            slot.panel->ResetToDefaults();
}

void CPropertiesWndWx::ApplyPreset(const CItemProperties& preset, int itemType, bool severalSelected)
{
    // The types with preset files take presets.
    if (!IsValidItemType(itemType) || *GetItemTypeRow(ItemType(itemType)).extension == '\0')
        return;
    if (CPropertyPanel* panel = GetPanel(itemType))
        panel->ApplyPresetRecord(preset, severalSelected);
}

void CPropertiesWndWx::SetCopyToFolderOptions(bool ask, bool copy)
{
    m_copyToFolder = std::make_pair(ask, copy);
    // The panels that pick image files take them; the others ignore them.
    for (const Slot& slot : m_slots)
        if (slot.panel)
            slot.panel->SetCopyToFolderOptions(ask, copy);
}

void CPropertiesWndWx::AdvanceFeature(int mode)
{
    if (CPropertyPanel* panel = GetPanel(int(ItemType::Feature)))
        panel->TakeValue(CPropertyPanel::Value::FeatureAdvance, mode, false);
}

void CPropertiesWndWx::SetToolDefaults(int itemType, const CItemProperties* defaults, const CToolSettings* record)
{
    const int choice = record ? record->GetPanelChoice() : -1;
    CPropertyPanel* panel = choice >= 0 ? GetPanel(itemType) : nullptr;
    const std::optional<CPropertyPanel::ToolChoice> how = panel ? panel->GetToolChoice() : std::nullopt;
    auto take = [&] {
        // The feature panel's mode also picks the pane's window of features.
        if (how->value == CPropertyPanel::Value::FeatureType)
            SetFeatureType(choice, how->flag);
        else
            panel->TakeValue(how->value, choice, how->flag);
    };
    if (how && !how->afterRecord)
        take();
    if (defaults)
        SetItemProperties(*defaults, true, nullptr, false);
    if (how && how->afterRecord)
        take();
}

void CPropertiesWndWx::ShowSelectionChoice(int itemType, int choice)
{
    CPropertyPanel* panel = GetPanel(itemType);
    const std::optional<CPropertyPanel::ToolChoice> how = panel ? panel->GetToolChoice() : std::nullopt;
    if (!how)
        return;
    // The feature panel's mode also picks the pane's window of features.
    if (how->value == CPropertyPanel::Value::FeatureType)
        SetFeatureType(choice, false);
    else
        panel->TakeValue(how->value, choice, false);
}

void CPropertiesWndWx::SetPanelValue(int itemType, CPropertyPanel::Value which, int value, bool toolMode)
{
    if (CPropertyPanel* panel = GetPanel(itemType))
        panel->TakeValue(which, value, toolMode);
}

void CPropertiesWndWx::SetFeatureType(int featureType, bool toolMode)
{
    m_previousFeatureType = m_featureType;
    m_featureType = featureType;
    if (CPropertyPanel* panel = GetPanel(int(ItemType::Feature)))
        panel->TakeValue(CPropertyPanel::Value::FeatureType, featureType, toolMode);
}

int CPropertiesWndWx::GetPanelRoom() const
{
    int room = GetClientSize().x;
    if (!IsScrollbarShown(wxVERTICAL))
        room -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    return std::max(room, 0);
}

void CPropertiesWndWx::FoldShownPanel()
{
    if (wxWindow* panel = GetShownPanel())
        FoldGridsToWidth(*panel, GetPanelRoom());
}

bool CPropertiesWndWx::SendIdleEvents(wxIdleEvent& event)
{
    return SendIdleEventsToShown(*this, event);
}

bool CPropertiesWndWx::Layout()
{
    FoldShownPanel();
    // A section opened or closed lays the frame out again: the scrolled
    // inside follows the panel's least size as its grids now fold, not the
    // size it had before (a panel is never laid out wider than the pane
    // while it fits it).
    if (GetSizer() && GetSizer()->GetMinSize() != m_insideSize)
        FitInside();
    return wxScrolledWindow::Layout();
}

void CPropertiesWndWx::FitInside()
{
    FoldShownPanel();
    if (!GetSizer()) {
        wxScrolledWindow::FitInside();
        return;
    }
    // The inside is as wide as the panel needs, not as the pane was before
    // a vertical scroll bar came: the panel takes the pane's inside width,
    // whichever it is now (the toolkit's virtual size grows to it).
    m_insideSize = GetSizer()->GetMinSize();
    SetVirtualSize(m_insideSize);
}

void CPropertiesWndWx::OnScroll(wxScrollWinEvent& event)
{
    // An open slider pop-up would stay where the scrolled field was.
    if (wxWindow* shown = WindowFor(m_shownType))
        CloseSliderPopups(shown);
    event.Skip();
}
