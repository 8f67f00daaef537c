// One program per project folder: a second Vellumark on a folder that is already open says so
// and ends without touching any file; a lock left by a program that no longer runs is taken
// over.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Program() {
    return QCoreApplication::applicationDirPath() + "/vellumark";
}

void StartIn(QProcess& p, const QString& dir) {
    p.setWorkingDirectory(dir);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(Program(), {});
}

// Every file of the folder with its size and modification time.
QStringList Snapshot(const QString& dir) {
    QStringList out;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
        out << f.fileName() + " " + QString::number(f.size()) + " " +
                   QString::number(f.lastModified().toMSecsSinceEpoch());
    return out;
}

}  // namespace

class SecondInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void secondStart_saysSoAndTouchesNothing() {
        if (!QFile::exists(Program())) QSKIP("vellumark is not built beside the tests");
        QTemporaryDir tmp;
        QProcess first;
        StartIn(first, tmp.path());
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath("Project.Int")), 10000);
        QVERIFY(QFile::exists(tmp.filePath(".vellumark.lock")));
        const QStringList before = Snapshot(tmp.path());

        QProcess second;
        StartIn(second, tmp.path());
        QVERIFY(second.waitForStarted());
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += second.readAllStandardError()).contains("already open"),
                                 10000);
        QVERIFY2(err.contains(QDir::toNativeSeparators(tmp.path()).toLocal8Bit()), err);
        second.terminate();  // its box has no one to click
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(Snapshot(tmp.path()), before);

        // vellumark-cli resave, which writes every file too, waits its turn the same way.
        QProcess resave;
        resave.start(QCoreApplication::applicationDirPath() + "/vellumark-cli",
                     {"resave", tmp.path()});
        QVERIFY(resave.waitForFinished(10000));
        QCOMPARE(resave.exitCode(), 1);
        QCOMPARE(Snapshot(tmp.path()), before);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(tmp.filePath("Project.vcb")));
        QVERIFY(!QFile::exists(tmp.filePath(".vellumark.lock")));
    }

    void staleLock_isTakenOver() {
        if (!QFile::exists(Program())) QSKIP("vellumark is not built beside the tests");
        QTemporaryDir tmp;
        QFile lock(tmp.filePath(".vellumark.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Process ids stay below 4194304 on Linux: a program that crashed long ago.
        lock.write("4194304\nvellumark\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QProcess p;
        StartIn(p, tmp.path());
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath("Project.Int")), 10000);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!p.readAllStandardError().contains("already open"));
        QVERIFY(QFile::exists(tmp.filePath("PROJECT.MSC")));
    }
};

QTEST_GUILESS_MAIN(SecondInstanceTest)
#include "SecondInstanceTest.moc"
