// The program's Chinese catalogues, as the build lays them out in the
// program's folder, installed for as long as the object lives.
#pragma once

#include <QCoreApplication>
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
        return true;
    }
    ~ChineseCatalogue()
    {
        QCoreApplication::removeTranslator(&m_application);
        QCoreApplication::removeTranslator(&m_base);
    }

private:
    QTranslator m_application;
    QTranslator m_base;
};
