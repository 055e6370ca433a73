// A core service must not see a settings dialog's header.
#include "settings/configuration.h"
