// SPDX-License-Identifier: GPL-3.0-or-later
// The help in both languages: the two editions have the same sections under the same anchors,
// and F1 opens the edition of the language the interface speaks.
#include "app/window/help.h"
#include "app/window/language.h"
#include "test_support.h"
#include "window_harness.h"

#include <QDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

using namespace plimo;

// Reads both help editions as text, pulls anchors and links out with regular expressions, and
// checks that they agree; then presses F1 in a main window and checks which edition the viewer
// shows. The interface language is shared by the whole program, so cleanup puts it back to
// Japanese after each test and data row. The metatype declaration lets a Language travel through
// the columns of the data tables.
Q_DECLARE_METATYPE(plimo::Language)

namespace {

// Collects what the first pair of brackets in the pattern caught, in text order and with
// duplicates kept. Comparing two such lists therefore compares the order and repetition of the
// anchors too, not just the set.
QStringList matches(const QString& text, const QString& pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found << match.captured(1);
    return found;
}

QString editionText(Language language) {
    return QString::fromUtf8(test::readBytes(helpFilePath(language)));
}

} // namespace

class HelpEditionsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setInterfaceLanguage(Language::Japanese); }

    void editionsHaveTheSameAnchors() {
        const QString japanese = editionText(Language::Japanese);
        const QString english = editionText(Language::English);
        QVERIFY(!japanese.isEmpty());
        QVERIFY(!english.isEmpty());
        // If both languages led to one file, the comparison of the anchors below would hold
        // without proving anything.
        QVERIFY(helpFilePath(Language::Japanese) != helpFilePath(Language::English));
        const QString anchor = QStringLiteral("name=\"([^\"]+)\"");
        const QStringList anchors = matches(japanese, anchor);
        // A known anchor has to be found first: if the pattern matched nothing, two empty lists
        // would compare equal.
        QVERIFY(anchors.contains(QStringLiteral("mnuLanguage")));
        QCOMPARE(matches(english, anchor), anchors);
    }

    // Each edition's links lead to its own anchors, and it says which language it is in.
    void editionsLinkWithinThemselves_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("htmlLanguage");
        QTest::newRow("Japanese") << Language::Japanese << "ja";
        QTest::newRow("English") << Language::English << "en";
    }
    void editionsLinkWithinThemselves() {
        QFETCH(Language, language);
        QFETCH(QString, htmlLanguage);
        const QString text = editionText(language);
        QVERIFY(text.contains(QStringLiteral("<html lang=\"%1\">").arg(htmlLanguage)));
        const QStringList anchors = matches(text, QStringLiteral("name=\"([^\"]+)\""));
        // The capture leaves out the '#', so href="#mnuNew" is looked up as mnuNew. Links that do
        // not start with '#' are not checked.
        for (const QString& link : matches(text, QStringLiteral("href=\"#([^\"]+)\"")))
            QVERIFY2(anchors.contains(link), qPrintable(link));
    }

    void f1OpensTheEditionOfTheInterface_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("documentTitle");
        QTest::addColumn<QString>("windowTitle");
        QTest::newRow("Japanese") << Language::Japanese << "PLIMO95 ヘルプ"
                                  << "PLIMOヘルプ";
        QTest::newRow("English") << Language::English << "PLIMO95 Help"
                                 << "PLIMO Help";
    }
    void f1OpensTheEditionOfTheInterface() {
        QFETCH(Language, language);
        QFETCH(QString, documentTitle);
        QFETCH(QString, windowTitle);
        // As start-up leaves an English program: its translation installed, its language set.
        QTranslator english;
        if (language == Language::English) {
            QVERIFY(english.load(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/translations/plimo_en.qm")));
            QCoreApplication::installTranslator(&english);
        }
        setInterfaceLanguage(language);
        test::WindowHarness<> w;
        QVERIFY(w.showActive());
        QTest::keyClick(w.window.get(), Qt::Key_F1);
        QDialog* viewer = w.window->help().viewer();
        // Taken out before the checks, because a failing check returns from the function at once.
        // In the Japanese row it was never installed and the call does nothing.
        QCoreApplication::removeTranslator(&english);
        QVERIFY(viewer);
        QVERIFY(w.messages.shown.isEmpty());
        auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("helpText"));
        QVERIFY(browser);
        // The title is read from the page the browser loaded, so it tells which edition was
        // opened.
        QCOMPARE(browser->document()->metaInformation(QTextDocument::DocumentTitle), documentTitle);
        QCOMPARE(viewer->windowTitle(), windowTitle);
    }
};

QTEST_MAIN(HelpEditionsTest)
#include "tst_help_editions.moc"
