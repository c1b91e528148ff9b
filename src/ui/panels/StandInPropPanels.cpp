#include "ui/panels/StandInPropPanels.h"

