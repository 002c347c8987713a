// SPDX-License-Identifier: GPL-3.0-or-later
// The texts people read are looked up in the installed translations: under the context lupdate files
// them in (a table's marked texts under the class that shows them), with the count a plural form
// needs, and with the arguments filled into the translated text.
#include <QTranslator>
#include <QtTest>
#include <cerrno>

#include "Fleet.h"
#include "MainWindowFixture.h"
#include "coordinator/AppSettingsStore.h"
#include "model/ClipListQueries.h"
#include "model/ClipPresentation.h"
#include "model/DeviceSidebar.h"
#include "model/StorageFailure.h"
#include "model/TextMetrics.h"
#include "ui/SettingsSheetModel.h"
#include "ui/ToastCenter.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

// Answers every text with its context in brackets before it, its placeholders in braces (so an
// argument put in before the lookup shows) and the count it was asked with after it; installed for as
// long as it lives.
class MarkingTranslator final : public QTranslator {
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* source, const char*, int n) const override {
        static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
        const QString text = QString::fromUtf8(source).replace(placeholder, QStringLiteral("{%\\1}"));
        const QString marked = QStringLiteral("[%1] %2").arg(QString::fromUtf8(context), text);
        return n >= 0 ? marked + QStringLiteral(" #") + QString::number(n) : marked;
    }
    bool isEmpty() const override { return false; }
};

const QString kSheet = QStringLiteral("[pastiq::SettingsSheetModel] ");

}  // namespace

class TestTranslatedTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freeFunctionsAreLookedUpUnderTheirFile() {
        const MarkingTranslator translator;
        QCOMPARE(deliveryLabel(DeliveryState::pending), QStringLiteral("[ClipPresentation] Sending…"));
        QCOMPARE(formattedByteCount(5), QStringLiteral("[TextMetrics] {5} bytes"));
        QCOMPARE(storageFailureText(StoredData::history, {ENOSPC, QStringLiteral("/h")}),
                 QStringLiteral("[StorageFailure] Pastiq cannot save {[StorageFailure] the history}: "
                                "{[StorageFailure] the disk is full} ({/h})."));
    }

    // The numbers go into the translated text, not into the English one before it is looked up.
    void argumentsFillTheTranslation() {
        const MarkingTranslator translator;
        QCOMPARE(PQRelativeTime::string(0, 150), QStringLiteral("[ClipPresentation] {2}m ago"));
        QCOMPARE(countLabel(3, 12), QStringLiteral("[ClipListQueries] {3} of {12}"));
    }

    void countsReachThePluralForms() {
        const MarkingTranslator translator;
        QCOMPARE(countLabel(7, 7), QStringLiteral("[ClipListQueries] 7 clips #7"));
        PayloadSummary files;
        files.kind = ClipboardPayloadKind::file;
        files.attachments = {AttachmentSummary{}, AttachmentSummary{}};  // sizes unknown: the count alone
        QCOMPARE(attachmentsSize(files), QStringLiteral("[ClipPresentation] 2 files #2"));
    }

    void classesOutsideQtObjectsUseTheirName() {
        const MarkingTranslator translator;
        QCOMPARE(DeviceSidebar::syncSummary({}), QStringLiteral("[DeviceSidebar] {0} of {0} syncing"));
    }

    // The tabs' and the shortcuts' names are kept in tables and looked up where they are shown, under
    // the sheet's context.
    void settingsTablesAreLookedUpUnderTheSheet() {
        Fleet fleet;
        Fleet::Computer& studio =
            fleet.add(QStringLiteral("Studio"), QStringLiteral("9f000000-0000-4000-8000-000000000001"), {});
        NoLoginItem login;
        NoTaskbar taskbar;
        AppSettingsStore settings{*studio.defaults, login, taskbar};
        ToastCenter toasts{fleet.scheduler};
        studio.c().start();
        fleet.advance(0.01);
        PastiqCoordinator& c = studio.c();
        SettingsSheetModel sheet({c, c, c, c, c}, settings, toasts);

        const MarkingTranslator translator;
        const QVariantList tabs = SettingsSheetModel::tabs();
        QVERIFY(!tabs.isEmpty());
        for (const QVariant& tab : tabs) {
            QVERIFY2(tab.toMap().value(QStringLiteral("label")).toString().startsWith(kSheet),
                     qPrintable(tab.toMap().value(QStringLiteral("label")).toString()));
        }
        sheet.setTab(QStringLiteral("shortcuts"));
        const QVariantMap spotlight = sheet.values().value(QStringLiteral("spotlight")).toMap();
        QCOMPARE(spotlight.value(QStringLiteral("title")).toString(),
                 kSheet + QStringLiteral("Pastiq Spotlight"));
        QCOMPARE(spotlight.value(QStringLiteral("description")).toString(),
                 kSheet + QStringLiteral("Quick clipboard search overlay"));

        // The shortcut a chord already belongs to is named by its translated title.
        sheet.toggleRecording(QStringLiteral("open"));
        sheet.recordKey(Qt::Key_V, Qt::AltModifier | Qt::MetaModifier);  // the quick search's default
        QCOMPARE(toasts.message(), kSheet + QStringLiteral("{Alt+Super+V} is already {") + kSheet +
                                       QStringLiteral("“{") + kSheet + QStringLiteral("Pastiq Spotlight}”}"));
    }
};

QTEST_MAIN(TestTranslatedTexts)
#include "tst_translated_texts.moc"
