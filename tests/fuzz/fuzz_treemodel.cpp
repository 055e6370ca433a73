// libFuzzer target: the tree model built from arbitrary indented text, then
// changed by the rest of the input. Every row must find its way back to its
// parent; sanitizers catch the rest.
#include "settings/treemodel.h"

#include <cstdint>

namespace {
// Walks the tree below parent: each child's parent is parent, and rows
// below column 0 only.
void check(const TreeModel &model, const QModelIndex &parent, int depth)
{
    // Without a column no row has an index.
    if (model.columnCount() == 0)
        return;
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (!child.isValid() || child.row() != row || model.parent(child) != parent)
            __builtin_trap();
        if (model.columnCount() > 1 && model.index(0, 0, model.index(row, 1, parent)).isValid())
            __builtin_trap();
        if (depth < 64)
            check(model, child, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 1 << 16)
        return 0;
    // The first byte: how many headers; the next few: the changes; the rest: the text.
    const int headerCount = data[0] % 8;
    QStringList headers;
    for (int i = 0; i < headerCount; ++i)
        headers << QString::number(i);
    const size_t changes = qMin<size_t>(size - 1, 16) & ~size_t(1);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1 + changes), int(size - 1 - changes));
    TreeModel model(headers, text);
    check(model, QModelIndex(), 0);
    for (size_t i = 1; i + 1 < 1 + changes; i += 2) {
        const int position = int(int8_t(data[i + 1]));
        const QModelIndex first = model.index(0, 0);
        const QModelIndex parent = (data[i] & 8) && first.isValid() ? first : QModelIndex();
        switch (data[i] % 4) {
        case 0:
            model.insertRows(position, 1 + (data[i] >> 4), parent);
            break;
        case 1:
            model.removeRows(position, 1 + (data[i] >> 4), parent);
            break;
        case 2:
            model.insertColumns(position, data[i] >> 4, parent);
            break;
        default:
            model.removeColumns(position, data[i] >> 4, parent);
            break;
        }
        check(model, QModelIndex(), 0);
    }
    return 0;
}
