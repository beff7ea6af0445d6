// Time from a warm start to the frame on screen: open the existing store and
// show the frame with its first screen.
#include "core/context.h"
#include "core/navigator.h"
#include "core/store.h"
#include "platform/appearance.h"
#include "platform/folders.h"
#include "platform/qt_dialogs.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenStoreAndShowFrame(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("TAVOLIM_HOME", home.path().toUtf8());
    core::createStore(platform::storePath());

    platform::QtDialogs dialogs;
    for (auto _ : state) {
        // The context and navigator are new in each iteration, and are destroyed at the end of the
        // body, after timing has resumed, so their teardown counts in the figure.
        core::Context ctx;
        ctx.dialogs = &dialogs;
        core::Navigator navigator(ctx);
        ctx.navigator = &navigator;
        navigator.setHostProvider(shell::MDIForm1::hostProvider(ctx));
        shell::MDIForm1* frame = shell::MDIForm1::load(ctx);
        // Showing a window only queues its first events; handling them here keeps that work inside
        // the timed part.
        QApplication::processEvents();
        state.PauseTiming();
        // The frame goes while the context and navigator it was loaded with still exist, with the
        // clock stopped.
        delete frame;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStoreAndShowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, which picks its platform plugin then; a value already
    // given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::initSettings();
    platform::initAppearance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
