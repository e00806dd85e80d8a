/* The runtime's external-call types, under the names that this library's headers use. They are the
 * runtime's own: its header defines them, and the same definitions repeated here change nothing. */
#ifndef KRXXC_TYPES_H
#define KRXXC_TYPES_H

#include <gtmxc_types.h>

typedef gtm_int_t xc_int_t;       /* signed, 32 bits */
typedef gtm_long_t xc_long_t;     /* signed, 64 bits */
typedef gtm_char_t xc_char_t;     /* a byte */
typedef gtm_string_t xc_string_t; /* `length` bytes at `address`, not terminated */

#endif
