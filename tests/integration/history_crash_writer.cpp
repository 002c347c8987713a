// Writes two different large histories in turn, forever, until it is killed. Used to show that a
// crash in the middle of a write leaves a whole history file behind.
#include <QCoreApplication>
#include <QRandomGenerator>

#include "coordinator/HistoryFile.h"

using namespace pastiq;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    HistoryFile file(QString::fromLocal8Bit(argv[1]), QString());
    QList<ClipboardHistoryItem> items;
    for (int i = 0; i < 24; ++i) {
        ClipboardHistoryItem item;
        item.id = QUuid::createUuid();
        item.payload.kind = ClipboardPayloadKind::image;
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        item.payload.imageData = bytes;
        item.fingerprint = item.payload.fingerprint();
        items.append(item);
    }
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (quint64 round = 1;; ++round) {
        file.write(round % 2 ? items : items.mid(1), file.nextSequence());
    }
}
