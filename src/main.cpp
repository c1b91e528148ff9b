#include "app/Atlavant.h"

wxIMPLEMENT_APP(CWxMyApp);
