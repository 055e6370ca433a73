// The wait dialog: its texts, the blink and dial cycle, hovering over the
// text and the abort on a release over it.
#include "common/progresswait.h"
#include "core/waitdlg.h"

#include <QDial>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Sends one synthetic mouse event straight to the widget, handled before this returns. A move has
// no button, a press reports the left button held, and a release reports the left button as the
// one released with none still held.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The top-left that centres the widget on the primary screen's virtual desktop, with halves
// rounded down: a 301-pixel-wide widget on a 1920-pixel desktop gives x = 809.
QPoint centredPosition(const QWidget *widget)
{
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    return QPoint((desktop.width() - widget->width()) / 2, (desktop.height() - widget->height()) / 2);
}

// The middle of the text, measured from the dialog's top-left, where these tests take the text to
// start.
QPoint textCentre(const WaitDlg &dlg)
{
    return QPoint(dlg.textSize().width() / 2, dlg.textSize().height() / 2);
}

// The dial's centre in its parent's coordinates, the point to which a release over the dial is
// sent.
QPoint dialCentre(const WaitDlg &dlg)
{
    return dlg.dialWidget()->geometry().center();
}
} // namespace

class TestWaitDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void constructedState();
    void startTexts_data();
    void startTexts();
    void hoverShowsAbortInvitation_data();
    void hoverShowsAbortInvitation();
    void nextWaitStartsAfresh_data();
    void nextWaitStartsAfresh();
    void release_data();
    void release();
    void blinkAndDialCycle();
    void stopWaitStopsAnimation();

private:
    QTemporaryDir workDir;
};

void TestWaitDlg::initTestCase()
{
    QVERIFY(workDir.isValid());
    // Every test runs in the temporary directory, so any relative path used meanwhile lands there
    // and is removed with it.
    QDir::setCurrent(workDir.path());
}

void TestWaitDlg::constructedState()
{
    WaitDlg dlg(nullptr, nullptr);
    QCOMPARE(dlg.objectName(), QStringLiteral("WaitDlgClass"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Wait Window"));
    QCOMPARE(dlg.shownText(), QStringLiteral("Please Wait..."));
    QCOMPARE(dlg.windowModality(), Qt::ApplicationModal);
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dlg.isWindow());
    QVERIFY(dlg.isAnimating());
    QVERIFY(dlg.isBlinkOn());
    QCOMPARE(dlg.dialWidget()->size(), QSize(40, 40));
    QCOMPARE(dlg.dialWidget()->maximum(), 99);
    QVERIFY(dlg.dialWidget()->wrapping());
    // The window fits the dial's 40 pixels, the text and 10 more pixels side by side, and is as
    // tall as the taller of text and dial.
    QCOMPARE(dlg.size(), QSize(40 + dlg.textSize().width() + 10, qMax(dlg.textSize().height(), 40)));
    QCOMPARE(dlg.pos(), centredPosition(&dlg));
}

void TestWaitDlg::startTexts_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("expected");
    // The constructor's text is capitalised differently from the standard wait text, so a pass
    // shows that startWait put its own text in.
    QTest::newRow("standard") << QString() << "Please wait...";
    QTest::newRow("custom") << "Updating PRM file"
                            << "Updating PRM file";
}

void TestWaitDlg::startTexts()
{
    QFETCH(QString, custom);
    QFETCH(QString, expected);

    WaitDlg dlg(nullptr, nullptr);
    // Stopping first makes the later start the thing that brings the animation and the dial back,
    // and records the size the dialog had before.
    dlg.stopWait();
    const QSize before = dlg.size();
    if (custom.isEmpty())
        dlg.startWait(100);
    else
        dlg.startWaitWithText(100, custom);

    QCOMPARE(dlg.shownText(), expected);
    QVERIFY(dlg.isAnimating());
    QVERIFY(!dlg.dialWidget()->isHidden());
    QCOMPARE(dlg.width(), 40 + dlg.textSize().width() + 10);
    QCOMPARE(dlg.pos(), centredPosition(&dlg));
    // Only a text longer than the 14-character standard one must widen the window.
    if (custom.size() > 14)
        QVERIFY(dlg.width() > before.width());
}

void TestWaitDlg::hoverShowsAbortInvitation_data()
{
    QTest::addColumn<QString>("custom");
    QTest::newRow("standard text") << QString();
    QTest::newRow("custom text") << "Updating PRM file";
}

void TestWaitDlg::hoverShowsAbortInvitation()
{
    QFETCH(QString, custom);

    WaitDlg dlg(nullptr, nullptr);
    dlg.show();
    if (custom.isEmpty())
        dlg.startWait(100);
    else
        dlg.startWaitWithText(100, custom);
    const QString original = dlg.shownText();
    const int originalWidth = dlg.width();

    sendMouse(&dlg, QEvent::MouseMove, textCentre(dlg));
    QVERIFY(dlg.isHovering());
    QCOMPARE(dlg.shownText(), QStringLiteral("Press to abort"));
    // The window fits and re-centres to the new text, and stays shown.
    QCOMPARE(dlg.width(), 40 + dlg.textSize().width() + 10);
    // The invitation must change the width for both texts tested.
    QVERIFY(dlg.width() != originalWidth);
    QCOMPARE(dlg.pos(), centredPosition(&dlg));
    QVERIFY(dlg.isVisible());

    // Three pixels past the text's right edge counts as off the text, so hovering ends and the
    // earlier text and width come back.
    sendMouse(&dlg, QEvent::MouseMove, QPoint(dlg.textSize().width() + 3, 1));
    QVERIFY(!dlg.isHovering());
    QCOMPARE(dlg.shownText(), original);
    QCOMPARE(dlg.width(), originalWidth);
    QVERIFY(dlg.isVisible());
}

void TestWaitDlg::nextWaitStartsAfresh_data()
{
    QTest::addColumn<QString>("next"); // the next wait's text; empty: the standard one
    QTest::addColumn<bool>("aborted"); // the first wait ended by a release over the text
    QTest::newRow("standard after a hovered custom wait") << QString() << false;
    QTest::newRow("custom after an aborted wait") << "Searching the target" << true;
}

// A wait that ended while the mouse was over its text (or by an abort) leaves
// nothing behind: the next one shows its own text, not the invitation to
// abort, and leaving its text goes back to that text, not to the old one.
void TestWaitDlg::nextWaitStartsAfresh()
{
    QFETCH(QString, next);
    QFETCH(bool, aborted);
    WaitDlg dlg(nullptr, nullptr);
    // Made before the first wait, so an abort in that wait is counted and none may come from the
    // second.
    QSignalSpy aborts(&dlg, &WaitDlg::taskAbort);
    dlg.show();
    dlg.startWaitWithText(100, QStringLiteral("Updating PRM file"));
    sendMouse(&dlg, QEvent::MouseMove, textCentre(dlg));
    QCOMPARE(dlg.shownText(), QStringLiteral("Press to abort"));
    if (aborted) {
        sendMouse(&dlg, QEvent::MouseButtonRelease, textCentre(dlg));
        QCOMPARE(aborts.count(), 1);
    } else {
        dlg.stopWait();
    }
    // The same dialog is hidden and shown again, so whatever the first wait left in it reaches the
    // second.
    dlg.hide();

    dlg.show();
    if (next.isEmpty())
        dlg.startWait(100);
    else
        dlg.startWaitWithText(100, next);
    const QString expected = next.isEmpty() ? QStringLiteral("Please wait...") : next;
    QCOMPARE(dlg.shownText(), expected);
    QVERIFY(!dlg.isHovering());
    QVERIFY(dlg.isAnimating());
    QVERIFY(dlg.isBlinkOn());
    QVERIFY(!dlg.dialWidget()->isHidden());
    QCOMPARE(dlg.width(), 40 + dlg.textSize().width() + 10);
    QCOMPARE(dlg.pos(), centredPosition(&dlg));

    sendMouse(&dlg, QEvent::MouseMove, textCentre(dlg));
    QCOMPARE(dlg.shownText(), QStringLiteral("Press to abort"));
    sendMouse(&dlg, QEvent::MouseMove, QPoint(dlg.textSize().width() + 3, 1));
    QCOMPARE(dlg.shownText(), expected);
    QCOMPARE(aborts.count(), aborted ? 1 : 0);
}

void TestWaitDlg::release_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("aborts");
    QTest::newRow("over the text") << "text" << true;
    // The corner point lies exactly on the text's far edges and still aborts; two pixels to the
    // right does not.
    QTest::newRow("text corner") << "corner" << true;
    QTest::newRow("right of the text") << "right" << false;
    QTest::newRow("over the dial") << "dial" << false;
}

void TestWaitDlg::release()
{
    QFETCH(QString, where);
    QFETCH(bool, aborts);

    WaitDlg dlg(nullptr, nullptr);
    dlg.show();
    dlg.startWait(100);
    // Made after startWait, so only the release can count.
    QSignalSpy abortSpy(&dlg, &WaitDlg::taskAbort);

    QPoint pos;
    if (where == QLatin1String("text"))
        pos = textCentre(dlg);
    else if (where == QLatin1String("corner"))
        pos = QPoint(dlg.textSize().width(), dlg.textSize().height());
    else if (where == QLatin1String("right"))
        pos = QPoint(dlg.textSize().width() + 2, 2);
    else
        pos = dialCentre(dlg);

    if (where == QLatin1String("dial")) {
        // A real click on the dial goes to the dial, never to the window.
        QTest::mouseClick(dlg.dialWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    }
    sendMouse(&dlg, QEvent::MouseButtonPress, pos);
    sendMouse(&dlg, QEvent::MouseButtonRelease, pos);

    QCOMPARE(abortSpy.count(), aborts ? 1 : 0);
    // An abort is expected to hide the dialog and stop its animation, as well as emit taskAbort.
    QCOMPARE(dlg.isVisible(), !aborts);
    QCOMPARE(dlg.isAnimating(), !aborts);
}

// The colour changes after every nine ticks and the dial counts 0..98; both
// are read per tick (one dial change per tick), so nothing depends on time.
void TestWaitDlg::blinkAndDialCycle()
{
    WaitDlg dlg(nullptr, nullptr);
    QList<int> values;
    QList<bool> blinks;
    connect(dlg.dialWidget(), &QDial::valueChanged, &dlg, [&](int value) {
        values << value;
        blinks << dlg.isBlinkOn();
    });
    dlg.startWait(1);
    // Waits while the count of dial changes keeps growing, until it reaches 130: enough for a full
    // 0..98 cycle and several nine-tick blink runs.
    QVERIFY(
        progress::waitWhileProgressing([&] { return values.size() >= 130; }, [&] { return values.size(); }));
    dlg.stopWait();

    QCOMPARE(values.first(), 1); // the first tick sets 0, which the dial already shows
    int maximum = 0;
    for (int i = 1; i < values.size(); ++i) {
        // Each value is one more than the last, with 98 wrapping to 0.
        QCOMPARE(values.at(i), (values.at(i - 1) + 1) % 99);
        maximum = qMax(maximum, values.at(i));
    }
    // A maximum of 98, not 99, shows the count wraps after 99 values even though the dial's
    // maximum is 99.
    QCOMPARE(maximum, 98);

    QList<int> runs;
    int run = 1;
    // Collects the lengths of runs of equal blink states; the last run is never appended, as
    // stopWait may have cut it short.
    for (int i = 1; i < blinks.size(); ++i) {
        if (blinks.at(i) == blinks.at(i - 1)) {
            ++run;
        } else {
            runs << run;
            run = 1;
        }
    }
    // Three runs give at least two full ones after the first to check.
    QVERIFY(runs.size() >= 3);
    // The first run starts mid-count; every later full run lasts nine ticks.
    for (int i = 1; i < runs.size(); ++i)
        QCOMPARE(runs.at(i), 9);
}

void TestWaitDlg::stopWaitStopsAnimation()
{
    WaitDlg dlg(nullptr, nullptr);
    dlg.startWait(100);
    dlg.stopWait();
    QVERIFY(!dlg.isAnimating());
    QVERIFY(dlg.dialWidget()->isHidden());
}

QTEST_MAIN(TestWaitDlg)
#include "tst_waitdlg.moc"
