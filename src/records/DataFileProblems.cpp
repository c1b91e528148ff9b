/*
 * Keeps one process-wide list of problems, one entry per path, in the order first noted. Each
 * entry carries a flag that tells whether its current reason has been handed out. The functions
 * that touch the list take the same mutex for their whole run and return copies, so no reference
 * into the list outlives the lock. Building the message works on its argument alone and needs no
 * lock.
 */
#include "records/DataFileProblems.h"

#include <wx/intl.h>

#include <algorithm>
#include <mutex>

namespace {

struct Problem {
    wxString path;
    wxString reason;
    bool told = false;
};

std::mutex g_lock;
std::vector<Problem> g_problems;

// The most files the start-up message names one by one.
constexpr size_t kNamedInMessage = 12;

// The caller must hold g_lock already and keep it while using the iterator, since a push_back or
// erase by another thread would invalidate it. Locking here as well would deadlock, as std::mutex
// is not recursive.
std::vector<Problem>::iterator Find(const wxString& path)
{
    return std::find_if(g_problems.begin(), g_problems.end(), [&](const Problem& p) { return p.path == path; });
}

}  // namespace

void NoteUnreadableDataFile(const wxString& path, const wxString& reason)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto found = Find(path);
    if (found == g_problems.end()) {
        g_problems.push_back(Problem{path, reason, false});
    } else if (found->reason != reason) {
        // A new reason is worth telling again.
        found->reason = reason;
        // Noting the same reason again leaves the flag alone, so a file that fails the same way on
        // each read is handed out once.
        found->told = false;
    }
}

void ForgetUnreadableDataFile(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto found = Find(path);
    if (found != g_problems.end())
        g_problems.erase(found);
}

wxString GetUnreadableDataFileReason(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto found = Find(path);
    return found == g_problems.end() ? wxString() : found->reason;
}

std::vector<std::pair<wxString, wxString>> TakeUntoldUnreadableDataFiles()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    std::vector<std::pair<wxString, wxString>> untold;
    for (Problem& problem : g_problems) {
        if (problem.told)
            continue;
        problem.told = true;
        untold.emplace_back(problem.path, problem.reason);
    }
    return untold;
}

wxString DescribeUnreadableDataFiles(const std::vector<std::pair<wxString, wxString>>& files)
{
    if (files.empty())
        return wxString();
    wxString text = _("These files of your data folders could not be read. They are left as they are; delete or "
                      "replace them to use their names again:");
    for (size_t i = 0; i < files.size() && i < kNamedInMessage; ++i) {
        // A reason that already holds the path stands alone, so the path is not shown twice on its
        // line.
        const wxString& reason = files[i].second;
        text += wxS("\n") + (reason.Contains(files[i].first) ? reason : files[i].first + wxS(": ") + reason);
    }
    // With 15 files, 12 get a line and the last line counts the other 3.
    if (files.size() > kNamedInMessage)
        text += wxS("\n") + wxString::Format(_("... and %zu more."), files.size() - kNamedInMessage);
    return text;
}

void ClearUnreadableDataFiles()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_problems.clear();
}
