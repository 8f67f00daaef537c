// The desktop program's command line, run as a real process: `vellumark DIR` works on DIR as
// if started there, and --help, --version and a refused command line end before a display is
// opened or any file touched.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Version.h"

namespace {

// Looks beside the test binary instead of on the PATH, so the result is an absolute path that
// still holds when the child process gets another working directory. It needs the application
// object that the main macro creates.
QString Program() {
    return QCoreApplication::applicationDirPath() + "/vellumark";
}

// A status of -1 means there was no normal exit: the process failed to start, crashed or ran out
// of time. The rows expect 0 or 2, so -1 can't pass for either.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs vellumark in `dir` with `args` under a platform plugin that does not exist: whatever
// reaches the toolkit's start-up would fail there.
Run RunWithoutDisplay(const QString& dir, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    p.setProcessEnvironment(env);
    p.start(Program(), args);
    Run r;
    // The wait also fails when the program could not be started. After a kill the second wait lets
    // the process end before p is destroyed, and the caller gets -1 with both texts empty.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // An exit code means something only after a normal exit, so a crash is turned into -1 here.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row. The column names and types must match its QFETCH lines.
    void printsOrRefuses_withoutDisplayOrFiles_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // what standard output contains ("" = nothing)
        QTest::addColumn<QString>("err");  // what standard error contains ("" = nothing)
        const QString version = QString("vellumark %1\n").arg(vm::ProgramVersion);
        QTest::newRow("help") << QStringList{"--help"} << 0 << "[options] [DIR]"
                              << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Exit status:"
                            << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << version << "";
        // The version wins over the folder: "sub" exists, yet nothing may be written into it.
        QTest::newRow("-v, even with a DIR") << QStringList{"-v", "sub"} << 0 << version << "";
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << ""
                                        << "Unknown option 'colour'";
        // A QApplication would take -platform out of the arguments for itself. Status 2 shows that
        // the program reads its command line before Qt can.
        QTest::newRow("Qt's own options are not taken")
            << QStringList{"-platform", "offscreen"} << 2 << ""
            << "Unknown option";
        QTest::newRow("two folders") << QStringList{"sub", "."} << 2 << ""
                                     << "more than one DIR";
        QTest::newRow("a file") << QStringList{"file"} << 2 << ""
                                << "'file' is not a folder";
        QTest::newRow("missing") << QStringList{"nothing-here"} << 2 << ""
                                 << "is not a folder";
        // An empty argument is refused like a missing folder and does not fall back to the working
        // directory.
        QTest::newRow("empty") << QStringList{""} << 2 << ""
                               << "is not a folder";
    }
    void printsOrRefuses_withoutDisplayOrFiles() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        if (!QFile::exists(Program())) QSKIP("vellumark is not built beside the tests");
        QTemporaryDir tmp;
        // The rows refer to "sub" and "file" by these names, while "nothing-here" is deliberately
        // not created.
        QVERIFY(QDir(tmp.path()).mkdir("sub"));
        QFile file(tmp.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const Run r = RunWithoutDisplay(tmp.path(), args);
        QCOMPARE(r.status, status);
        // The empty case needs its own comparison, because contains("") is true for whatever was
        // printed.
        if (out.isEmpty())
            QCOMPARE(r.out, QString());
        else
            QVERIFY2(r.out.contains(out), qPrintable(r.out));
        if (err.isEmpty()) {
            QCOMPARE(r.err, QString());
        } else {
            QVERIFY2(r.err.contains(err), qPrintable(r.err));
            // Each refusal must show the usage as well as its reason.
            QVERIFY2(r.err.contains("Usage: "), qPrintable(r.err));
        }
        const auto names = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        // Hidden entries are listed too, since the lock file's name begins with a dot and would
        // otherwise go unnoticed.
        QCOMPARE(QDir(tmp.path()).entryList(names), (QStringList{"file", "sub"}));
        QVERIFY(QDir(tmp.filePath("sub")).isEmpty(names));
    }

    // DIR, relative to the working directory, is where the game is read, locked and written.
    void dirArgument_opensTheGameThere() {
        if (!QFile::exists(Program())) QSKIP("vellumark is not built beside the tests");
        QTemporaryDir tmp;
        // The path "../games/cave" leads to the game only from "start", so a wrong base folder
        // shows up as a missing Project.Int.
        QVERIFY(QDir(tmp.path()).mkpath("start"));
        QVERIFY(QDir(tmp.path()).mkpath("games/cave"));
        QFile vocabulary(tmp.filePath("games/cave/Project.Vcb"));
        QVERIFY(vocabulary.open(QIODevice::WriteOnly));
        vocabulary.write("LAMP 7 Noun\r\n");
        vocabulary.close();

        QProcess p;
        p.setWorkingDirectory(tmp.filePath("start"));
        auto env = QProcessEnvironment::systemEnvironment();
        // Unlike the made-up plugin above, "offscreen" lets the whole program start without a
        // display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(Program(), {"../games/cave"});
        QVERIFY(p.waitForStarted());
        const QDir game(tmp.filePath("games/cave"));
        // Project.Int was not there before, so its appearance tells that the program has reached
        // the game. The lock has to be checked after this and before terminate(), while the
        // process still holds it.
        QTRY_VERIFY_WITH_TIMEOUT(game.exists("Project.Int"), 10000);
        QVERIFY(game.exists(".vellumark.lock"));
        // This asks the process to end where kill() would force it, so exit code 0 and the
        // vanished lock show an orderly shutdown.
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!game.exists(".vellumark.lock"));
        QFile written(game.filePath("Project.Vcb"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The vocabulary must come through the session byte for byte.
        QCOMPARE(written.readAll(), QByteArray("LAMP 7 Noun\r\n"));
        const auto names = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QVERIFY(QDir(tmp.filePath("start")).isEmpty(names));
    }
};

// The test itself runs on a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
