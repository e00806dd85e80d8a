/* The application's names for the external-call types. */
#ifndef KAVTYPE_H
#define KAVTYPE_H

#include <stdint.h>

#include "krxxc_types.h"

typedef xc_int_t SLONG;
typedef xc_string_t STR_DESCRIPTOR;
typedef SLONG RETURNSTATUS;
typedef uint64_t ULONG;

#endif
