/*
 * Gives the toolbar its wxWidgets class information, with wxPanel as base.
 */
#include "ui/toolbars/LightSourceToolbar.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLightSourceToolbar, wxPanel);
