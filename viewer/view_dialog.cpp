#include "viewer/view_dialog.h"

#include "convert/load_rule.h"
#include "core/text/file_text.h"
#include "core/text/load_texts.h"
#include "core/messages/messages.h"
#include "core/text/read_3dl.h"
#include "core/text/read_3dl_text.h"
#include "core/messages/read_failure.h"
#include "core/text/saved_view.h"
#include "core/text/text_encoding.h"
#include "core/text/write_3dl.h"
#include "core/text/write_failure.h"
#include "platform/file/atomic_file.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/metafile_canvas.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/svg_canvas.h"
#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/control.h"
#include "win/keys.h"
#include "win/message_queue.h"
#include "win/program_launch.h"
#include "win/ui.h"
#include "win/window.h"
#include "core/settings/language.h"
#include "shell/control_table.h"
#include "core/render/draw_scene.h"

#include <array>

#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

namespace kuvix::viewer {

namespace {

using K = ControlKind;

constexpr auto dialogControls = std::to_array<ControlSpec>({
    {viewDialogControl::saveView, K::PushButton, {"speichern unter einem &Suchwort", "&save for 'Find' option"}, 10, 10,
     295, 30},
    {viewDialogControl::bitmap, K::PushButton, {"drucken oder speichern als &Bitmap", "print or save as &bitmap (*.BMP)"},
     10, 40, 295, 30},
    {viewDialogControl::metafile, K::PushButton, {"speichern als &Metafile (Vektorgrafik)", "save as &metafile (*.WMF)"},
     10, 70, 295, 30},
    {viewDialogControl::cancel, K::PushButton, {"&Abbrechen", "&Cancel"}, 10, 110, 295, 30},
});

constexpr Bilingual dialogTitle{"Ansicht", "View"};
constexpr Bilingual keywordTitle{"Ansicht abspeichern", "Save view"};
constexpr Bilingual keywordPrompt{"Bildschirmeinstellung speichern unter:", "Keyword to save view parameters / settings:"};
constexpr Bilingual bitmapTitle{"Ansicht als Bitmap speichern", "Save view as bitmap"};
constexpr Bilingual metafileTitle{"Ansicht als Metafile speichern", "Save view as metafile"};

// Opens the dialog's window and gives the view window back its input however the dialog
// ends.
class OpenDialog {
public:
    OpenDialog(win::Application& app, NavigationState& state, Language language)
        : state(state)
        , viewWindow(state.window)
    {
        if (viewWindow)
            win::enableWindow(viewWindow, win::Availability::Disabled);
        const win::Size screen = win::screenSize(app);
        win::WindowSpec spec;
        spec.caption = std::string(dialogTitle.in(language));
        spec.rect = win::Rect{(screen.width - 225) / 2, (screen.height - 178) / 2, 325, 178};
        spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
        spec.font = win::WindowFont::Dialog;
        spec.background = gdi::Colour{192, 192, 192};
        // A click on the full-screen view must not hide the dialog behind it.
        spec.owner = viewWindow;
        window = win::createWindow(app, spec);
        createControls(window, dialogControls, language);
        win::focusFirstControl(window);
        state.dialogWindow = window;
    }
    ~OpenDialog()
    {
        if (viewWindow)
            win::enableWindow(viewWindow, win::Availability::Enabled);
        state.dialogWindow = nullptr;
        win::destroyWindow(window);
    }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

    win::Window* window = nullptr;

private:
    NavigationState& state;
    win::Window* viewWindow;
};

// The old text guessed at the cause; the mend adds on a line of its own which file it was
// and why it failed, as the metafile's message does.
Notice bitmapError(const std::string& why)
{
    return Notice{"Fehler beim Abspeichern der Bitmap. Disk voll/schreibgeschützt?\r\n" + why, "Fehler",
                  "Error while saving bitmap. Disk full / write protected?\r\n" + why, "Error"};
}

// What the mend adds to the saved-view write: a file that could not be replaced is said so.
Notice saveViewError(const std::string& path, const WriteFailure& failure)
{
    return Notice{"Fehler beim Abspeichern der Ansicht in " + path + ":\r\n" + failure.german, "Fehler",
                  "Error while saving the view into " + path + ".\r\n" + failure.english, "Error"};
}

// A saved view is a line of a 3DL file's OPTIONS block; written into an imported PLG or GEM
// file it would make that file unreadable for its own program. Other names are left to the
// load rule, which reads a file that starts with its OPTIONS block as 3DL by its ending.
bool isImportedFileName(std::string_view path)
{
    return hasEnding(path, ".PLG") || hasEnding(path, ".GEM");
}

Notice notA3dlFile(const std::string& path)
{
    return Notice{"Ansichten lassen sich nur in 3DL-Dateien speichern; " + path +
                      " ist keine. Speichern Sie das Objekt zuerst als 3DL-Datei.",
                  "Fehler",
                  "Views can be saved into 3DL files only; " + path +
                      " is none. Save the object(s) as a 3DL file first.",
                  "Error"};
}

std::vector<std::string_view> piecesInUse(const FileText& text)
{
    std::vector<std::string_view> pieces;
    for (const std::string& chunk : text.chunks) {
        if (chunk.empty())
            break;
        pieces.push_back(chunk);
    }
    return pieces;
}

// The file as a load reads it before parsing: its length checked against what the reader
// holds, the bytes under the loading progress window, one CR appended. A file that cannot
// be read is reported as a load reports it, and gives nothing.
std::optional<FileText> readCurrentFile(const std::string& path, Host& host, Language language, std::int64_t limit)
{
    host.setHourglass(true);
    host.openProgress(loadProgressTitle(language, path));
    host.setProgressText(loadingText(language));
    std::optional<FileText> text;
    std::string bytes;
    const FileRead read = readFileBytes(path, bytes, limit);
    if (read == FileRead::Done) {
        // The view line goes in with CR LF; the file's own lines get the same ends so that
        // its OPTIONS block is found and the file stays of one kind.
        bytes = withCrLfLineEnds(std::move(bytes));
        bytes += '\r';
        text.emplace();
        text->chunks.push_back(std::move(bytes));
    }
    host.closeProgress();
    host.setHourglass(false);
    if (!text)
        showNotice(host, language, read == FileRead::TooBig ? fileTooLarge(path, limit) : loadError(path));
    return text;
}

// The text the view goes into. A file that is not there yet (the start object is shown)
// receives the scene first, with the CR a read would have added: the view would otherwise
// be saved into a file holding nothing but the OPTIONS block.
std::optional<FileText> currentFileText(Program& program)
{
    const std::string& path = program.settings.currentFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        FileText text;
        text.chunks.push_back(sceneText(program.scene) + '\r');
        return text;
    }
    return readCurrentFile(path, program.desktop->host, program.settings.language(), program.readLimits.fileBytes);
}

// Why the reader would refuse the OPTIONS block of the text (more saved views than a scene
// holds), or nothing: the file must stay one that every program of the suite opens.
std::optional<WriteFailure> savedViewsRefused(const std::vector<std::string_view>& pieces, std::uint64_t bytes)
{
    std::string joined;
    joined.reserve(std::size_t(bytes));
    for (std::string_view piece : pieces)
        joined += piece;
    try {
        (void)readSavedViews(LoadText(std::move(joined)));
    } catch (const ReadFailure& failure) {
        return WriteFailure{failure.german(), failure.english()};
    }
    return std::nullopt;
}

} // namespace

void viewDialog(Program& program, gdi::Point mouse)
{
    const Desktop& desktop = *program.desktop;
    const Language language = program.settings.language();
    OpenDialog dialog(desktop.app, program.navigation, language);
    for (;;) {
        win::Message message;
        win::getMessage(desktop.app, message);
        if (message.window != dialog.window)
            continue;
        if (message.kind == win::MessageKind::Close || win::isEscape(message))
            return; // as Cancel
        if (message.kind != win::MessageKind::Command || message.notification != win::Notification::Clicked)
            continue;
        switch (message.id) {
        case viewDialogControl::saveView:
            saveViewUnderKeyword(program, mouse);
            break;
        case viewDialogControl::bitmap:
            saveViewAsBitmap(program);
            return;
        case viewDialogControl::metafile:
            saveViewAsMetafile(program);
            return;
        case viewDialogControl::cancel:
            return;
        default:
            break;
        }
    }
}

void saveViewUnderKeyword(Program& program, gdi::Point mouse)
{
    const Desktop& desktop = *program.desktop;
    const Language language = program.settings.language();
    const std::string typed = win::inputBox(desktop.ui, keywordTitle.in(language), keywordPrompt.in(language), "");
    if (typed.empty())
        return;
    const std::string keyword = savedViewKeyword(typed);

    const std::string& current = program.settings.currentFileName;
    if (isImportedFileName(current)) {
        showNotice(desktop.host, language, notA3dlFile(current));
        return;
    }
    std::optional<FileText> text = currentFileText(program);
    if (!text)
        return; // the reader has said why
    const NavigationState& state = program.navigation;
    const win::Size client = state.window ? win::clientSize(state.window)
                                          : win::Size{state.buffer.width(), state.buffer.height()};
    insertSavedView(text->chunks, savedViewLine(keyword, program.view, mouse, client.width, client.height));

    const std::string& path = program.settings.currentFileName;
    const std::vector<std::string_view> pieces = piecesInUse(*text);
    // The file must stay one the reader opens: a view that would take it past the reader's
    // length is not saved, and the file is left as it was.
    std::uint64_t bytes = 0;
    for (std::string_view piece : pieces)
        bytes += piece.size();
    const std::uint64_t most = std::uint64_t(program.readLimits.fileBytes);
    if (bytes > most) {
        showNotice(desktop.host, language, saveViewError(path, sceneTooLarge("3DL", bytes, most)));
    } else if (const std::optional<WriteFailure> refused = savedViewsRefused(pieces, bytes)) {
        showNotice(desktop.host, language, saveViewError(path, *refused));
    } else if (const auto failure = writeFileAtomically(path, pieces))
        showNotice(desktop.host, language, saveViewError(path, systemWriteFailure(*failure)));
}

BitmapReport writeBitmapFile(const std::string& name, int format, const gdi::RasterCanvas& bitmap, std::string* why)
{
    const auto report = [&](BitmapReport value, const std::string& text) {
        if (why)
            *why = text;
        return value;
    };
    const int ownBits = bitmap.trueColour() ? 32 : 8;
    if (format != 0 && format != (ownBits << 8))
        return report(BitmapReport::NoPixelData, name + ": no pixel data in that format");
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return report(BitmapReport::NoPixelData, name + ": no pixel data");
    try {
        // A name ending in PNG is kept as a PNG file of the same pixels.
        if (hasEnding(name, ".png"))
            gdi::writePngFile(name, bitmap);
        else
            gdi::writeBmpFile(name, bitmap);
    } catch (const gdi::PngError& error) {
        return report(BitmapReport::CannotWrite, error.what());
    } catch (const std::bad_alloc&) {
        return report(BitmapReport::OutOfMemory, name + ": out of memory");
    } catch (const gdi::BmpError& error) {
        return report(error.problem() == gdi::BmpProblem::NoPixels ? BitmapReport::NoPixelData
                                                                   : BitmapReport::CannotWrite,
                      error.what());
    }
    return BitmapReport::Done;
}

void saveViewAsBitmap(Program& program)
{
    const Desktop& desktop = *program.desktop;
    const Language language = program.settings.language();
    win::FileDialogRequest request;
    request.title = std::string(bitmapTitle.in(language));
    request.filters = {{"*.BMP", "*.BMP"}, {"*.PNG", "*.PNG"}};
    request.proposedName = "NONAME.BMP";
    request.overwriteQuestion = OverwriteQuestion::DontAsk;
    request.endingFromFilter = true;
    const std::string name = desktop.ui.saveFileName(request);
    if (name.empty())
        return;

    std::string why;
    if (writeBitmapFile(name, 0, program.navigation.buffer, &why) != BitmapReport::Done) {
        showNotice(desktop.host, language, bitmapError(why));
        return;
    }
    const int result = win::winExec("pbrush.exe " + name, win::ShowCommand::Show);
    if (result < 32) {
        const std::string code = std::to_string(result);
        showNotice(desktop.host, language,
                   Notice{"Grafikeditor 'pbrush.exe' konnte nicht gestartet werden. Drucken Sie die Bitmap-Datei mit "
                          "einem geeigneten Grafikprogramm. WinExec Error = " +
                              code,
                          "Fehler",
                          "Could not start 'pbrush.exe'. Print graphics using any available and appropriate program. "
                          "WinExec Error = " +
                              code,
                          "Error"});
        return;
    }
    // The paint program takes a moment to appear; the dialog stays until the user moves
    // the mouse over one of the program's own windows again, its buttons included.
    for (;;) {
        win::Message message;
        win::getMessage(desktop.app, message);
        if (message.window && win::isMouseMessage(message.kind))
            return;
    }
}

void saveViewAsMetafile(Program& program)
{
    const Desktop& desktop = *program.desktop;
    const Language language = program.settings.language();
    win::FileDialogRequest request;
    request.title = std::string(metafileTitle.in(language));
    request.filters = {{"*.WMF", "*.WMF"}, {"*.SVG", "*.SVG"}};
    request.proposedName = "NONAME.WMF";
    request.overwriteQuestion = OverwriteQuestion::DontAsk;
    request.endingFromFilter = true;
    const std::string name = desktop.ui.saveFileName(request);
    if (name.empty())
        return;

    std::optional<std::string> failure;
    try {
        const gdi::RasterCanvas& buffer = program.navigation.buffer;
        // A name ending in SVG is kept as an SVG drawing of the same frame.
        if (hasEnding(name, ".svg")) {
            gdi::SvgCanvas drawing(buffer.width(), buffer.height(), buffer.colourDepth());
            drawScene(drawing, program.scene, program.view, program.navigation.render,
                      program.navigation.scratch);
            failure = drawing.save(name);
        } else {
            gdi::MetafileCanvas metafile(buffer.width(), buffer.height(), buffer.colourDepth());
            drawScene(metafile, program.scene, program.view, program.navigation.render,
                      program.navigation.scratch);
            failure = metafile.save(name);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure)
        showNotice(desktop.host, language,
                   Notice{"Fehler beim Abspeichern des Metafiles:\r\n" + *failure, "Fehler",
                          "Error while saving metafile.\r\n" + *failure, "Error"});
    else
        showNotice(desktop.host, language,
                   Notice{"Metafile abgespeichert. Kein Fehler aufgetreten.", "Information", "Metafile saved.",
                          "Information"});
}

} // namespace kuvix::viewer
