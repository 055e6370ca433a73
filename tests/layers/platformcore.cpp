// The platform seams must not see the program's core.
#include "core/capturedata.h"
