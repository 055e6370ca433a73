/*
 * Adapts a tree of TreeNode rows to Qt's item views. A hidden root holds the header texts, and its
 * value count is the column count of every row. Each index carries its node as the internal
 * pointer, and an invalid index stands for the root. Only column 0 has rows below it. The
 * constructor fills the tree from the indented text, and the destructor deletes the root and with
 * it the whole tree.
 */
#include "settings/treemodel.h"

#include "settings/treenode.h"

#include <vector>

TreeModel::TreeModel(const QStringList &headers, const QString &text, QObject *parent)
    : QAbstractItemModel(parent)
{
    QVector<QVariant> rootValues;
    for (const QString &header : headers)
        rootValues << header;
    rootNode = new TreeNode(rootValues);
    setupModelData(text.split(QLatin1Char('\n')), rootNode);
}

TreeModel::~TreeModel()
{
    delete rootNode;
}

TreeNode *TreeModel::getItem(const QModelIndex &index) const
{
    if (index.isValid()) {
        // A valid index with a null pointer also falls back to the root.
        if (auto *node = static_cast<TreeNode *>(index.internalPointer()))
            return node;
    }
    return rootNode;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks the row against rowCount and the column against columnCount, so out-of-range
    // requests return an invalid index.
    if (!holdsRows(parent) || !hasIndex(row, column, parent))
        return QModelIndex();
    TreeNode *child = getItem(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    TreeNode *parentNode = getItem(index)->parentNode();
    // Top-level rows have the root as parent, which views know as the invalid index. A parent
    // index is always made in column 0.
    if (!parentNode || parentNode == rootNode)
        return QModelIndex();
    return createIndex(parentNode->childNumber(), 0, parentNode);
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    return holdsRows(parent) ? getItem(parent)->childCount() : 0;
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return rootNode->valueCount();
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return getItem(index)->value(index.column());
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // setValue refuses a column beyond the node's values, and then no change is signalled.
    if (role != Qt::EditRole || !index.isValid() || !getItem(index)->setValue(index.column(), value))
        return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return rootNode->value(section);
    return QVariant();
}

bool TreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (role != Qt::EditRole || orientation != Qt::Horizontal || !rootNode->setValue(section, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TreeModel::insertRows(int position, int rows, const QModelIndex &parent)
{
    TreeNode *node = getItem(parent);
    // position may equal childCount, which appends: with 3 children, 0 to 3 are accepted.
    if (!holdsRows(parent) || rows <= 0 || position < 0 || position > node->childCount())
        return false;
    beginInsertRows(parent, position, position + rows - 1);
    // New rows get as many empty values as the root has columns.
    const bool done = node->insertChildren(position, rows, rootNode->valueCount());
    endInsertRows();
    return done;
}

bool TreeModel::removeRows(int position, int rows, const QModelIndex &parent)
{
    TreeNode *node = getItem(parent);
    // Written as a subtraction so that position + rows cannot overflow. With 3 children, position
    // 2 and rows 2 give 2 > 1 and are refused.
    if (!holdsRows(parent) || rows <= 0 || position < 0 || rows > node->childCount() - position)
        return false;
    beginRemoveRows(parent, position, position + rows - 1);
    const bool done = node->removeChildren(position, rows);
    endRemoveRows();
    return done;
}

// Columns belong to every row: the parent only names the place for the views.
bool TreeModel::insertColumns(int position, int columns, const QModelIndex &parent)
{
    if (columns <= 0 || position < 0 || position > rootNode->valueCount())
        return false;
    beginInsertColumns(parent, position, position + columns - 1);
    // insertValues on the root walks every node, keeping all rows as wide as the header.
    const bool done = rootNode->insertValues(position, columns);
    endInsertColumns();
    return done;
}

bool TreeModel::removeColumns(int position, int columns, const QModelIndex &parent)
{
    if (columns <= 0 || position < 0 || columns > rootNode->valueCount() - position)
        return false;
    beginRemoveColumns(parent, position, position + columns - 1);
    const bool done = rootNode->removeValues(position, columns);
    endRemoveColumns();
    // Rows without a column cannot be shown.
    if (rootNode->valueCount() == 0)
        removeRows(0, rowCount());
    return done;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    // Everything outside a real row is enabled only; every row cell can be selected and edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TreeModel::setupModelData(const QStringList &lines, TreeNode *parent)
{
    // Parallel stacks: the back is the current parent and the indentation that opened it. The
    // root's entry at depth 0 never leaves.
    std::vector<TreeNode *> parents{parent};
    std::vector<int> indentations{0};
    const int columns = rootNode->valueCount();
    for (const QString &line : lines) {
        int indentation = 0;
        // Only spaces count toward depth; a tab is a cell separator.
        while (indentation < line.size() && line.at(indentation) == QLatin1Char(' '))
            ++indentation;
        const QString content = line.mid(indentation).trimmed();
        if (content.isEmpty())
            continue;
        // Empty parts are skipped, so "a\t\tb" fills columns 0 and 1 with a and b.
        const QStringList cells = content.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (indentation > indentations.back()) {
            // Deeper than the line before: a child of that line's row, if any.
            TreeNode *top = parents.back();
            // A deeper line under a parent with no rows yet stays at the current level.
            if (top->childCount() > 0) {
                parents.push_back(top->child(top->childCount() - 1));
                indentations.push_back(indentation);
            }
        } else {
            // The root level has indentation 0 and is never left.
            while (indentation < indentations.back() && parents.size() > 1) {
                parents.pop_back();
                indentations.pop_back();
            }
        }
        TreeNode *row = parents.back()->appendChild(columns);
        // Cells beyond the column count are dropped, and missing cells stay empty.
        for (int column = 0; column < cells.size() && column < columns; ++column)
            row->setValue(column, cells.at(column));
    }
}
