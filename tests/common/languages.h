// A test in both languages of the program: its rows, and the Chinese
// catalogue as the program's folder (QV_PROGRAM_DIR) holds it, installed for
// the life of a Catalogue.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <QtTest>

// The column "catalogue" with a row "English" (empty) and a row "Chinese".
inline void addLanguageRows()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral(QV_PROGRAM_DIR "/translations/quenvalis_zh_CN.qm");
}

class Catalogue {
public:
    // An empty path installs nothing: English.
    explicit Catalogue(const QString &path) : m_loaded(path.isEmpty() || m_translator.load(path))
    {
        if (!path.isEmpty() && m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Catalogue() { QCoreApplication::removeTranslator(&m_translator); }
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded;
};
