/*
 * Drives the program's main window with a seeded random user until a step count or a deadline runs
 * out, checks after each step what must hold, and on the first failure prints the seed and step
 * that replay it. `run` sets up a temporary program folder, a locale chosen by the seed, and a
 * scripted platform whose answers draw from the same generator as the user. Modal dialogs and
 * pop-up menus run nested event loops, so `driveModal` and the menu timer call `step` from inside
 * them, and `m_stepLevels` keeps the loop level of each step still running. Signal handlers, a
 * sanitizer callback and a watchdog thread print the last replay context when the process dies or
 * stops making steps.
 */
#include "Monkey.h"

#include "ScriptedPlatform.h"
#include "app/UnitPrincipal.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/editor/UnitDatosTarvinel.h"
#include "util/ProgramInfo.h"
#include "util/Regional.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_SANITIZED 1
#endif
#endif

namespace monkeycrash {

namespace {

// A fixed buffer, not a QString, so the signal handler and the watchdog thread can write it out
// with `write` and no allocation; `snprintf` cuts longer texts at 127 characters.
char g_context[128] = "monkey: before the first step";
// Read only by the watchdog thread, hence atomic; its value matters only as a sign that steps
// still happen.
std::atomic<int> g_steps{0};

void printContext()
{
    // Raw `write` on the descriptor, because this runs inside signal handlers and the sanitizer's
    // death callback.
    const ssize_t ignored = write(STDERR_FILENO, g_context, std::strlen(g_context));
    (void)ignored;
}

void onFatalSignal(int signal)
{
    printContext();
    // Restoring the default action and raising the signal again makes the process still die of the
    // original signal, with its usual exit status, after the context is printed.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A step that never ends is a hang: a modal loop nobody drives, or a loop of the program's own.
void watch()
{
    constexpr int kSecondsWithoutStep = 120;
    // `last` starts at -1, which no count equals, so the first second never counts as idle.
    int last = -1;
    int idle = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int steps = g_steps.load();
        // Consecutive seconds without a new step: the count resets to 0 whenever `g_steps` moves,
        // so only 120 unbroken seconds on the same value end the run.
        idle = steps == last ? idle + 1 : 0;
        last = steps;
        if (idle == kSecondsWithoutStep) {
            static const char hung[] = ": no step for two minutes, the program hangs\n";
            printContext();
            const ssize_t ignored = write(STDERR_FILENO, hung, sizeof hung - 1);
            (void)ignored;
            // Exit code 3, apart from `fail`'s 1; `_Exit` runs no destructors, since the main
            // thread is stuck.
            std::_Exit(3);
        }
    }
}

} // namespace

void installHandlers()
{
#ifdef SIGBUS
    // The handlers print the context of the step in progress before the default action takes over.
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL}) // Windows has no SIGBUS
#endif
        std::signal(signal, onFatalSignal);
#ifdef MONKEY_SANITIZED
    __sanitizer_set_death_callback(printContext);
#endif
    // The watchdog is detached and loops forever; it ends only with the process.
    std::thread(watch).detach();
}

void setContext(quint64 seed, int step)
{
    // The line names the step just begun, so a crash inside it reports a step count that replays
    // up to and including the crash.
    std::snprintf(g_context, sizeof g_context,
                  "monkey: seed %llu, step %d (replay: --seed %llu --steps %d)\n",
                  static_cast<unsigned long long>(seed), step, static_cast<unsigned long long>(seed), step);
    g_steps.fetch_add(1);
}

} // namespace monkeycrash

namespace {

// Compared for equality with the question text in `answerSource`; only that question tells
// `ListingCheck` that a line may be deleted.
const QString kDeletionQuestion = QStringLiteral("¿Seguro de Eliminar esta línea?");

int loopLevel()
{
    // Rises by one for each nested event loop, such as a modal dialog's or a pop-up menu's.
    return QThread::currentThread()->loopLevel();
}

TFrmTarvinel *openListing()
{
    // Any visible listing, modal or not: a save is checked against it after the step that saved,
    // even if it is no longer in front.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *listing = qobject_cast<TFrmTarvinel *>(window); listing && listing->isVisible())
            return listing;
    }
    return nullptr;
}

void closePopups()
{
    // A loop, because closing one pop-up can leave its parent menu as the active pop-up.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

Monkey::Monkey(quint64 seed, int steps, Clock::time_point deadline, bool verbose)
    : m_seed(seed), m_steps(steps), m_deadline(deadline), m_verbose(verbose), m_random(seed)
{}

Monkey::~Monkey() = default;

int Monkey::run()
{
    if (!m_folder.isValid())
        fail(QStringLiteral("no temporary folder"));
    programinfo::setProgramFolder(m_folder.path());
    // Odd seeds run in `en_US`, even ones in `es_CL`, so both number and date conventions get
    // exercised.
    regional::setLocale(QLocale(m_seed % 2 ? QStringLiteral("en_US") : QStringLiteral("es_CL")));
    m_platform = std::make_unique<ScriptedPlatform>();
    installAnswers();
    if (m_verbose) {
        std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(m_seed));
        m_user.announce = [this](const QString &what) {
            std::fprintf(stderr, "step %d: %s\n", m_step, qPrintable(what));
        };
    }
    // Snapshots the code table before the main window exists, so the first check compares against
    // the file as the run found it.
    m_codeTableCheck = std::make_unique<CodeTableCheck>(m_folder.codeTablePath());
    m_menuLoopTimer.setInterval(5);
    // Every 5 ms the timer looks for a pop-up menu whose own loop blocks the step that opened it.
    QObject::connect(&m_menuLoopTimer, &QTimer::timeout, [this] { driveMenuLoop(); });
    m_menuLoopTimer.start();
    {
        // Scoped, so the window is destroyed before the deferred deletions below are flushed.
        TFrmPrincipal main;
        m_mainWindow = &main;
        main.show();
        QCoreApplication::processEvents();
        while (main.isVisible() && !finished())
            step();
        closePopups();
        main.close();
        m_mainWindow = nullptr;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    m_menuLoopTimer.stop();
    // Tallied before `m_platform` is reset, since the list lives in the platform.
    for (const QString &window : std::as_const(m_platform->modalWindows))
        ++m_windowsShown[window];
    m_platform.reset();
    return m_step;
}

void Monkey::installAnswers()
{
    // Every answer draws from `m_random` in call order, so a seed replays the same answers only if
    // the same questions come in the same order.
    ScriptedPlatform &platform = *m_platform;
    platform.modalLoops = true;
    platform.unscriptedModal = [this](QDialog &dialog) { driveModal(dialog); };
    platform.answerSource = [this](const platform::MessageRequest &request) {
        // Once stopping, every question answers OK and every file dialog cancels, so open windows
        // can close without asking more.
        if (!request.withCancel || m_stopping)
            return platform::Answer::Ok;
        const auto answer = m_random() % 2 ? platform::Answer::Ok : platform::Answer::Cancel;
        if (request.text == kDeletionQuestion)
            m_listingCheck.deletionAsked(answer == platform::Answer::Ok);
        return answer;
    };
    platform.openSource = [this](const platform::FileRequest &request) {
        // Rolls 0–11 cancel, 12–86 pick an existing declaration file when there is one, and the
        // rest (or an empty folder) give a new path; roll 50 with three files draws once more to
        // choose among the three.
        const int roll = int(m_random() % 100);
        if (m_stopping || roll < 12)
            return QString();
        const QStringList &files = m_folder.declarationFiles();
        if (roll < 87 && !files.isEmpty())
            return files.at(int(m_random() % files.size()));
        return m_folder.newPath(request.defaultSuffix);
    };
    platform.saveSource = [this](const platform::FileRequest &request) {
        // Rolls 0–11 cancel, 12–71 give a new path, 72–91 overwrite a declaration file for a "txt"
        // save when one exists, the rest give an unreachable path; roll 80 for another suffix
        // falls through to the unreachable path.
        const int roll = int(m_random() % 100);
        if (m_stopping || roll < 12)
            return QString();
        const QStringList &files = m_folder.declarationFiles();
        QString path;
        if (roll < 72)
            path = m_folder.newPath(request.defaultSuffix);
        else if (roll < 92 && request.defaultSuffix == QLatin1String("txt") && !files.isEmpty())
            path = files.at(int(m_random() % files.size()));
        else
            path = m_folder.unreachablePath(request.defaultSuffix);
        // Only the listing writes a declaration file; its windows write other texts (the list of
        // observations).
        if (request.defaultSuffix == QLatin1String("txt")
            && qobject_cast<TFrmTarvinel *>(QApplication::activeModalWidget()))
            m_writtenFileCheck.saving(path, m_platform->messages.size());
        return path;
    };
}

bool Monkey::finished()
{
    // Latched: once set, `m_stopping` stays set, so every nested loop unwinds and no further step
    // runs.
    if (!m_stopping && (m_step >= m_steps || Clock::now() >= m_deadline))
        m_stopping = true;
    return m_stopping;
}

void Monkey::step()
{
    if (finished())
        return;
    ++m_step;
    monkeycrash::setContext(m_seed, m_step);
    // Pushed before acting and popped after, so `driveMenuLoop` can tell whether a pop-up's loop
    // runs deeper than this step.
    m_stepLevels.append(loopLevel());
    if (auto *listing = qobject_cast<TFrmTarvinel *>(QApplication::activeModalWidget())) {
        // A listing is counted before the step acts on it, since a step that opens one goes on
        // inside it.
        if (const QString failure = m_listingCheck.see(*listing); !failure.isEmpty())
            fail(failure);
    }
    m_user.act(m_mainWindow);
    QCoreApplication::processEvents();
    check();
    m_stepLevels.removeLast();
}

void Monkey::driveMenuLoop()
{
    // Only a pop-up in a loop deeper than the step that opened it blocks that step.
    QWidget *popup = QApplication::activePopupWidget();
    // Without the flag, every 5 ms tick would queue another step before the first had run.
    if (!popup || m_stepLevels.isEmpty() || loopLevel() <= m_stepLevels.constLast() || m_menuStepPosted)
        return;
    // Posted, so that this timer is free to drive a loop opened by the step in its turn.
    m_menuStepPosted = true;
    QMetaObject::invokeMethod(
        popup,
        [this] {
            m_menuStepPosted = false;
            if (finished())
                closePopups();
            else
                step();
        },
        Qt::QueuedConnection);
}

void Monkey::driveModal(QDialog &dialog)
{
    // The window's owner is blocked in its modal loop, so the window outlives this.
    while (dialog.isVisible() && !finished())
        step();
    // When the run ends with a listing still open, all its steps are undone and its lines compared
    // with those it loaded.
    if (auto *listing = qobject_cast<TFrmTarvinel *>(&dialog); listing && listing->isVisible()) {
        closePopups();
        const QString failure = m_listingCheck.undoEverything(*listing);
        if (!failure.isEmpty())
            fail(failure);
    }
    if (dialog.isVisible())
        closeForGood(dialog);
    if (auto *editor = qobject_cast<TFrmDatosTarvinel *>(&dialog))
        m_listingCheck.editorClosed(editor->addMode(), editor->result() == QDialog::Accepted);
}

void Monkey::closeForGood(QDialog &dialog)
{
    // Every question now answers OK and every dialog cancels, so closing asks nothing in return;
    // a window that still will not close (a cell whose value its field refuses) is closed as is.
    closePopups();
    dialog.reject();
    // Lets the rejection take effect; a window a refused value keeps open is then ended with
    // `done`.
    QCoreApplication::processEvents();
    if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
}

void Monkey::check()
{
    // The saved file is checked against whichever listing is visible after the step, before the
    // front listing and the code table.
    if (m_writtenFileCheck.isPending()) {
        if (TFrmTarvinel *listing = openListing()) {
            bool refused = false;
            const auto &messages = m_platform->messages;
            // An error box refused the write, or the question before replacing a file declined it.
            for (qsizetype i = m_writtenFileCheck.messagesAtSaving(); i < messages.size(); ++i)
                refused = refused || messages.at(i).icon == platform::Icon::Error
                          || messages.at(i).icon == platform::Icon::Question;
            ++m_filesChecked;
            const QString failure = m_writtenFileCheck.check(listing->RxMem(), listing->layout(), refused);
            if (!failure.isEmpty())
                fail(failure);
        }
    }
    if (auto *listing = qobject_cast<TFrmTarvinel *>(QApplication::activeModalWidget())) {
        const QString failure = m_listingCheck.check(*listing);
        if (!failure.isEmpty())
            fail(failure);
    }
    const QString failure = m_codeTableCheck->check();
    if (!failure.isEmpty())
        fail(failure);
}

void Monkey::fail(const QString &what) const
{
    std::fprintf(stderr, "monkey: seed %llu, step %d: %s\nreplay: monkey --seed %llu --steps %d --verbose\n",
                 static_cast<unsigned long long>(m_seed), m_step, qPrintable(what),
                 static_cast<unsigned long long>(m_seed), m_step);
    std::fflush(stderr);
    std::_Exit(1);
}
