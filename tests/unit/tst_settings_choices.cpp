// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' controls both ways (appearance, new computers, image size), the stepper's nearest
// step, and the chords the shortcut recorder takes or ignores.
#include <QtTest>

#include "model/SettingsChoices.h"

using namespace pastiq;
namespace choice = pastiq::settings_choice;

// Checks the plain functions that turn stored settings into control selections and back, the
// arithmetic of the history stepper, and the translation of a Qt key press into a hotkey binding.
// The stepper and chord tests are table driven: a function ending in _data fills named columns,
// and QtTest runs its partner once per row, where QFETCH reads them. The tests share no state, so
// their order does not matter, and the runner creates no application object.
class TestSettingsChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentsReadAndWrite() {
        QCOMPARE(choice::appearanceSelection(AppearancePreference::automatic), QStringLiteral("system"));
        QCOMPARE(choice::appearanceSelection(AppearancePreference::light), QStringLiteral("light"));
        QCOMPARE(choice::appearanceSelection(AppearancePreference::dark), QStringLiteral("dark"));
        // The last pair is a selection no control offers: an unknown string has to fall back to
        // automatic instead of failing.
        for (const auto& [selection, preference] :
             {std::pair("light", AppearancePreference::light), std::pair("dark", AppearancePreference::dark),
              std::pair("system", AppearancePreference::automatic),
              std::pair("sepia", AppearancePreference::automatic)}) {
            QCOMPARE(choice::appearanceFromSelection(QString::fromLatin1(selection)), preference);
        }

        QCOMPARE(choice::newComputersSelection(true), QStringLiteral("auto"));
        QCOMPARE(choice::newComputersSelection(false), QStringLiteral("ask"));
        QVERIFY(choice::autoSyncFromSelection(QStringLiteral("auto")));
        QVERIFY(!choice::autoSyncFromSelection(QStringLiteral("ask")));

        // 5242880 is 5 × 1024 × 1024 and reads as "5", and zero reads as "any". The last two pairs
        // match no choice and are both shown as "25", even a limit of one byte.
        for (const auto& [bytes, selection] :
             {std::pair(qint64{0}, "any"), std::pair(qint64{5242880}, "5"), std::pair(qint64{26214400}, "25"),
              std::pair(qint64{10485760}, "25"), std::pair(qint64{1}, "25")}) {
            QCOMPARE(choice::imageSizeSelection(bytes), QString::fromLatin1(selection));
        }
        // The way back is not an exact inverse: 10485760 is shown as "25", and "25" writes
        // 26214400. An unknown selection such as "100" gives 26214400 as well.
        for (const auto& [selection, bytes] :
             {std::pair("5", qint64{5242880}), std::pair("25", qint64{26214400}), std::pair("any", qint64{0}),
              std::pair("100", qint64{26214400})}) {
            QCOMPARE(choice::imageBytesFromSelection(QString::fromLatin1(selection)), bytes);
        }
    }

    void stepperMovesFromTheNearestStep_data() {
        QTest::addColumn<int>("value");
        // The index of the step nearest to value; fewer and more are the steps one place either
        // side of it, held at the ends of the list.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("fewer");
        QTest::addColumn<int>("more");
        QTest::newRow("a step") << 100 << 1 << 50 << 200;
        // 75 is 25 away from both 50 and 100. The tie goes to index 0, so one step up gives 100
        // and one step down stays at 50.
        QTest::newRow("between two: the earlier wins") << 75 << 0 << 50 << 100;
        // 180 is 80 from 100 but 20 from 200, so it counts as index 2 and moves to 100 or 500.
        QTest::newRow("nearer the later") << 180 << 2 << 100 << 500;
        QTest::newRow("first stays") << 50 << 0 << 50 << 100;
        QTest::newRow("last stays") << 100000 << 10 << 50000 << 100000;
        QTest::newRow("beyond the last") << 500000 << 10 << 50000 << 100000;
        // Stepping up starts from the nearest step, not from the value itself: 25 counts as 50, so
        // the next value is 100.
        QTest::newRow("below the first, as typed before") << 25 << 0 << 50 << 100;
        QTest::newRow("a large history") << 12000 << 7 << 5000 << 20000;
    }
    void stepperMovesFromTheNearestStep() {
        QFETCH(int, value);
        QFETCH(int, position);
        QFETCH(int, fewer);
        QFETCH(int, more);
        const QList<int>& steps = choice::historyLimitSteps();
        QCOMPARE(choice::stepPosition(steps, value), position);
        QCOMPARE(choice::steppedValue(steps, value, -1), fewer);
        QCOMPARE(choice::steppedValue(steps, value, 1), more);
    }

    void recordedChords_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        // The binding's own key numbering, not Qt's: Qt::Key_Space is expected as 49.
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << true << 49u
                                   << HotkeyBinding::option;
        QTest::newRow("Ctrl+Alt+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::AltModifier) << true
                                    << 40u << (HotkeyBinding::control | HotkeyBinding::option);
        // Qt's Meta modifier maps to command, while Control stays control.
        QTest::newRow("Super+Shift+V") << int(Qt::Key_V) << int(Qt::MetaModifier | Qt::ShiftModifier) << true
                                       << 9u << (HotkeyBinding::command | HotkeyBinding::shift);
        // With Shift held, Qt reports the character produced, so Key_Exclam has to be traced back
        // to the code of its key, 18.
        QTest::newRow("Shift+1 arrives as !")
            << int(Qt::Key_Exclam) << int(Qt::ShiftModifier | Qt::ControlModifier) << true << 18u
            << (HotkeyBinding::shift | HotkeyBinding::control);
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << int(Qt::ControlModifier) << true << 96u
                                 << HotkeyBinding::control;
        // The modifiers value is not zero here, so testing it against zero would not be enough to
        // refuse the chord.
        QTest::newRow("keypad flag alone is no modifier")
            << int(Qt::Key_5) << int(Qt::KeypadModifier) << false << 0u << 0u;
        QTest::newRow("bare key") << int(Qt::Key_K) << 0 << false << 0u << 0u;
        QTest::newRow("a modifier on its way")
            << int(Qt::Key_Alt) << int(Qt::AltModifier) << false << 0u << 0u;
        QTest::newRow("a key no shortcut holds")
            << int(Qt::Key_VolumeUp) << int(Qt::ControlModifier) << false << 0u << 0u;
    }
    void recordedChords() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        QFETCH(quint32, keyCode);
        QFETCH(quint32, mask);
        const auto binding = recordedHotkey(key, modifiers);
        QCOMPARE(binding.has_value(), taken);
        // A refused chord has no binding to dereference, so the zeros in its row are never
        // compared. The extra parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        if (taken) {
            QCOMPARE(*binding,
                     (HotkeyBinding{keyCode, mask, HotkeyBinding::makeDisplayString(keyCode, mask)}));
        }
    }
};

QTEST_APPLESS_MAIN(TestSettingsChoices)
#include "tst_settings_choices.moc"
