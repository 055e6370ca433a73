// The configuration dialog and its System and Units pages: what the main
// window writes into them, what it reads back, the immediate precision and
// pressure effects, the directory choice and the dialog's results.
#include "common/windowwait.h"
#include "dialogfakes.h"

#include "common/languages.h"
#include "common/textroom.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/configuration.h"
#include "settings/defaulthome.h"
#include "settings/units.h"
#include "zem/ZEMSimControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Returns the item texts of a combo in index order, for comparing whole lists.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

// Each test gets fresh services, a RecordingMainWindow that logs the setPrecision calls, and a new
// configuration dialog, created in that order by init.
class TestConfiguration : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesAndShowPage();
    void labelsShowWholeTexts_data();
    void labelsShowWholeTexts();
    void dialogResult_data();
    void dialogResult();

    void systemValuesRoundTrip_data();
    void systemValuesRoundTrip();
    void errorBandAndOffsetSetters();
    void typedNumbers_data();
    void typedNumbers();
    void okRefusesWhatIsNotANumber_data();
    void okRefusesWhatIsNotANumber();
    void comboChoices();
    void directoryChoice_data();
    void directoryChoice();
    void uncheckingDropsChosenDirectory();
    void cameraButtonOpensLibraryDialog();

    void unitValuesRoundTrip_data();
    void unitValuesRoundTrip();
    void forcedSiRemovesChoices();
    void userPressureChangeSignals();
    void userLengthChangeSetsPrecision();
    void userTemperatureAndLanguage();

private:
    // Per test: doubles, a temporary working directory and the main window.
    std::unique_ptr<TestServices> testServices;
    // Logs the precisions the Units page sets, and holds the device pointer that the camera test
    // swaps.
    std::unique_ptr<RecordingMainWindow> mainWindow;
    // Owned here and deleted by cleanup. labelsShowWholeTexts replaces it with a dialog built
    // under another font.
    configuration *dialog = nullptr;

    // Returns every directory prompt shown so far, in order.
    QList<ScriptedPrompts::Shown> directoryQuestions() const
    {
        return testServices->prompts().shown(ScriptedPrompts::Directory);
    }

    template <typename T> T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        // qFatal names the missing widget and stops the run, instead of letting a test dereference
        // null.
        if (!widget)
            qFatal("missing widget %s", name);
        return widget;
    }
};

void TestConfiguration::init()
{
    testServices = std::make_unique<TestServices>();
    mainWindow = std::make_unique<RecordingMainWindow>();
    dialog = new configuration;
}

void TestConfiguration::cleanup()
{
    // Torn down in the reverse order of init: the dialog, then the main window, then the services.
    delete dialog;
    dialog = nullptr;
    mainWindow.reset();
    testServices.reset();
}

void TestConfiguration::pagesAndShowPage()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Quenvalis - 4 Configuration"));
    QCOMPARE(dialog->width(), 370);
    QCOMPARE(dialog->IFMOnlyradioButton()->text(), QStringLiteral("IFM Only"));
    // The accessors must return the very widgets that are found by object name.
    QCOMPARE(dialog->IFMOnlyradioButton(), child<QRadioButton>("IFMOnlyradioButton"));
    QCOMPARE(dialog->lineEdit_defaultTrackerIP(), child<QLineEdit>("lineEdit_defaultTrackerIP"));

    // Two pages, with System at index 0 and Units at 1, and System shown first.
    auto *stack = child<QStackedWidget>("stackedWidget");
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->widget(0), static_cast<QWidget *>(dialog->systemPage()));
    QCOMPARE(stack->widget(1), static_cast<QWidget *>(dialog->unitsPage()));
    QCOMPARE(dialog->systemPage()->objectName(), QStringLiteral("page"));
    QCOMPARE(dialog->unitsPage()->objectName(), QStringLiteral("page_2"));
    QCOMPARE(stack->currentIndex(), 0);

    // showPage and the two page buttons both switch pages.
    dialog->showPage(configuration::UnitsPage);
    QCOMPARE(stack->currentIndex(), 1);
    dialog->showPage(configuration::SystemPage);
    QCOMPARE(stack->currentIndex(), 0);

    child<QPushButton>("pushButton_Units")->click();
    QCOMPARE(stack->currentIndex(), 1);
    child<QPushButton>("pushButton_System")->click();
    QCOMPARE(stack->currentIndex(), 0);
}

// Every label of the fixed-width dialog and its System page shows its whole
// text, in English and in Chinese (a long one may wrap), and so does the
// default tracker address.
void TestConfiguration::labelsShowWholeTexts_data()
{
    addLanguageRows();
}

void TestConfiguration::labelsShowWholeTexts()
{
    QFETCH(QString, catalogue);
    // The row's catalogue must load, or the texts checked would not be in that language.
    const Catalogue language(catalogue);
    QVERIFY(language.loaded());
    // The font the program has on a Linux desktop (the offscreen platform's
    // is larger).
    const QFont font = QApplication::font();
    // Set before the dialog is rebuilt, so its labels are laid out in this font.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    // The dialog from init was laid out in the earlier font, so it is replaced.
    delete dialog;
    dialog = new configuration;
    dialog->show();
    // Sizes are only final once the window is exposed.
    QVERIFY(progress::waitForExposed(dialog));
    int checked = 0;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        // Hidden or empty labels have nothing that could be cut off.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        ++checked;
        // A label counts as whole when it is at least as wide as the smallest size it asks for
        // and, when it wraps, at least as tall as its text needs at that width.
        const bool whole = label->width() >= label->minimumSizeHint().width() &&
                           (!label->wordWrap() || label->height() >= label->heightForWidth(label->width()));
        QVERIFY2(whole, qPrintable(QStringLiteral("\"%1\": %2 x %3")
                                       .arg(label->text())
                                       .arg(label->width())
                                       .arg(label->height())));
    }
    // Confirms that the loop really saw the labels: exactly seven visible ones have text.
    QCOMPARE(checked, 7);
    // The widest tracker address shows whole beside its label.
    QLineEdit *address = dialog->lineEdit_defaultTrackerIP();
    address->setText(QStringLiteral("255.255.255.255"));
    // On failure, the message gives the room available and the text's width in pixels.
    QVERIFY2(lineEditShowsWhole(address, address->text()),
             qPrintable(QStringLiteral("%1 px for %2 px")
                            .arg(lineEditTextRoom(address))
                            .arg(address->fontMetrics().horizontalAdvance(address->text()))));
    // Restores the application font for the later tests.
    QApplication::setFont(font);
}

void TestConfiguration::dialogResult_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    // Ok gives 1, while Cancel and closing the window both give 0.
    QTest::newRow("ok") << "okButton" << 1;
    QTest::newRow("cancel") << "cancelButton" << 0;
    QTest::newRow("closed otherwise") << "close" << 0;
}

void TestConfiguration::dialogResult()
{
    QFETCH(QString, action);
    QFETCH(int, expected);

    bool wasVisible = false;
    // Queued with zero delay, this runs inside exec's own event loop, when the dialog is already
    // showing.
    QTimer::singleShot(0, dialog, [&] {
        wasVisible = dialog->isVisible();
        if (action == QLatin1String("close"))
            dialog->close();
        else
            dialog->findChild<QPushButton *>(action)->click();
    });
    QCOMPARE(dialog->exec(), expected);
    QVERIFY(wasVisible);
    // exec leaves the dialog hidden when it returns.
    QVERIFY(dialog->isHidden());

    // The dialog is kept and run again.
    QTimer::singleShot(0, dialog, [&] { child<QPushButton>("okButton")->click(); });
    // A second exec on the same object must work after the first one has ended.
    QCOMPARE(dialog->exec(), 1);
}

void TestConfiguration::systemValuesRoundTrip_data()
{
    QTest::addColumn<int>("smrIndex");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<float>("errorBand");
    QTest::addColumn<float>("admOffset");
    QTest::addColumn<QString>("errorBandText");
    QTest::addColumn<QString>("admOffsetText");

    // The two texts are what the fields show for each number.
    QTest::newRow("defaults") << 0 << 0 << 0.005f << 0.0f << "0.005"
                              << "0";
    QTest::newRow("half inch, TSL") << 1 << 1 << 0.02f << -0.125f << "0.02"
                                    << "-0.125";
    // Shown to six significant digits, so 123456.7 appears as 123457.
    QTest::newRow("seven eighths, six digits") << 2 << 0 << 123456.7f << 1.5f << "123457"
                                               << "1.5";
}

void TestConfiguration::systemValuesRoundTrip()
{
    QFETCH(int, smrIndex);
    QFETCH(int, deviceType);
    QFETCH(float, errorBand);
    QFETCH(float, admOffset);
    QFETCH(QString, errorBandText);
    QFETCH(QString, admOffsetText);

    defaultHome *page = dialog->systemPage();
    // Start away from the values so that every field has to change.
    page->setSystemValues(smrIndex == 0 ? 2 : 0, deviceType == 0 ? 1 : 0, 9.0f, 9.0f);
    page->setSystemValues(smrIndex, deviceType, errorBand, admOffset);

    QCOMPARE(page->smrSize(), smrIndex);
    QCOMPARE(page->deviceType(), deviceType);
    QCOMPARE(child<QComboBox>("comboSMRSize")->currentIndex(), smrIndex);
    QCOMPARE(child<QComboBox>("comboDevType")->currentIndex(), deviceType);
    QCOMPARE(child<QLineEdit>("lineEditErrorBand")->text(), errorBandText);
    QCOMPARE(child<QLineEdit>("lineEditSMROffset")->text(), admOffsetText);
    // Compared with the value of the shown text, so the getters agree with what the user sees.
    QCOMPARE(page->errorBand(), errorBandText.toFloat());
    QCOMPARE(page->admOffset(), admOffsetText.toFloat());
}

void TestConfiguration::errorBandAndOffsetSetters()
{
    defaultHome *page = dialog->systemPage();
    // All four values start different, so the later checks show which ones the two setters
    // changed.
    page->setSystemValues(2, 1, 0.5f, 0.25f);
    page->setErrorBand(0.005f);
    page->setAdmOffset(-0.01f);
    QCOMPARE(child<QLineEdit>("lineEditErrorBand")->text(), QStringLiteral("0.005"));
    QCOMPARE(child<QLineEdit>("lineEditSMROffset")->text(), QStringLiteral("-0.01"));
    QCOMPARE(page->errorBand(), 0.005f);
    QCOMPARE(page->admOffset(), -0.01f);
    // Only the two numbers change.
    QCOMPARE(page->smrSize(), 2);
    QCOMPARE(page->deviceType(), 1);
}

void TestConfiguration::typedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("expected");
    QTest::newRow("number") << "0.25"
                            << "0.25" << 0.25f;
    // Exponent notation passes through as typed.
    QTest::newRow("exponent") << "2e-3"
                              << "2e-3" << 0.002f;
    // Letters are not taken at all.
    QTest::newRow("letters") << "abc"
                             << "" << 0.0f;
    // Each letter key is refused, which leaves 1.5.
    QTest::newRow("number then letters") << "1.5mm"
                                         << "1.5" << 1.5f;
    // The comma key is refused, so 1,000 is entered as 1000.
    QTest::newRow("group separator") << "1,000"
                                     << "1000" << 1000.0f;
}

void TestConfiguration::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, expected);

    defaultHome *page = dialog->systemPage();
    // Non-zero start values, so the letters row proves that an empty field reads as 0.
    page->setSystemValues(0, 0, 7.0f, 7.0f);
    // Both fields get the same typing and must behave alike.
    for (const char *name : {"lineEditErrorBand", "lineEditSMROffset"}) {
        auto *edit = child<QLineEdit>(name);
        edit->clear();
        // keyClicks sends one key at a time, so each key goes through the field's input checks.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
    QCOMPARE(page->errorBand(), expected);
    QCOMPARE(page->admOffset(), expected);
}

void TestConfiguration::okRefusesWhatIsNotANumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString band = QStringLiteral("The error band must be a number of millimetres, such as 0.005.");
    const QString offset = QStringLiteral("The ADM offset must be a number of millimetres, such as 0.04.");
    QTest::newRow("error band empty") << "lineEditErrorBand"
                                      << "" << band;
    QTest::newRow("error band a sign alone") << "lineEditErrorBand"
                                             << "-" << band;
    QTest::newRow("error band letters pasted in") << "lineEditErrorBand"
                                                  << "abc" << band;
    QTest::newRow("ADM offset an exponent alone") << "lineEditSMROffset"
                                                  << "1e" << offset;
    // 1e99 is well formed but beyond float range, and it is still refused.
    QTest::newRow("ADM offset out of range") << "lineEditSMROffset"
                                             << "1e99" << offset;
}

void TestConfiguration::okRefusesWhatIsNotANumber()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    dialog->systemPage()->setSystemValues(0, 0, 0.005f, 0.0f);
    // Starts on Units, so the refusal has to switch back to System.
    dialog->showPage(configuration::UnitsPage);
    // toLatin1 is used because child takes the object name as a C string.
    auto *edit = child<QLineEdit>(field.toLatin1().constData());

    bool openAfterRefusal = false;
    int pageAfterRefusal = -1;
    QWidget *focusAfterRefusal = nullptr;
    // Runs inside exec, so the first click happens while the modal dialog is up.
    QTimer::singleShot(0, dialog, [&] {
        // setText skips the key-by-key checks, so these texts reach Ok the way pasted text would.
        edit->setText(text);
        child<QPushButton>("okButton")->click();
        // The state right after the refused Ok: the dialog is still open, on the System page, with
        // focus in the bad field.
        openAfterRefusal = dialog->isVisible();
        pageAfterRefusal = child<QStackedWidget>("stackedWidget")->currentIndex();
        focusAfterRefusal = dialog->focusWidget();
        // Mended, the same Ok is taken.
        edit->setText(QStringLiteral("0.01"));
        child<QPushButton>("okButton")->click();
    });
    // Accepted comes from the second Ok.
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QVERIFY(openAfterRefusal);
    QCOMPARE(pageAfterRefusal, int(configuration::SystemPage));
    QCOMPARE(focusAfterRefusal, static_cast<QWidget *>(edit));
    // Exactly one message, so the accepted Ok showed none.
    QCOMPARE(testServices->prompts().messageTexts(), QStringList{message});
    QCOMPARE(testServices->prompts().shown(ScriptedPrompts::Message).at(0).icon, Prompts::Warning);
}

void TestConfiguration::comboChoices()
{
    defaultHome *page = dialog->systemPage();
    auto *mode = child<QComboBox>("comboMode");
    auto *fly = child<QComboBox>("combo_ADMFly");

    QCOMPARE(itemTexts(mode),
             (QStringList{"Track", "Idle", "Position", "Power Enable", "Power Disable", "Index Search"}));
    QCOMPARE(itemTexts(child<QComboBox>("comboDevType")), (QStringList{"DLV/Ulvarin", "TSL"}));
    QCOMPARE(itemTexts(child<QComboBox>("comboSMRSize")),
             (QStringList{"1.5 Inch", "0.5 Inch", "0.875 Inch"}));
    // A fresh dialog has the mode at index 0 and no directory chosen.
    QCOMPARE(page->trackerMode(), 0);
    QCOMPARE(page->admFly(), defaultHome::kAdmFlyOff);
    QVERIFY(!page->directoryChosen());

    // trackerMode equals the combo's index for every item.
    for (int index = 0; index < mode->count(); ++index) {
        mode->setCurrentIndex(index);
        QCOMPARE(page->trackerMode(), index);
    }
    fly->setCurrentIndex(1);
    // admFly is not the index: each item carries its own code.
    QCOMPARE(page->admFly(), 10);
    fly->setCurrentIndex(0);
    QCOMPARE(page->admFly(), 14);

    // A cancelled run refills the page; the mode stays as last chosen.
    mode->setCurrentIndex(1);
    page->setSystemValues(0, 0, 0.005f, 0.0f);
    QCOMPARE(page->trackerMode(), 1);
}

void TestConfiguration::directoryChoice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("chosen");
    // Any existing directory will do as the answer.
    QTest::newRow("chosen") << QDir::tempPath() << true;
    // A null answer makes the queued prompt come back as cancelled.
    QTest::newRow("cancelled") << QString() << false;
}

void TestConfiguration::directoryChoice()
{
    QFETCH(QString, answer);
    QFETCH(bool, chosen);

    defaultHome *page = dialog->systemPage();
    // The prompt is answered from this queue, and each question it receives is recorded.
    testServices->prompts().queueDirectory(answer);
    // Checking the box asks for a directory once.
    child<QCheckBox>("chkDirPath")->click();

    const auto asked = directoryQuestions();
    QCOMPARE(asked.size(), 1);
    // These are the title, start folder and parent that the prompt received, with the System page
    // as parent.
    QCOMPARE(asked.at(0).title, QStringLiteral("QFileDialog::getExistingDirectory()"));
    QCOMPARE(asked.at(0).dir, QStringLiteral("/"));
    QCOMPARE(asked.at(0).parent, static_cast<QWidget *>(page));
    QCOMPARE(page->directoryChosen(), chosen);
    // The directory reads back as the answer, which is null after a cancel.
    QCOMPARE(page->directory(), answer);
    // Cancelled, the box does not claim a directory.
    QCOMPARE(child<QCheckBox>("chkDirPath")->isChecked(), chosen);
}

void TestConfiguration::uncheckingDropsChosenDirectory()
{
    defaultHome *page = dialog->systemPage();
    auto *box = child<QCheckBox>("chkDirPath");
    // Two answers are queued, but the second is only used by the third click.
    testServices->prompts().queueDirectory("/data/prm");
    testServices->prompts().queueDirectory("/data/other");

    box->click();
    QVERIFY(page->directoryChosen());
    box->click(); // unchecked: no question, nothing chosen, text kept
    QVERIFY(!box->isChecked());
    QVERIFY(!page->directoryChosen());
    QCOMPARE(page->directory(), QStringLiteral("/data/prm"));
    // Still one prompt, because unchecking asked nothing.
    QCOMPARE(directoryQuestions().size(), 1);

    // Checking again asks anew and takes the next queued answer.
    box->click();
    QVERIFY(page->directoryChosen());
    QCOMPARE(page->directory(), QStringLiteral("/data/other"));
}

void TestConfiguration::cameraButtonOpensLibraryDialog()
{
    CZEMDevice device; // never connected: the camera needs no connection
    // The page reaches the device through the main window's device pointer.
    mainWindow->device = &device;
    zemsim::Control control = zemsim::control(&device);
    // The journal is cleared first, so only the calls made by this test are counted.
    control.clearJournal();
    // Counts the journal entries whose name ends in openGlimmetDlg.
    const auto cameraOpenings = [&control] {
        int count = 0;
        for (const zemsim::JournalEntry &entry : control.journal())
            count += QString::fromStdString(entry.name).endsWith(QLatin1String("openGlimmetDlg")) ? 1 : 0;
        return count;
    };

    child<QPushButton>("pardexCamera")->click();
    // One click gives one opening.
    QCOMPARE(cameraOpenings(), 1);

    // Without a device object the button does nothing.
    mainWindow->device = nullptr;
    child<QPushButton>("pardexCamera")->click();
    QCOMPARE(cameraOpenings(), 1);
}

void TestConfiguration::unitValuesRoundTrip_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("expectedLanguage");
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<QString>("pressureText");
    QTest::addColumn<int>("decimals");

    QTest::newRow("metric") << 0 << 0 << 0 << 0 << 0 << "Millimeter"
                            << "mmHg" << 3;
    // Inches give 4 decimals and millimetres give 3.
    QTest::newRow("imperial, pascal, chinese") << 1 << 1 << 1 << 1 << 1 << "Inch"
                                               << "Pascal" << 4;
    // Language 5 is out of range, so the combo ends with no selection, at index -1.
    QTest::newRow("unknown language") << 1 << 0 << 1 << 5 << -1 << "Inch"
                                      << "Pascal" << 4;
}

void TestConfiguration::unitValuesRoundTrip()
{
    QFETCH(int, unit);
    QFETCH(int, temperature);
    QFETCH(int, pressure);
    QFETCH(int, language);
    QFETCH(int, expectedLanguage);
    QFETCH(QString, lengthText);
    QFETCH(QString, pressureText);
    QFETCH(int, decimals);

    Units *page = dialog->unitsPage();
    // Start from the opposite choices so that every combo moves.
    page->setUnitValues(1 - unit, 1 - temperature, 1 - pressure, 1, false);
    // Cleared after the opposite setup, so last() is the precision from the call under test.
    mainWindow->precisionCalls.clear();

    // The spy is made after the setup call, so only the call under test is counted.
    QSignalSpy pressureSpy(page, &Units::emitcomboBox_3_currentIndexChanged);
    page->setUnitValues(unit, temperature, pressure, language, false);

    QCOMPARE(page->lengthUnit(), unit);
    QCOMPARE(page->temperatureUnit(), temperature);
    QCOMPARE(page->pressureUnit(), pressure);
    QCOMPARE(page->languageIndex(), expectedLanguage);
    QCOMPARE(child<QComboBox>("comboBox")->currentText(), lengthText);
    QCOMPARE(child<QComboBox>("comboBox_3")->currentText(), pressureText);
    QCOMPARE(child<QComboBox>("comboLanguage")->currentIndex(), expectedLanguage);
    QCOMPARE(child<QRadioButton>("fahrenheit")->isChecked(), temperature == 1);
    QCOMPARE(child<QRadioButton>("centigrade")->isChecked(), temperature != 1);
    // The page set a precision, and its last one matches the length unit.
    QVERIFY(!mainWindow->precisionCalls.isEmpty());
    QCOMPARE(mainWindow->precisionCalls.last(), decimals);
    // One emission, at the end, with the pressure code.
    QCOMPARE(pressureSpy.count(), 1);
    QCOMPARE(pressureSpy.at(0).at(0).toInt(), pressure);

    // Unchanged values still re-send the pressure code.
    page->setUnitValues(unit, temperature, pressure, language, false);
    QCOMPARE(pressureSpy.count(), 2);
    QCOMPARE(pressureSpy.at(1).at(0).toInt(), pressure);
}

void TestConfiguration::forcedSiRemovesChoices()
{
    Units *page = dialog->unitsPage();
    auto *length = child<QComboBox>("comboBox");
    auto *pressure = child<QComboBox>("comboBox_3");
    auto *fahrenheit = child<QRadioButton>("fahrenheit");
    QSignalSpy pressureSpy(page, &Units::emitcomboBox_3_currentIndexChanged);

    // The last argument set to true leaves only the SI choices.
    page->setUnitValues(0, 0, 1, 0, true);
    QCOMPARE(itemTexts(length), QStringList{"Millimeter"});
    QCOMPARE(itemTexts(pressure), QStringList{"Pascal"});
    QVERIFY(fahrenheit->isHidden());
    QCOMPARE(page->lengthUnit(), 0);
    QCOMPARE(page->temperatureUnit(), 0);
    // pressureUnit is the code 1 for Pascal, even though Pascal is now the only item, at index 0.
    QCOMPARE(page->pressureUnit(), 1);
    QCOMPARE(pressureSpy.count(), 1);
    QCOMPARE(pressureSpy.at(0).at(0).toInt(), 1);
    // Millimetres again give 3 decimals.
    QCOMPARE(mainWindow->precisionCalls.last(), 3);

    // A later refill (a cancelled dialog) keeps the short lists and Pascal.
    page->setUnitValues(0, 0, 1, 0, false);
    page->setUnitValues(0, 0, 1, 0, true);
    QCOMPARE(itemTexts(length), QStringList{"Millimeter"});
    QCOMPARE(itemTexts(pressure), QStringList{"Pascal"});
    // Pascal stays selected at index 0 of the short list.
    QCOMPARE(pressure->currentIndex(), 0);
    QCOMPARE(page->pressureUnit(), 1);
    // One emission for each of the three setUnitValues calls.
    QCOMPARE(pressureSpy.count(), 3);
    QCOMPARE(pressureSpy.last().at(0).toInt(), 1);
}

void TestConfiguration::userPressureChangeSignals()
{
    Units *page = dialog->unitsPage();
    auto *pressure = child<QComboBox>("comboBox_3");
    // Starts on mmHg, whose code is 0.
    page->setUnitValues(0, 0, 0, 0, false);
    // The spy starts after setup, so only the user's changes are counted.
    QSignalSpy pressureSpy(page, &Units::emitcomboBox_3_currentIndexChanged);

    // Chosen by text, so the check holds whatever index Pascal has.
    pressure->setCurrentIndex(pressure->findText("Pascal"));
    QCOMPARE(pressureSpy.count(), 1);
    // A change made by the user emits the pressure code, 1 for Pascal.
    QCOMPARE(pressureSpy.at(0).at(0).toInt(), 1);
    QCOMPARE(page->pressureUnit(), 1);

    pressure->setCurrentIndex(pressure->findText("mmHg"));
    QCOMPARE(pressureSpy.count(), 2);
    QCOMPARE(pressureSpy.at(1).at(0).toInt(), 0);
    QCOMPARE(page->pressureUnit(), 0);
}

void TestConfiguration::userLengthChangeSetsPrecision()
{
    Units *page = dialog->unitsPage();
    auto *length = child<QComboBox>("comboBox");
    page->setUnitValues(0, 0, 0, 0, false);
    // Cleared so the list holds only the precision from the user's change.
    mainWindow->precisionCalls.clear();

    length->setCurrentIndex(length->findText("Inch"));
    QCOMPARE(page->lengthUnit(), 1);
    // Exactly one call, with 4 decimals for inches.
    QCOMPARE(mainWindow->precisionCalls, QList<int>{4});

    // Cancelled dialog: the main window refills the page with millimetres.
    page->setUnitValues(0, 0, 0, 0, false);
    QCOMPARE(page->lengthUnit(), 0);
    // Refilling with millimetres sets 3 decimals again.
    QCOMPARE(mainWindow->precisionCalls.last(), 3);
}

void TestConfiguration::userTemperatureAndLanguage()
{
    Units *page = dialog->unitsPage();
    page->setUnitValues(0, 0, 0, 0, false);

    // The radio buttons set temperatureUnit, 1 for Fahrenheit and 0 for centigrade.
    child<QRadioButton>("fahrenheit")->click();
    QCOMPARE(page->temperatureUnit(), 1);
    child<QRadioButton>("centigrade")->click();
    QCOMPARE(page->temperatureUnit(), 0);

    // languageIndex follows the combo's index.
    child<QComboBox>("comboLanguage")->setCurrentIndex(1);
    QCOMPARE(page->languageIndex(), 1);
    QCOMPARE(itemTexts(child<QComboBox>("comboLanguage")), (QStringList{"English", "Chinese"}));
}

// QTEST_MAIN makes a QApplication, which the dialog's widgets need.
QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
