// The version text of the library, which the program `version` prints.

#include "hostbridge/hostbridge.h"

extern "C" const char* version(void) { return HOSTBRIDGE_VERSION " (with the stand-in site functions)"; }
