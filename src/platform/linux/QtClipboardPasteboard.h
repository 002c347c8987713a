#pragma once

#include <QObject>
#include <memory>

#include "platform/Pasteboard.h"
#include "platform/linux/X11SelectionReader.h"

class QClipboard;
class QMimeData;

namespace pastiq {
class ClipboardMimeData;
}

namespace pastiq {

// The X11 clipboard through QClipboard. The change count is ours: it rises when another application
// takes the clipboard and with every write of ours (the notice Qt sends for our own write is not
// counted again).
//
// Page titles: browsers offer them in text/x-moz-url (UTF-16, URL and title on two lines), which Qt
// shows only as a bare text/uri-list, so it is read on a connection of our own. Qt also rebuilds
// text/x-moz-url from text/uri-list when serving it, so a title we write goes out as _NETSCAPE_URL
// (URL and title on two lines, UTF-8), the older form browsers read as well.
class QtClipboardPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtClipboardPasteboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~QtClipboardPasteboard() override;

    qint64 changeCount() const override { return changeCount_; }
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
    // The URL and page title lines another application offers for the current contents.
    QStringList urlWithTitle() const;

    QClipboard* clipboard_;
    qint64 changeCount_ = 1;
    std::unique_ptr<ClipboardMimeData> staged_;
    std::function<void()> changeHandler_;
    mutable X11SelectionReader selectionReader_;
    mutable std::optional<std::pair<qint64, QStringList>> urlWithTitleCache_;  // per change count
};

}  // namespace pastiq
