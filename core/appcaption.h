// The application caption: the title of every message box and the start of
// the main window's title ("Quenvalis-4.19.2.1_Beta").
#pragma once

extern const char *const g_appCaption;
