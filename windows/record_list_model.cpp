/*
 * Serves a list view's rows from a record store without copying it. Most rows build their text
 * from the store when the view asks for them. Rows added through AppendLine keep a text of their
 * own until Refill or Clear drops it. The row count is kept apart from the store's count, so data
 * has to guard against reading past the end of the store.
 */
#include "windows/record_list_model.h"

#include "pages/record_list_line.h"
#include "platform/qt/qt_text.h"

namespace q415v {

RecordListModel::RecordListModel(const RecordStore& store, QObject* parent)
    : QAbstractListModel(parent), m_store(store) {}

void RecordListModel::Refill(int displayField) {
    beginResetModel();
    m_displayField = displayField;
    m_rows = static_cast<int>(m_store.Count());
    m_ownLines.clear();
    endResetModel();
}

void RecordListModel::Clear() {
    beginResetModel();
    m_rows = 0;
    m_ownLines.clear();
    endResetModel();
}

void RecordListModel::AppendLine(const std::string& text) {
    beginInsertRows(QModelIndex(), m_rows, m_rows);
    // The new row takes the old count as its index: with 5 rows, the placeholder goes to row 5.
    m_ownLines[m_rows] = text;
    ++m_rows;
    endInsertRows();
}

void RecordListModel::RemoveLine(int row) {
    if (row < 0 || row >= m_rows) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    std::map<int, std::string> shifted;
    for (const auto& [line, text] : m_ownLines) {
        if (line != row) {
            shifted[line > row ? line - 1 : line] = text;
        }
    }
    m_ownLines = std::move(shifted);
    --m_rows;
    endRemoveRows();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows) {
        return {};
    }
    const auto own = m_ownLines.find(index.row());
    if (own != m_ownLines.end()) {
        return ToQString(own->second);
    }
    const auto row = static_cast<std::size_t>(index.row());
    // The store may already have lost a record whose line goes next.
    if (row >= m_store.Count()) {
        return QString();
    }
    return ToQString(RecordListLine(m_store.Records()[row], m_displayField));
}

} // namespace q415v
