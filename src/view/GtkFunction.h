// A function of the toolkit's GTK libraries, found by name in the running
// program: the toolkit loaded them, and the program links none of them
// itself. Null when the function is not there.
#pragma once

#include <dlfcn.h>

template <class F>
F* GtkFunction(const char* name)
{
    return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
}
