/*
 * Carries out main's start-up steps as static functions: resources, the high-DPI rule and the
 * style before the application object exists, the splash, the language read from the ini, the
 * window icon, and closing the splash. The language index picks a TranslatorPlan, which
 * installTranslators then loads and installs in the plan's order. The translation that loads also
 * sets the language of the report's dates. The path, setting and plan functions have no side
 * effects, so their rules can be checked alone.
 */
#include "app/startup.h"

#include "core/lazyicon.h"
#include "core/pngread.h"
#include "core/reportdate.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

// Kept as a free function at global scope, since Q_INIT_RESOURCE cannot be used inside a
// namespace.
static void initQuenvalisResources()
{
    Q_INIT_RESOURCE(resources);
}

void Startup::initResources()
{
    initQuenvalisResources();
    LazyIcons::install();
    PngReading::install();
}

bool Startup::wantsHighDpiScaling(const QProcessEnvironment &env)
{
    static const char *const userScaling[] = {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                              "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};
    // Only the variable's presence counts, not its value: with QT_SCALE_FACTOR=1.5, or even set
    // empty, the result is false and automatic scaling stays off.
    for (const char *name : userScaling) {
        if (env.contains(QLatin1String(name)))
            return false;
    }
    return true;
}

void Startup::applyHighDpiRule()
{
    if (wantsHighDpiScaling(QProcessEnvironment::systemEnvironment()))
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void Startup::selectStyle()
{
    QApplication::setStyle(QStringLiteral("fusion"));
}

QString Startup::defaultSplashPath()
{
    return QStringLiteral("Images/ZUQA_Splash_Screen.png");
}

QPixmap Startup::loadSplashImage(const QString &path)
{
    QPixmap image(path);
    if (image.isNull())
        prompts().warning(nullptr, QObject::tr("Error"), QObject::tr("Failed to load Splash Screen image!"),
                          QMessageBox::Ok);
    return image;
}

void Startup::showSplash(QSplashScreen &splash)
{
    splash.show();
    QCoreApplication::processEvents();
}

QString Startup::settingsPath(const QString &programDir)
{
    // For example, programDir "/opt/q" gives "/opt/q/Quenvalis-4.ini".
    return QObject::tr("%0/Quenvalis-4.ini").replace(QLatin1String("%0"), programDir);
}

int Startup::languageIndex(const QSettings &settings)
{
    // A missing or non-numeric entry gives 0, which means no translation.
    return settings.value(QStringLiteral("Parameters/Language"), 0).toInt();
}

Startup::TranslatorPlan Startup::translatorPlan(int language, const QString &programDir)
{
    const auto path = [&programDir](const QString &translated) {
        return QString(translated).replace(QLatin1String("%0"), programDir);
    };
    TranslatorPlan plan;
    // Index 0 returns an empty installOrder, so nothing is installed. Index 1 needs two files and
    // its own order. Indexes 2 to 8 and unknown ones fall through to a single application
    // translator.
    switch (language) {
    case 0:
        return plan;
    case 1:
        plan.applicationFile = path(QObject::tr("%0/translations/quenvalis_zh_CN.qm"));
        plan.baseFile = path(QObject::tr("%0/translations/qtbase_zh_CN.qm"));
        plan.reportMissingApplicationFile = true;
        // Installed last, so the application's own texts are looked up first.
        plan.installOrder = {TranslatorPlan::Base, TranslatorPlan::Application};
        return plan;
    case 2:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_spanish.qm"));
        break;
    case 3:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_french"));
        break;
    case 4:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_german"));
        break;
    case 5:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_japanese"));
        break;
    case 6:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_arabic"));
        break;
    case 7:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_traditional_chinese"));
        break;
    case 8:
        plan.applicationFile = path(QObject::tr("%0/translations/qt_portuguese"));
        break;
    default:
        // Unknown index: the empty translator goes in and changes nothing.
        break;
    }
    plan.installOrder = {TranslatorPlan::Application};
    return plan;
}

void Startup::installTranslators(const TranslatorPlan &plan, QTranslator &applicationTranslator,
                                 QTranslator &baseTranslator)
{
    // The warning goes only to Qt's message handler and never reaches the user.
    if (plan.reportMissingApplicationFile && !QFile::exists(plan.applicationFile))
        qWarning("failed, no file");
    // A file that does not load leaves its translator empty: texts stay
    // untranslated, and the user is not bothered about it.
    if (!plan.baseFile.isEmpty()) {
        const bool loaded = baseTranslator.load(plan.baseFile);
        Q_UNUSED(loaded)
    }
    bool applicationLoaded = false;
    if (!plan.applicationFile.isEmpty())
        applicationLoaded = applicationTranslator.load(plan.applicationFile);
    // The report's dates take the form of the language its texts are shown in.
    ReportDate::setLanguage(applicationLoaded ? QLocale(applicationTranslator.language())
                                              : QLocale(QLocale::English, QLocale::UnitedStates));
    // With index 1 this installs Base and then Application, so Application texts are searched
    // first.
    for (TranslatorPlan::Translator which : plan.installOrder)
        QCoreApplication::installTranslator(which == TranslatorPlan::Base ? &baseTranslator
                                                                          : &applicationTranslator);
}

QString Startup::windowIconPath()
{
    return QStringLiteral(":/rsc/image/ZUQA_icon.png");
}

void Startup::setWindowIcon()
{
    QApplication::setWindowIcon(LazyIcons::icon(windowIconPath()));
}

void Startup::closeSplashLater(QSplashScreen &splash)
{
    // The splash is the timer's context, so the call is dropped if the splash is destroyed first.
    QTimer::singleShot(1, &splash, &QSplashScreen::close);
}
