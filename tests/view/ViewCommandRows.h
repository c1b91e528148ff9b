// The ids of the map view's command table, every row of it: the menu and
// toolbar commands the view answers (the test checks the table binds each,
// the benchmark sends each an update-UI event).
#pragma once

#include <wx/defs.h>

namespace qlmtest {

inline constexpr int kViewCommandRows[] = {
    wxID_CUT, wxID_COPY, wxID_PASTE, 8030, 8031, 8032, 8033, 8035, 8036, 8037, 8038, 8040, 8041, 8042,
    8043, 8044, 8045, 8047, 8048, 8049, 8050, 8052, 8053, 8054, 8056, 8057, 8058, 8059, 8060, 8061,
    8062, 8063, 8064, 8065, 8066, 8067, 8068, 8069, 8071, 8072, 8073, 8076, 8077, 8078, 8079, 8081,
    8082, 8083, 8084, 8085, 8086, 8089, 8090, 8091, 8092, 8093, 8094, 8095, 8096, 8097, 8098, 8099,
    8100, 8101, 8103, 8020, 8025, 8026, 8027};

}  // namespace qlmtest
