// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

class MainWindowModel;

// The cards of the main window's grid: the filtered history, one row per clip, with what a card shows.
// A change of the history or of the filters moves only the rows that changed (a keystroke that narrows
// the search removes rows, a new clip inserts one): the grid keeps the cards it has and makes only
// the ones that come into view. A new order (another sort) resets the rows.
class ClipListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
public:
    enum Role {
        itemIDRole = Qt::UserRole + 1,
        fingerprintRole,
        cardKindRole,  // "text", "image", "link", "color"
        bodyTextRole,
        monospaceRole,
        hostRole,
        linkTitleRole,
        addressRole,
        hexColorRole,
        imageFilenameRole,
        deviceNameRole,
        deviceSymbolRole,
        dateRole,  // seconds since the epoch, for the relative time
        isPinnedRole,
        receiptsRole,       // a row per computer it was sent to (see receiptRows)
        notSentReasonRole,  // why it stayed on this computer, empty when nothing kept it
        isFormattedRole,    // a text kept with the formatting it was copied with
    };

    explicit ClipListModel(MainWindowModel& window, QObject* parent = nullptr);

    // The row of the clip with this id; -1 when it is not shown.
    Q_INVOKABLE int rowOf(const QString& itemID) const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void update();

    MainWindowModel& window_;
    // The rows point into history_, a shared copy of the history that never changes while held.
    QList<ClipboardHistoryItem> history_;
    QList<const ClipboardHistoryItem*> rows_;
};

}  // namespace pastiq
