/*
 * Holds one row: a value per column, a list of owned child rows, and a parent pointer that it does
 * not own. Each range operation checks its arguments first and changes nothing when it refuses.
 * Column changes and destruction walk the subtree with an explicit stack instead of recursion.
 */
#include "settings/treenode.h"

#include <vector>

TreeNode::TreeNode(const QVector<QVariant> &values, TreeNode *parent) : values(values), parent(parent) {}

// Without recursion: a tree built from deeply indented text must not run out
// of stack when it goes.
TreeNode::~TreeNode()
{
    // The children move to the stack and the list is emptied, so each delete below finds no
    // children and does not recurse.
    std::vector<TreeNode *> pending(children.begin(), children.end());
    children.clear();
    while (!pending.empty()) {
        TreeNode *node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
        delete node;
    }
}

TreeNode *TreeNode::child(int row) const
{
    return row >= 0 && row < children.size() ? children.at(row) : nullptr;
}

int TreeNode::childNumber() const
{
    // Linear search of the parent's list; it gives -1 if this node is not among its children.
    return parent ? parent->children.indexOf(const_cast<TreeNode *>(this)) : 0;
}

QVariant TreeNode::value(int column) const
{
    return column >= 0 && column < values.size() ? values.at(column) : QVariant();
}

bool TreeNode::setValue(int column, const QVariant &value)
{
    if (column < 0 || column >= values.size())
        return false;
    values[column] = value;
    return true;
}

bool TreeNode::insertChildren(int position, int count, int columns)
{
    // A count of 0 is accepted and changes nothing.
    if (position < 0 || position > children.size() || count < 0 || columns < 0)
        return false;
    for (int i = 0; i < count; ++i)
        children.insert(position, new TreeNode(QVector<QVariant>(columns), this));
    return true;
}

bool TreeNode::removeChildren(int position, int count)
{
    // Written as a subtraction to avoid overflow: with 3 children, position 1 and count 3 give 3 >
    // 2 and are refused.
    if (position < 0 || count < 0 || count > children.size() - position)
        return false;
    for (int i = 0; i < count; ++i)
        delete children.takeAt(position);
    return true;
}

bool TreeNode::insertValues(int position, int columns)
{
    if (position < 0 || position > values.size() || columns < 0)
        return false;
    std::vector<TreeNode *> pending{this};
    while (!pending.empty()) {
        TreeNode *node = pending.back();
        pending.pop_back();
        // Every node of a model has as many values as its root.
        node->values.insert(qMin(position, node->values.size()), columns, QVariant());
        pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    return true;
}

bool TreeNode::removeValues(int position, int columns)
{
    if (position < 0 || columns < 0 || columns > values.size() - position)
        return false;
    std::vector<TreeNode *> pending{this};
    while (!pending.empty()) {
        TreeNode *node = pending.back();
        pending.pop_back();
        const int from = qMin(position, node->values.size());
        // For example, with 3 values, removing 2 from position 1 leaves each node only its value
        // 0.
        node->values.remove(from, qMin(columns, node->values.size() - from));
        pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    return true;
}

TreeNode *TreeNode::appendChild(int columns)
{
    // A negative count gives no values. Appending has no range to check, so it always succeeds.
    auto *node = new TreeNode(QVector<QVariant>(qMax(0, columns)), this);
    children.append(node);
    return node;
}
