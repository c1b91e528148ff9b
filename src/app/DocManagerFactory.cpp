#include "app/DocManagerFactory.h"

#include "view/AtlavantDocWx.h"

#include <wx/docview.h>

wxDocManager* CreateDocManager()
{
    // The program's own document manager class takes the place of the plain
    // one here once it exists; nothing else names the class.
    auto* manager = new wxDocManager;
    CreateMapDocTemplates(manager);
    return manager;
}
