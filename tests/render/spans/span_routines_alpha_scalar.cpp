// The translucent span routines of the 15-bit frame without the vector unit, for the span tests.
#include "tests/render/spans/span_routines.h"

SPAN_TEST_ALPHA_SCALAR();
