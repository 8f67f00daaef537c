// vellumark-cli play on a real terminal: a pseudo-terminal the test types into as a player
// would, with the editor's keys, and whose modes it compares before and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr unsigned short kWidth = 34;
const std::string kPrompt = "What next?\r\n> ";  // the game's line, then the editor's

// play run on the slave side of a pty kWidth columns wide.
class PtyPlay {
  public:
    explicit PtyPlay(std::vector<std::string> extra = {}) {
        winsize size{};
        size.ws_col = kWidth;
        size.ws_row = 24;
        EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        EXPECT_EQ(tcgetattr(slave_, &before_), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(master_);
            login_tty(slave_);
            setenv("TERM", "xterm", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("HOME", "/nonexistent", 1);  // no ~/.editrc
            std::vector<std::string> args{VM_CLI, "play", VM_SOURCE_DIR "/examples/sample-game",
                                          "--seed", "1"};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(VM_CLI, argv.data());
            _exit(127);
        }
    }
    ~PtyPlay() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads until `needle` has come `times` times in all the output, or `limit` has passed.
    bool WaitFor(const std::string& needle, int times = 1,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Count(needle) < times) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return false;
            out_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    int Count(const std::string& needle) const {
        int n = 0;
        for (size_t at = out_.find(needle); at != std::string::npos; at = out_.find(needle, at + 1))
            ++n;
        return n;
    }
    // The exit status as waitpid gives it.
    int Wait() {
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;
            WaitFor("\x01never", 1,
                    std::chrono::milliseconds(
                        20));  // drain, so that the child is never held by a full pty
        }
        exited_ = true;
        return status;
    }
    // The terminal's modes are those it had before play started.
    void ExpectModesRestored() const {
        termios after{};
        ASSERT_EQ(tcgetattr(slave_, &after), 0);
        EXPECT_EQ(after.c_lflag, before_.c_lflag);
        EXPECT_EQ(after.c_iflag, before_.c_iflag);
        EXPECT_EQ(after.c_oflag, before_.c_oflag);
        EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
        EXPECT_EQ(after.c_cc[VTIME], before_.c_cc[VTIME]);
    }
    const std::string& Output() const { return out_; }
    pid_t Pid() const { return pid_; }

  private:
    int master_ = -1, slave_ = -1;
    termios before_{};
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string out_;
};

// What play prints through a pipe for `input` at kWidth.
std::string PipedPlay(const std::string& input) {
    const std::string command = std::string(VM_CLI) +
                                " play " VM_SOURCE_DIR "/examples/sample-game --seed 1 --width " +
                                std::to_string(kWidth) + " <<'EOF'\n" + input + "EOF\n";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(PlayTerminal, EditsLinesRecallsHistoryWrapsAndAnswersQuitWithAKey) {
    PtyPlay play;
    ASSERT_TRUE(play.WaitFor(kPrompt)) << play.Output();
    // "nrth", back three characters, an "o" put in: NORTH.
    play.Type("nrth\x1b[D\x1b[D\x1b[Do\r");
    ASSERT_TRUE(play.WaitFor("keeper's cottage.")) << play.Output();
    ASSERT_TRUE(play.WaitFor(kPrompt, 2));
    play.Type("south\r");
    ASSERT_TRUE(play.WaitFor(kPrompt, 3));
    // Up twice: north again, from history.
    play.Type("\x1b[A\x1b[A\r");
    ASSERT_TRUE(play.WaitFor("keeper's cottage.", 2)) << play.Output();
    ASSERT_TRUE(play.WaitFor(kPrompt, 4));
    play.Type("quit\r");
    ASSERT_TRUE(play.WaitFor("Do you really want to quit?")) << play.Output();
    play.Type("y");
    ASSERT_TRUE(play.WaitFor("Do you want to play again?")) << play.Output();
    play.Type("n");
    const int status = play.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << play.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    play.ExpectModesRestored();

    // The game's lines are those a pipe gets at the terminal's width, each on a row of its own.
    const std::string piped = PipedPlay("north\nsouth\nnorth\nquit\ny\nn\n");
    size_t lines = 0;
    for (size_t at = 0, end = 0; (end = piped.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = piped.substr(at, end - at);
        EXPECT_LE(line.size(), kWidth);
        if (line.size() > 20) {
            EXPECT_NE(play.Output().find(line + "\r\n"), std::string::npos) << line;
            ++lines;
        }
    }
    EXPECT_GT(lines, 10u);
    // The editor's row gives way to the typed line in capitals, as the game shows it.
    EXPECT_NE(play.Output().find("\x1b[2KNORTH\r\n"), std::string::npos);
}

TEST(PlayTerminal, UnicodeTypedAtTheEditorReachesTheGameInItsCharacterSet) {
    PtyPlay play;
    ASSERT_TRUE(play.WaitFor(kPrompt));
    play.Type("caf\xC3\xA9\r");  // é, one character of the game's set
    ASSERT_TRUE(play.WaitFor("\x1b[2KCAF\xC3\x89\r\n")) << play.Output();
}

TEST(PlayTerminal, ExplicitWidthWinsOverTheTerminals) {
    PtyPlay play({"--width", "0"});
    ASSERT_TRUE(play.WaitFor(kPrompt));
    EXPECT_NE(play.Output().find("You are on a shingle beach below a grey evening sky."),
              std::string::npos)
        << play.Output();
}

// The terminal is put back however play ends: Ctrl+C at the editor, SIGTERM in a box's raw mode.
TEST(PlayTerminal, SignalsRestoreTheTerminal) {
    {
        PtyPlay play;
        ASSERT_TRUE(play.WaitFor(kPrompt));
        play.Type("lo\x03");
        const int status = play.Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        play.ExpectModesRestored();
    }
    {
        PtyPlay play;
        ASSERT_TRUE(play.WaitFor(kPrompt));
        play.Type("quit\r");
        ASSERT_TRUE(play.WaitFor("Do you really want to quit?"));
        kill(play.Pid(), SIGTERM);
        const int status = play.Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        play.ExpectModesRestored();
    }
}

}  // namespace
