/*
 * Holds the installed host in a file-local pointer behind a setter and getter, and supplies the
 * default merge.
 */
#include "view/ViewHost.h"

#include "view/PathCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <wx/debug.h>
#include <wx/thread.h>

namespace {

CViewHost* g_host = nullptr;

}  // namespace

void SetViewHost(CViewHost* host)
{
    wxASSERT_MSG(wxIsMainThread(), "the view host is installed from a thread other than the main thread");
    g_host = host;
}

CViewHost* GetViewHost()
{
    return g_host;
}

void CViewHost::MergeWithProgress(int mode)
{
    // With no active view the request is dropped without a message.
    if (CQLMView* view = GetActiveView())
        view->Commands().Paths().RunMergeRoutine(mode, nullptr);
}
