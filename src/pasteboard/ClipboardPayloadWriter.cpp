// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasteboard/ClipboardPayloadWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "model/WebURL.h"
#include "pasteboard/DecodableImage.h"
#include "pasteboard/FileStaging.h"
#include "platform/Pasteboard.h"

namespace pastiq::ClipboardPayloadWriter {
namespace {

// Puts a stored clip back on the pasteboard: the contents are cleared once, then a writer chosen
// by the clip's kind adds what that kind needs, in some cases under several types so that the
// receiving application can pick. Text, code and links also get their formatted forms. Files are
// offered at their old path while unchanged and otherwise recreated through staging, and a link
// that does not parse falls back to plain text.
void writeLink(Pasteboard& pasteboard, const ClipboardPayload& p) {
    const auto url = p.urlString ? parseURL(*p.urlString) : std::nullopt;
    if (!url) {
        if (p.text) {
            pasteboard.setString(*p.text, PasteboardType::string);
        }
        return;
    }
    pasteboard.writeURLs({*url});
    pasteboard.setString(*p.urlString, PasteboardType::string);
    if (p.linkTitle) {
        pasteboard.setString(*p.linkTitle, PasteboardType::urlName);
    }
}

// Beside the plain text, under the types the application offered them: a rich-text field takes the
// formatting, a plain-text one the text.
void writeFormattedText(Pasteboard& pasteboard, const ClipboardPayload& p) {
    QList<ClipboardFormattedText> written;
    for (const ClipboardFormattedText& form : p.formattedText) {
        // The forms already written go along with each test, so the answer for a type can depend
        // on those before it.
        if (isKeptFormattedType(form.type, written)) {
            pasteboard.setData(form.data, form.type);
            written.append(form);
        }
    }
}

void writeImage(Pasteboard& pasteboard, const ClipboardPayload& p) {
    // The pasteboard was already cleared, so an image that cannot be decoded leaves it empty.
    if (!p.imageData || !isDecodableImage(*p.imageData)) {
        return;
    }
    if (!pasteboard.writeImageBytes(*p.imageData)) {
        pasteboard.setData(*p.imageData, PasteboardType::png);
    }
}

// The file at the attachment's path is still the one that was copied: same content when the clip
// carries it, else the same kind of thing.
bool isUnchangedHere(const ClipboardAttachment& a) {
    const QFileInfo info(a.originalPath);
    if (a.isDirectory) {
        return info.isDir();
    }
    if (!info.isFile()) {
        return false;
    }
    if (!a.inlineData) {
        return true;
    }
    // Spares reading the file when the sizes already differ.
    if (info.size() != a.inlineData->size()) {
        return false;
    }
    QFile file(a.originalPath);
    // Asks for one byte too many to catch a file that grew after the size test: for 10 stored
    // bytes a longer file returns 11 and compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(a.inlineData->size() + 1) == *a.inlineData;
}

void writeAttachments(Pasteboard& pasteboard, const ClipboardPayload& p, FileStaging& staging,
                      ClipOrigin origin) {
    QList<QUrl> locations;
    QStringList paths;
    bool writeBegun = false;
    for (const ClipboardAttachment& a : p.attachments) {
        // Every path goes into the text, even when no file can be offered for it.
        paths.append(a.originalPath);
        if (origin == ClipOrigin::thisComputer && isUnchangedHere(a)) {
            locations.append(QUrl::fromLocalFile(a.originalPath));
            continue;
        }
        if (!a.inlineData || a.isDirectory) {
            continue;  // nothing to recreate it from
        }
        // Staging is begun at most once, before its first file, and not at all when every file is
        // still in place.
        if (!writeBegun) {
            staging.beginWrite(p.fingerprint());
            writeBegun = true;
        }
        const FileStaging::StagedFile staged = staging.stage(a.name, *a.inlineData);
        if (staged.path) {
            locations.append(QUrl::fromLocalFile(*staged.path));
        }
    }
    if (!locations.isEmpty()) {
        pasteboard.writeURLs(locations);
    }
    const QString text = paths.join(QLatin1Char('\n'));
    if (!text.isEmpty()) {
        pasteboard.setString(text, PasteboardType::string);
    }
}

}  // namespace

qint64 writePayloadToGeneralPasteboard(Pasteboard& pasteboard, const ClipboardPayload& p,
                                       FileStaging& staging, ClipOrigin origin) {
    // Has to come first, as the writers below only add.
    pasteboard.clearContents();
    switch (p.kind) {
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
            pasteboard.setString(p.text.value_or(QString()), PasteboardType::string);
            writeFormattedText(pasteboard, p);
            break;
        case ClipboardPayloadKind::link:
        case ClipboardPayloadKind::browserTab:
            writeLink(pasteboard, p);
            writeFormattedText(pasteboard, p);
            break;
        case ClipboardPayloadKind::image:
            writeImage(pasteboard, p);
            break;
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            writeAttachments(pasteboard, p, staging, origin);
            break;
    }
    return pasteboard.changeCount();
}

}  // namespace pastiq::ClipboardPayloadWriter
