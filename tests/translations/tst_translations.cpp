/*
 * Reads every .ts catalogue in QV_TS_DIR with an XML stream reader, turns each current message
 * into a Message record, then checks those records in several test slots. initTestCase runs first
 * and fills m_messages, which every later slot reads; it fails on an unreadable or malformed file,
 * or on 100 messages or fewer. The other slots check that each text has a finished translation,
 * that translations keep what the program parses, that the compiled .qm file returns the same
 * texts, and that two terms are rendered as required.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message with the catalogue file it came from; finished is true only for a translation with
// no type attribute and non-empty text.
struct Message {
    QString file;
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
};

// Text of the current element; lupdate writes control characters as <byte value="xd"/>.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    const QStringRef name = xml.name();
    // The name is kept so the loop stops at this element's own end tag, not at the end of a nested
    // byte element.
    const QString element = name.toString();
    while (!xml.atEnd()) {
        xml.readNext();
        // Text is appended as it arrives; a byte element adds the character whose hex code follows
        // the leading 'x' of its value, so "xd" adds code 13.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text +=
                QChar(xml.attributes().value(QLatin1String("value")).toString().mid(1).toUShort(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

// The current messages of every catalogue; obsolete and vanished ones are left out.
QList<Message> readCatalogues(QStringList &errors)
{
    QList<Message> messages;
    const QDir dir(QStringLiteral(QV_TS_DIR));
    // Only regular files, sorted by name, so catalogues are always read in the same order.
    for (const QString &name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // An unreadable catalogue is recorded and skipped; the others are still read.
        if (!file.open(QIODevice::ReadOnly)) {
            errors << name + QStringLiteral(": cannot be read");
            continue;
        }
        QXmlStreamReader xml(&file);
        // The context carries over to each following message until the next name element; current
        // stops a second translation element from adding the same message twice.
        QString context;
        Message m;
        bool current = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("name")) {
                context = elementText(xml);
            } else if (tag == QLatin1String("message")) {
                // A fresh record per message clears the source, comment and translation left from
                // the previous one.
                m = Message{name, context, {}, {}, {}, false};
                current = true;
            } else if (tag == QLatin1String("source")) {
                m.source = elementText(xml);
            } else if (tag == QLatin1String("comment")) {
                m.comment = elementText(xml);
            } else if (tag == QLatin1String("translation") && current) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // An obsolete or vanished translation is skipped; current stays true, but the next
                // message element resets the record anyway.
                if (type == QLatin1String("obsolete") || type == QLatin1String("vanished"))
                    continue;
                // A type such as "unfinished" makes the message unfinished, and so does an empty
                // text.
                m.finished = type.isEmpty();
                m.translation = elementText(xml);
                m.finished = m.finished && !m.translation.isEmpty();
                messages << m;
                current = false;
            }
        }
        // A parse error ends reading of that file; messages already read from it are kept.
        if (xml.hasError())
            errors << name + QStringLiteral(": ") + xml.errorString();
    }
    return messages;
}

// Gives a label like `file.ts: Context: "Source"` for fault lists.
QString where(const Message &m)
{
    return QStringLiteral("%1: %2: \"%3\"").arg(m.file, m.context, m.source);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList placeholders(const QString &text)
{
    // Sorted, so a translation may reorder placeholders: "%2 of %1" and "%1 of %2" both give
    // ["%1", "%2"]. A number is taken whole, so %10 is not read as %1.
    static const QRegularExpression re(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return sorted(found);
}

QStringList tags(const QString &text)
{
    // Left unsorted: the tags must appear in the same order.
    static const QRegularExpression re(QStringLiteral("<[^<>]+>"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// The letter after a single '&' ("&&" is a literal ampersand).
QChar mnemonic(const QString &text)
{
    // "&&" is stepped over as a pair, so "Save && &Quit" gives 'q'. The letter is lowercased, so
    // case is ignored. With no accelerator a null QChar is returned, so two texts without one
    // compare equal.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (text.at(i + 1).isLetterOrNumber())
            return text.at(i + 1).toLower();
    }
    return QChar();
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsTranslated();
    void translationsKeepWhatTheProgramReads();
    void compiledCatalogueHoldsEveryFile();
    void degreesReadAsDegrees();
    void measurementErrorsReadAsDeviations();

private:
    // Filled by initTestCase; read-only in every other slot.
    QList<Message> m_messages;
};

void TestTranslations::initTestCase()
{
    QStringList errors;
    m_messages = readCatalogues(errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY2(m_messages.size() > 100, "the catalogues were not found or are nearly empty");
}

void TestTranslations::everyTextIsTranslated()
{
    QStringList untranslated;
    // Each unfinished message is listed, so one failure shows all of them.
    for (const Message &m : qAsConst(m_messages))
        if (!m.finished)
            untranslated << where(m);
    QVERIFY2(
        untranslated.isEmpty(),
        qPrintable(
            QStringLiteral("%1 text(s) without a finished Chinese translation:\n").arg(untranslated.size()) +
            untranslated.join(QLatin1Char('\n'))));
}

// Placeholders, markup, accelerators and key names are read by the program,
// not by the user: a translation must carry them over.
void TestTranslations::translationsKeepWhatTheProgramReads()
{
    // A source like "Ctrl+Shift+S" must appear unchanged in its translation.
    static const QRegularExpression keySequence(QStringLiteral("^((Ctrl|Alt|Shift|Meta)\\+)+\\S+$"));
    QStringList faults;
    for (const Message &m : qAsConst(m_messages)) {
        // Unfinished messages are skipped here because everyTextIsTranslated already reports them.
        if (!m.finished)
            continue;
        if (placeholders(m.source) != placeholders(m.translation))
            faults << where(m) + QStringLiteral(": placeholders differ");
        if (tags(m.source) != tags(m.translation))
            faults << where(m) + QStringLiteral(": HTML tags differ");
        if (mnemonic(m.source) != mnemonic(m.translation))
            faults << where(m) + QStringLiteral(": accelerator differs");
        if (keySequence.match(m.source).hasMatch() && m.translation != m.source)
            faults << where(m) + QStringLiteral(": key names translated");
        // Only a trailing newline is compared; newlines inside the text may differ.
        if (m.source.endsWith(QLatin1Char('\n')) != m.translation.endsWith(QLatin1Char('\n')))
            faults << where(m) + QStringLiteral(": line end differs");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Each folder's catalogue goes into the one file; a text kept in two
// catalogues must read the same in both, or one of them would be lost.
void TestTranslations::compiledCatalogueHoldsEveryFile()
{
    QTranslator translator;
    const QString qm = QStringLiteral(QV_PROGRAM_DIR "/translations/quenvalis_zh_CN.qm");
    QVERIFY2(translator.load(qm), qPrintable(qm));
    QStringList faults;
    for (const Message &m : qAsConst(m_messages)) {
        if (!m.finished)
            continue;
        // The UTF-8 temporaries live until the end of the full expression, so the pointers stay
        // valid during the call. An empty comment is passed as nullptr.
        const QString found =
            translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                                 m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        // Another text for the same context, source and comment means a second catalogue compiled
        // a different translation over this one.
        if (found != m.translation)
            faults << where(m) + QStringLiteral(": compiled as \"%1\"").arg(found);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The program writes the angle unit 度 in Chinese; "deg" left standing in a
// translation is an untranslated unit.
void TestTranslations::degreesReadAsDegrees()
{
    // Letters may not stand on either side, so "5 deg" and "deg/s" match but "degree" does not.
    static const QRegularExpression latinUnit(QStringLiteral("(?<![A-Za-z])[Dd]eg(?![A-Za-z])"));
    QStringList faults;
    for (const Message &m : qAsConst(m_messages))
        if (m.finished && latinUnit.match(m.translation).hasMatch())
            faults << where(m) + QStringLiteral(": \"%1\"").arg(m.translation);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// An error that is a measured difference is 误差; 错误 is a mistake or a
// fault, which these texts are not.
void TestTranslations::measurementErrorsReadAsDeviations()
{
    // Pairs of context and source text.
    const QList<QPair<QString, QString>> measured{
        {QStringLiteral("bbresultwzd"), QStringLiteral("Error")},
        {QStringLiteral("bbresultwzd"), QStringLiteral("Error : %1")},
        {QStringLiteral("AdmVrfResult"), QStringLiteral("IFM-ADM Error (mm)")},
        {QStringLiteral("datacollection::sigmaMeasure"), QStringLiteral("RMS Error")},
    };
    QStringList faults;
    for (const auto &text : measured) {
        // A pair found in no catalogue is reported, so a renamed source text cannot make the check
        // pass silently.
        bool found = false;
        for (const Message &m : qAsConst(m_messages)) {
            if (m.context != text.first || m.source != text.second)
                continue;
            found = true;
            // Each catalogue holding the pair is checked, not just the first one found.
            if (!m.translation.contains(QStringLiteral("误差")) ||
                m.translation.contains(QStringLiteral("错误")))
                faults << where(m) + QStringLiteral(": \"%1\"").arg(m.translation);
        }
        if (!found)
            faults << text.first + QStringLiteral(": \"") + text.second +
                          QStringLiteral("\" is in no catalogue");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Builds a main that creates a QCoreApplication, without a GUI, and runs every private slot.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
