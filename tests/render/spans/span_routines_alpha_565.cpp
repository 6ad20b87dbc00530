// The translucent span routines of the 5-6-5 frame, for the span tests.
#include "tests/render/spans/span_routines.h"

SPAN_TEST_ALPHA_565();
