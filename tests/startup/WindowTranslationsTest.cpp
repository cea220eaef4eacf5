// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one in German, as a user with LANG=de_DE.UTF-8
// gets them; the translation built from translations/voxhive_de.ts into the
// program's folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "access/ProgramKeys.h"
#include "app/ProgramFeatures.h"
#include "contest/CContestWindow.h"
#include "platform/CManualWaveOut.h"
#include "platform/MessageBox.h"
#include "receiver/CReceiver.h"
#include "startup/CSampleCallsDlg.h"
#include "startup/WindowTranslations.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"
#include "takes/CListRecorder.h"
#include "training/CCopySheet.h"
#include "ui/CTrainerDlg.h"

TEST(WindowTranslations, TheContestWindowSpeaksGermanForAGermanLocale) {
    QTranslator french;
    EXPECT_FALSE(LoadWindowTranslation(french, QLocale(QStringLiteral("fr_FR"))));
    QTranslator german;
    ASSERT_TRUE(LoadWindowTranslation(german, QLocale(QStringLiteral("de_DE"))));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    QTemporaryDir dir;
    QWidget main;
    {
        CContestWindow window(&main, {}, dir.filePath("history.jsonl").toStdString(),
                              dir.filePath("contest.conf").toStdString());
        EXPECT_EQ(window.RecordButton()->text(), "Ansagen aufnehmen...");
        EXPECT_EQ(window.SaveLogButton()->text(), "Log speichern...");
        EXPECT_EQ(window.StatusLabel()->text(),
                  "Rufzeichen eintragen, dann Start, F1 oder Enter bei leerem Rufzeichenfeld "
                  "drücken.");
        bool exchange = false;
        for (const QPushButton* b : window.findChildren<QPushButton*>())
            exchange = exchange || b->text() == "F2 Austausch";
        EXPECT_TRUE(exchange);
        // Longer words still fit beside the main window on a 1280-pixel screen.
        EXPECT_LE(window.minimumSizeHint().width() + 10, (1280 - 418) / 2);
    }
    QCoreApplication::removeTranslator(&german);
    // Without it, the window's own English.
    CContestWindow english(&main, {}, dir.filePath("history.jsonl").toStdString(),
                           dir.filePath("contest.conf").toStdString());
    EXPECT_EQ(english.RecordButton()->text(), "Record my messages...");
}

namespace {

// One text a person or a screen reader gets, and where it sits.
struct ShownText {
    QString where;
    QString text;
};

// Texts the windows show that are the same in German: the .ts's entries
// translated as they are ("RIT", "&SSB"), the key names of the Keys
// window's table, the program's name.
QSet<QString> SameInGerman() {
    QSet<QString> same{QStringLiteral("Voxhive")};
    QFile ts(QStringLiteral(VOXHIVE_SOURCE_DIR "/translations/voxhive_de.ts"));
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation") &&
            xml.readElementText(QXmlStreamReader::IncludeChildElements) == source)
            same.insert(source);
    }
    for (const ProgramKey& k : ProgramKeys()) same.insert(QString::fromUtf8(k.keys));
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return same;
}

void AddMenuTexts(const QMenu& menu, const QString& where, std::vector<ShownText>& out) {
    out.push_back({where, menu.title()});
    const QList<QAction*> items = menu.actions();
    for (int i = 0; i < items.size(); ++i) {
        const QString item = where + " item " + QString::number(i);
        if (items[i]->menu())
            AddMenuTexts(*items[i]->menu(), item, out);
        else
            out.push_back({item, items[i]->text()});
    }
}

// A window's texts in the order its widgets were made.
void AddWindowTexts(QWidget& window, std::vector<ShownText>& out) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        // A tab bar's scroll arrows are Qt's own, in Qt's translation when installed.
        if (w->window() != &window || qobject_cast<QMenu*>(w) ||
            qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        const QString where = window.objectName() + "/" + w->metaObject()->className();
        auto add = [&](const char* what, const QString& text) {
            out.push_back({where + " " + what, text});
        };
        if (w == &window) add("title", w->windowTitle());
        add("tooltip", w->toolTip());
        add("name", w->accessibleName());
        add("description", w->accessibleDescription());
        if (auto* l = qobject_cast<QLabel*>(w)) add("label", l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add("button", b->text());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add("placeholder", e->placeholderText());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) add("tab", t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add("choice", c->itemText(i));
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->horizontalHeaderItem(c)) add("heading", t->horizontalHeaderItem(c)->text());
                for (int r = 0; r < t->rowCount(); ++r)
                    if (t->item(r, c)) add("cell", t->item(r, c)->text());
            }
        }
        if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c) {
                add("heading", t->headerItem()->text(c));
                add("heading name", t->headerItem()->data(c, Qt::AccessibleTextRole).toString());
            }
        }
    }
}

// The main window as the program makes it, with its features, shown.
std::unique_ptr<CTrainerDlg> MainWindowWithFeatures(CReceiver& receiver, const std::string& calls) {
    auto dlg = std::make_unique<CTrainerDlg>();
    g_pMainDlg = dlg.get();
    dlg->m_callFolderOverride = calls;
    dlg->m_attachReceiver = [&receiver](CTrainerDlg& d) {
        AttachProgramFeatures(d, receiver, false);
    };
    dlg->Create();
    dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    return dlg;
}

// The windows beside the main one as the program makes them, opened by their
// keys (the contest window has a test of its own), with the main window's
// menu and the screen-reader names given to its controls; the main window's
// own texts are left out (they are its own, in any language).
std::vector<ShownText> ProgramTexts() {
    CTempFolder config, calls;
    CMessageBoxRecorder boxes;
    std::vector<ShownText> texts;
    QSet<QString> own;
    {
        // The main window alone: what it shows of its own.
        CTrainerDlg bare;
        bare.m_callFolderOverride = calls.Path();
        bare.Create();
        if (QMenu* menu = bare.SystemMenu())
            for (const QAction* a : menu->actions()) own.insert(a->text());
    }
    CReceiver receiver(config.File("voxhive/receiver.conf"));
    auto dlg = MainWindowWithFeatures(receiver, calls.Path());
    for (const int key : {Qt::Key_K, Qt::Key_J, Qt::Key_R, Qt::Key_Question}) {
        for (QAction* a : dlg->actions())
            if (a->shortcut() == QKeySequence(Qt::CTRL | key)) a->trigger();
    }
    PumpEvents();

    if (QMenu* menu = dlg->SystemMenu()) {
        std::vector<ShownText> items;
        AddMenuTexts(*menu, "window menu", items);
        for (const ShownText& t : items)
            if (!own.contains(t.text)) texts.push_back(t);
    }
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->window() == dlg.get()) texts.push_back({"main window control", w->accessibleName()});
    int windows = 0;
    for (QWidget* w : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        AddWindowTexts(*w, texts);
        ++windows;
    }
    EXPECT_EQ(windows, 4) << "the copy sheet, the review, the receiver and the Keys window";
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    dlg.reset();
    g_pMainDlg = nullptr;
    return texts;
}

bool HasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class GermanWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadWindowTranslation(m_german, QLocale(QStringLiteral("de_DE"))));
    }
    void German() { ASSERT_TRUE(QCoreApplication::installTranslator(&m_german)); }
    void TearDown() override { QCoreApplication::removeTranslator(&m_german); }

    QTranslator m_german;
};

}  // namespace

// Each text the windows show in English is shown in German with the German
// translation loaded: a text left out of tr(), or one missing from the .ts,
// shows the same in both.
TEST_F(GermanWindows, NoTextOfTheWindowsBesideTheMainOneStaysEnglish) {
    const std::vector<ShownText> english = ProgramTexts();
    German();
    const std::vector<ShownText> german = ProgramTexts();
    ASSERT_EQ(english.size(), german.size());
    const QSet<QString> same = SameInGerman();
    QStringList found;
    for (std::size_t i = 0; i < english.size(); ++i) {
        ASSERT_EQ(english[i].where.toStdString(), german[i].where.toStdString());
        found << german[i].text;
        if (!HasLetters(english[i].text) || same.contains(english[i].text)) continue;
        EXPECT_NE(english[i].text, german[i].text)
            << english[i].where.toStdString() << ": \"" << english[i].text.toStdString()
            << "\" is not translated";
    }
    // The German itself, window by window.
    for (const char* text :
         {"Mitschrift", "Jede Bewertung sofort zeigen", "Durchgang nachhören", "Empfänger",
          "NF-Verstärkun&g", "Voxhive-Tasten", "Hauptfenster", "Leertaste",
          "Strg+Pfeil auf, Strg+Pfeil ab", "Menü, Umschalt+F10", "Einfg, ;", "&Pile-up",
          "Pile-up starten", "&Empfänger...", "Rufzeichen&liste aufnehmen..."})
        EXPECT_TRUE(found.contains(QString::fromUtf8(text))) << text;
}

// The first start's progress window and the messages of the windows beside
// the main one.
TEST_F(GermanWindows, TheFirstStartAndTheMessagesSpeakGerman) {
    German();
    CTempFolder folder;
    {
        CSampleCallsDlg progress("voxhive-calls", folder.Path(), 200);
        std::vector<ShownText> texts;
        AddWindowTexts(progress, texts);
        QStringList shown;
        for (const ShownText& t : texts) shown << t.text;
        EXPECT_TRUE(shown.contains(QStringLiteral("Abbrechen")));
        EXPECT_TRUE(shown.contains(
            QString::fromStdString("Erzeuge 200 Beispiel-Rufzeichen in\n" + folder.Path())));
    }
    CMessageBoxRecorder boxes;
    {
        // A damaged receiver file, reported once the main window is up.
        std::filesystem::create_directories(folder.File("voxhive"));
        std::ofstream(folder.File("voxhive/receiver.conf")) << "filter=sometimes\n";
        CReceiver receiver(folder.File("voxhive/receiver.conf"));
        CTrainerDlg dlg;
        g_pMainDlg = &dlg;
        dlg.m_callFolderOverride = folder.Path();
        dlg.m_attachReceiver = [&receiver](CTrainerDlg& d) {
            AttachProgramFeatures(d, receiver, false);
        };
        dlg.Create();
        EXPECT_TRUE(PumpUntil([&] { return !boxes.Boxes().empty(); }, 3000));
        // A call list with a line that is no call sign.
        std::ofstream(folder.File("list.txt")) << "K1ABC\nnot a call\n";
        CListRecorder* recorder = dlg.findChild<CListRecorder*>();
        ASSERT_NE(recorder, nullptr);
        recorder->Enter(folder.File("list.txt"));
        recorder->Leave();
        g_pMainDlg = nullptr;
    }
    const std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Die Empfängereinstellungen konnten nicht gelesen werden (", 0), 0u)
        << texts[0];
    EXPECT_EQ(texts[1], "1 Zeile ist kein Rufzeichen und wird ausgelassen:\n\n" +
                            folder.File("list.txt") +
                            ":2: „NOT a call“ kann kein Dateiname sein (nur Buchstaben, Ziffern "
                            "und „/“ sind erlaubt)");
}

// The copy sheet's verdicts are the scorer's words, said in German.
TEST_F(GermanWindows, TheCopySheetsVerdictsAreGerman) {
    German();
    CMessageBoxRecorder boxes;
    CManualWaveOut output;
    CTempFolder calls;
    ASSERT_TRUE(WriteWaveFile(calls.File("k1abc.wav"), std::vector<std::int16_t>(2000, 3000)));
    CTrainerDlg dlg;
    g_pMainDlg = &dlg;
    dlg.m_callFolderOverride = calls.Path();
    dlg.Create();
    AttachCopySheet(dlg);
    CCopySheet* sheet = CopySheetOf(&dlg, dlg.m_runWatch);
    sheet->ShowVerdicts()->setChecked(true);
    dlg.StartPileup();
    ASSERT_TRUE(dlg.m_bStreaming);
    // Before anything was heard: a phantom.
    sheet->Enter("K1ABC");
    EXPECT_EQ(sheet->EntryList()->item(0)->text(), "K1ABC   Phantom");
    dlg.StopPileup();
    PumpEvents();
    const QString summary = sheet->Summary()->text();
    EXPECT_TRUE(summary.contains("0 richtig, 0 falsch, 1 Phantom, 0 doppelt in 1 Einträgen"))
        << summary.toStdString();
    g_pMainDlg = nullptr;
}

// Each item of the German window menu and its Pileup menu has a letter of its own.
TEST_F(GermanWindows, TheGermanMenusMnemonicsAreEachItemsOwn) {
    German();
    CTempFolder config, calls;
    CMessageBoxRecorder boxes;
    CReceiver receiver(config.File("voxhive/receiver.conf"));
    auto dlg = MainWindowWithFeatures(receiver, calls.Path());
    ASSERT_NE(dlg->SystemMenu(), nullptr);
    std::vector<const QMenu*> menus{dlg->SystemMenu()};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        std::map<QChar, QString> taken;
        for (const QAction* a : menus[m]->actions()) {
            if (a->menu()) menus.push_back(a->menu());
            const QString text = a->text();
            const qsizetype at = text.indexOf('&');
            if (at < 0 || at + 1 >= text.size()) continue;
            const QChar letter = text[at + 1].toLower();
            EXPECT_FALSE(taken.count(letter))
                << text.toStdString() << " and " << taken[letter].toStdString() << " share "
                << QString(letter).toStdString();
            taken[letter] = text;
        }
    }
    EXPECT_GE(menus.size(), 3u) << "the window menu, Pileup and its Stations";
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    dlg.reset();
    g_pMainDlg = nullptr;
}
