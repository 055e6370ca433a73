// The steps main runs before the event loop, one function each, so that the
// rules behind them (scaling, splash, language) can be exercised on their own.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class QProcessEnvironment;
class QSettings;
class QSplashScreen;
class QTranslator;

class Startup {
public:
    // Which translation files a language asks for and how they go in.
    struct TranslatorPlan {
        enum Translator { Application, Base };
        QString applicationFile; // empty: left empty
        QString baseFile;        // empty: left empty
        // Only Chinese ships as a separate file that installers forget.
        bool reportMissingApplicationFile = false;
        // Installed in this order; the last one installed is searched first.
        QList<Translator> installOrder;
    };

    Startup() = delete;

    // The resources live in a static library; this keeps them linked in.
    // Their pictures load when first drawn and are read without probing
    // every image plugin (core/lazyicon.h, core/pngread.h).
    static void initResources();

    // Automatic scaling only when the user has not asked for a scale of
    // their own through one of Qt's scaling variables.
    static bool wantsHighDpiScaling(const QProcessEnvironment &env);
    // Both before the application object exists.
    static void applyHighDpiRule();
    static void selectStyle();

    // A missing image is reported and leaves a null pixmap; start-up goes on.
    static QPixmap loadSplashImage(const QString &path = defaultSplashPath());
    static QString defaultSplashPath();
    // Shows the splash and lets it paint before the slow work begins.
    static void showSplash(QSplashScreen &splash);

    // The start-up ini sits beside the executable, not in the working folder.
    static QString settingsPath(const QString &programDir);
    static int languageIndex(const QSettings &settings);
    static TranslatorPlan translatorPlan(int language, const QString &programDir);
    // Also gives the report's dates the form of the loaded language.
    static void installTranslators(const TranslatorPlan &plan, QTranslator &applicationTranslator,
                                   QTranslator &baseTranslator);

    static QString windowIconPath();
    static void setWindowIcon();
    // Fires from the event loop, hence only after the main window is shown.
    static void closeSplashLater(QSplashScreen &splash);
};
