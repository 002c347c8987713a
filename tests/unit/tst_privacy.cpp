// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "privacy/AppSourcePrivacyPolicy.h"
#include "privacy/ClipboardPrivacyRules.h"
#include "privacy/SensitiveContentPolicy.h"

using namespace pastiq;

namespace {

ClipboardPayload from(std::optional<QString> bundleID, std::optional<QString> name) {
    ClipboardPayload p;
    p.text = QStringLiteral("x");
    p.sourceAppBundleID = std::move(bundleID);
    p.sourceAppName = std::move(name);
    return p;
}

ClipboardPayload text(const QString& body, ClipboardPayloadKind kind = ClipboardPayloadKind::text) {
    ClipboardPayload p;
    p.kind = kind;
    p.text = body;
    return p;
}

const QMap<QString, QString> kExcluded{
    {QStringLiteral("org.sample.Editor"), QStringLiteral("Sample Editor")},
    {QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden")}};

}  // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestPrivacy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordManagerSources_data() {
        QTest::addColumn<std::optional<QString>>("bundleID");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("shown");  // empty: not a password manager
        using S = std::optional<QString>;
        QTest::newRow("mixed-case id, no name")
            << S(QStringLiteral("com.Bitwarden.Desktop")) << S() << "com.Bitwarden.Desktop";
        QTest::newRow("name match") << S(QStringLiteral("org.example.vault"))
                                    << S(QStringLiteral("My 1Password Vault")) << "My 1Password Vault";
        QTest::newRow("name without id") << S() << S(QStringLiteral("1Password")) << "";
        QTest::newRow("KeePassXC desktop id")
            << S(QStringLiteral("org.keepassxc.KeePassXC")) << S(QStringLiteral("KeePassXC")) << "KeePassXC";
        QTest::newRow("id contains 1password")
            << S(QStringLiteral("io.1password.beta")) << S() << "io.1password.beta";
        QTest::newRow("ordinary app")
            << S(QStringLiteral("org.gnome.TextEditor")) << S(QStringLiteral("Text Editor")) << "";
    }
    void passwordManagerSources() {
        QFETCH(std::optional<QString>, bundleID);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, shown);
        QCOMPARE(AppSourcePrivacyPolicy::protectedSourceName(from(bundleID, name)).value_or(QString()),
                 shown);
    }

    void outgoingAndIncomingDecisions() {
        using namespace ClipboardPrivacyRules;
        const ClipboardPayload bitwarden =
            from(QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden"));
        QCOMPARE(*outgoingSuppressionMessage(bitwarden, true, kExcluded),
                 QStringLiteral("Skipped clipboard from Bitwarden."));
        // With password managers allowed, the exclusion still applies; without one, nothing does.
        QCOMPARE(*outgoingSuppressionMessage(bitwarden, false, kExcluded),
                 QStringLiteral("Skipped clipboard from excluded app Bitwarden."));
        QVERIFY(!outgoingSuppressionMessage(bitwarden, false, {}));
        QVERIFY(!outgoingSuppressionMessage(from(QStringLiteral("org.sample.editor"), std::nullopt), true,
                                            kExcluded));

        // Marked secret by the clipboard itself.
        const ClipboardPayload vault = from(QStringLiteral("org.example.Vault"), QStringLiteral("Vault"));
        QCOMPARE(*outgoingSuppressionMessage(vault, true, {}, true),
                 QStringLiteral("Skipped clipboard from Vault."));
        QCOMPARE(*outgoingSuppressionMessage(from(QStringLiteral("org.example.Vault"), std::nullopt), true,
                                             {}, true),
                 QStringLiteral("Skipped clipboard from org.example.Vault."));
        QCOMPARE(*outgoingSuppressionMessage(from(std::nullopt, std::nullopt), true, {}, true),
                 QStringLiteral("Skipped clipboard from a password manager."));
        QVERIFY(!outgoingSuppressionMessage(vault, false, {}, true));

        const ClipboardPayload editor = from(QStringLiteral("org.sample.Editor"), QStringLiteral("Editor"));
        QCOMPARE(*incomingSuppressionMessage(bitwarden, QStringLiteral("Studio"), true, false, kExcluded),
                 QStringLiteral("Skipped Studio's clip from Bitwarden."));
        QVERIFY(!incomingSuppressionMessage(editor, QStringLiteral("Studio"), true, false, kExcluded));
        QCOMPARE(*incomingSuppressionMessage(editor, QStringLiteral("Studio"), true, true, kExcluded),
                 QStringLiteral("Skipped Studio's clip from excluded app Sample Editor."));
    }

    void exclusionsAreListedByName() {
        const QMap<QString, QString> map{{QStringLiteral("a.b"), QStringLiteral("beta")},
                                         {QStringLiteral("c.d"), QStringLiteral("Gamma")},
                                         {QStringLiteral("e.f"), QStringLiteral("Alpha")}};
        QStringList names;
        for (const AppExclusion& e : AppSourcePrivacyPolicy::sortedExclusions(map)) {
            names.append(e.appName);
            QCOMPARE(e.id, e.bundleID);
        }
        QCOMPARE(names, QStringList({"Alpha", "beta", "Gamma"}));
        QCOMPARE(AppSourcePrivacyPolicy::protectedPasswordManagerApplications().size(), 6);
        QCOMPARE(AppSourcePrivacyPolicy::protectedPasswordManagerBundleIDs().size(), 7);
    }

    // The formatting of a password manager's clip, or of one the guard holds back, is never kept; the
    // rules judge the plain text, as for any clip, so what only the HTML holds decides nothing.
    void concealedFormattingIsDropped_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<bool>("markedSecret");
        QTest::addColumn<bool>("kept");
        const QString editor = QStringLiteral("org.gnome.TextEditor");
        QTest::newRow("an editor's prose") << "Meeting at 3pm" << editor << false << true;
        QTest::newRow("marked secret") << "Meeting at 3pm" << editor << true << false;
        QTest::newRow("a password manager's") << "Meeting at 3pm"
                                              << "org.keepassxc.KeePassXC" << false << false;
        QTest::newRow("a likely secret")
            << "ghp_abcdefghijklmnopqrstuvwxyz0123456789" << editor << false << false;
        QTest::newRow("a private key") << "-----BEGIN EC PRIVATE KEY-----" << editor << false << false;
    }
    void concealedFormattingIsDropped() {
        QFETCH(QString, body);
        QFETCH(QString, bundleID);
        QFETCH(bool, markedSecret);
        QFETCH(bool, kept);
        ClipboardPayload p = from(bundleID, std::nullopt);
        p.text = body;
        // A token in an attribute: the HTML alone never holds a clip back.
        p.formattedText = {
            {QStringLiteral("text/html"),
             "<b title=\"ghp_abcdefghijklmnopqrstuvwxyz0123456789\">" + body.toUtf8() + "</b>"}};
        const ClipboardPayload before = p;
        ClipboardPrivacyRules::dropConcealedFormatting(p, markedSecret);
        QCOMPARE(p.formattedText.isEmpty(), !kept);
        p.formattedText = before.formattedText;
        QCOMPARE(p, before);  // nothing else changes
    }

    void secrets_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("finding");
        using F = SensitiveContentPolicy::Finding;
        QTest::newRow("prose") << "Meeting moved to 3pm, bring the secret recipe" << int(F::none);
        QTest::newRow("openssh key") << "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXk="
                                     << int(F::privateKey);
        QTest::newRow("lower-case rsa header") << "-----begin rsa private key-----" << int(F::privateKey);
        QTest::newRow("pkcs8") << "x -----BEGIN PRIVATE KEY----- y" << int(F::privateKey);
        QTest::newRow("ec key") << "-----BEGIN EC PRIVATE KEY-----" << int(F::privateKey);
        QTest::newRow("dsa key") << "-----BEGIN DSA PRIVATE KEY-----" << int(F::privateKey);
        QTest::newRow("encrypted pkcs8 is not") << "-----BEGIN ENCRYPTED PRIVATE KEY-----" << int(F::none);
        QTest::newRow("public key is not") << "-----BEGIN PUBLIC KEY-----" << int(F::none);
        QTest::newRow("stripe live") << "key sk_live_4eC39HqLyjWDarjtT1zdp7dc" << int(F::likelySecret);
        QTest::newRow("stripe restricted, any case")
            << "RK_TEST_abcdefghijklmnop1234" << int(F::likelySecret);
        QTest::newRow("stripe too short") << "sk_live_abc123" << int(F::none);
        QTest::newRow("github fine-grained")
            << "github_pat_11ABCDEFG0123456789_abcdefghijklmnop" << int(F::likelySecret);
        QTest::newRow("github classic") << "ghp_abcdefghijklmnopqrstuvwxyz0123456789" << int(F::likelySecret);
        QTest::newRow("github wrong letter") << "ghx_abcdefghijklmnopqrstuvwxyz0123456789" << int(F::none);
        QTest::newRow("github upper case") << "GHP_abcdefghijklmnopqrstuvwxyz0123456789" << int(F::none);
        QTest::newRow("aws key id") << "AKIAIOSFODNN7EXAMPLE" << int(F::likelySecret);
        QTest::newRow("aws 17 characters") << "AKIAIOSFODNN7EXAMPLEX" << int(F::none);
        QTest::newRow("aws lower case") << "akiaiosfodnn7example" << int(F::none);
        QTest::newRow("slack bot") << "xoxb-123456789012-abcdefghijkl" << int(F::likelySecret);
        QTest::newRow("slack wrong letter") << "xoxz-123456789012-abcdefghijkl" << int(F::none);
        QTest::newRow("jwt")
            << "Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.dBjftJeZ4CVPmB92K27uhbUJU1p1r_wW1gFWFOEjXk"
            << int(F::likelySecret);
        QTest::newRow("jwt two parts") << "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0" << int(F::none);
        QTest::newRow("labelled api key") << "api_key=abcdefghijklmnopqrst" << int(F::likelySecret);
        QTest::newRow("labelled, quoted, spaced")
            << "ACCESS-TOKEN : \"abcdef0123456789/+=\"" << int(F::likelySecret);
        QTest::newRow("secret label") << "secret: 0123456789abcdef" << int(F::likelySecret);
        QTest::newRow("fifteen after label") << "api_key=abcdefghijklmno" << int(F::none);
        QTest::newRow("label inside a word") << "mysecret=0123456789abcdefgh" << int(F::none);
    }
    void secrets() {
        QFETCH(QString, body);
        QFETCH(int, finding);
        const auto decision = SensitiveContentPolicy::decision(text(body));
        QCOMPARE(int(decision.finding), finding);
        QCOMPARE(decision.message.isEmpty(), finding == int(SensitiveContentPolicy::Finding::none));
    }

    void whatIsInspected() {
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----");
        image.text = QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----");
        QCOMPARE(SensitiveContentPolicy::decision(image).finding, SensitiveContentPolicy::Finding::none);

        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        ClipboardAttachment named;
        named.name = QStringLiteral("-----BEGIN RSA PRIVATE KEY-----.txt");
        named.originalPath = QStringLiteral("/tmp/x");
        files.attachments = {named};
        QCOMPARE(SensitiveContentPolicy::decision(files).finding,
                 SensitiveContentPolicy::Finding::privateKey);
        files.attachments[0].name = QStringLiteral("id_rsa");
        files.attachments[0].inlineData = QByteArray("-----BEGIN RSA PRIVATE KEY-----");
        QCOMPARE(SensitiveContentPolicy::decision(files).finding, SensitiveContentPolicy::Finding::none);

        ClipboardPayload link;
        link.kind = ClipboardPayloadKind::link;
        link.urlString = QStringLiteral("https://example.com/?token=x&api_key=abcdefghijklmnopqrst");
        QCOMPARE(SensitiveContentPolicy::decision(link).finding,
                 SensitiveContentPolicy::Finding::likelySecret);
    }
};

QTEST_APPLESS_MAIN(TestPrivacy)
#include "tst_privacy.moc"
