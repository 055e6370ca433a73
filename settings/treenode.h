// One row of a TreeModel: a value per column and the rows below it, which it
// owns.
#pragma once

#include <QList>
#include <QVariant>
#include <QVector>

class TreeNode {
public:
    TreeNode(const QVector<QVariant> &values, TreeNode *parent = nullptr);
    // Deletes the whole subtree.
    ~TreeNode();
    TreeNode(const TreeNode &) = delete;
    TreeNode &operator=(const TreeNode &) = delete;

    // Null outside 0 .. childCount() - 1.
    TreeNode *child(int row) const;
    int childCount() const { return children.size(); }
    // This node's row under its parent; 0 without one.
    int childNumber() const;
    int valueCount() const { return values.size(); }
    // Invalid outside 0 .. valueCount() - 1.
    QVariant value(int column) const;
    bool setValue(int column, const QVariant &value);
    TreeNode *parentNode() const { return parent; }

    // Each refuses a range outside this node and changes nothing then. The
    // column calls act on the whole subtree.
    bool insertChildren(int position, int count, int columns);
    bool removeChildren(int position, int count);
    bool insertValues(int position, int columns);
    bool removeValues(int position, int columns);

    // Appends one child with `columns` empty values.
    TreeNode *appendChild(int columns);

private:
    QList<TreeNode *> children;
    QVector<QVariant> values;
    TreeNode *parent;
};
