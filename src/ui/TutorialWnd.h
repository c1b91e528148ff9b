// The tutorial pane ("Tutorial Window"): while tutorial mode is on it
// explains the current tool. It reads one RTF text per tool, and one for no
// tool, from "Text Files/" of the resource folder once, when it is built,
// and shows the current tool's text read-only, converted to the rich-text
// control's document (notes/rtf/RTFToWxXML.h). A missing or unreadable file
// leaves that tool's text empty.
#pragma once

#include <wx/panel.h>

#include <array>
#include <string>

class wxRichTextCtrl;

class CTutorialWnd : public wxPanel {
public:
    static constexpr int kTextCount = 41;  // the tools 0 to 39 and no tool (40)
    static constexpr int ID_TEXT = 8000;

    CTutorialWnd() = default;
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // The panel alone: the texts are read and the text control made by the
    // first Build; until then SetTool only keeps the tool.
    struct WithoutControls {};
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 WithoutControls);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Reads the texts and makes the text control showing the current tool's,
    // unless made; true when made now.
    bool Build();
    bool IsBuilt() const { return m_text != nullptr; }

    // Shows the text of the tool, unless kind and tool are the ones shown;
    // a tool id outside 0 to 40 shows the text for no tool.
    void SetTool(int kind, int toolId);
    int GetToolKind() const { return m_kind; }
    int GetToolId() const { return m_toolId; }
    wxRichTextCtrl* GetTextControl() const { return m_text; }
    // The file under the resource folder that holds a tool's text: the
    // English one, or that of a language ("de", "es") in its own folder.
    static wxString GetTextFileName(int toolId, const wxString& language = wxString());
    // The language of the interface's catalogs ("de"), empty for English.
    static wxString GetTextLanguage();

private:
    void CreateControls();
    void LoadTutorialTexts();
    void ShowRtf(const std::string& rtf);

    // The RTF of each tool, as the files hold it.
    std::array<std::string, kTextCount> m_texts;
    int m_kind = 0;
    int m_toolId = kTextCount - 1;
    wxRichTextCtrl* m_text = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTutorialWnd);
    wxDECLARE_EVENT_TABLE();
};
