// A folder that cannot be written: the program says so once, writes nothing there, and Save a
// Copy As... of the main window moves the whole game into another folder, where the work goes
// on. Started as a real process by a normal user, since a root user writes anywhere.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "Harness.h"
#include "app/BackgroundSave.h"
#include "editor/Main.h"
#include "platform/qt/SaveFileDialogQt.h"

using namespace vm;

namespace {

const char* const AllFiles[] = {"PROJECT.MSC", "Project.vcb", "Project.Loc", "Project.Msg",
                                "Project.Obj", "Project.Int", "Project.Tab"};

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The program over an in-memory folder whose every write fails, as the start-up of main leaves
// it when the folder's lock could not be made.
struct ReadOnlyProgram {
    gui::MemoryProgram p;
    std::unique_ptr<BackgroundSave> save;

    ReadOnlyProgram() {
        for (const char* name : AllFiles) p.dir.failWrites[name] = true;
        p.dir.files["Project.vcb"] = "LOOK 1 Verb\r\n";
        p.program.folder.SetWritable(false);
        p.session.SetFolderWritable(false);
        MessageBoxQt::Shown.clear();
        p.program.Open();
        save = std::make_unique<BackgroundSave>(p.session, p.program.folder.Dir(), p.box, nullptr,
                                                false);
        save->SetHeld(true);
        save->Baseline();
        p.program.moved = [this] {
            save->SetHeld(false);
            save->Baseline();
        };
    }
};

}  // namespace

class UnwritableFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void nothingChanged_closesWithoutABox() {
        ReadOnlyProgram r;
        QVERIFY(MessageBoxQt::Shown.empty());  // no "could not write the defaults" either
        QVERIFY(r.p.program.windows->mainMenu->FolderNote()->text().contains("cannot be written"));
        r.p.program.Close();
        QVERIFY(MessageBoxQt::Shown.empty());
        QVERIFY(r.p.dir.writeLog.empty());
    }

    void changes_areOneBoxAtClose_listingEveryFile() {
        ReadOnlyProgram r;
        r.p.db.Settings.MaxWeight = 5;
        r.p.db.Vocabulary.AddWord("LAMP", "Noun", "20");
        MessageBoxQt::NextAnswers = {MsgAnswer::No};
        r.p.program.Close();
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        const auto& box = MessageBoxQt::Shown[0];
        QCOMPARE(box.buttons, MsgButtons::YesNo);
        QVERIFY2(Has(box.text, "2 files of the game could not be saved") &&
                     Has(box.text, "Project.vcb") && Has(box.text, "PROJECT.MSC") &&
                     !Has(box.text, "Project.Tab"),
                 box.text.c_str());
    }

    void saveCopyAs_movesTheGameAndTheWorkGoesOnThere() {
        QTemporaryDir to;  // outlives the program, which writes there at its close
        ReadOnlyProgram r;
        FolderDialogQt::NextAnswers = {to.path().toStdString()};
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        r.p.program.windows->mainMenu->Button(MainButton::SaveCopy)->click();
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(MessageBoxQt::Shown[0].icon, MsgIcon::Information);
        for (const char* name : AllFiles) QVERIFY2(QFile::exists(to.filePath(name)), name);
        QVERIFY(QFile::exists(to.filePath(".vellumark.lock")));
        QVERIFY(r.p.program.windows->mainMenu->FolderNote()->isHidden());

        // The background save and the shutdown write there now.
        r.p.db.Vocabulary.AddWord("LAMP", "Noun", "20");
        r.save->Check();
        QFile vcb(to.filePath("Project.vcb"));
        QVERIFY(vcb.open(QIODevice::ReadOnly));
        QCOMPARE(vcb.readAll(), QByteArray("LOOK 1 Verb\r\nLAMP 20 Noun\r\n"));
        r.p.db.Settings.MaxWeight = 9;
        r.p.program.Close();
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QFile msc(to.filePath("PROJECT.MSC"));
        QVERIFY(msc.open(QIODevice::ReadOnly));
        QCOMPARE(msc.readAll().at(4), char{9});
        QVERIFY(r.p.dir.writeLog.empty());
    }

    // The real program, started by a user who may not write the folder.
    void realProcess_asANormalUser_saysSoOnceAndTouchesNothing() {
        const QString program = QCoreApplication::applicationDirPath() + "/vellumark";
        if (!QFile::exists(program)) QSKIP("vellumark is not built beside the tests");
        QString command = program;
        QStringList args;
        if (geteuid() == 0) {
            // A root user writes anywhere: the program runs as nobody instead.
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty())
                QSKIP("running as root, and setpriv is missing: no normal user to start as");
            command = setpriv;
            args = {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program};
        }
        // Under /tmp rather than the build tree, whose folders a normal user may not be able
        // to enter (a working copy in root's home): the program is copied there too.
        QTemporaryDir bin("/tmp/vellumark-bin-XXXXXX");
        QTemporaryDir tmp("/tmp/vellumark-unwritable-XXXXXX");
        QVERIFY(bin.isValid() && tmp.isValid());
        const QString copy = bin.filePath("vellumark");
        QVERIFY(QFile::copy(program, copy));
        QFile::setPermissions(bin.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        if (geteuid() == 0)
            args.back() = copy;
        else
            command = copy;
        QFile vcb(tmp.filePath("Project.vcb"));
        QVERIFY(vcb.open(QIODevice::WriteOnly));
        vcb.write("LOOK 1 Verb\r\n");
        vcb.close();
        QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden);

        QProcess p;
        p.setWorkingDirectory(tmp.path());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", tmp.path());  // no settings of anyone's are written
        env.remove("XDG_CONFIG_HOME");
        p.setProcessEnvironment(env);
        p.start(command, args);
        QVERIFY(p.waitForStarted());
        QByteArray err;
        QTRY_VERIFY2_WITH_TIMEOUT((err += p.readAllStandardError()).contains("cannot be written"),
                                  err.constData(), 10000);
        QVERIFY(!err.contains("already open"));
        QTest::qWait(300);  // the box is up; the author closes the program
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        err += p.readAllStandardError();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(err.count("cannot be written"), 1);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        QFile::setPermissions(
            tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_MAIN(UnwritableFolderTest)
#include "UnwritableFolderTest.moc"
