// The map view's command objects, one per group of commands: each binds its
// menu commands and update-UI handlers on the view when it is made, and
// reaches the view's state through CViewPart.
#pragma once

#include <memory>

// Names are enough for the references and pointers below. A caller that uses a command object must
// include that object's own header.
class CArrangeCommands;
class CClipboardCommands;
class CItemNames;
class CMapCommands;
class CMapSetup;
class COptionDialogs;
class COrderCommands;
class CPathCommands;
class CPrintCommands;
class CPropertyRoutes;
class CQLMView;
class CSelectionCommandStates;
class CViewPresets;
class CViewZoom;

// Owns the command objects for as long as it lives. Each is built on the view passed to the
// constructor, so that view has to exist first.
class CViewCommands {
public:
    explicit CViewCommands(CQLMView& view);
    // Declared without a body, since the command classes are incomplete at this point.
    ~CViewCommands();
    // With copying deleted, no move is generated either, so references handed out below stay valid
    // until this object is destroyed.
    CViewCommands(const CViewCommands&) = delete;
    CViewCommands& operator=(const CViewCommands&) = delete;

    // The constructor fills every pointer and nothing here replaces one, so these accessors
    // dereference without a null test. Being const, they still give a modifiable object.
    CArrangeCommands& Arrange() const { return *m_arrange; }
    COrderCommands& Order() const { return *m_order; }
    CPathCommands& Paths() const { return *m_paths; }
    CClipboardCommands& Clipboard() const { return *m_clipboard; }
    CItemNames& Names() const { return *m_names; }
    CMapCommands& MapCommands() const { return *m_mapCommands; }
    CSelectionCommandStates& CommandStates() const { return *m_commandStates; }
    COptionDialogs& Options() const { return *m_options; }
    CPrintCommands& Print() const { return *m_print; }
    CViewZoom& Zoom() const { return *m_zoom; }
    CMapSetup& MapSetup() const { return *m_mapSetup; }
    CViewPresets& Presets() const { return *m_presets; }
    CPropertyRoutes& PropertyRoutes() const { return *m_propertyRoutes; }

private:
    // Declaration order is the order of construction, and destruction runs in reverse.
    std::unique_ptr<CArrangeCommands> m_arrange;
    std::unique_ptr<COrderCommands> m_order;
    std::unique_ptr<CPathCommands> m_paths;
    std::unique_ptr<CClipboardCommands> m_clipboard;
    std::unique_ptr<CItemNames> m_names;
    std::unique_ptr<CMapCommands> m_mapCommands;
    std::unique_ptr<CSelectionCommandStates> m_commandStates;
    std::unique_ptr<COptionDialogs> m_options;
    std::unique_ptr<CPrintCommands> m_print;
    std::unique_ptr<CViewZoom> m_zoom;
    std::unique_ptr<CMapSetup> m_mapSetup;
    std::unique_ptr<CViewPresets> m_presets;
    std::unique_ptr<CPropertyRoutes> m_propertyRoutes;
};
