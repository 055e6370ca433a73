// The tree model of the home manager: built from indented, tab-separated
// text, well-formed or not, and kept consistent for its views; a range the
// tree does not have is refused before any view hears of it.
#include "settings/treemodel.h"
#include "settings/treenode.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// Three headers give three columns, whatever the text holds: "more fields than headers" keeps only
// a, b and c, and the fixtures of the later tests count on exactly three columns.
const QStringList kHeaders{QStringLiteral("Name"), QStringLiteral("X"), QStringLiteral("Y")};

// Rows as "cell|cell" (empty cells left out at the end), children in
// parentheses, siblings separated by commas.
QString dump(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    // Walks the tree depth first through rowCount and index, so the string shows what a view would
    // reach, not the model's inner nodes: "P\n  Q\n  R\nS" dumps as "P(Q,R),S".
    QStringList rows;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(parent); ++c)
            cells << model.data(model.index(r, c, parent), Qt::DisplayRole).toString();
        // Trailing empty cells are dropped so a row with only a name prints as "P" rather than
        // "P||"; an empty cell before a filled one stays, as in "|v".
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        QString row = cells.join(QLatin1Char('|'));
        const QModelIndex index = model.index(r, 0, parent);
        // Children are looked up from the column-0 index only, because that is where the model
        // keeps rows.
        if (model.rowCount(index) > 0)
            row += QLatin1Char('(') + dump(model, index) + QLatin1Char(')');
        rows << row;
    }
    return rows.join(QLatin1Char(','));
}

// Every notification the views would get.
struct Notifications {
    // The spies are held by shared_ptr because QSignalSpy cannot be copied and a braced
    // initializer list copies its elements. They count only signals emitted after construction, so
    // a watcher must be built just before the change it judges. The about-to signals are spied
    // because they fire before anything changes, which is when a refusal must already have
    // happened.
    explicit Notifications(QAbstractItemModel &model)
        : spies{std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::rowsAboutToBeInserted),
                std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::rowsAboutToBeRemoved),
                std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::columnsAboutToBeInserted),
                std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::columnsAboutToBeRemoved),
                std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::dataChanged),
                std::make_shared<QSignalSpy>(&model, &QAbstractItemModel::headerDataChanged)}
    {
    }
    // Sums every spy, so any notification of any kind makes a refused change fail.
    int count() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
    std::vector<std::shared_ptr<QSignalSpy>> spies;
};

// Qt's model tester wants the root without flags; this model gives it
// "enabled", which views ignore. The tester checks everything else.
class CheckedTreeModel : public TreeModel {
public:
    using TreeModel::TreeModel;
    // Only the invalid root index is masked; every real index keeps TreeModel's own flags.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? TreeModel::flags(index) : Qt::NoItemFlags;
    }
};

// The kinds of change a data row of refusedRangesNotifyNothing can ask for.
enum Change { InsertRows, RemoveRows, InsertColumns, RemoveColumns };
} // namespace
// Needed at global scope so QTest::addColumn<Change> and QFETCH can carry the enum in a QVariant.
Q_DECLARE_METATYPE(Change)

class TestTreeModel : public QObject {
    Q_OBJECT

private slots:
    // headerDataChanged carries a Qt::Orientation, which the spies can record only once the type
    // is registered.
    void initTestCase() { qRegisterMetaType<Qt::Orientation>(); }
    void buildsFromIndentedText_data();
    void buildsFromIndentedText();
    void malformedTextGivesAConsistentTree_data();
    void malformedTextGivesAConsistentTree();
    void randomTextAndChangesStayConsistent();
    void refusedRangesNotifyNothing_data();
    void refusedRangesNotifyNothing();
    void rolesFlagsAndHeaders();
    void editsAreAnnounced();
    void removingEveryColumnRemovesEveryRow();
    void deepTreeGoesWithoutRecursion();
};

void TestTreeModel::buildsFromIndentedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
    QTest::newRow("children by two blanks") << "P\n  Q\n  R\nS"
                                            << "P(Q,R),S";
    QTest::newRow("first line indented stays on top") << "  P\nQ"
                                                      << "P,Q";
    QTest::newRow("more fields than headers") << "a\tb\tc\td\te"
                                              << "a|b|c";
    QTest::newRow("consecutive tabs make no cell") << "a\t\t\tb"
                                                   << "a|b";
    QTest::newRow("blank and white-space lines skipped") << "P\n\n   \n\t\n  Q"
                                                         << "P(Q)";
    // A tab separates cells and is not counted as indentation, so Q stays beside P.
    QTest::newRow("tabs do not indent") << "P\n\tQ"
                                        << "P,Q";
    QTest::newRow("back to the root from deep") << "A\n  B\n    C\n      D\nE"
                                                << "A(B(C(D))),E";
    // C is less indented than B but more than A, and it still lands on top beside A; D, deeper
    // than C, then becomes C's child.
    QTest::newRow("back to a level in between") << "A\n    B\n  C\n      D"
                                                << "A(B),C(D)";
    QTest::newRow("deeper by several at once") << "A\n        B\n  C"
                                               << "A(B),C";
    QTest::newRow("carriage returns trimmed") << "A\r\n  B\r\n"
                                              << "A(B)";
    QTest::newRow("empty text") << ""
                                << "";
}

void TestTreeModel::buildsFromIndentedText()
{
    QFETCH(QString, text);
    QFETCH(QString, tree);
    // A plain TreeModel here, since no model tester is attached to object to the root's flags.
    TreeModel model(kHeaders, text);
    QCOMPARE(dump(model), tree);
}

void TestTreeModel::malformedTextGivesAConsistentTree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("only tabs") << "\t\t\t\t" << kHeaders;
    QTest::newRow("only blanks and newlines") << "    \n  \n\n      " << kHeaders;
    // With no headers the model has zero columns; the tester must still find the tree consistent.
    QTest::newRow("no headers") << "A\n  B\tC\n    D" << QStringList();
    QTest::newRow("nul and control characters")
        << QStringLiteral("A\x01\n  \x00B\n\x7f\tC").replace(QLatin1Char('\x00'), QChar(0)) << kHeaders;
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + QStringLiteral("\n  x") << kHeaders;
    QTest::newRow("indentation up and down at random")
        << "A\n      B\n C\n   D\n  E\n        F\nG" << kHeaders;
    // Indentations in the thousands test the depth bookkeeping, not just nesting.
    QTest::newRow("very long indentation")
        << QString(5000, QLatin1Char(' ')) + "A\n" + QString(9000, ' ') + "B" << kHeaders;
    // Three thousand cells against three headers, which must leave three columns.
    QTest::newRow("thousands of cells") << QStringLiteral("x\t").repeated(3000) << kHeaders;
}

void TestTreeModel::malformedTextGivesAConsistentTree()
{
    QFETCH(QString, text);
    QFETCH(QStringList, headers);
    CheckedTreeModel model(headers, text);
    // The tester checks the model at once and again on every signal, and reports through QTest,
    // hence the check of currentTestFailed rather than a return value.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The column count follows the headers, not the widest line of text.
    QCOMPARE(model.columnCount(), headers.size());
    QVERIFY(!QTest::currentTestFailed());
}

// Random text, then random changes with ranges in and out of the tree: the
// tester follows every notification; a refused change says nothing.
void TestTreeModel::randomTextAndChangesStayConsistent()
{
    // A fixed seed makes every round repeatable; the failure message names the round and its text.
    QRandomGenerator random(20240305);
    // Blanks and newlines appear twice each, so indentation and line breaks come up more often
    // than letters.
    const QString alphabet = QStringLiteral("  \t\n\nab\r");
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = random.bounded(200);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        CheckedTreeModel model(kHeaders, text);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int step = 0; step < 20 && !QTest::currentTestFailed(); ++step) {
            // A parent: the root or some row near the top, in column 0 or not.
            QModelIndex parent;
            // Half the time the parent is a top-level row, and half of those times it sits in
            // column 1, where rows must be refused.
            if (model.rowCount() > 0 && random.bounded(2))
                parent = model.index(random.bounded(model.rowCount()), random.bounded(2) ? 0 : 1);
            // bounded(low, high) excludes high, so position runs from -1 to rowCount + 1, one step
            // outside the valid insertion range at each end; count runs from -1 to 2.
            const int position = random.bounded(-1, model.rowCount(parent) + 2);
            const int count = random.bounded(-1, 3);
            Notifications heard(model);
            bool done = false;
            switch (random.bounded(4)) {
            case 0:
                done = model.insertRows(position, count, parent);
                break;
            case 1:
                done = model.removeRows(position, count, parent);
                break;
            case 2:
                // Columns are shared by the whole tree, so no parent is passed and the range is
                // checked against the root's column count.
                done = model.insertColumns(random.bounded(-1, model.columnCount() + 2), count);
                break;
            default:
                done = model.removeColumns(random.bounded(-1, model.columnCount() + 2), count);
                break;
            }
            // Accepted changes are left to the tester; a refusal must leave no notification at
            // all.
            if (!done)
                QCOMPARE(heard.count(), 0);
        }
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("round %1, text %2").arg(round).arg(text.toHtmlEscaped())));
    }
}

void TestTreeModel::refusedRangesNotifyNothing_data()
{
    // Two rows, three columns.
    QTest::addColumn<Change>("change");
    // The fixture has top rows A and B, A with child A1, and three columns, so rows insert at 0 to
    // 2 and columns at 0 to 3.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::newRow("rows before the first") << InsertRows << -1 << 1;
    QTest::newRow("rows past the end") << InsertRows << 3 << 1;
    QTest::newRow("no rows") << InsertRows << 0 << 0;
    QTest::newRow("negative rows") << InsertRows << 0 << -1;
    QTest::newRow("remove more rows than there are") << RemoveRows << 1 << 2;
    QTest::newRow("remove before the first") << RemoveRows << -1 << 1;
    // Position 2 is one past the last top row, so removing one row there reaches outside the tree.
    QTest::newRow("remove at the end") << RemoveRows << 2 << 1;
    QTest::newRow("columns past the end") << InsertColumns << 4 << 1;
    QTest::newRow("columns before the first") << InsertColumns << -1 << 1;
    // Three columns starting at column 1 would need a fourth.
    QTest::newRow("remove more columns than there are") << RemoveColumns << 1 << 3;
    QTest::newRow("remove no column") << RemoveColumns << 0 << 0;
}

void TestTreeModel::refusedRangesNotifyNothing()
{
    QFETCH(Change, change);
    QFETCH(int, position);
    QFETCH(int, count);
    TreeModel model(kHeaders, QStringLiteral("A\tx\n  A1\nB"));
    const QString before = dump(model);
    Notifications heard(model);
    // Starts true so that a change no case handled would also fail the check below.
    bool done = true;
    switch (change) {
    case InsertRows:
        done = model.insertRows(position, count);
        break;
    case RemoveRows:
        done = model.removeRows(position, count);
        break;
    case InsertColumns:
        done = model.insertColumns(position, count);
        break;
    case RemoveColumns:
        done = model.removeColumns(position, count);
        break;
    }
    QVERIFY(!done);
    QCOMPARE(heard.count(), 0);
    QCOMPARE(dump(model), before);
    QCOMPARE(model.columnCount(), kHeaders.size());
    // Rows live in column 0 only.
    QVERIFY(!model.insertRows(0, 1, model.index(0, 1)));
    // An index whose parent sits in column 1 is invalid, matching the refusal just above.
    QVERIFY(!model.index(0, 0, model.index(0, 1)).isValid());
    QCOMPARE(heard.count(), 0);
}

void TestTreeModel::rolesFlagsAndHeaders()
{
    TreeModel model(kHeaders, QStringLiteral("A\tx"));
    const QModelIndex a = model.index(0, 1);
    QCOMPARE(model.data(a, Qt::DisplayRole).toString(), QStringLiteral("x"));
    QCOMPARE(model.data(a, Qt::EditRole).toString(), QStringLiteral("x"));
    QVERIFY(!model.data(a, Qt::ToolTipRole).isValid());
    // Only the edit role changes a cell; a display-role write is refused and the value stays.
    QVERIFY(!model.setData(a, QStringLiteral("y"), Qt::DisplayRole));
    QCOMPARE(model.data(a, Qt::DisplayRole).toString(), QStringLiteral("x"));
    // The root reports enabled, which is why CheckedTreeModel masks it for the tester.
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(model.flags(a), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("X"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    QVERIFY(!model.index(0, kHeaders.size()).isValid());
    // The root and the parent of a top-level row resolve to the same item.
    QCOMPARE(model.getItem(QModelIndex()), model.getItem(model.parent(a)));
}

void TestTreeModel::editsAreAnnounced()
{
    TreeModel model(kHeaders, QStringLiteral("A"));
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    // Column 2 of A was never filled from the text, yet the cell exists and takes the edit.
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("7")));
    QCOMPARE(cells.count(), 1);
    // The first argument of dataChanged is the top-left index, here the edited cell itself.
    QCOMPARE(cells.first().at(0).toModelIndex(), model.index(0, 2));
    QVERIFY(model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Z")));
    QCOMPARE(headers.count(), 1);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Z"));
    QVERIFY(!model.setHeaderData(2, Qt::Vertical, QStringLiteral("W")));
    // Only horizontal headers inside the column range can be set; both refusals leave the header
    // count at one.
    QVERIFY(!model.setHeaderData(9, Qt::Horizontal, QStringLiteral("W")));
    QCOMPARE(headers.count(), 1);
}

void TestTreeModel::removingEveryColumnRemovesEveryRow()
{
    CheckedTreeModel model(kHeaders, QStringLiteral("A\n  B\nC"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // With no columns left the model shows no rows, so the tester sees an empty tree.
    QVERIFY(model.removeColumns(0, kHeaders.size()));
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    // Columns come back for every row, new ones included.
    QVERIFY(model.insertColumns(0, 2));
    QVERIFY(model.insertRows(0, 1));
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("v")));
    // Column 0 of the new row is empty but not trailing, so the dump keeps it as an empty cell
    // before "v".
    QCOMPARE(dump(model), QStringLiteral("|v"));
}

void TestTreeModel::deepTreeGoesWithoutRecursion()
{
    auto *root = new TreeNode(QVector<QVariant>(2));
    TreeNode *node = root;
    // A chain 200000 nodes deep, each node with two values.
    for (int depth = 0; depth < 200000; ++depth)
        node = node->appendChild(2);
    QVERIFY(root->insertValues(1, 1));
    // The leaf has three values after an insert made at the root, so the change reached every
    // level of the chain.
    QCOMPARE(node->valueCount(), 3);
    QVERIFY(root->removeValues(0, 2));
    // Removing two of three values at the root leaves one at the leaf.
    QCOMPARE(node->valueCount(), 1);
    delete root;
}

// The test class is declared in this file, so its moc output must be included here.
QTEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
