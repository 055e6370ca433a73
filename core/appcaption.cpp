#include "core/appcaption.h"

#define QV_STR2(x) #x
#define QV_STR(x) QV_STR2(x)

// Composed at compile time from the build's version numbers.
const char *const g_appCaption = "Quenvalis-" QV_STR(QV_VERSION_MAJOR) "." QV_STR(QV_VERSION_MINOR) "." QV_STR(
    QV_VERSION_PATCH) "." QV_STR(QV_VERSION_BUILD) "_Beta";
