/*
 * Tests the dialogs at three levels. The plain functions popupItems, readableText and
 * readableCaption are compared with fixed results. ScriptedUi takes answers queued beforehand,
 * hands them out as dialogs are asked for and records what would have been shown. QtUi brings up
 * real Qt dialogs, whose calls block until they are answered, so those tests first arm a callback
 * with whenShown, then make the call, and check afterwards what the callback saw and what the call
 * returned.
 */
#include "win_fixture.h"

#include "win/end_signals.h"
#include "win/qt_ui.h"
#include "win/readable_text.h"
#include "tests/support/scripted_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kuvix::win::testing {
namespace {

// ---- the script that stands in for the person ------------------------------------------

class ScriptedDialogs : public WindowTest {
protected:
    // GoogleTest builds a new fixture object for each test, so queued answers and recorded dialogs
    // do not carry over from one test to the next.
    ScriptedUi ui;
};

TEST_F(ScriptedDialogs, messageBoxesShowTheirButtonsInTheUisLanguage)
{
    // Answers are used in the order they are queued, so this chain has to match the order of the
    // messageBox calls below.
    ui.answerMessageBox(Answer::No).answerMessageBox(Answer::Cancel).answerMessageBox(Answer::Ok);
    ui.setLanguage(Language::German);
    EXPECT_EQ(messageBox(ui, "Aktuelle Objekte löschen?", "Neu", Buttons::YesNo), Answer::No);
    EXPECT_EQ(messageBox(ui, "Der Infotext wird an Ihren Texteditor übergeben.", "Print", Buttons::OkCancel),
              Answer::Cancel);
    // The button texts are settled when a box is asked for: the two boxes recorded before this
    // line keep their German texts.
    ui.setLanguage(Language::English);
    EXPECT_EQ(messageBox(ui, "Metafile saved.", "Information"), Answer::Ok);

    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].title, "Neu");
    EXPECT_EQ(ui.shown()[0].text, "Aktuelle Objekte löschen?");
    EXPECT_EQ(ui.shown()[0].buttonTexts, (std::vector<std::string>{"Ja", "Nein"}));
    EXPECT_EQ(ui.shown()[1].buttonTexts, (std::vector<std::string>{"OK", "Abbrechen"}));
    EXPECT_EQ(ui.shown()[2].buttonTexts, (std::vector<std::string>{"OK"}));
    // Holds when no queued answer is left over, which catches a dialog that was expected but not
    // asked for.
    EXPECT_TRUE(ui.scriptFinished());
}

TEST_F(ScriptedDialogs, theInputBoxRecordsItsPrefillAndCancelAnswersEmpty)
{
    // The empty answer stands for Cancel. The caller then gets an empty string and not the
    // prefilled 300.
    ui.answerInputBox("").answerInputBox("Haus,Dach");
    EXPECT_EQ(inputBox(ui, "Tune shading", "Enter shading factor", "300"), "");
    EXPECT_EQ(inputBox(ui, "Save view", "Keyword to save view parameters / settings:", ""), "Haus,Dach");
    EXPECT_EQ(ui.shown()[0].initial, "300");
    EXPECT_EQ(ui.shown()[0].text, "Enter shading factor");
}

TEST_F(ScriptedDialogs, fileDialogsRecordTitleFiltersAndProposedName)
{
    ui.answerFileDialog("/tmp/TISCH.3DL");
    const FileDialogRequest request{"Load object",
                                    {{"Kuvix! objects", "*.3DL"}, {"REND386 objects", "*.PLG"}, {"All Files", "*.*"}},
                                    "noname.3dl",
                                    MustExist::Yes,
                                    OverwriteQuestion::Ask};
    EXPECT_EQ(ui.openFileName(request), "/tmp/TISCH.3DL");
    const ShownDialog& shown = ui.shown().front();
    EXPECT_EQ(shown.kind, ShownDialog::Kind::OpenFile);
    EXPECT_EQ(shown.title, "Load object");
    // The proposed file name is recorded in the same field as the prefill of an input box.
    EXPECT_EQ(shown.initial, "noname.3dl");
    ASSERT_EQ(shown.filters.size(), 3u);
    EXPECT_EQ(shown.filters[1].description, "REND386 objects");
    EXPECT_EQ(shown.filters[2].pattern, "*.*");
}

TEST_F(ScriptedDialogs, aPopUpIsAnsweredByItsItemNumber)
{
    // Items are numbered from 0, and headings and separators count too. 5 is therefore the last of
    // the six items here, and no value means the menu was closed without a choice.
    ui.answerPopupMenu(5).answerPopupMenu(std::nullopt);
    const std::string items = "Go ahead/back|Left/Right|Up/Down|Turn beta+/-|Increase/decrease spatial impression|"
                              "Print or save view";
    EXPECT_EQ(trackPopupMenu(ui, items, {320, 240}), 5);
    EXPECT_EQ(trackPopupMenu(ui, items, {10, 10}), std::nullopt);
    EXPECT_EQ(ui.shown()[0].position, (Point{320, 240}));
    EXPECT_EQ(ui.shown()[0].text, items);
}

TEST_F(ScriptedDialogs, aScriptThatDoesNotFitTheDialogIsAnError)
{
    // Nothing has been queued yet. A dialog the script did not foresee must raise an error instead
    // of getting some default answer.
    EXPECT_THROW(messageBox(ui, "Error while saving bitmap.", "Error"), ScriptError);
    ui.answerInputBox("x");
    // The answer at the head of the queue belongs to an input box and does not fit a colour
    // dialog.
    EXPECT_THROW(ui.chooseColour(gdi::black), ScriptError);
    // A second script, so that the input answer queued above plays no part in the checks that
    // follow.
    ScriptedUi other;
    other.answerMessageBox(Answer::Yes);
    // Yes is not among the buttons of a box that has OK alone.
    EXPECT_THROW(messageBox(other, "Metafile saved.", "Information", Buttons::Ok), ScriptError);
    // A greyed title or a separator cannot be chosen by a person.
    other.answerPopupMenu(0).answerPopupMenu(6);
    EXPECT_THROW(trackPopupMenu(other, "- EDITOR TOOLS -|Find line", {0, 0}), ScriptError);
    EXPECT_THROW(trackPopupMenu(other, "a|b|c|d|e|f|-|g", {0, 0}), ScriptError);
}

TEST(PopupItems, followTheMenuTableRules)
{
    // Entries are split at the bar. A lone dash is a separator, and a dash followed by text is a
    // heading. The dash and a space after it are dropped, while a dash at the end stays in the
    // text, as in the last entry.
    const std::vector<PopupItem> items =
        popupItems("-FUNKTION:|Zoom|-|Kubus/Würfel zeichnen|- ALLE UMSCHLOSSENEN...-");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[4].kind, PopupItem::Kind::Heading);
    EXPECT_EQ(items[4].text, "ALLE UMSCHLOSSENEN...-") << "the heading's mark is not shown";
    EXPECT_EQ(items[0].kind, PopupItem::Kind::Heading);
    EXPECT_EQ(items[0].text, "FUNKTION:");
    EXPECT_EQ(items[1].kind, PopupItem::Kind::Item);
    EXPECT_EQ(items[2].kind, PopupItem::Kind::Separator);
    EXPECT_EQ(items[3].text, "Kubus/Würfel zeichnen");
}

TEST(ReadableText, shortensLongWordsLongLinesAndManyLinesWithAnEllipsis)
{
    // The ellipsis in UTF-8: three bytes that count as one character in the lengths below.
    const std::string cut = "\xE2\x80\xA6";
    const std::string longestWord(readableWordLength, 'x');
    // 79 letters and one "ü" of two bytes: 80 characters, which fit.
    const std::string umlautAtTheEnd = std::string(readableWordLength - 1, 'y') + "\xC3\xBC";
    // What is left of a word that is too long. With a limit of 80 the head has 80 / 2 - 1 = 39
    // characters and the tail 80 - 39 - 1 = 40, which together with the ellipsis makes 80 again.
    const std::string head(readableWordLength / 2 - 1, 'N');
    const std::string tail(readableWordLength - head.size() - 1, 'N');
    const std::string path = "/home/user/" + std::string(200, 'd') + "/HAUS.3DL";
    std::string longLine;
    // Built from short words so that the word limit does not come into play, then trimmed to
    // exactly the longest line that still fits.
    while (longLine.size() < readableLineLength)
        longLine += "word ";
    longLine.resize(readableLineLength);
    std::string manyLines;
    std::string firstLines;
    // Five lines more than are shown. firstLines collects the part that has to survive.
    for (std::size_t line = 0; line < readableLineCount + 5; ++line) {
        manyLines += "line\r\n";
        if (line < readableLineCount)
            firstLines += "line\r\n";
    }
    struct Case {
        std::string text;
        std::string shown;
    };
    // A word runs from space to space, so quotes and full stops count as part of it. The quoted
    // name therefore keeps 38 letters before the ellipsis and 39 after it, each quote taking one
    // place. The case with "ü" at both ends shows that characters are counted and not bytes. A
    // line that is too long keeps its full length with the ellipsis added and its line end kept,
    // and surplus lines give way to a single ellipsis.
    for (const Case& sample : {
             Case{"", ""},
             Case{"Metafile saved.", "Metafile saved."},
             Case{"two\r\nlines\n", "two\r\nlines\n"},
             Case{longestWord, longestWord},
             Case{umlautAtTheEnd, umlautAtTheEnd},
             Case{"object \"" + std::string(2'400'000, 'N') + "\" missing",
                  "object \"" + head.substr(1) + cut + tail.substr(1) + "\" missing"},
             Case{"Error in " + path + ".", "Error in " + path.substr(0, head.size()) + cut +
                                               path.substr(path.size() + 1 - tail.size()) + "."},
             Case{"\xC3\xBC" + std::string(100, 'u') + "\xC3\xBC",
                  "\xC3\xBC" + std::string(head.size() - 1, 'u') + cut + std::string(tail.size() - 1, 'u') + "\xC3\xBC"},
             Case{longLine, longLine},
             Case{longLine + "more\r\nnext", longLine + cut + "\r\nnext"},
             Case{manyLines, firstLines + cut},
         }) {
        // The failure message quotes 80 bytes at most, since one sample is millions of letters
        // long.
        EXPECT_EQ(readableText(sample.text), sample.shown) << sample.text.substr(0, 80);
    }
    EXPECT_EQ(readableCaption("Kuvix! 2.0 - HAUS.3DL"), "Kuvix! 2.0 - HAUS.3DL");
    // In a caption the long word is cut just as in a text, to 39 letters, the ellipsis and 40
    // letters.
    EXPECT_EQ(readableCaption("Load 3DL-File: " + std::string(1000, 'N')),
              "Load 3DL-File: " + head + cut + tail);
}

// ---- the desktop's own dialogs, run modally and answered through their widgets ------------

class DesktopDialogs : public WindowTest {
protected:
    QtUi ui{app};

    // Acts on the next modal dialog or pop-up as soon as it is up.
    void whenShown(std::function<void(QWidget*)> act)
    {
        // Call this before the call that opens the dialog. That call blocks in an event loop of
        // its own, and the timer fires inside that loop.
        auto timer = std::make_unique<QTimer>();
        // The callback needs the timer after its owner has been moved into polls, so it keeps a
        // plain pointer.
        QTimer* poll = timer.get();
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), attempts = 0]() mutable {
            // Pop-ups are looked for first, because a menu or a completer's list can be open on
            // top of a modal dialog.
            QWidget* shown = QApplication::activePopupWidget();
            if (!shown) {
                shown = QApplication::activeModalWidget();
            }
            if (shown && shown->isVisible()) {
                // Stopped before acting, so that one whenShown answers one dialog, even when the
                // action itself brings up the next.
                poll->stop();
                act(shown);
            } else if (++attempts > 300) {
                // Gives up on the 301st look without a dialog, about three seconds at 10 ms each.
                poll->stop();
                ADD_FAILURE() << "no dialog came up";
            }
        });
        poll->start();
        polls.push_back(std::move(timer));
    }

    // Keeps the timers alive until the test ends. A callback may call whenShown again while it
    // runs: the vector may then move its pointers, but the timers themselves stay where they are.
    std::vector<std::unique_ptr<QTimer>> polls;

    // Hidden buttons are left out, since a dialog can hold some that the person does not see. The
    // texts are sorted because the order of buttons depends on the desktop style, so expected
    // lists must be in alphabetical order.
    static QStringList buttonTexts(QWidget* dialog)
    {
        QStringList texts;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                texts << button->text();
            }
        }
        texts.sort();
        return texts;
    }

    // The text must match exactly, including an "&" for a shortcut if the button has one. It
    // returns right after the click, which may already have ended the dialog.
    static void press(QWidget* dialog, const QString& text)
    {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
};

TEST_F(DesktopDialogs, aMessageBoxShowsGermanOrEnglishButtonsAndAnswersTheOnePressed)
{
    struct Case {
        Language language;
        Buttons buttons;
        QStringList texts;
        QString pressed;
        Answer answer;
    };
    // The texts are listed in the sorted order buttonTexts gives, hence "No" before "Yes".
    for (const Case& sample : {Case{Language::German, Buttons::YesNo, {"Ja", "Nein"}, "Nein", Answer::No},
                               Case{Language::English, Buttons::YesNo, {"No", "Yes"}, "Yes", Answer::Yes},
                               Case{Language::German, Buttons::OkCancel, {"Abbrechen", "OK"}, "OK", Answer::Ok},
                               Case{Language::English, Buttons::OkCancel, {"Cancel", "OK"}, "Cancel", Answer::Cancel},
                               Case{Language::English, Buttons::Ok, {"OK"}, "OK", Answer::Ok}}) {
        ui.setLanguage(sample.language);
        QStringList seen;
        QString title;
        // Capturing by reference works because messageBox does not return before the box is
        // answered, so the locals outlive the callback.
        whenShown([&](QWidget* dialog) {
            seen = buttonTexts(dialog);
            title = dialog->windowTitle();
            press(dialog, sample.pressed);
        });
        EXPECT_EQ(messageBox(ui, "Abort setup?", "Cancel", sample.buttons), sample.answer);
        EXPECT_EQ(seen, sample.texts);
        EXPECT_EQ(title, QStringLiteral("Cancel"));
    }
}

// Qt's own texts in its dialogs follow the language: German from Qt's translations.
TEST_F(DesktopDialogs, qtsOwnTextsSpeakTheLanguageOfTheUi)
{
    // Opens the colour dialog in the given language, collects its label texts and cancels it.
    const auto labels = [&](Language language) {
        ui.setLanguage(language);
        QStringList texts;
        whenShown([&](QWidget* dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        ui.chooseColour(gdi::white);
        return texts;
    };
    const QStringList german = labels(Language::German);
    EXPECT_TRUE(german.contains(QStringLiteral("Grundfar&ben"))) << german.join(QLatin1Char('|')).toStdString();
    // Looks a file dialog's text up directly in the installed translations, without opening such a
    // dialog.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Öffnen"));
    // Going back to English must also take the German translation out again. The lookup then falls
    // back to its source text, "Open".
    const QStringList english = labels(Language::English);
    EXPECT_TRUE(english.contains(QStringLiteral("&Basic colors"))) << english.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
}

TEST_F(DesktopDialogs, aMessageBoxIsWideEnoughForItsTitle)
{
    // The summary of the quiet analysis: a short text under a long title.
    const QString title = QStringLiteral("Optimizing lines: Autocorrection of the whole scene");
    int width = 0;
    whenShown([&](QWidget* dialog) {
        width = dialog->width();
        press(dialog, "OK");
    });
    messageBox(ui, "Syntax optimized.", title.toStdString(), Buttons::Ok);
    // The title bar is drawn by the desktop and cannot be measured here. Bold text is usually
    // wider than plain, so measuring the title in bold asks for enough room.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << "the title and the title bar's buttons";
}

// A text taken from a file (an object name of millions of letters) is cut to a readable
// length in the box and its title, so that the box comes up at once and can be read.
TEST_F(DesktopDialogs, aMessageBoxCutsATextTooLongToRead)
{
    const std::string name(2'400'000, 'N');
    const std::string text = "Missing ENDPLOT in object \"" + name + "\". Load sequence will be continued.\r\nNext line";
    QString shownText;
    QString shownTitle;
    whenShown([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // ASSERT macros leave the enclosing function, which must return void. Here that is the
        // callback and not the test, so the checks after messageBox still run.
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        press(dialog, "OK");
    });
    const auto start = std::chrono::steady_clock::now();
    messageBox(ui, text, "Error " + name, Buttons::Ok);
    // The time is printed and not checked, so that a slow machine does not fail the test.
    std::cout << "the box was up and answered after "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    // The \r\n of the text has to arrive in the box as a plain \n. Otherwise the first line would
    // end in \r and the endsWith check below would fail.
    const QStringList lines = shownText.split('\n');
    ASSERT_EQ(lines.size(), 2) << shownText.left(200).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Missing ENDPLOT in object \"NNN")));
    EXPECT_TRUE(lines[0].contains(QChar(0x2026))) << "an ellipsis says the name was cut";
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("NNN\". Load sequence will be continued.")));
    // With the quoted name and its full stop cut to 80 characters, plus 26 before and 33 after,
    // the line comes to 139, well under this bound.
    EXPECT_LE(lines[0].size(), 200);
    EXPECT_EQ(lines[1], QStringLiteral("Next line"));
    EXPECT_TRUE(shownTitle.startsWith(QStringLiteral("Error NNN")));
    EXPECT_LE(shownTitle.size(), 300);
}

// A program told to end by a signal asks nobody: the box that is up is cancelled, and later
// boxes and dialogs answer as closed without coming up.
TEST_F(DesktopDialogs, aSignalToEndCancelsTheOpenBoxAndAnswersTheNextOnesAsClosed)
{
    endOnSignals(app);
    // The signal is raised while the box is up, from inside the box's own event loop, so it must
    // be noticed there and not after the box has been answered.
    whenShown([](QWidget*) { std::raise(SIGTERM); });
    // A box without a Cancel button answers No when it is closed this way. Below, OK/Cancel gives
    // Cancel and a lone OK gives Ok.
    EXPECT_EQ(messageBox(ui, "Abort setup?", "Cancel", Buttons::YesNo), Answer::No);
    EXPECT_TRUE(endRequested(app));
    // No whenShown is armed from here on: a dialog that still came up would wait for an answer
    // nobody gives.
    EXPECT_EQ(messageBox(ui, "Delete the current objects?", "New", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(messageBox(ui, "Metafile saved.", "Information", Buttons::Ok), Answer::Ok);
    // The prefill "front" must not be taken for an answer.
    EXPECT_EQ(ui.inputBox("Find", "Keyword", "front"), "");
    EXPECT_EQ(ui.chooseColour(gdi::Colour{1, 2, 3}), std::nullopt);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DesktopDialogs, theInputBoxAnswersWhatWasTypedOrNothingOnCancel)
{
    ui.setLanguage(Language::German);
    QString prefill;
    whenShown([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        prefill = edit->text();
        // Text is changed and then cancelled, so the empty result shows that neither the typed
        // text nor the prefill gets through.
        edit->setText("C:/3D/");
        press(dialog, "Abbrechen");
    });
    EXPECT_EQ(inputBox(ui, "Kuvix!-Show Screensaver", "Input 3DL-path:", "C:\\WINDOWS\\"), "");
    EXPECT_EQ(prefill, QStringLiteral("C:\\WINDOWS\\"));

    whenShown([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>()->setText("/home/demo/3d/");
        press(dialog, "OK");
    });
    EXPECT_EQ(inputBox(ui, "Kuvix!-Show Screensaver", "Input 3DL-path:", ""), "/home/demo/3d/");
}

TEST_F(DesktopDialogs, aPopUpMenuAnswersTheChosenItemNumber)
{
    whenShown([](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_TRUE(menu);
        const QList<QAction*> actions = menu->actions();
        // The heading and the separator are actions of the menu as well, so the positions here are
        // the same as the item numbers answered.
        ASSERT_EQ(actions.size(), 4);
        EXPECT_FALSE(actions[0]->isEnabled()) << "the heading is greyed";
        EXPECT_TRUE(actions[2]->isSeparator());
        // Chosen as with the keyboard: the item is made current, then Return is sent to the menu.
        menu->setActiveAction(actions[3]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
    });
    EXPECT_EQ(trackPopupMenu(ui, "-DO YOU WANT TO:|...draw a square/rectangle|-|Zoom +", {100, 100}), 3);

    // Closing the menu without a choice must give no value, which differs from item 0.
    whenShown([](QWidget* popup) { popup->close(); });
    EXPECT_EQ(trackPopupMenu(ui, "Find line|Untie line", {100, 100}), std::nullopt);
}

TEST_F(DesktopDialogs, theColourDialogStartsAtTheColourAndAnswersNoneOnCancel)
{
    QColor initial;
    whenShown([&](QWidget* dialog) {
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        ASSERT_TRUE(colours);
        // Read before the next line changes it, to see the colour the dialog started with.
        initial = colours->currentColor();
        colours->setCurrentColor(QColor(10, 20, 30));
        colours->accept();
    });
    EXPECT_EQ(ui.chooseColour(gdi::Colour{128, 0, 128}), (gdi::Colour{10, 20, 30}));
    EXPECT_EQ(initial, QColor(128, 0, 128));

    whenShown([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    EXPECT_EQ(ui.chooseColour(gdi::white), std::nullopt);
}

// Runs the file dialogs in a folder with known files. It is also made the current folder, so that
// bare names such as TISCH.3DL refer to the files in it.
class DesktopFileDialogs : public DesktopDialogs {
protected:
    DesktopFileDialogs()
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "TISCH.3DL") << "BEGINOBJECT\r\n";
        std::ofstream(folder / "stuhl.3dl") << "BEGINOBJECT\r\n";
        std::ofstream(folder / "readme.txt") << "text\r\n";
        // Has to be remembered before the current folder is changed, as the destructor goes back
        // to it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~DesktopFileDialogs() override
    {
        // Left before it is deleted, so that later tests do not run in a folder that no longer
        // exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    // The process number keeps test programs running at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("kuvix-file-dialog-" + std::to_string(::getpid()));
    std::filesystem::path previous;
};

TEST_F(DesktopFileDialogs, theOpenDialogShowsTheFiltersInOrderAndProposesTheName)
{
    ui.setLanguage(Language::German);
    QStringList filters;
    QStringList buttons;
    QString proposed;
    whenShown([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files);
        filters = files->nameFilters();
        buttons = buttonTexts(files);
        // Read before selectFile replaces it. The name fileNameEdit belongs to the field in Qt's
        // own file dialog, so the lookup depends on that dialog and not a native one being used.
        proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        files->selectFile(QStringLiteral("TISCH.3DL"));
        // accept is protected in QFileDialog but public in QDialog. The call through the base is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(files)->accept();
    });
    const std::string chosen = ui.openFileName({"Load object",
                                                {{"Kuvix! objects", "*.3DL"}, {"All Files", "*.*"}},
                                                "noname.3dl",
                                                MustExist::Yes,
                                                OverwriteQuestion::Ask});
    // The pattern *.* is handed on as *, because the first would leave out names without a dot.
    EXPECT_EQ(filters, (QStringList{"Kuvix! objects (*.3DL)", "All Files (*)"}));
    EXPECT_EQ(proposed, QStringLiteral("noname.3dl"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Öffnen"))) << buttons.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(std::filesystem::path(chosen).filename(), "TISCH.3DL");
}

// Saving over an existing file asks first, in the Ui's language; No goes back to the dialog.
TEST_F(DesktopFileDialogs, theSaveDialogAsksBeforeReplacingAFile)
{
    ui.setLanguage(Language::German);
    std::vector<std::string> steps;
    // Armed from the innermost callback once the question has been answered, so that it meets the
    // file dialog that is shown again.
    std::function<void()> cancelSecondDialog = [&] {
        whenShown([&](QWidget* dialog) {
            steps.push_back("dialog again");
            qobject_cast<QDialog*>(dialog)->reject();
        });
    };
    whenShown([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files);
        // Typed into the name field, as a person does: the dialog's own selectFile leaves the
        // field alone once it has the keyboard, which it gets just after the dialog shows.
        auto* field = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(field);
        field->setText(QStringLiteral("TISCH.3DL"));
        // Must be armed before accept(), which does not return until the question is answered. No
        // event loop runs in between, so the timer first fires with the question up.
        whenShown([&](QWidget* question) {
            // qt_msgbox_label is Qt's own name for the label that holds a message box's text.
            steps.push_back("question " + question->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().toStdString());
            press(question, "Nein");
            cancelSecondDialog();
        });
        static_cast<QDialog*>(files)->accept();
    });
    EXPECT_EQ(ui.saveFileName({"Save object(s)", {{"", "*.*;*.3DL"}}, "NONAME.3DL", MustExist::No,
                               OverwriteQuestion::Ask}),
              "");
    // Exactly one question and one return to the dialog. Cancelling that one gives the empty name.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NE(steps[0].find("existiert bereits"), std::string::npos) << steps[0];
    EXPECT_EQ(steps[1], "dialog again");
}

// A save dialog whose filter chooses the format gives a name typed without an ending the
// chosen filter's ending; a typed ending stands, and without the request nothing is added.
TEST_F(DesktopFileDialogs, theChosenFilterGivesATypedNameWithoutAnEndingItsEnding)
{
    const std::vector<FileFilter> bitmaps = {{"Bitmap", "*.BMP"}, {"PNG", "*.PNG"}};
    const std::vector<FileFilter> drawings = {{"Metafile", "*.WMF"}, {"SVG", "*.SVG"}};
    struct Case {
        const std::vector<FileFilter>* filters;
        int chosenFilter;
        bool endingFromFilter;
        QString typed;
        std::string answered; // the file name
    };
    // The added ending is in small letters although the patterns are in capitals: "bild" with
    // *.PNG becomes bild.png. In the fifth case the typed .bmp wins over the PNG filter, and in
    // the last the request does not ask for an ending.
    const Case cases[] = {{&bitmaps, 1, true, QStringLiteral("bild"), "bild.png"},
                          {&bitmaps, 0, true, QStringLiteral("bild"), "bild.bmp"},
                          {&drawings, 1, true, QStringLiteral("plan"), "plan.svg"},
                          {&drawings, 0, true, QStringLiteral("plan"), "plan.wmf"},
                          {&bitmaps, 1, true, QStringLiteral("bild.bmp"), "bild.bmp"},
                          {&bitmaps, 1, false, QStringLiteral("bild"), "bild"}};
    for (const Case& c : cases) {
        whenShown([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_TRUE(files);
            // chosenFilter indexes the request's filters and relies on the dialog listing them in
            // the same order.
            files->selectNameFilter(files->nameFilters()[c.chosenFilter]);
            auto* field = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(field);
            field->setText(c.typed);
            static_cast<QDialog*>(files)->accept();
        });
        FileDialogRequest request{"Save view", *c.filters, "", MustExist::No, OverwriteQuestion::Ask};
        request.endingFromFilter = c.endingFromFilter;
        const std::string chosen = ui.saveFileName(request);
        EXPECT_EQ(std::filesystem::path(chosen).filename(), c.answered)
            << c.typed.toStdString() << " with filter " << (*c.filters)[std::size_t(c.chosenFilter)].pattern
            << (c.endingFromFilter ? "" : ", nothing asked");
    }
}

// Every file dialog starts with the keyboard in its name field, also when the proposed name
// is a file the list selects, and Return takes the name typed there, also while the path
// completer's list is open with nothing picked in it.
TEST_F(DesktopFileDialogs, theKeyboardStartsInTheNameFieldAndReturnTakesWhatWasTyped)
{
    // Makes the proposed name an existing file, which the dialog's list can then select and so
    // compete for the keyboard.
    std::ofstream(folder / "SAVED.3DL") << "BEGINOBJECT\r\n";
    struct Case {
        bool save;
        QString typed;
        std::string chosen; // the file name answered
    };
    // For saving, "stuhl" is the start of the existing stuhl.3dl, so the completer has something
    // to offer. Return must still answer the bare "stuhl" and not the completion.
    for (const Case& c : {Case{false, QStringLiteral("stuhl.3dl"), "stuhl.3dl"},
                          Case{true, QStringLiteral("stuhl"), "stuhl"}}) {
        QString focused;
        bool completerOpen = false;
        whenShown([&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(field);
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("nothing");
            // The first character typed then replaces the proposed name instead of being added to
            // it.
            field->selectAll();
            for (const QChar character : c.typed) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                // Sent to whichever widget has the keyboard and not to the field directly, so that
                // a wrong starting focus also spoils the answer.
                QCoreApplication::sendEvent(dialog->focusWidget(), &key);
            }
            // The completer's list, as it opens while a person types. Its names come from a
            // model that lists the folder on a thread of its own, so it is waited for by
            // state: on a busy machine the listing may come well after the dialog shows.
            QCompleter* completer = field->completer();
            QElapsedTimer waited;
            waited.start();
            completer->setCompletionPrefix(field->text());
            while (completer->completionCount() == 0 && waited.elapsed() < 20000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                // Set again after each round of events, so that the matches are worked out afresh
                // from the files listed by then. The wait ends after 20 seconds at the latest.
                completer->setCompletionPrefix(field->text());
            }
            completer->complete();
            QWidget* popup = QApplication::activePopupWidget();
            completerOpen = popup != nullptr;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            // An open list receives the keys before the dialog does, so Return goes there first
            // and has to reach the dialog from there.
            QCoreApplication::sendEvent(popup ? popup : dialog->focusWidget(), &enter);
            // If Return did not end the dialog, it is cancelled here, so that the test fails on
            // the empty answer instead of waiting without end.
            if (dialog->isVisible())
                qobject_cast<QDialog*>(dialog)->reject();
        });
        const FileDialogRequest request{"Save object", {{"Kuvix! objects", "*.3DL"}}, "SAVED.3DL", MustExist::Yes,
                                        OverwriteQuestion::Ask};
        const std::string chosen = c.save ? ui.saveFileName(request) : ui.openFileName(request);
        EXPECT_EQ(focused, QStringLiteral("fileNameEdit")) << (c.save ? "save" : "open");
        EXPECT_TRUE(completerOpen);
        EXPECT_EQ(std::filesystem::path(chosen).filename(), c.chosen) << (c.save ? "save" : "open");
    }
}

} // namespace
} // namespace kuvix::win::testing
