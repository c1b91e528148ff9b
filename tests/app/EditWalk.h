// The bookkeeping of the seeded walks of edits through the program's frame:
// the saved form of every state the walk can step to and where it stands,
// each edit checked to have made a step when it changed the map, each undo
// and redo checked to bring back, byte for byte, the state it goes to, and
// what the history's record check reported kept with the edit that made it.
#pragma once

#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"

#include <functional>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

namespace qlmtest {

class CEditWalk {
public:
    // The walk of the map of doc from the state it is in; until Finish,
    // the record check's reports are kept for it.
    explicit CEditWalk(CAtlavantDoc& doc) : m_doc(doc)
    {
        CUpdateMgr::SetRecordCheck([this](const wxString& message) {
            reports.push_back((history.empty() ? std::string() : history.back()) + ", " + doing + ": " +
                              message.utf8_string());
        });
        states.assign(1, Bytes());
    }
    // A walk cut short by a failure still tells what the check reported.
    ~CEditWalk()
    {
        if (!m_finished)
            EXPECT_TRUE(reports.empty()) << Lines(reports);
        CheckUndoRecords();
    }
    CEditWalk(const CEditWalk&) = delete;
    CEditWalk& operator=(const CEditWalk&) = delete;

    std::string Bytes() { return MapBytes(m_doc.GetDocVars()); }
    int Newest() const { return m_doc.GetUndoHistory().GetNewest(); }
    int Current() const { return m_doc.GetUndoHistory().GetCurrent(); }

    // A round of the walk begins: what it is, for the reports.
    void Round(const std::string& what) { history.push_back(what); }
    // An edit: a new step takes the state it made; an edit that amended
    // the newest step replaces that step's state; one that made no step
    // must have left the map as it was.
    void Edit(const std::string& what, const std::function<void()>& edit)
    {
        doing = what;
        const int newest = Newest(), current = Current();
        edit();
        Flush();
        if (Current() != current || Newest() != newest) {
            states.resize(at + 1);
            states.push_back(Bytes());
            ++at;
            ++recorded;
        } else if (Bytes() != states[at]) {
            unrecorded.push_back(history.back() + ", " + doing);
            states[at] = Bytes();
        }
    }
    // Undo (or redo) through command, when there is a step to go to: the
    // map must then hold that state's bytes.
    void Step(bool undo, const std::function<void()>& command)
    {
        if (undo ? at == 0 || !m_doc.GetUndoHistory().CanUndo() : at + 1 >= states.size())
            return;
        doing = undo ? "undo" : "redo";
        command();
        Flush();
        at = undo ? at - 1 : at + 1;
        const std::string now = Bytes();
        if (now != states[at])
            mismatches.push_back(doing + " after " + history.back() + " (" + std::to_string(now.size()) + " bytes, " +
                                 std::to_string(states[at].size()) + " expected)");
    }
    // Back to the first state and forward again to the last, then what the
    // walk met: enough steps to say something, none unrecorded, none
    // brought back otherwise, nothing the record check reported.
    void Finish(const std::function<void(bool undo)>& command, int rounds)
    {
        m_finished = true;
        while (at > 0 && m_doc.GetUndoHistory().CanUndo())
            Step(true, [&] { command(true); });
        while (at + 1 < states.size())
            Step(false, [&] { command(false); });
        EXPECT_GT(recorded, rounds / 3) << "the walk's edits made too few steps to say anything";
        EXPECT_TRUE(unrecorded.empty()) << "edits that changed the map without a step:\n" << Lines(unrecorded);
        EXPECT_TRUE(mismatches.empty()) << Lines(mismatches);
        EXPECT_TRUE(reports.empty()) << Lines(reports);
    }

    std::string doing;
    std::vector<std::string> history;
    std::vector<std::string> reports;
    std::vector<std::string> mismatches;
    std::vector<std::string> unrecorded;
    // The saved form of each state the walk can step to, and where it is.
    std::vector<std::string> states;
    size_t at = 0;
    int recorded = 0;

private:
    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + "\n";
        return out;
    }

    CAtlavantDoc& m_doc;
    bool m_finished = false;
};

}  // namespace qlmtest
