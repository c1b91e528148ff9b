// Helpers for the tests of the map document: a prompter that answers from a
// script and records what it was asked and told, an auto-save manager that
// records what it heard, a main frame that reports layer states, and small
// map builders.
#pragma once

#include "document/AtlavantDoc.h"
#include "records/FrameAccess.h"
#include "records/MapArchive.h"
#include "items/landmass/LandmassItem.h"
#include "support/TestFrameAccess.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qlmtest {

class RecordingPrompter : public CDocumentPrompter {
public:
    void ShowMessage(const wxString& text, bool error) override
    {
        messages.push_back(text);
        errors.push_back(error);
    }
    SaveChoice AskSaveChanges(const wxString& title) override
    {
        questions.push_back(title);
        return choice;
    }
    wxString AskSavePath(const wxString& /*title*/) override
    {
        ++pathQuestions;
        return savePath;
    }

    wxString LocateMissingFile(const wxString& question, const wxString& /*wildcard*/) override
    {
        locateQuestions.push_back(question);
        return locatedFile;
    }
    bool GetInstalledFaces(std::vector<wxString>& faces) override
    {
        faces = installedFaces;
        return knowsFaces;
    }
    bool AskReplacementFont(const wxString& missingFace, const wxString& /*message*/, wxString& replacement) override
    {
        fontQuestions.push_back(missingFace);
        offeredFaces.push_back(replacement);
        if (fontAnswers.empty())
            return false;
        const wxString answer = fontAnswers.front();
        fontAnswers.pop_front();
        if (answer.empty())
            return false;  // closed without a choice
        replacement = answer;
        return true;
    }

    SaveChoice choice = SaveChoice::Cancel;
    // Missing pictures: the file picked (empty: the question is answered
    // No) and the questions asked.
    wxString locatedFile;
    std::vector<wxString> locateQuestions;
    // Fonts: the installed faces (known only when knowsFaces), the answers
    // to the font questions in order (empty: closed without a choice), the
    // faces asked for and the faces offered first.
    bool knowsFaces = false;
    std::vector<wxString> installedFaces;
    std::deque<wxString> fontAnswers;
    std::vector<wxString> fontQuestions;
    std::vector<wxString> offeredFaces;
    wxString savePath;
    std::vector<wxString> messages;
    std::vector<bool> errors;
    std::vector<wxString> questions;
    int pathQuestions = 0;
};

class RecordingRecovery : public CDataRecoveryAccess {
public:
    RecordingRecovery() { SetDataRecoveryAccess(this); }
    ~RecordingRecovery() override { SetDataRecoveryAccess(nullptr); }
    void OnDocumentModified(CAtlavantDoc*) override { events.push_back("modified"); }
    void OnDocumentSaved(CAtlavantDoc*) override { events.push_back("saved"); }
    void OnDocumentClosed(CAtlavantDoc*) override { events.push_back("closed"); }
    bool IsKeepingAutoSaves() const override { return keeping; }

    bool keeping = false;
    std::vector<std::string> events;
};

// A main frame whose layers pane reports fixed states; installed for its
// lifetime.
using LayerStatesFrame = CTestFrameAccess;

// A new map set up as the new-map flow leaves it: the base landmass, one
// undo state, ready.
inline std::unique_ptr<CAtlavantDoc> NewMap(uint32_t seed = 1)
{
    auto doc = std::make_unique<CAtlavantDoc>(seed);
    doc->OnNewDocument();
    doc->ResetUndo(kDefaultUndoDepth);
    doc->SetReady();
    return doc;
}

// Shows the picture of the file at path on the map's canvas.
inline void SetCanvasPicture(CAtlavantDoc& doc, const wxString& path)
{
    CMapCanvas& canvas = doc.GetDocVars().GetCanvas();
    CCanvasProperties properties = canvas.CopyProperties();
    CImageProp picture = properties.GetImage();
    picture.SetShow(true);
    picture.SetPath(path);
    properties.SetImage(picture);
    canvas.ApplyProperties(properties);
}

// Appends a top-level landmass holding a rectangle, with its cache cells.
inline CLandmassItem* AddLandmass(CAtlavantDoc& doc, float x, float y, float w, float h, int groupId = -1)
{
    auto item = std::make_unique<CLandmassItem>();
    item->GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    item->GetBasePath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    item->SetGroupId(groupId);
    doc.LendCacheCells(*item, true);
    CLandmassItem* raw = item.get();
    doc.GetDocVars().GetItems().push_back(std::move(item));
    return raw;
}

// The ids of the top-level items in order.
inline std::vector<int> ItemIds(const CDocVars& vars)
{
    std::vector<int> ids;
    for (const auto& item : vars.GetItems())
        ids.push_back(item->GetId());
    return ids;
}

// The bytes of the document variables written on their own: as an undo
// snapshot holds them, what a state of the map is; with snapshot false as a
// saved map holds them, without the caches a snapshot carries along.
inline std::string SnapshotBytes(CDocVars& vars, bool snapshot = true)
{
    std::stringbuf buffer;
    CMapArchive archive(buffer, true);
    vars.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, nullptr, nullptr, snapshot);
    EXPECT_TRUE(archive.IsOk()) << archive.GetError();
    return buffer.str();
}

inline std::string MapBytes(CDocVars& vars)
{
    return SnapshotBytes(vars, false);
}

// Moves a landmass by dx, dy (its outline and base outline).
inline void MoveLandmass(CLandmassItem& item, float dx, float dy)
{
    Gdiplus::Matrix shift(1, 0, 0, 1, dx, dy);
    item.GetPath()->Transform(&shift);
    item.GetBasePath()->Transform(&shift);
}

// Gives a landmass's outline a point that is no number.
inline void AddPointThatIsNoNumber(CLandmassItem& item)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    item.GetPath()->AddLine(Gdiplus::PointF(nan, 5), Gdiplus::PointF(5, 5));
}

// Keeps the composites of landmasses larger than `pixels` in tiles until it
// goes out of scope, then gives back the size that held before.
class ScopedTiledCompositePixels {
public:
    explicit ScopedTiledCompositePixels(double pixels) : m_before(CLandmassItem::GetTiledCompositePixels())
    {
        CLandmassItem::SetTiledCompositePixels(pixels);
    }
    ~ScopedTiledCompositePixels() { CLandmassItem::SetTiledCompositePixels(m_before); }
    ScopedTiledCompositePixels(const ScopedTiledCompositePixels&) = delete;
    ScopedTiledCompositePixels& operator=(const ScopedTiledCompositePixels&) = delete;

private:
    double m_before;
};

}  // namespace qlmtest
