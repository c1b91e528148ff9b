// The program in each offered language other than English, as its user
// meets it: every label and help text of the menus, every tooltip of the
// tool palette, and the texts of three dialogs (New Map, Export Settings,
// Grid Options) are the language's catalog's. A text counts as the
// catalog's when it is one of the catalog's translations, or one of them
// with its format arguments filled in; the stock entries must show the
// toolkit's translation.
#include <gtest/gtest.h>

#include "records/ToolTable.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/GridOptionsDlg.h"
#include "ui/NewMapDlg.h"
#include "ui/ToolWnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <set>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kNewMap = wxID_NEW;
constexpr int kExportMap = 8012;
constexpr int kGridOptions = 8073;

// The translations of a catalog (its msgstr texts), read from its source.
class CatalogTexts {
public:
    explicit CatalogTexts(const wxString& poFile)
    {
        wxTextFile file;
        if (!file.Open(poFile, wxConvUTF8))
            return;
        wxString text;
        bool inTranslation = false;
        auto close = [&] {
            if (inTranslation && !text.empty())
                Add(text);
            inTranslation = false;
            text.clear();
        };
        for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
            if (line.StartsWith(wxS("msgstr"))) {
                close();
                inTranslation = true;
                text = Unquote(line.AfterFirst(wxS(' ')));
            } else if (line.StartsWith(wxS("\"")) && inTranslation) {
                text += Unquote(line);
            } else {
                close();
            }
        }
        close();
    }

    size_t Size() const { return m_texts.size(); }

    bool Holds(const wxString& shown) const
    {
        if (m_texts.count(shown))
            return true;
        for (const auto& pattern : m_patterns)
            if (pattern->Matches(shown))
                return true;
        return false;
    }

private:
    static wxString Unquote(const wxString& quoted)
    {
        wxString body = quoted.Mid(1, quoted.length() >= 2 ? quoted.length() - 2 : 0);
        wxString out;
        for (size_t i = 0; i < body.length(); ++i) {
            if (body[i] != '\\' || i + 1 == body.length()) {
                out += body[i];
                continue;
            }
            const wxUniChar next = body[++i];
            out += next == 'n' ? wxUniChar('\n') : next == 't' ? wxUniChar('\t') : next == 'r' ? wxUniChar('\r') : next;
        }
        return out;
    }

    void Add(const wxString& text)
    {
        // Shown texts lose their mnemonics and surrounding line breaks.
        wxString plain = wxStripMenuCodes(text, wxStrip_Mnemonics);
        plain.Trim().Trim(false);
        m_texts.insert(plain);
        if (!plain.Contains(wxS("%")))
            return;
        // A format: each argument stands for any text.
        wxString pattern;
        for (size_t i = 0; i < plain.length(); ++i) {
            const wxUniChar c = plain[i];
            if (c == '%' && i + 1 < plain.length() && plain[i + 1] == '%') {
                pattern += wxS("%");
                ++i;
            } else if (c == '%') {
                while (i + 1 < plain.length() && !wxIsalpha(plain[i + 1]))
                    ++i;
                while (i + 1 < plain.length() && wxString(wxS("hlzjt")).Contains(wxString(plain[i + 1])))
                    ++i;
                ++i;
                pattern += wxS(".*");
            } else if (wxString(wxS("\\^$.|?*+()[]{}")).Contains(wxString(c))) {
                pattern += wxS("\\");
                pattern += c;
            } else {
                pattern += c;
            }
        }
        m_patterns.push_back(std::make_unique<wxRegEx>(wxS("^") + pattern + wxS("$"), wxRE_ADVANCED));
    }

    std::set<wxString> m_texts;
    std::vector<std::unique_ptr<wxRegEx>> m_patterns;
};

// A shown text that names nothing to translate: empty, or no letters.
bool HasWords(const wxString& text)
{
    for (wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

class InterfaceLanguageFirstUse : public FirstUse, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        interfaceLanguage = GetParam();
        FirstUse::SetUp();
        catalog = std::make_unique<CatalogTexts>(wxString(wxS(QLM_SOURCE_RESOURCES "/../po/")) +
                                                 (GetParam() == 1 ? wxS("es") : wxS("de")) + wxS(".po"));
        ASSERT_GT(catalog->Size(), 1000u);
    }

    // Each part of a shown text (parts stand apart by two spaces or more),
    // its numbers and unit symbols taken out, must be the catalog's.
    void Expect(const wxString& shown, const std::string& where)
    {
        static const wxRegEx data(wxS("(^| )([-+]?[0-9][0-9.,]*|px|in|cm|mm|%|\u00B0)(?= |$)"), wxRE_ADVANCED);
        wxStringTokenizer parts(shown, wxS("\n"));
        while (parts.HasMoreTokens()) {
            wxString line = parts.GetNextToken();
            line.Replace(wxS("\t"), wxS("  "));
            size_t from = 0;
            while (from < line.length()) {
                size_t gap = line.find(wxS("  "), from);
                if (gap == wxString::npos)
                    gap = line.length();
                wxString part = line.Mid(from, gap - from);
                from = gap;
                while (from < line.length() && line[from] == ' ')
                    ++from;
                wxString words = part;
                while (data.Replace(&words, wxS("\\1")) > 0)
                    continue;
                words.Trim().Trim(false);
                part.Trim().Trim(false);
                if (HasWords(words) && !catalog->Holds(part) && !catalog->Holds(words))
                    faults.push_back(where + ": \"" + std::string(part.utf8_str()) + "\"");
            }
        }
    }

    // The menu's entries and their help texts, submenus walked.
    void CheckMenu(wxMenu* menu, const std::string& path)
    {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            const int id = item->GetId();
            const wxString label = item->GetItemLabelText();
            const std::string here = path + " > " + std::string(label.utf8_str());
            if (id >= wxID_FILE1 && id <= wxID_FILE9)
                continue;  // a recent map's name
            if (item->GetKind() == wxITEM_CHECK && item->GetMenu() && id >= 8129 && id <= 8131)
                continue;  // the languages, each named in its own words
            if (wxIsStockID(id) && item->GetItemLabel().BeforeFirst('\t') == wxGetStockLabel(id)) {
                // The toolkit's own, in its translation.
                if (id == wxID_SAVE)
                    EXPECT_NE(wxStripMenuCodes(wxGetStockLabel(id)), wxS("Save")) << here;
            } else {
                Expect(label, here);
            }
            if (!item->GetHelp().empty() && !(wxIsStockID(id) && item->GetHelp() == wxGetStockHelpString(id)))
                Expect(item->GetHelp(), here + " (help)");
            if (item->GetSubMenu())
                CheckMenu(item->GetSubMenu(), here);
        }
    }

    // The texts of a dialog's labels, buttons, check boxes and boxes.
    void CheckWindow(wxWindow& window, const std::string& where)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child) ||
                dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                dynamic_cast<wxStaticBox*>(child))
                Expect(wxStripMenuCodes(child->GetLabel(), wxStrip_Mnemonics), where);
            CheckWindow(*child, where);
        }
    }

    // The dialog a command opens, checked while it is up and then closed.
    template <typename Dialog>
    void CheckDialog(int command, const std::string& name)
    {
        bool seen = false;
        qlmtest::RealModalRun run([](wxDialog* d) { return dynamic_cast<Dialog*>(d) != nullptr; },
                                  [&](wxDialog* d) {
                                      seen = true;
                                      Expect(d->GetTitle(), name + " title");
                                      CheckWindow(*d, name);
                                      d->EndModal(wxID_CANCEL);
                                  });
        const wxString out = wxString(m_home) + wxS("/Out.png");
        qlmtest::UserHook others([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                files->SetPath(out);
                return int(wxID_OK);
            }
            return int(wxID_CANCEL);
        });
        Command(command);
        qlmtest::Flush();
        EXPECT_TRUE(seen) << name;
    }

    std::unique_ptr<CatalogTexts> catalog;
    std::vector<std::string> faults;
};

TEST_P(InterfaceLanguageFirstUse, MenusPaletteAndDialogsShowTheCatalogsTexts)
{
    CheckDialog<CNewMapDlg>(kNewMap, "New Map");
    // The menus of a map (every entry the bar without a map has, and more).
    NewMap();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const wxString title = bar->GetMenuLabelText(i);
        Expect(title, "menu " + std::string(title.utf8_str()));
        CheckMenu(bar->GetMenu(i), std::string(title.utf8_str()));
    }
    CToolWnd* palette = frame->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    int tools = 0;
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        if (!button)
            continue;
        ++tools;
        Expect(button->GetToolTipText(), std::string("palette tooltip of ") + FindToolInfo(tool)->tooltip);
    }
    EXPECT_GE(tools, 40);

    CheckDialog<CGridOptionsDlg>(kGridOptions, "Grid Options");
    CheckDialog<CExportSettingsDlg>(kExportMap, "Export Settings");

    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts not of the catalog:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(OfferedLanguages, InterfaceLanguageFirstUse, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "Spanish" : "German");
                         });

}  // namespace
