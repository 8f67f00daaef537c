#include "cli/PlayTerminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef VM_HAVE_LIBEDIT
#include <histedit.h>
#endif

namespace vm::cli {

namespace {

// The terminal as play found it, put back by the signal handlers: tcsetattr may be called
// from a handler.
termios g_original{};
volatile sig_atomic_t g_haveOriginal = 0;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_oldActions[std::size(kFatalSignals)];

void RestoreTerminal() {
    if (g_haveOriginal) tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}

extern "C" void OnFatalSignal(int sig) {
    RestoreTerminal();
    // Then the signal's own ending (the exit status tells of it, as without play's handler).
    signal(sig, SIG_DFL);
    raise(sig);
}

void WriteAll(const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = write(STDOUT_FILENO, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

// Characters (code points) a UTF-8 text takes on the terminal.
size_t Columns(const std::string& utf8) {
    size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The editor echoed `prompt` and `line`, then the line end: those rows are cleared, and the
// cursor is left where the prompt began.
void ClearEditedRows(const std::string& prompt, const std::string& line) {
    const unsigned long width = PlayTerminal::Width();
    const size_t columns = Columns(prompt) + Columns(line);
    // A row filled to the margin puts the cursor on the next one before the line end.
    const size_t rows = width == 0 ? 1 : columns / width + 1;
    std::string clear;
    for (size_t i = 0; i < rows; ++i) clear += "\x1b[A\r\x1b[2K";
    WriteAll(clear.data(), clear.size());
}

// Raw mode while it lives: keys come one by one, unechoed; Ctrl+C still interrupts.
class RawMode {
  public:
    RawMode() {
        ok_ = tcgetattr(STDIN_FILENO, &before_) == 0;
        if (!ok_) return;
        termios raw = before_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~RawMode() {
        if (ok_) tcsetattr(STDIN_FILENO, TCSANOW, &before_);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

  private:
    termios before_{};
    bool ok_ = false;
};

// A key as it arrives: an escape sequence (an arrow) comes in one read and is taken whole, so
// that none of it is left for the next line.
std::optional<char> TakeKey() {
    char bytes[32];
    while (true) {
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || bytes[0] == '\x04') return std::nullopt;  // Ctrl+D: the end of input
        return bytes[0];
    }
}

}  // namespace

#ifdef VM_HAVE_LIBEDIT
struct PlayTerminal::Editor {
    EditLine* el = nullptr;
    History* hist = nullptr;
    HistEvent event{};
    std::string prompt;

    static char* Prompt(EditLine* el) {
        Editor* self = nullptr;
        el_get(el, EL_CLIENTDATA, &self);
        return self->prompt.data();
    }

    Editor() {
        // The editor reads and shows characters in the locale's multibyte form; the program
        // speaks UTF-8 to the terminal whatever the locale says.
        std::setlocale(LC_CTYPE, "");
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
        el = el_init("vellumark-cli", stdin, stdout, stderr);
        hist = history_init();
        if (el == nullptr || hist == nullptr) return;
        history(hist, &event, H_SETSIZE, 500);
        history(hist, &event, H_SETUNIQUE, 1);
        el_set(el, EL_CLIENTDATA, this);
        el_set(el, EL_EDITOR, "emacs");
        el_set(el, EL_HIST, history, hist);
        el_set(el, EL_PROMPT, &Editor::Prompt);
        // The user's ~/.editrc, as every program on libedit reads it.
        el_source(el, nullptr);
    }
    ~Editor() {
        if (el != nullptr) el_end(el);
        if (hist != nullptr) history_end(hist);
    }

    std::optional<std::string> Read(const std::string& text) {
        prompt = text;
        if (el == nullptr) return std::nullopt;
        el_resize(el);  // the terminal may have been resized since the last line
        int count = 0;
        const char* got = el_gets(el, &count);
        if (got == nullptr || count <= 0) return std::nullopt;
        std::string line(got, static_cast<size_t>(count));
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty()) history(hist, &event, H_ENTER, line.c_str());
        return line;
    }
};
#else
// Without libedit: the terminal's own line editing (erase, kill), and no history.
struct PlayTerminal::Editor {
    std::optional<std::string> Read(const std::string& prompt) {
        WriteAll(prompt.data(), prompt.size());
        std::string line;
        char c = 0;
        while (true) {
            const ssize_t n = read(STDIN_FILENO, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (line.empty()) return std::nullopt;
                return line;
            }
            if (c == '\n') return line;
            line += c;
        }
    }
};
#endif

PlayTerminal::PlayTerminal() {
    if (tcgetattr(STDIN_FILENO, &g_original) == 0) g_haveOriginal = 1;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &g_oldActions[i]);
    editor_ = std::make_unique<Editor>();
}

PlayTerminal::~PlayTerminal() {
    editor_.reset();
    RestoreTerminal();
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &g_oldActions[i], nullptr);
    g_haveOriginal = 0;
}

bool PlayTerminal::Interactive() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

unsigned long PlayTerminal::Width() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

std::optional<std::string> PlayTerminal::ReadLine(const std::string& prompt) {
    std::fflush(stdout);
    std::optional<std::string> line = editor_->Read(prompt);
    if (line) {
        ClearEditedRows(prompt, *line);
    } else {
        WriteAll("\r\x1b[2K", 5);  // the end of input leaves the prompt's row
    }
    return line;
}

std::optional<char> PlayTerminal::ReadKey() {
    std::fflush(stdout);
    const RawMode raw;
    return TakeKey();
}

void PlayTerminal::Pause(long long micros) {
    std::fflush(stdout);
    const RawMode raw;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const int ms = static_cast<int>(std::min<long long>(micros / 1000, 1 << 30));
    int ready = 0;
    do {
        ready = poll(&in, 1, ms);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0) (void)TakeKey();
}

}  // namespace vm::cli
