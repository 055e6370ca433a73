// PRM recovery's fields at their edges, up to the question (answered
// Cancel, so nothing is sent): each address byte at 255 passes its check
// and at 256 is refused alone; the serial takes six digits and no seventh;
// a click anywhere into an empty field, then the number typed, gives the
// whole number.
#include "common/progresswait.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/prmrecoverydlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// The registry key under which init writes an FtpPassword value into the in-memory store, in the
// current user's hive, before the dialog is constructed.
const QString kSettingsKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\PRMRecovery");
// The question asked before anything is sent. Rows whose fields pass every check expect it as the
// only message, and the test answers it with Cancel.
const QString kQuestion =
    QStringLiteral("This operation will roll back the ZEM Laser Tracker PRM file to factory "
                   "settings. Do you want to continue?");
// The three refusals a row may expect instead of the question: a bad address byte, no answer to
// ping, and a serial that differs from the chosen file's name (12345 typed against 123456.prm in
// the last row).
const QString kNotCorrect = QStringLiteral("ZEM Laser Tracker IP address is not correct!");
const QString kUnreachable =
    QStringLiteral("Ping command to ZEM Laser Tracker failed. It is not reachable. Check "
                   "your device connection and IP address!");
const QString kNoMatch =
    QStringLiteral("ZEM Laser Tracker serial number does not match with the recovery file chosen!");

// Looks a child up by its object name and returns null where no child of that type has the name.
// Every call site dereferences the result at once, so each name used here must match the dialog's.
template <typename T> T *part(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}
} // namespace

class TestPrmRecoveryEdges : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fieldsAtTheirEdges_data();
    void fieldsAtTheirEdges();
    void clickIntoAnEmptyFieldThenType_data();
    void clickIntoAnEmptyFieldThenType();

private:
    // Made afresh by init for every row and released by cleanup, so each row starts with a new
    // dialog and new services.
    std::unique_ptr<TestServices> services;
    std::unique_ptr<PRMRecoveryDlg> dialog;
};

void TestPrmRecoveryEdges::init()
{
    services = std::make_unique<TestServices>();
    services->clock().setScale(10);
    services->registry().setValues(RegistryStore::CurrentUser, kSettingsKey,
                                   {{QStringLiteral("FtpPassword"), QStringLiteral("secret")}});
    dialog = std::make_unique<PRMRecoveryDlg>();
    // The dialog is shown so that isVisible later tells whether Cancel closed it, and so the mouse
    // clicks of the second test land on a visible field.
    dialog->show();
}

void TestPrmRecoveryEdges::cleanup()
{
    // Released in the reverse of the order init made them: the dialog first, then the services.
    dialog.reset();
    services.reset();
}

void TestPrmRecoveryEdges::fieldsAtTheirEdges_data()
{
    QTest::addColumn<QString>("serial");
    // The four address bytes in the order byte3 to byte0, so {"127","0","0","1"} puts 127 into
    // byte3.
    QTest::addColumn<QStringList>("address");
    QTest::addColumn<QString>("shownSerial");
    QTest::addColumn<QString>("message");
    const QString serial = QStringLiteral("123456");
    // Each byte at 256 in turn, one past the largest byte, with the other three valid, must draw
    // the address refusal by itself.
    QTest::newRow("byte3 256") << serial << QStringList{"256", "0", "0", "1"} << serial << kNotCorrect;
    QTest::newRow("byte2 256") << serial << QStringList{"127", "256", "0", "1"} << serial << kNotCorrect;
    QTest::newRow("byte1 256") << serial << QStringList{"127", "0", "256", "1"} << serial << kNotCorrect;
    QTest::newRow("byte0 256") << serial << QStringList{"127", "0", "0", "256"} << serial << kNotCorrect;
    // 255.0.0.1 passes the check; no host answers there.
    QTest::newRow("byte3 255") << serial << QStringList{"255", "0", "0", "1"} << serial << kUnreachable;
    QTest::newRow("byte2 255") << serial << QStringList{"127", "255", "0", "1"} << serial << kQuestion;
    QTest::newRow("byte1 255") << serial << QStringList{"127", "0", "255", "1"} << serial << kQuestion;
    QTest::newRow("byte0 255") << serial << QStringList{"127", "0", "0", "255"} << serial << kQuestion;
    // The field keeps only the first six of 1234567, and 123456 matches the file 123456.prm, so
    // the question follows.
    QTest::newRow("seventh digit not taken")
        << "1234567" << QStringList{"127", "0", "0", "1"} << serial << kQuestion;
    QTest::newRow("five digits of six")
        << "12345" << QStringList{"127", "0", "0", "1"} << "12345" << kNoMatch;
}

void TestPrmRecoveryEdges::fieldsAtTheirEdges()
{
    QFETCH(QString, serial);
    QFETCH(QStringList, address);
    QFETCH(QString, shownSerial);
    QFETCH(QString, message);
    // The recovery file is named after the serial 123456 and written fresh for each row. The
    // Browse button receives its path from the queued open-file answer.
    const QString path = services->filePath(QStringLiteral("123456.prm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Birdbath]\nP0=158.762\n");
    file.close();
    services->prompts().queueOpenFileName(path);
    part<QPushButton>(*dialog, "pushButtonBrowse")->click();
    auto *serialField = part<QLineEdit>(*dialog, "lineSerialNum");
    serialField->setText(serial);
    // Read back after setText, so the row checks the field's own limit on digits.
    QCOMPARE(serialField->text(), shownSerial);
    const char *bytes[] = {"byte3", "byte2", "byte1", "byte0"};
    for (int i = 0; i < 4; ++i)
        part<QLineEdit>(*dialog, bytes[i])->setText(address[i]);
    // Queued before the click, so the question, where it comes, is answered with Cancel and
    // nothing is sent.
    services->prompts().queueButton(QMessageBox::Cancel);
    auto *reset = part<QPushButton>(*dialog, "pushButtonOk");
    reset->click();
    // Waits up to 60000 ms for either end a row can reach: the dialog hidden after Cancel, or
    // Reset enabled again after a refusal.
    QVERIFY(progress::waitFor([&] { return !dialog->isVisible() || reset->isEnabled(); }, 60000));
    // Exactly one message is expected: either the question or one refusal, never both.
    QCOMPARE(services->prompts().messageTexts(), QStringList{message});
    // Cancel at the question closes the dialog; a refusal leaves it ready.
    QCOMPARE(dialog->isVisible(), message != kQuestion);
    QVERIFY(reset->isEnabled());
}

// A click anywhere into an empty field of digits, then the number typed:
// the whole number stands in the field.
void TestPrmRecoveryEdges::clickIntoAnEmptyFieldThenType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("where"); // across the field, 0 its left end, 1 its right
    QTest::addColumn<QString>("typed");
    for (const double where : {0.05, 0.5, 0.95}) {
        // QByteArray::number(0.05) gives "0.05", so the rows read, for example, "serial at 0.05".
        // Three places across three fields make nine rows.
        const QByteArray at = QByteArray::number(where);
        QTest::newRow("serial at " + at) << "lineSerialNum" << where << "123456";
        QTest::newRow("byte3 at " + at) << "byte3" << where << "127";
        QTest::newRow("byte0 at " + at) << "byte0" << where << "255";
    }
}

void TestPrmRecoveryEdges::clickIntoAnEmptyFieldThenType()
{
    QFETCH(QString, field);
    QFETCH(double, where);
    QFETCH(QString, typed);
    auto *edit = part<QLineEdit>(*dialog, field.toLatin1().constData());
    // A precondition: each row gets a new dialog from init, so the field starts empty.
    QVERIFY(edit->text().isEmpty());
    // The x position is truncated: a field 100 pixels wide clicked at 0.95 gets x = 95. The y
    // position is at half the height.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(int(edit->width() * where), edit->height() / 2));
    QTest::keyClicks(edit, typed);
    // The whole number must stand in the field wherever the click put the cursor.
    QCOMPARE(edit->text(), typed);
}

QTEST_MAIN(TestPrmRecoveryEdges)
#include "tst_prmrecovery_edges.moc"
