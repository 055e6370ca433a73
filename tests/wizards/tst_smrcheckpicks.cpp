// What each pick of the SMR check shows and logs: the record the tracker
// gives at the click, its coordinates in the unit chosen on the Units page,
// its ADM intensity in volts.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"
#include "tests/common/trackingrecord.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QFile>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>
#include <memory>

namespace {

// Name of the log file, relative to the working directory; g_logFile.open writes it and readLog
// reads it back.
const char *const kLog = "smrcheck.log";

// Flushes the global log stream first, so lines still buffered are on disk before the file is
// read; if the file cannot be opened it returns an empty string.
QString readLog()
{
    g_logFile.stream()->flush();
    QFile file(QString::fromLatin1(kLog));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&file); // the codec the log was written with
    return in.readAll();
}

// Starts from the record trackingRecord() gives and overrides only position and intensity, so
// every other field keeps that default.
REALTIME_INFO tracking(float x, float y, float z, float admIntensity)
{
    REALTIME_INFO r = trackingRecord();
    r.x = x, r.y = y, r.z = z;
    r.admIntensity = admIntensity;
    return r;
}

// A length the tracker gave in millimetres as the display shows it.
float shown(float mm, bool inch)
{
    // Converts in double and then narrows to float, so the expected text carries the same
    // rounding; e.g. -80.0123 mm gives about -3.1500906 inch.
    return inch ? float(double(mm) / 25.4) : mm;
}

// Reads the first four columns of row r. A cell that was never set becomes "(empty)", so an
// unfilled row fails the comparison with readable text and no null item is dereferenced.
QStringList row(QTableWidget *table, int r)
{
    QStringList out;
    for (int c = 0; c < 4; ++c)
        out << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("(empty)"));
    return out;
}

} // namespace

class TestSmrCheckPicks : public QObject {
    Q_OBJECT

private slots:
    // Runs pickValues once in millimetres and once in inches.
    void pickValues_data()
    {
        QTest::addColumn<bool>("inch");
        QTest::newRow("mm") << false;
        QTest::newRow("inch") << true;
    }
    void pickValues()
    {
        QFETCH(bool, inch);
        TestServices services;
        services.clock().setScale(10);
        TestTracker tracker;
        TestMainWindow window(tracker);
        // Homes the tracker with the SMR in nest 0 before any wizard exists.
        QVERIFY(window.homeWithSmrIn(0));
        // The unit is switched before the wizard is built, so every page of this run sees inches.
        if (inch)
            window.useInch();
        // Opened before the wizard and closed only after the wizard's block ends, so writes made
        // while the wizard is destroyed still reach an open log.
        QVERIFY(g_logFile.open(kLog));
        {
            SMRCheckWzd wizard(&window);
            wizard.show();
            wizard.inputPage()->inputSMRSerialNo->setPlainText(QStringLiteral("77"));
            QAbstractButton *next = wizard.button(QWizard::NextButton);
            // Polls until Next enables after the serial is entered; the text "77" is enough.
            QTRY_VERIFY(next->isEnabled());
            next->click();
            // Id 1 is the birdbath page.
            QCOMPARE(wizard.currentId(), 1);

            // Six picks in the nest, one three metres away.
            const REALTIME_INFO picks[7] = {tracking(-80.0123f, -79.9871f, -67.0915f, 1.9712f),
                                            tracking(-80.0161f, -79.9822f, -67.0897f, 1.9655f),
                                            tracking(-80.0095f, -79.985f, -67.0932f, 1.9801f),
                                            tracking(-80.014f, -79.9899f, -67.0881f, 1.9588f),
                                            tracking(-80.0177f, -79.981f, -67.0944f, 1.6234f),
                                            tracking(-80.0088f, -79.9866f, -67.0902f, 1.6417f),
                                            tracking(-2500.25f, 1700.5f, 85.75f, 1.21f)};
            // Birdbath labels in pick order; the log pads each to width 8, e.g. "0°" is written as
            // "      0°".
            const char *labels[6] = {"0°", "90°", "180°", "270°", "20° (L)", "20° (R)"};
            // Table text: width 10 with 3 decimals; coordinates are in the display unit but
            // intensity is never converted, e.g. -80.0123 mm shows as "   -80.012".
            const auto cells = [&](const REALTIME_INFO &r) {
                QStringList out;
                for (float v : {shown(r.x, inch), shown(r.y, inch), shown(r.z, inch), r.admIntensity})
                    out << QStringLiteral("%1").arg(v, 10, 'f', 3);
                return out;
            };
            // Log form of a position: width 10 with 4 decimals, tab-separated, with a trailing tab
            // before the intensity.
            const auto coordinates = [&](const REALTIME_INFO &r) {
                return QStringLiteral("X = %1\tY = %2\tZ = %3\t")
                    .arg(shown(r.x, inch), 10, 'f', 4)
                    .arg(shown(r.y, inch), 10, 'f', 4)
                    .arg(shown(r.z, inch), 10, 'f', 4);
            };
            // Only text written after this offset is compared, so the serial and size lines from
            // the input page do not matter.
            int logged = readLog().size();
            QString expected;
            QTableWidget *table = wizard.birdBathPage()->findChild<QTableWidget *>(QStringLiteral("rtValue"));
            for (int k = 0; k < 6; ++k) {
                // Holding the record makes the click on CustomButton2, the pick button, read
                // exactly picks[k].
                tracker.control().holdRealtimeRecord(picks[k]);
                wizard.button(QWizard::CustomButton2)->click();
                QCOMPARE(row(table, k), cells(picks[k]));
                // A birdbath log line is "at <label>:", then the coordinates, then "ADM_Intensity
                // = " with an underscore and 4 decimals.
                expected += QStringLiteral("at %1:\t").arg(QString::fromUtf8(labels[k]), 8) +
                            coordinates(picks[k]) +
                            QStringLiteral("ADM_Intensity = %1\n").arg(picks[k].admIntensity, 10, 'f', 4);
            }
            QCOMPARE(readLog().mid(logged), expected);
            // Released before Next, so the tracker feeds its own records again between the two
            // pages.
            tracker.control().releaseRecords();

            // Next enables only once all six birdbath picks are taken.
            QTRY_VERIFY(next->isEnabled());
            next->click();
            QCOMPARE(wizard.currentId(), 2);
            logged = readLog().size();
            tracker.control().holdRealtimeRecord(picks[6]);
            wizard.button(QWizard::CustomButton2)->click();
            // Released right after the click; the table and log still show the held record.
            tracker.control().releaseRecords();
            // The away page has its own one-row rtValue table.
            table = wizard.awayPage()->findChild<QTableWidget *>(QStringLiteral("rtValue"));
            QCOMPARE(row(table, 0), cells(picks[6]));
            // The away line has no label, spells "ADM Intensity =" without an underscore or a
            // space after '=', and ends the block with a blank line.
            QCOMPARE(readLog().mid(logged),
                     coordinates(picks[6]) +
                         QStringLiteral("ADM Intensity =%1\n\n").arg(picks[6].admIntensity, 10, 'f', 4));
            // Closes the wizard without Finish, so no report step runs.
            wizard.reject();
        }
        g_logFile.close();
    }
};

QTEST_MAIN(TestSmrCheckPicks)
#include "tst_smrcheckpicks.moc"
