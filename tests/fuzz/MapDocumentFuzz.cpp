// Fuzz target: arbitrary bytes opened as a map file through the document
// into the real items, as opening a map does (the binary form for bytes
// that begin as a binary map, XML otherwise). A map that is read is used as
// the program uses one: drawn into a thumbnail, and saved in the binary
// form, which must read back into a map that saves to the same bytes.
// Seeded with the shipped sample maps in both forms.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/StoreFuzz.h"
#include "document/TestFiles.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "maprender/MapRenderer.h"
#include "render/DataFolders.h"
#include "support/TestFrameAccess.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Answers as a user who closes every question.
class QuietPrompter : public CDocumentPrompter {
public:
    void ShowMessage(const wxString&, bool) override {}
    SaveChoice AskSaveChanges(const wxString&) override { return SaveChoice::Cancel; }
    wxString AskSavePath(const wxString&) override { return wxString(); }
};

std::optional<qlmtest::CTestFrameAccess> g_frame;
QuietPrompter g_prompter;

int KindOf(const std::string& bytes)
{
    return bytes.size() > 8 && bytes.compare(0, 6, "QLMBIN") == 0 ? MAP_FILE_BINARY : MAP_FILE_XML;
}

// The map the bytes hold, or null when the document refuses them.
std::unique_ptr<CAtlavantDoc> Read(const std::string& bytes)
{
    auto doc = std::make_unique<CAtlavantDoc>(1);
    doc->SetPrompter(&g_prompter);
    CMapArchive archive(MapFileContent{bytes}, KindOf(bytes));
    if (!doc->SerializeDocument(archive))
        return nullptr;
    return doc;
}

std::string Encode(CAtlavantDoc& doc)
{
    std::string bytes;
    wxString error;
    if (!doc.EncodeBinaryFile(bytes, &error))
        qlmfuzz::Fail("a map that was read cannot be saved: " + std::string(error.utf8_str()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<CAtlavantDoc> doc = Read(std::string(reinterpret_cast<const char*>(data), size));
    if (!doc)
        return 0;
    // A thumbnail of the whole map, as the previews draw one.
    const wxSize mapSize = doc->GetDocVars().GetMapSettings().Size;
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    (void)renderer.RenderScaled(Gdiplus::RectF(0, 0, float(std::max(1, mapSize.GetWidth())),
                                               float(std::max(1, mapSize.GetHeight()))),
                                wxSize(48, 32));

    const std::string saved = Encode(*doc);
    const std::unique_ptr<CAtlavantDoc> again = Read(saved);
    if (!again)
        qlmfuzz::Fail("a map that was saved cannot be opened again");
    if (Encode(*again) != saved)
        qlmfuzz::Fail("a map saved, opened again and saved gives other bytes");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    g_frame.emplace();
}

std::vector<std::string> QlmFuzzSeeds()
{
    // The sample maps as they ship (binary), and each saved in XML.
    std::vector<std::string> seeds;
    const wxString folder = wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Sample Maps");
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxS("*.qlm"), wxDIR_FILES);
    files.Sort();
    if (files.size() < 3)
        qlmfuzz::Fail("the sample maps are missing from " + std::string(folder.utf8_str()));
    for (const wxString& file : files) {
        const std::string bytes = qlmtest::ReadBytes(std::string(file.utf8_str()));
        const std::unique_ptr<CAtlavantDoc> doc = Read(bytes);
        if (!doc)
            qlmfuzz::Fail("a sample map cannot be opened: " + std::string(file.utf8_str()));
        seeds.push_back(bytes);
        seeds.push_back(qlmfuzz::WrittenBytes("sample.qlmx", [&](const wxString& path) {
            return doc->SaveToPath(path);
        }));
    }
    return seeds;
}
