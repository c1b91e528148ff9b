/*
 * Shows one RTF text for the current tool out of a set held in memory. CreateControls reads the
 * forty-one files in one pass, so a later SetTool reads no file and only swaps what the control
 * displays. m_text doubles as the built flag: while it is null, SetTool just keeps the kind and
 * the tool id, and CreateControls shows the text of the id kept. Tool ids from outside are brought
 * into 0 to 40 before they index a table.
 */
#include "ui/TutorialWnd.h"

#include "render/DataFolders.h"
#include "ui/RichTextLoading.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/translation.h>

namespace {

// The file names of the texts, by tool id; the last is for no tool.
const char* const kFiles[CTutorialWnd::kTextCount] = {
    "BoxSelectTutorial",  "SelectTutorial",       "TransformTutorial",     "EditPointsTutorial",
    "ZoomTutorial",       "PanTutorial",          "MeasureTutorial",       "PartitionTutorial",
    "LandmassTutorial",   "RegionTutorial",       "BoundaryTutorial",      "WaterTutorial",
    "RiverTutorial",      "RoadTutorial",         "TravelRouteTutorial",   "LineTutorial",
    "LabelTutorial",      "LinkTutorial",         "FeatureTutorial",       "CorridorTutorial",
    "ClosedAreaTutorial", "CaveTutorial",         "StructureTutorial",     "WallTutorial",
    "StairsTutorial",     "PoolTutorial",         "DoorWindowTutorial",    "PathTutorial",
    "StreamTutorial",     "ZoneTutorial",         "ShapeTutorial",         "RailroadTutorial",
    "PlotTutorial",       "BuildingTutorial",     "CityWallTutorial",      "WallTowerTutorial",
    "BridgeTutorial",     "LightSourceTutorial",  "ContourRegionTutorial", "WindroseTutorial",
    "NoTool"};

// A tutorial is a few paragraphs: a file larger than this is no tutorial
// and is not read.
constexpr wxFileOffset kMaxTextBytes = 1 << 20;

// The file's bytes as they are (RTF is 7-bit text; whatever else it holds
// is the converter's to read), empty when it cannot be read.
std::string ReadTextFile(const wxString& path)
{
    // Silences wxLog until the function returns: wxFFile reports a failed open or read there, and
    // a text that cannot be read is an ordinary case here.
    wxLogNull quiet;
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb"))
        return std::string();
    const wxFileOffset length = file.Length();
    // Turns away an empty file and the negative length of a failed query too, so the cast to
    // size_t below gets a positive number.
    if (length <= 0 || length > kMaxTextBytes)
        return std::string();
    std::string bytes(size_t(length), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return std::string();
    return bytes;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTutorialWnd, wxPanel);

wxBEGIN_EVENT_TABLE(CTutorialWnd, wxPanel)
wxEND_EVENT_TABLE()

CTutorialWnd::CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

CTutorialWnd::CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           WithoutControls)
{
    CreatePanelWithControls(*this, parent, id, pos, size, style, [] {});
}

bool CTutorialWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

bool CTutorialWnd::Build()
{
    if (m_text)
        return false;
    CreateControls();
    // The sizer is set on a window that may already have its size, so no size event need follow to
    // place the control.
    Layout();
    return true;
}

wxString CTutorialWnd::GetTextFileName(int toolId, const wxString& language)
{
    if (toolId < 0 || toolId >= kTextCount)
        toolId = kTextCount - 1;
    // Tool 4 with "de" gives "/Text Files/de/ZoomTutorial.rtf"; tool 99 becomes 40 and without a
    // language gives "/Text Files/NoTool.rtf".
    const wxString folder = language.empty() ? wxString(wxS("/Text Files/")) : wxS("/Text Files/") + language + wxS("/");
    return folder + wxString::FromAscii(kFiles[toolId]) + wxS(".rtf");
}

wxString CTutorialWnd::GetTextLanguage()
{
    wxTranslations* translations = wxTranslations::Get();
    if (!translations)
        return wxString();
    // A catalog found as "de_AT" is cut to "de". No catalog and "en" both end as the empty string,
    // which stands for the English folder.
    const wxString language = translations->GetBestTranslation(wxS("QLM")).BeforeFirst(wxS('_'));
    return language == wxS("en") ? wxString() : language;
}

void CTutorialWnd::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_text = new wxRichTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(150, 200)),
                                wxBORDER_SIMPLE | wxWANTS_CHARS);
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 5);
    LoadTutorialTexts();
    m_text->SetBackgroundColour(wxColour(255, 255, 176));
    m_text->SetEditable(false);
    ShowRtf(m_texts[size_t(m_toolId)]);
}

void CTutorialWnd::LoadTutorialTexts()
{
    // The interface language's text where there is one, else the English.
    const wxString folder = GetResourceFolder();
    const wxString language = GetTextLanguage();
    for (int i = 0; i < kTextCount; ++i) {
        // The language's file is tried first; the English one is read only where that left the
        // text empty.
        if (!language.empty())
            m_texts[size_t(i)] = ReadTextFile(folder + GetTextFileName(i, language));
        if (m_texts[size_t(i)].empty())
            m_texts[size_t(i)] = ReadTextFile(folder + GetTextFileName(i));
    }
}

void CTutorialWnd::SetTool(int kind, int toolId)
{
    // Brought into range before the comparison, so that -1 after 99 is the same tool 40 and the
    // control is not filled again.
    if (toolId < 0 || toolId >= kTextCount)
        toolId = kTextCount - 1;
    if (kind == m_kind && toolId == m_toolId)
        return;
    m_kind = kind;
    m_toolId = toolId;
    ShowRtf(m_texts[size_t(toolId)]);
}

void CTutorialWnd::ShowRtf(const std::string& rtf)
{
    if (m_text)
        LoadRtfIntoRichText(*m_text, rtf);
}
