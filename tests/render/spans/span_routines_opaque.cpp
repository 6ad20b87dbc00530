// The opaque and lit span families, for the span tests.
#include "tests/render/spans/span_routines.h"

SPAN_TEST_OPAQUE();
