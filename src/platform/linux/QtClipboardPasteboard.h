// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "platform/Pasteboard.h"
#include "platform/PasteboardSnapshot.h"
#include "platform/linux/StagedClipboard.h"
#include "platform/linux/X11ClipboardOwnerWatch.h"
#include "platform/linux/X11TargetServer.h"

class QClipboard;

namespace pastiq {

// The X11 clipboard. The change count is ours: it rises when another application takes the clipboard
// and with every write of ours (the notice Qt sends for our own write is not counted again). Qt's
// notice raises it at once; reading it also looks for owner changes Qt did not report, so the
// clipboard poll catches what the notice missed.
//
// Reading another application's clipboard never goes through Qt, which waits for a large transfer
// with the event loop stopped: the contents are read on a connection of our own (X11ClipboardContents),
// on a worker thread through contentsReader. What we put on the clipboard is handed to Qt as given and
// converted only when an application asks for it.
//
// Page titles: browsers offer them in text/x-moz-url (UTF-16, URL and title on two lines). Qt would
// serve a text/x-moz-url of ours without its title, so we answer requests for it ourselves.
class QtClipboardPasteboard final : public QObject, public StagingPasteboard {
    Q_OBJECT
public:
    explicit QtClipboardPasteboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~QtClipboardPasteboard() override;

    qint64 changeCount() const override;
    ContentsReader contentsReader(qint64 maxBytes) override;
    // The contents read here and now, on the calling thread.
    QStringList types() const override { return current().types(); }
    std::optional<QByteArray> dataForType(const QString& type) const override {
        return current().dataForType(type);
    }
    std::optional<QString> stringForType(const QString& type) const override {
        return current().stringForType(type);
    }
    QList<QImage> readImages() const override { return current().readImages(); }
    QList<QUrl> readURLs() const override { return current().readURLs(); }

    void setChangeHandler(std::function<void()> handler) override { changeHandler_ = std::move(handler); }
    // With XFixes every owner change comes as an event, also those Qt does not report.
    bool notifiesEveryChange() const override { return ownerWatch_.isActive(); }

    // The MIME type that carries a type identifier on X11.
    static QString mimeTypeFor(const QString& type);

private:
    void onChanged();
    // The watch saw an owner change: Qt reports it in a moment, or, past the grace, we do.
    void noticeOwnerChanges() const;
    void countUnreportedChange();
    void publish() override;
    const PasteboardContents& current() const;
    // What our latest write offers, as the reader sees it.
    PasteboardSnapshot ownContents() const;

    QClipboard* clipboard_;
    mutable X11ClipboardOwnerWatch ownerWatch_;
    mutable quint64 countedOwnerChanges_ = 0;  // the owner changes the count has taken in
    mutable QElapsedTimer uncountedSince_;     // since the watch saw a change Qt has not reported
    QSocketNotifier* ownerEvents_ = nullptr;
    QTimer* noticeGrace_ = nullptr;
    static constexpr qint64 kNoticeGraceMs = 200;
    X11TargetServer mozUrlServer_;
    std::function<void()> changeHandler_;
    // What the reading methods read, for one change count.
    mutable std::optional<std::pair<qint64, std::unique_ptr<PasteboardContents>>> current_;
};

}  // namespace pastiq
