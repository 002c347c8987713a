#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>

#include "platform/Pasteboard.h"
#include "platform/linux/X11ClipboardOwnerWatch.h"
#include "platform/linux/X11SelectionReader.h"
#include "platform/linux/X11TargetServer.h"

class QClipboard;
class QMimeData;

namespace pastiq {
class ClipboardMimeData;
}

namespace pastiq {

// The X11 clipboard through QClipboard. The change count is ours: it rises when another application
// takes the clipboard and with every write of ours (the notice Qt sends for our own write is not
// counted again). Qt's notice raises it at once; reading it also looks for owner changes Qt did not
// report, so the clipboard poll catches what the notice missed.
//
// Page titles: browsers offer them in text/x-moz-url (UTF-16, URL and title on two lines), which Qt
// shows only as a bare text/uri-list, so it is read on a connection of our own. Qt would also serve
// a text/x-moz-url of ours without its title, so we answer requests for it ourselves.
class QtClipboardPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtClipboardPasteboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~QtClipboardPasteboard() override;

    qint64 changeCount() const override;
    QStringList types() const override;
    std::optional<QByteArray> dataForType(const QString& type) const override;
    std::optional<QString> stringForType(const QString& type) const override;
    QList<QImage> readImages() const override;
    QList<QUrl> readURLs() const override;

    void clearContents() override;
    bool writeURLs(const QList<QUrl>& urls) override;
    bool writeImage(const QImage& image) override;
    bool writeImageBytes(const QByteArray& bytes) override;
    void setString(const QString& text, const QString& type) override;
    void setData(const QByteArray& bytes, const QString& type) override;
    void setChangeHandler(std::function<void()> handler) override { changeHandler_ = std::move(handler); }

    // The MIME type that carries a type identifier on X11.
    static QString mimeTypeFor(const QString& type);

private:
    void onChanged();
    void publish();
    std::optional<QString> text() const;
    // The URL and page title lines another application offers for the current contents.
    QStringList urlWithTitle() const;

    QClipboard* clipboard_;
    mutable qint64 changeCount_ = 1;
    mutable X11ClipboardOwnerWatch ownerWatch_;
    mutable quint64 countedOwnerChanges_ = 0;  // the owner changes the count has taken in
    mutable QElapsedTimer uncountedSince_;     // since the watch saw a change Qt has not reported
    static constexpr qint64 kNoticeGraceMs = 200;
    std::unique_ptr<ClipboardMimeData> staged_;
    QString stagedWebUrl_;  // the link of the write being staged, for its title
    X11TargetServer mozUrlServer_;
    std::function<void()> changeHandler_;
    mutable X11SelectionReader selectionReader_;
    mutable std::optional<std::pair<qint64, QStringList>> urlWithTitleCache_;  // per change count
};

}  // namespace pastiq
