#include "platform/win/qt_ui.h"

#include "platform/win/application_state.h"
#include "platform/win/end_signals.h"
#include "platform/win/qt_translations.h"
#include "platform/win/readable_text.h"
#include "platform/win/window_state.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace kuvix::win {

namespace {

QString multiLine(std::string_view text)
{
    QString converted = toQString(text);
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return converted;
}

QString buttonLabel(Answer answer, Language language)
{
    return toQString(buttonText(answer, language));
}

void labelButtonBox(QDialogButtonBox* box, Language language)
{
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
        ok->setText(buttonLabel(Answer::Ok, language));
    }
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
        cancel->setText(buttonLabel(Answer::Cancel, language));
    }
}

// A filter of the old file dialogs as Qt writes it: "*.*" matches every name there, and
// several patterns are joined by ";".
QString qtFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const QString& pattern : toQString(filter.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        patterns << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
    }
    return toQString(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The keyboard of a file dialog starts in its name field, whatever the dialog selected in
// its list for the proposed name, and the name typed there is the one taken: typing first
// lets go of the file the list had selected, else the typed name joined it and Return took
// that file ("... already exists. Replace it?" for the proposed name).
class NameFieldKeys final : public QObject {
public:
    NameFieldKeys(QFileDialog& dialog, QLineEdit& field) : QObject(&dialog), dialog(dialog), field(field)
    {
        dialog.installEventFilter(this);
        field.installEventFilter(this);
        if (auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
            listSelection = list->selectionModel();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog && event->type() == QEvent::Show) {
            // After the dialog's own choice of a focus, which follows the show.
            QTimer::singleShot(0, &field, [field = &field] { field->setFocus(Qt::OtherFocusReason); });
            return false;
        }
        if (watched != &field || event->type() != QEvent::KeyPress || !listSelection) {
            return false;
        }
        // Return, Escape and Tab do not edit the name; any other key may.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_Tab &&
            key != Qt::Key_Backtab) {
            listSelection->clearSelection();
        }
        return false;
    }

private:
    QFileDialog& dialog;
    QLineEdit& field;
    QItemSelectionModel* listSelection = nullptr;
};

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(toQString(request.title));
    // Names of the old platform are matched without regard to case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    QStringList filters;
    for (const FileFilter& filter : request.filters) {
        filters << qtFilter(filter);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
    }
    dialog.setDirectory(QDir::currentPath());
    if (!request.proposedName.empty()) {
        dialog.selectFile(toQString(request.proposedName));
    }
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        new NameFieldKeys(dialog, *field);
    }
}

// After the modes: choosing a mode gives the buttons Qt's own texts again.
void labelFileDialog(QFileDialog& dialog, Language language, bool save)
{
    const bool german = language == Language::German;
    dialog.setLabelText(QFileDialog::LookIn, german ? QStringLiteral("Suchen in:") : QStringLiteral("Look in:"));
    dialog.setLabelText(QFileDialog::FileName, german ? QStringLiteral("Dateiname:") : QStringLiteral("File name:"));
    dialog.setLabelText(QFileDialog::FileType, german ? QStringLiteral("Dateityp:") : QStringLiteral("Files of type:"));
    dialog.setLabelText(QFileDialog::Accept, save ? (german ? QStringLiteral("Speichern") : QStringLiteral("Save"))
                                                  : (german ? QStringLiteral("Öffnen") : QStringLiteral("Open")));
    dialog.setLabelText(QFileDialog::Reject, buttonLabel(Answer::Cancel, language));
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        labelButtonBox(box, language);
        if (QPushButton* accept = box->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open)) {
            accept->setText(save ? (german ? QStringLiteral("Speichern") : QStringLiteral("Save"))
                                 : (german ? QStringLiteral("Öffnen") : QStringLiteral("Open")));
        }
    }
}

int titleWidth(const QString& title)
{
    // Title bars commonly use a bold face of the desktop's font; beside the title stand the
    // window's icon and its buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int besideTheTitle = 140;
    return QFontMetrics(font).horizontalAdvance(title) + besideTheTitle;
}

} // namespace

void QtUi::setLanguage(Language language)
{
    Ui::setLanguage(language);
    useQtTranslations(app, language);
}

Answer QtUi::messageBox(std::string_view text, std::string_view title, Buttons buttons)
{
    return showMessageBox(text, title, buttons, Stacking::Normal);
}

Answer QtUi::messageBoxInFront(std::string_view text, std::string_view title)
{
    return showMessageBox(text, title, Buttons::Ok, Stacking::InFront);
}

Answer QtUi::showMessageBox(std::string_view text, std::string_view title, Buttons buttons, Stacking stacking)
{
    // A program ending on the system's request asks nobody: the box answers as closed.
    if (endRequested(app))
        return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
    QMessageBox box;
    box.setWindowTitle(toQString(readableCaption(title)));
    box.setTextFormat(Qt::PlainText);
    box.setText(multiLine(readableText(text)));
    box.setFont(app.state->dialogFont);
    const Language language = this->language();
    std::vector<std::pair<QPushButton*, Answer>> answers;
    auto add = [&](Answer answer, QMessageBox::ButtonRole role) {
        QPushButton* button = box.addButton(buttonLabel(answer, language), role);
        answers.emplace_back(button, answer);
        return button;
    };
    switch (buttons) {
    case Buttons::Ok:
        box.setEscapeButton(add(Answer::Ok, QMessageBox::AcceptRole));
        break;
    case Buttons::YesNo:
        box.setDefaultButton(add(Answer::Yes, QMessageBox::YesRole));
        box.setEscapeButton(add(Answer::No, QMessageBox::NoRole));
        break;
    case Buttons::OkCancel:
        box.setDefaultButton(add(Answer::Ok, QMessageBox::AcceptRole));
        box.setEscapeButton(add(Answer::Cancel, QMessageBox::RejectRole));
        break;
    }
    // A box is as wide as its text needs, and the window manager cuts a longer title; the
    // title carries what the message is about, so the box is made wide enough for it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(titleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    QTimer reclaim;
    if (stacking == Stacking::InFront) {
        // Kept above the windows of others. A program started just before opens its window
        // when it is ready, and the window manager gives that window the keyboard: for the
        // first seconds the box takes it back whenever it lost it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        int turns = 0;
        reclaim.setInterval(250);
        QObject::connect(&reclaim, &QTimer::timeout, &box, [&box, &reclaim, &turns] {
            if (++turns > 40) {
                reclaim.stop();
                return;
            }
            if (box.isVisible() && !box.isActiveWindow()) {
                box.raise();
                box.activateWindow();
            }
        });
        reclaim.start();
    }
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : answers) {
        if (button == clicked) {
            return answer;
        }
    }
    // Closed without a button: the escape answer.
    return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
}

std::string QtUi::inputBox(std::string_view title, std::string_view prompt, std::string_view initial)
{
    if (endRequested(app))
        return {};
    QDialog dialog;
    dialog.setWindowTitle(toQString(title));
    dialog.setFont(app.state->dialogFont);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(multiLine(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(toQString(initial), &dialog);
    edit->selectAll();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    labelButtonBox(box, language());
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(box);
    dialog.setMinimumWidth(360);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return toStdString(edit->text());
}

std::string QtUi::openFileName(const FileDialogRequest& request)
{
    if (endRequested(app))
        return {};
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist == MustExist::Yes ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    labelFileDialog(dialog, language(), false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return toStdString(dialog.selectedFiles().front());
}

std::string QtUi::saveFileName(const FileDialogRequest& request)
{
    if (endRequested(app))
        return {};
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    labelFileDialog(dialog, language(), true);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return {};
        }
        QString chosen = dialog.selectedFiles().front();
        if (request.endingFromFilter && !QFileInfo(chosen).fileName().contains(QLatin1Char('.'))) {
            const qsizetype filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
            if (filter >= 0 && std::size_t(filter) < request.filters.size()) {
                const QString pattern = toQString(request.filters[std::size_t(filter)].pattern);
                const QString ending = pattern.mid(1);
                if (pattern.startsWith(QLatin1String("*.")) && ending.size() > 1 && !ending.contains(QLatin1Char('*')) &&
                    !ending.contains(QLatin1Char(';')))
                    chosen += ending.toLower();
            }
        }
        if (request.overwriteQuestion == OverwriteQuestion::DontAsk || !QFileInfo::exists(chosen)) {
            return toStdString(chosen);
        }
        const bool german = language() == Language::German;
        const std::string question =
            german ? "Die Datei\n" + toStdString(chosen) + "\nexistiert bereits. Ersetzen?"
                   : "The file\n" + toStdString(chosen) + "\nalready exists. Replace it?";
        if (messageBox(question, request.title, Buttons::YesNo) == Answer::Yes) {
            return toStdString(chosen);
        }
    }
}

std::optional<gdi::Colour> QtUi::chooseColour(gdi::Colour initial)
{
    if (endRequested(app))
        return std::nullopt;
    // A table of custom colours, all black, for this call only.
    for (int index = 0; index < QColorDialog::customCount(); ++index) {
        QColorDialog::setCustomColor(index, QColor(0, 0, 0));
    }
    QColorDialog dialog(QColor(initial.red, initial.green, initial.blue));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(language() == Language::German ? QStringLiteral("Farbe") : QStringLiteral("Colour"));
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        labelButtonBox(box, language());
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return gdi::Colour{std::uint8_t(chosen.red()), std::uint8_t(chosen.green()), std::uint8_t(chosen.blue())};
}

std::optional<int> QtUi::trackPopupMenu(std::string_view items, Point screenPosition)
{
    if (endRequested(app))
        return std::nullopt;
    QMenu menu;
    const std::vector<PopupItem> entries = popupItems(items);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const PopupItem& entry = entries[index];
        if (entry.kind == PopupItem::Kind::Separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(toQString(entry.text));
        action->setData(int(index));
        action->setEnabled(entry.kind == PopupItem::Kind::Item);
    }
    const QAction* chosen = menu.exec(QPoint(screenPosition.x, screenPosition.y));
    if (!chosen) {
        return std::nullopt;
    }
    return chosen->data().toInt();
}

} // namespace kuvix::win
