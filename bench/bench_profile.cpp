#include "CApplication.h"
#include "CMessageRecorder.h"
#include "frmMain.h"
#include "mdlProjectChanged.h"
#include "panLoadProfile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

// Opens a project file of many load steps into the main window, with the load-profile panel in
// view or behind the project panel (as Open leaves it), and lets the event loop run once, so that
// the layout, scrolling and repaint the window posted are counted too. Showing a profile costs the
// same per step at any size: the tenfold profile must take at most 12 times as long. Each size
// runs once per repetition; take the median of the three. On a busy machine keep the process on
// one CPU (taskset -c N) and compare the CPU column: the wall-clock time of one size then still
// varies by half from run to run, as the process waits for its CPU.

namespace {

// The whole program over a copy of the sample catalogue, with settings of its own.
struct Program {
    QTemporaryDir settings;
    QTemporaryDir folder;
    QTemporaryDir files;
    std::unique_ptr<CApplication> app;
    std::unique_ptr<CMessageRecorder> messages;
    std::unique_ptr<frmMain> window;
    bool ok = false;

    Program() {
        qputenv("AMPELLO_SETTINGS_DIR", settings.path().toUtf8());
        const QString db = folder.filePath(QStringLiteral("Ampello.db"));
        if (!QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), db))
            return;
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        app = std::make_unique<CApplication>(folder.path());
        if (!app->InitializeApplication())
            return;
        gApp = app.get();
        messages = std::make_unique<CMessageRecorder>();
        window = std::make_unique<frmMain>();
        if (!window->Load())
            return;
        window->show();
        QApplication::processEvents();
        ok = true;
    }
    ~Program() {
        window.reset();
        messages.reset();
        gApp = nullptr;
        app.reset();
    }
};

// Started by the first benchmark; closed before the application object goes.
std::unique_ptr<Program> gProgram;

Program& TheProgram() {
    if (!gProgram)
        gProgram = std::make_unique<Program>();
    return *gProgram;
}

// A project of `steps` steps, each holding `loads` miscellaneous loads.
QByteArray ProfileFile(qint64 steps, qint64 loads) {
    QByteArray text =
        "8,0,0,1\n"
        "#2002-11-22 16:04:37#,\"ACME, Inc.\",\"\",#2002-11-22 16:10:05#,\"Plant A\",\"jsmith\"\n"
        "152.4,21.1111111111,1,60,1,1\n"
        "20,#FALSE#,15,#FALSE#\n"
        "20,3,3,480\n";
    text += QByteArray::number(steps) + '\n';
    for (qint64 i = 1; i <= steps; ++i)
        text += "\"Step " + QByteArray::number(i) + "\",20\n";
    for (qint64 i = 1; i <= steps; ++i) {
        text += QByteArray::number(loads) + '\n';
        for (qint64 j = 1; j <= loads; ++j)
            text +=
                QByteArray::number(i) + ",4,\"Lights " + QByteArray::number(j) + "\",\"\",1,0\n5000,0.95\n";
    }
    text.replace("\n", "\r\n");
    return text;
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

void BM_OpenProfile(benchmark::State& state) {
    Program& program = TheProgram();
    if (!program.ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    const qint64 steps = state.range(0);
    const qint64 loads = state.range(1);
    const bool inView = state.range(2) != 0;
    const QString path =
        WriteFile(program.files.filePath(QStringLiteral("profile.prj")), ProfileFile(steps, loads));
    const QString empty = WriteFile(program.files.filePath(QStringLiteral("empty.prj")), ProfileFile(0, 0));
    if (path.isEmpty() || empty.isEmpty()) {
        state.SkipWithError("the project file could not be written");
        return;
    }
    const QTreeWidget* tree = program.window->panLoadProfile->tlsProfileDisplay();
    for (auto _ : state) {
        // Each run starts from an empty panel, as after New.
        state.PauseTiming();
        program.window->ReadProjectFile(empty);
        program.window->SwitchPanel(inView ? 2 : 0);
        QApplication::processEvents();
        state.ResumeTiming();

        const ProjectFileRead read = program.window->ReadProjectFile(path);
        QApplication::processEvents();

        if (read != ProjectFileRead::Loaded || tree->topLevelItemCount() != steps) {
            state.SkipWithError("the profile was not shown whole");
            return;
        }
    }
    SetProjectChanged(false);
}

} // namespace

BENCHMARK(BM_OpenProfile)
    ->ArgNames({"steps", "loads", "inview"})
    ->ArgsProduct({{10000, 100000}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gProgram.reset();
    return 0;
}
