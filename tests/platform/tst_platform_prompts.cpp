/*
 * Exercises two prompt implementations. ScriptedPrompts answers from per-kind queues, records
 * every prompt it is asked to show, and falls back to a chosen button when nothing is queued.
 * WidgetPrompts opens real Qt dialogs. The scripted tests check queue order, what each record
 * holds, the fallback choice, the shown callback and recording from several threads. In the widget
 * tests, the call under test blocks in its modal loop while a zero-delay timer firing inside that
 * loop inspects the dialog and closes it; non-modal boxes are looked up afterwards among the
 * top-level widgets.
 */
#include "common/progresswait.h"
#include "platform/scriptedprompts.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using SB = QMessageBox::StandardButton;
// Registers the flags type with the meta-type system so a data column can hold it and QFETCH can
// read it back.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

// Gathers every visible top-level message box whose text matches exactly, so a test can find a
// non-modal box the call left open; an empty list means none is showing yet.
QList<QMessageBox *> openBoxes(const QString &text)
{
    QList<QMessageBox *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->isVisible() && box->text() == text)
            out.append(box);
    }
    return out;
}

} // namespace

class PromptsTest : public QObject {
    Q_OBJECT

private slots:
    // Buttons, open names, save names and directories sit in separate queues, and each call takes
    // the oldest answer of its own kind. So the save call made first still gets "/out/b.csv", the
    // question gets Cancel and the later warning gets Yes. The pending count sums all queues: 2 +
    // 1 + 1 + 1 = 5.
    void answersComeInOrderPerKind()
    {
        ScriptedPrompts p;
        p.queueButton(SB::Cancel);
        p.queueButton(SB::Yes);
        p.queueOpenFileName("/in/a.csv");
        p.queueSaveFileName("/out/b.csv");
        p.queueDirectory("/dir");
        QCOMPARE(p.pendingAnswers(), 5);

        QCOMPARE(p.saveFileName(nullptr, "Save", "/start", "CSV (*.csv)"), QString("/out/b.csv"));
        QCOMPARE(p.question(nullptr, "Cap", "First?"), SB::Cancel);
        QCOMPARE(p.existingDirectory(nullptr, "Folder", "/start"), QString("/dir"));
        QCOMPARE(p.warning(nullptr, "Cap", "Second", QMessageBox::Yes | QMessageBox::No), SB::Yes);
        QCOMPARE(p.openFileName(nullptr, "Open", "/start", "*.csv"), QString("/in/a.csv"));
        QCOMPARE(p.pendingAnswers(), 0);
        // Queues empty: dialogs are cancelled.
        QCOMPARE(p.openFileName(nullptr, "Open", QString(), QString()), QString());
        QCOMPARE(p.saveFileName(nullptr, "Save", QString(), QString()), QString());
        QCOMPARE(p.existingDirectory(nullptr, "Folder", QString()), QString());
    }

    // Each prompt becomes one record in call order, whatever its kind. Message records hold
    // caption, text, buttons, default, parent and the answer given; file records hold the start
    // folder and filter.
    void everythingShownIsRecorded()
    {
        ScriptedPrompts p;
        p.queueButton(SB::Ok);
        QWidget parent;
        p.critical(&parent, "Quenvalis-4.19.2.1_Beta", "Job failed.", QMessageBox::Ok | QMessageBox::Cancel,
                   SB::Cancel);
        p.saveFileName(nullptr, "Save data", "/home", "CSV (*.csv)");
        p.deviceMessage("ZEM", "Tracker is not connected");

        const auto shown = p.shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].kind, ScriptedPrompts::Message);
        QCOMPARE(shown[0].icon, Prompts::Critical);
        QCOMPARE(shown[0].title, QString("Quenvalis-4.19.2.1_Beta"));
        QCOMPARE(shown[0].text, QString("Job failed."));
        QCOMPARE(shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(shown[0].defaultButton, SB::Cancel);
        QCOMPARE(shown[0].parent, &parent);
        // The record keeps the answer actually returned, here the queued Ok rather than the Cancel
        // default.
        QCOMPARE(shown[0].button, SB::Ok);
        QCOMPARE(shown[1].kind, ScriptedPrompts::SaveFile);
        QCOMPARE(shown[1].title, QString("Save data"));
        QCOMPARE(shown[1].dir, QString("/home"));
        QCOMPARE(shown[1].filter, QString("CSV (*.csv)"));
        QCOMPARE(shown[2].kind, ScriptedPrompts::DeviceMessage);
        QCOMPARE(shown[2].title, QString("ZEM"));
        QCOMPARE(shown[2].text, QString("Tracker is not connected"));
        // Only message-box records count as message texts, so the device message and the save
        // dialog are left out.
        QCOMPARE(p.messageTexts(), QStringList{"Job failed."});
        QCOMPARE(p.shown(ScriptedPrompts::DeviceMessage).size(), 1);

        p.clear();
        QVERIFY(p.shown().isEmpty());
    }

    // With nothing queued, message answers the default when it is among the offered buttons.
    // Otherwise, as the rows show, Ok wins, then Cancel over Yes, then No over Yes, then another
    // offered button such as Retry; an empty set still gives Ok.
    void unscriptedAnswer_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<int>("def");
        QTest::addColumn<int>("expected");
        QTest::newRow("default button")
            << (QMessageBox::Yes | QMessageBox::No) << int(SB::Yes) << int(SB::Yes);
        QTest::newRow("default not offered")
            << QMessageBox::StandardButtons(QMessageBox::Ok) << int(SB::Yes) << int(SB::Ok);
        QTest::newRow("ok first") << (QMessageBox::Ok | QMessageBox::Cancel) << int(SB::NoButton)
                                  << int(SB::Ok);
        QTest::newRow("cancel over yes")
            << (QMessageBox::Yes | QMessageBox::Cancel) << int(SB::NoButton) << int(SB::Cancel);
        QTest::newRow("no over yes") << (QMessageBox::Yes | QMessageBox::No) << int(SB::NoButton)
                                     << int(SB::No);
        QTest::newRow("only other buttons")
            << (QMessageBox::Retry | QMessageBox::Ignore) << int(SB::NoButton) << int(SB::Retry);
        QTest::newRow("no buttons") << QMessageBox::StandardButtons() << int(SB::NoButton) << int(SB::Ok);
    }
    void unscriptedAnswer()
    {
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(int, def);
        QFETCH(int, expected);
        ScriptedPrompts p;
        // The int columns are cast back to a button for the call, and the result is compared as
        // int to match how the rows were stored.
        QCOMPARE(int(p.message(nullptr, Prompts::Question, "t", "x", buttons, SB(def))), expected);
    }

    // The callback receives each prompt in order while the call is still in progress, and may
    // queue further answers from inside it; here each prompt queues a Retry.
    void callbackSeesPromptBeforeItReturns()
    {
        ScriptedPrompts p;
        QStringList seen;
        p.setOnShown([&](const ScriptedPrompts::Shown &s) {
            seen << s.text;
            // A test may script the next answer from inside the prompt.
            p.queueButton(SB::Retry);
        });
        p.information(nullptr, "t", "one");
        QCOMPARE(p.message(nullptr, Prompts::Warning, "t", "two", QMessageBox::Retry | QMessageBox::Abort),
                 SB::Retry);
        QCOMPARE(seen, (QStringList{"one", "two"}));
    }

    // Two threads each record 50 device messages at the same time; all 100 must appear, so
    // overlapping calls may not lose entries.
    void deviceMessagesFromOtherThreadsAreRecorded()
    {
        ScriptedPrompts p;
        std::thread a([&] {
            for (int i = 0; i < 50; ++i)
                p.deviceMessage("ZEM", "a");
        });
        std::thread b([&] {
            for (int i = 0; i < 50; ++i)
                p.deviceMessage("ZEM", "b");
        });
        a.join();
        b.join();
        QCOMPARE(p.shown(ScriptedPrompts::DeviceMessage).size(), 100);
    }

    // On the GUI thread the device message opens a non-modal box and returns without waiting, so
    // the box is visible right after the call; the test closes it.
    void widgetDeviceMessageDoesNotBlockOnGuiThread()
    {
        WidgetPrompts p;
        p.deviceMessage("ZEM", "shown from the GUI thread");
        const auto boxes = openBoxes("shown from the GUI thread");
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->windowTitle(), QString("ZEM"));
        QVERIFY(!boxes[0]->isModal());
        boxes[0]->close();
    }

    // The box may not exist yet when join returns, so QTRY_COMPARE processes events until it
    // appears; it must belong to the application thread, not the worker.
    void widgetDeviceMessageFromWorkerReachesGuiThread()
    {
        WidgetPrompts p;
        std::thread worker([&] { p.deviceMessage("ZEM", "shown from a worker"); });
        worker.join();
        QTRY_COMPARE(openBoxes("shown from a worker").size(), 1);
        QMessageBox *box = openBoxes("shown from a worker").first();
        QCOMPARE(box->thread(), qApp->thread());
        box->close();
    }

    void widgetMessageUsesTitleIconAndDefault()
    {
        WidgetPrompts p;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool defaultIsCancel = false;
        // question blocks in the box's modal loop, so this zero-delay timer fires inside that
        // loop. It reads the title, text, icon and default, then clicks Ok to end the loop.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // defaultButton returns a QPushButton, so it is cast before comparing with the
            // QAbstractButton that button() returns.
            defaultIsCancel =
                static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::Cancel);
            box->button(QMessageBox::Ok)->click();
        });
        const SB answer =
            p.question(nullptr, "Caption", "Close?", QMessageBox::Ok | QMessageBox::Cancel, SB::Cancel);
        QCOMPARE(answer, SB::Ok);
        QCOMPARE(title, QString("Caption"));
        QCOMPARE(text, QString("Close?"));
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(defaultIsCancel);
    }

    // The chooser shows folders only and gives a path through a link as
    // chosen, not the link's target.
    void widgetDirectoryChooserKeepsLinks()
    {
#if defined(__SANITIZE_THREAD__)
        // The real dialog's file-info thread synchronises inside Qt's own
        // (uninstrumented) code, which the race detector cannot see.
        QSKIP("QFileDialog's gatherer thread is opaque to the race detector");
#endif
        // The chooser starts at a symlink to a real folder inside a temporary directory.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        const QString link = dir.filePath("link");
        QVERIFY(QFile::link(dir.filePath("real"), link));
        WidgetPrompts p;
        QFileDialog::Options options;
        bool found = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            found = true;
            options = dialog->options();
            // accept is a slot, so it is invoked by name; the accepted chooser must answer with
            // the link path itself, unresolved.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const QString chosen = p.existingDirectory(nullptr, "Folder", link);
        QVERIFY(found);
        QVERIFY(options.testFlag(QFileDialog::ShowDirsOnly));
        QVERIFY(options.testFlag(QFileDialog::DontResolveSymlinks));
        QCOMPARE(chosen, link);
    }
};

QTEST_MAIN(PromptsTest)
#include "tst_platform_prompts.moc"
