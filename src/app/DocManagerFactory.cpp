/*
 * Makes the document manager and registers its map templates before returning it.
 */
#include "app/DocManagerFactory.h"

#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"

wxDocManager* CreateDocManager()
{
    auto* manager = new CAtlavantDocManager;
    CreateMapDocTemplates(manager);
    return manager;
}
