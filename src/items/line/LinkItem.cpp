/*
 * Takes the file name from the path's text alone, without reading the disk.
 */
#include "items/line/LinkItem.h"

#include <wx/filename.h>

wxString CLinkItem::GetLinkedFileName() const
{
    return wxFileName(m_linkedPath).GetFullName();
}
