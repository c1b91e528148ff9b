/*
 * Makes one view's command objects, handing each the same view, and deletes them together. The
 * includes supply the complete types that this needs.
 */
#include "view/ViewCommands.h"

#include "view/ArrangeCommands.h"
#include "view/ClipboardCommands.h"
#include "view/ItemNames.h"
#include "view/MapCommands.h"
#include "view/MapSetup.h"
#include "view/OptionDialogs.h"
#include "view/OrderCommands.h"
#include "view/PathCommands.h"
#include "view/PrintCommands.h"
#include "view/PropertyRoutes.h"
#include "view/SelectionCommandStates.h"
#include "view/ViewPresets.h"
#include "view/ViewZoom.h"

// Members are initialized in the order the class declares them, whatever the order of this list.
// If one constructor throws, the objects already made are destroyed.
CViewCommands::CViewCommands(CQLMView& view)
    : m_arrange(std::make_unique<CArrangeCommands>(view)),
      m_order(std::make_unique<COrderCommands>(view)),
      m_paths(std::make_unique<CPathCommands>(view)),
      m_clipboard(std::make_unique<CClipboardCommands>(view)),
      m_names(std::make_unique<CItemNames>(view)),
      m_mapCommands(std::make_unique<CMapCommands>(view)),
      m_commandStates(std::make_unique<CSelectionCommandStates>(view)),
      m_options(std::make_unique<COptionDialogs>(view)),
      m_print(std::make_unique<CPrintCommands>(view)),
      m_zoom(std::make_unique<CViewZoom>(view)),
      m_mapSetup(std::make_unique<CMapSetup>(view)),
      m_presets(std::make_unique<CViewPresets>(view)),
      m_propertyRoutes(std::make_unique<CPropertyRoutes>(view))
{
}

// Defaulted here because unique_ptr must see the complete type to delete its object.
CViewCommands::~CViewCommands() = default;
