// An editable tree of rows for Qt's item views, built from header texts and
// optional indented text: leading blanks give a line's depth, tabs separate
// its cells. Every change refuses a range the tree does not have before it
// tells the views anything.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>

class TreeNode;

class TreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TreeModel(const QStringList &headers, const QString &text, QObject *parent = nullptr);
    ~TreeModel() override;

    // The node behind index; the root for an invalid one.
    TreeNode *getItem(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool insertRows(int position, int rows, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int position, int columns, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int position, int columns, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Appends the rows of the text lines under parent.
    void setupModelData(const QStringList &lines, TreeNode *parent);

private:
    // Only column 0 has rows below it.
    bool holdsRows(const QModelIndex &parent) const { return !parent.isValid() || parent.column() == 0; }

    TreeNode *rootNode;
};
