// The status line of the tests and checks that run by themselves.
#include "editor/AutoRunQt.h"

#include <QFontMetrics>
#include <QSizePolicy>
#include <algorithm>
#include <vector>

#include "authoring/Recording.h"
#include "authoring/Transcript.h"
#include "editor/AppContext.h"

namespace vm {

AutoRunStatusQt::AutoRunStatusQt(AppContext& ctx, ProjectDir& dir, Opener open, QWidget* parent,
                                 int delayMs)
    : QPushButton(parent), ctx_(ctx), open_(std::move(open)), run_(std::make_unique<AutoRun>(dir)) {
    setObjectName("AutoRunStatus");
    setFlat(true);
    setStyleSheet("text-align: left; padding: 2px 4px;");
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    line_ = "Checking the game...";
    ShowLine();
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    // The copy is taken when the edits settle; a run of an older copy is abandoned.
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The folder may have moved (Save a Copy As...) since it was last watched.
        if (folder_) {
            Rewatch();
            fingerprint_ = TestsFingerprint();
        }
        run_->Changed(ctx_.gameCopy.Get(), [this] {
            QMetaObject::invokeMethod(
                this, [this] { Collected(); }, Qt::QueuedConnection);
        });
    });
    listener_ = ctx_.history.Listen([this] { timer_.start(); });
    connect(this, &QPushButton::clicked, this, [this] {
        if (open_) open_(target_);
    });
    timer_.start();
}

AutoRunStatusQt::~AutoRunStatusQt() {
    ctx_.history.Unlisten(listener_);
}

void AutoRunStatusQt::WatchTests(std::function<std::filesystem::path()> folder) {
    folder_ = std::move(folder);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { FolderChanged(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { FolderChanged(); });
    Rewatch();
    fingerprint_ = TestsFingerprint();
}

void AutoRunStatusQt::FolderChanged() {
    // A file saved is a new file in its place, and the tests folder may have come or gone.
    Rewatch();
    // The project folder changes with every save of the game; only the tests matter here.
    if (TestsFingerprint() != fingerprint_) timer_.start();
}

void AutoRunStatusQt::Rewatch() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    const std::filesystem::path folder = folder_();
    QStringList paths{QString::fromStdString(folder.string())};
    std::error_code ec;
    const std::filesystem::path tests = folder / TestsFolder;
    if (std::filesystem::is_directory(tests, ec)) {
        paths << QString::fromStdString(tests.string());
        for (std::filesystem::directory_iterator it(tests, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == TranscriptExtension)
                paths << QString::fromStdString(it->path().string());
    }
    watcher_.addPaths(paths);
}

std::string AutoRunStatusQt::TestsFingerprint() const {
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path tests = folder_() / TestsFolder;
    for (std::filesystem::directory_iterator it(tests, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() != TranscriptExtension || p.filename() == LastGameFile) continue;
        std::error_code statEc;
        const auto size = std::filesystem::file_size(p, statEc);
        const auto time = std::filesystem::last_write_time(p, statEc);
        files.push_back(p.filename().string() + '\0' + std::to_string(size) + '\0' +
                        std::to_string(time.time_since_epoch().count()));
    }
    // The order the folder lists them in is no change.
    std::sort(files.begin(), files.end());
    std::string out;
    for (const std::string& f : files) out += f + '\n';
    return out;
}

void AutoRunStatusQt::Collected() {
    const std::optional<AutoRunResult> r = run_->Collect();
    if (!r) return;
    target_ = AutoRunTarget(*r);
    line_ = QString::fromStdString(AutoRunStatus(*r));
    ShowLine();
}

void AutoRunStatusQt::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    ShowLine();
}

void AutoRunStatusQt::ShowLine() {
    // An "&" of a file name or a text is no access key.
    const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, width() - 12);
    setText(QString(shown).replace('&', "&&"));
    setToolTip(line_ +
               "\nThe game's tests and the checker, run after each change; click for "
               "the details.");
}

}  // namespace vm
