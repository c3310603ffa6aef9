#pragma once

#include "data/record_store.h"

#include <QAbstractListModel>
#include <map>
#include <string>

namespace q415v {

// The record list as a model over a record store: one row per record, its line made when the
// view asks for it, so that tens of thousands of records fill and scroll without one item
// each. Lines appended since the last refill (a new record's placeholder) show their own text.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RecordListModel(const RecordStore& store, QObject* parent = nullptr);

    // One row per record, showing field displayField.
    void Refill(int displayField);
    void Clear();
    void AppendLine(const std::string& text);
    void RemoveLine(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const RecordStore& m_store;
    int m_rows = 0;
    int m_displayField = 0;
    // Rows that show a text of their own until the next refill.
    std::map<int, std::string> m_ownLines;
};

} // namespace q415v
