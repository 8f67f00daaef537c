// The desktop program ended by SIGTERM (a logout, `kill`) still shuts down in order and writes
// every project file.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class SignalShutdownTest : public QObject {
    Q_OBJECT
  private slots:
    void sigterm_writesTheProjectFiles() {
        const QString program = QCoreApplication::applicationDirPath() + "/vellumark";
        if (!QFile::exists(program)) QSKIP("vellumark is not built beside the tests");
        QTemporaryDir tmp;
        QProcess vellumark;
        vellumark.setWorkingDirectory(tmp.path());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        vellumark.setProcessEnvironment(env);
        vellumark.start(program, {});
        QVERIFY(vellumark.waitForStarted());
        // Start-up writes the default internal messages; the windows are up soon after.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath("Project.Int")), 10000);
        QTest::qWait(300);
        vellumark.terminate();  // SIGTERM
        QVERIFY(vellumark.waitForFinished(10000));
        QCOMPARE(vellumark.exitStatus(), QProcess::NormalExit);
        for (const char* name : {"PROJECT.MSC", "Project.vcb", "Project.Loc", "Project.Msg",
                                 "Project.Obj", "Project.Int", "Project.Tab"})
            QVERIFY2(QDir(tmp.path()).entryList(QDir::Files).contains(name), name);
        QCOMPARE(QFileInfo(tmp.filePath("PROJECT.MSC")).size(), qint64(6));
    }
};

QTEST_GUILESS_MAIN(SignalShutdownTest)
#include "SignalShutdownTest.moc"
