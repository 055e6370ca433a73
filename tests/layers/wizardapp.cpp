// A wizard must not see the main window's own header.
#include "app/mainwindow.h"
