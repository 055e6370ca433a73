// The program's Chinese catalogues, as the build lays them out in the
// program's folder, installed for as long as the object lives; the report's
// dates take their language, as at start-up.
#pragma once

#include "core/reportdate.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

class ChineseCatalogue {
public:
    // False when a catalogue is missing: the texts would stay English.
    bool install(const QString &programDir)
    {
        const QString dir = programDir + QStringLiteral("/translations/");
        if (!m_base.load(dir + QStringLiteral("qtbase_zh_CN.qm")) ||
            !m_application.load(dir + QStringLiteral("quenvalis_zh_CN.qm")))
            return false;
        QCoreApplication::installTranslator(&m_base);
        QCoreApplication::installTranslator(&m_application);
        ReportDate::setLanguage(QLocale(m_application.language()));
        m_installed = true;
        return true;
    }
    ~ChineseCatalogue()
    {
        QCoreApplication::removeTranslator(&m_application);
        QCoreApplication::removeTranslator(&m_base);
        if (m_installed)
            ReportDate::setLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    QTranslator m_application;
    QTranslator m_base;
    bool m_installed = false;
};
