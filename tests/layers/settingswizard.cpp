// A settings dialog must not see a procedure's header.
#include "wizards/distance/admvrfwzd.h"
