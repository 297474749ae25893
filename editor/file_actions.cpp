/*
 * Carries out the editor's commands that replace, save, import or check a whole scene. A load sets
 * the reserves, lets readIntoEditor choose a reader by rule, name and first line, and then goes
 * through afterLoad, which scales and fits the result. A save picks the writer by the ending of
 * the name. The commands share the program's scene, its current file name and the editor's own
 * view, which is separate from the program's view and has to be fitted on its own.
 */
#include "editor/file_actions.h"

#include "convert/gem_import.h"
#include "convert/load_rule.h"
#include "convert/mesh_formats.h"
#include "convert/mesh_import.h"
#include "convert/plg_export.h"
#include "convert/plg_import.h"
#include "core/text/read_3dl.h"
#include "core/model/syntax_analysis.h"
#include "core/text/write_3dl.h"
#include "editor/windowless/editor_writer.h"
#include "editor/menu_table.h"
#include "platform/gdi/bmp_file.h"
#include "win/file_lookup.h"
#include "viewer/preview_window.h"
#include "viewer/scene_files.h"
#include "viewer/text_editor.h"

#include <algorithm>
#include <filesystem>

namespace kuvix::editor {

namespace {

// The buffer size comes back through the two reference arguments, so the options are complete only
// after that call.
ReadOptions editorReadOptions(const Editor& editor)
{
    ReadOptions options;
    options.variant = ReaderVariant::Viewer;
    options.limits = editor.program.readLimits;
    viewer::fitBufferSize(editor.program, options.bufferWidth, options.bufferHeight);
    return options;
}

// Has to run before memory is laid out: makeNewScene calls it ahead of allocate, and the loading
// commands call it ahead of the reader.
void setEditorReserve(Scene& scene)
{
    scene.pointReserve = editorPointReserve;
    scene.lineReserve = editorLineReserve;
}

// After a file dialog: what the click that closed it left in the queue is dropped.
void afterFileDialog(Editor& editor)
{
    drainPendingMessages(editor, 10);
    redrawSheet(editor);
}

void writeFailure(Editor& editor, const std::string& name, const WriteFailure& failure)
{
    errorMessage(editor, {"Fehler beim Schreiben von " + name + ":\r\n" + failure.german,
                          "Error while writing " + name + ":\r\n" + failure.english});
}

} // namespace

// Resets the data and the editor's view but leaves sceneChanged, the preview and the windows to
// the caller. The counts and reserves are set before allocate, and the span before resetView, so
// that both calls work from the new values.
void makeNewScene(Editor& editor)
{
    Scene& scene = editor.scene();
    scene.pointCount = 0;
    scene.lineCount = 0;
    scene.planeCount = 0;
    scene.maxLinePoints = 38;
    setEditorReserve(scene);
    allocate(scene);
    editor.state.view.span = 1000;
    resetView(editor.state.view);
}

void newSceneCommand(Editor& editor)
{
    // A scene without points counts as new already: no question is asked and nothing is reset.
    if (editor.scene().pointCount == 0)
        return;
    if (message(editor, {"Aktuelle Objekte löschen?", "Delete current object(s): Are you sure?"}, {"Neu", "New"},
                Buttons::YesNo) != Answer::Yes)
        return;
    makeNewScene(editor);
    editor.state.sceneChanged = false;
    viewer::closePreview(editor.program);
    writeScrollBars(editor);
    showCounts(editor);
    redrawSheet(editor);
}

void readIntoEditor(Editor& editor, const std::string& name, LoadRule rule)
{
    viewer::Program& program = editor.program;
    Scene& scene = program.scene;
    const Desktop& desktop = editor.desktop();
    setEditorReserve(scene);
    program.settings.currentFileName = name;
    const std::optional<std::string> existing = win::findExisting(name);
    std::optional<std::string> firstLine;
    // A file that was not found has no first line, so the reader is then chosen from the rule and
    // the name alone.
    if (existing)
        firstLine = firstLineOf(*existing);
    // The readers get the path where the file was found, while the settings keep the name as it
    // was given. The two can differ.
    std::string path = existing.value_or(name);
    int width = 0;
    int height = 0;
    viewer::fitBufferSize(program, width, height);
    switch (chooseSceneReader(rule, name, firstLine)) {
    case SceneReader::Kuvix3dl:
        load3dl(path, scene, program.view, program.settings, desktop.host, editorReadOptions(editor));
        break;
    case SceneReader::Plg: importPlg(path, scene, program.view, program.settings, desktop.host, width, height); break;
    case SceneReader::Gem: importGem(path, scene, program.view, program.settings, desktop.host, width, height); break;
    case SceneReader::Mesh: importMesh(path, scene, program.view, program.settings, desktop.host, width, height); break;
    // An existing file that no reader takes leaves the points and lines of the current scene as
    // they were.
    case SceneReader::Nothing:
        // A file that is not there gives the new scene.
        if (!existing)
            makeNewScene(editor);
        break;
    }
    // The file keeps the name it was chosen under.
    program.settings.currentFileName = name;
}

void afterLoad(Editor& editor)
{
    viewer::Program& program = editor.program;
    Scene& scene = program.scene;
    double largest = 0;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        largest = std::max({largest, point.x, point.y, point.z});
    }
    // One factor for all three axes keeps the proportions. With a largest coordinate of 4000 the
    // factor is 0.25, and the point (4000, 2000, 100) becomes (1000, 500, 25). A largest value of
    // exactly 1000 is left alone.
    if (largest > 1000) {
        const double factor = 1000 / largest;
        for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
            Point3& point = scene.points[std::size_t(i)];
            point.x *= factor;
            point.y *= factor;
            point.z *= factor;
        }
        // The points have just moved, so the program's view has to be fitted to them again.
        // Without scaling it stays as the reader left it.
        int width = 0;
        int height = 0;
        viewer::fitBufferSize(program, width, height);
        fitView(program.view, scene, width, height);
    }
    // This has to follow the scaling, or the editor's view would be fitted to coordinates that no
    // longer exist.
    fitToPoints(editor.state.view, scene);
    resetView(editor.state.view);
    // As on opening: the last line is the current one and is drawn red.
    editor.state.highlightedLine = scene.lineCount;
    // The function can run before the sheet window exists. The scroll bars and the sheet are then
    // skipped, while the view, the highlighted line and the preview are still set up.
    if (editor.state.windows.sheet) {
        writeScrollBars(editor);
        redrawSheet(editor);
    }
    openEditorPreview(editor);
    editor.state.sceneChanged = true;
}

void loadCommand(Editor& editor)
{
    setEditorReserve(editor.scene());
    const std::string name =
        chooseFileToLoad(editor.desktop().host, editor.language(), GemFilter::With, {meshFilter(editor.language())});
    afterFileDialog(editor);
    // An empty name means that the dialog gave no file. Only the reading is skipped then:
    // afterLoad still runs on the scene in hand, fits it and opens the preview.
    if (!name.empty())
        readIntoEditor(editor, name, LoadRule::Editor);
    afterLoad(editor);
}

void saveCommand(Editor& editor)
{
    viewer::Program& program = editor.program;
    const std::string name =
        chooseFileToSave(editor.desktop().host, editor.language(), program.settings.currentFileName);
    afterFileDialog(editor);
    if (name.empty())
        return;
    // The chosen name becomes the current one before anything is written, so it stays current when
    // the write fails or the ending is refused below.
    program.settings.currentFileName = name;
    if (hasEnding(name, "3DL")) {
        win::setCursor(editor.desktop().app, win::CursorShape::Hourglass);
        const std::optional<WriteFailure> failure = writeEditorFile(name, program.scene, program.readLimits);
        // The arrow comes back before a failure is reported, so the message box does not appear
        // under the hourglass.
        win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
        if (failure)
            writeFailure(editor, name, *failure);
    } else if (hasEnding(name, "PLG")) {
        std::string path = name;
        exportPlg(path, program.scene, program.settings, editor.desktop().host);
    } else {
        message(editor,
                {"Nichts gespeichert: Der Name muss auf .3DL oder .PLG enden.",
                 "Nothing saved: the name must end in .3DL or .PLG."},
                {"Info", "Info"});
    }
}

void stencilCommand(Editor& editor)
{
    const bool german = editor.language() == Language::German;
    const std::string name = editor.desktop().host.openFileName(
        german ? "Hintergrundbild als Vorlage laden" : "Load background picture", {{"*.bmp", "*.bmp"}}, "noname.bmp",
        MustExist::No);
    // The old picture is dropped before the new name is looked at. A cancelled dialog, a missing
    // file and a file that is no bitmap therefore all end with no background picture.
    editor.state.taskText = std::string(idleTaskText(editor.language()));
    editor.state.backgroundPicture.reset();
    if (!name.empty()) {
        if (const std::optional<std::string> existing = win::findExisting(name)) {
            try {
                editor.state.backgroundPicture = gdi::readBmpFile(*existing);
            } catch (const gdi::BmpError&) {
                // A file that is no bitmap leaves no picture.
            }
        }
    }
    // Here this call comes last because it redraws the sheet, which must happen after the new
    // picture is in place.
    afterFileDialog(editor);
}

void importMetafileCommand(Editor& editor)
{
    viewer::Program& program = editor.program;
    const bool german = editor.language() == Language::German;
    setEditorReserve(program.scene);
    std::string name = editor.desktop().host.openFileName(
        german ? "Metafile laden" : "Load metafile",
        {{"Import GEM-Metafile", "*.GEM"}, {german ? "Alle Dateien" : "All files", "*.*"}},
        german ? "keinname.gem" : "noname.gem", MustExist::Yes);
    afterFileDialog(editor);
    // Giving up leaves the scene, the current name and the view untouched.
    if (name.empty())
        return;
    program.settings.currentFileName = name;
    int width = 0;
    int height = 0;
    viewer::fitBufferSize(program, width, height);
    importGem(name, program.scene, program.view, program.settings, editor.desktop().host, width, height);
    // Unlike afterLoad, this path does not scale large coordinates down to 1000 and does not open
    // the preview. It fits just the editor's view to the imported points.
    fitToPoints(editor.state.view, program.scene);
    resetView(editor.state.view);
    writeScrollBars(editor);
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

bool writeTransferFile(Editor& editor)
{
    win::setCursor(editor.desktop().app, win::CursorShape::Hourglass);
    const std::optional<WriteFailure> failure =
        writeEditorFile(viewer::transferFileName, editor.scene(), editor.program.readLimits);
    win::setCursor(editor.desktop().app, win::CursorShape::Arrow);
    // The failure is shown to the user here, so callers need only stop on false and must not
    // report it again.
    if (failure) {
        writeFailure(editor, viewer::transferFileName, *failure);
        return false;
    }
    return true;
}

void textViewCommand(Editor& editor)
{
    if (!writeTransferFile(editor))
        return;
    // The transfer file has been written by now even for a scene without points. The text editor
    // is started only when there is at least one.
    if (editor.scene().pointCount >= 1) {
        std::error_code error;
        // With an error code file_size does not throw but returns the largest possible value.
        // Without the test of error below, a failed query would look like a huge file and choose
        // Write instead of Notepad.
        const std::uintmax_t length = std::filesystem::file_size(viewer::transferFileName, error);
        viewer::launchTextEditor(editor.program,
                                 !error && length > viewer::largestNotepadFile ? viewer::TextEditor::Write
                                                                                : viewer::TextEditor::Notepad,
                                 viewer::transferFileName);
    }
    afterFileDialog(editor);
}

void syntaxAnalysisCommand(Editor& editor)
{
    const int found = analyseLines(editor.scene(), editor.desktop().host, editor.language());
    const bool german = editor.language() == Language::German;
    // Zero is put as a word, so the message reads "No error(s) detected", and with three findings
    // "3 error(s) detected".
    const std::string count = found == 0 ? (german ? "Keine" : "No") : std::to_string(found);
    message(editor, {count + " Fehler festgestellt. Analyse beendet.", count + " error(s) detected. Analysis finished."},
            {"Logische Syntax Analyse", "Logical syntax analysis"});
    redrawSheet(editor);
}

} // namespace kuvix::editor
