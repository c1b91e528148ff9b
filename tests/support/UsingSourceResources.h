// The source tree's resources as the program's resource folder and data
// root for the life of the object, the folders before it set back after.
#pragma once

#include "render/DataFolders.h"

namespace qlmtest {

class UsingSourceResources {
public:
    UsingSourceResources() : m_resources(GetResourceFolder()), m_root(GetDataRoot())
    {
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    }
    ~UsingSourceResources()
    {
        SetResourceFolder(m_resources);
        SetDataRoot(m_root);
    }
    UsingSourceResources(const UsingSourceResources&) = delete;
    UsingSourceResources& operator=(const UsingSourceResources&) = delete;

private:
    wxString m_resources, m_root;
};

}  // namespace qlmtest
