// main.cpp - dosboard: runs a VLKIT DOS program (.COM) in DOSBox without a
// display, with the PC port's environment (VL_INPUT, VL_SCREENSHOT) and the
// board harnesses' exit statuses.
//
// Behind boardkit's harness main, but not over the serial event protocol:
// the program replays the script itself, inside DOSBox, from a file, and
// the harness sees nothing of the run until DOSBox ends. So the run, its
// wall-clock limit and the statuses it reads back are this file's own.
//
// The program must be a test build (it carries the session layer of
// tools/dosboard/dos). The harness parses the script here, so a bad line is
// reported before DOSBox starts, and hands the program a flat input file
// (VLINPUT.BIN) in a scratch directory that DOSBox mounts as drive C:, with
// the program and the FNT directory found beside it. Screenshot lines become
// numbered 8.3 names inside DOSBox (SHOTnnnn.PLN, the four VGA planes read
// back); the harness turns each into a PNG at the script's host path through
// the shared writer. DOSBox always exits 0, so the program's status comes
// back in VLSTATUS.TXT.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VL_HOSTSCRIPT.h"
#include "VL_HOSTSHOT.h"
#include "planes.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

constexpr long kDefaultCycles = 50000;
// The session layer's input buffer (kInputMax in dos/VL_DOSTEST.cpp).
constexpr size_t kInputMax = 8192;

bool Is83(const std::string &name) {
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    // The dot test catches what the length test lets through: X.A.B leaves the extension "A.B",
    // which is only 3 characters long.
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    for (char c : base + ext) {
        // isalnum is undefined for negative values, which a plain char above 0x7F can have, hence
        // the cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

// Lets a host file named hello.com pass the .COM check; the copy on drive C: gets the upper-case
// name too.
std::string Upper(std::string s) {
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Low byte first, as Word() in the session layer reads it: 320 (0x0140) becomes 40 01.
void Put16(std::string *out, uint16_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>(v >> 8));
}

// The position in the vector is the link to DOSBox's files: element 0 is SHOT0001.PLN, element 1
// is SHOT0002.PLN. Reordering or dropping elements would put pictures at the wrong host paths. The
// line number serves only the error message.
struct Shot {
    std::string path;
    long line;
};

// The session layer's input file (format in tools/dosboard/dos/VL_DOSTEST.cpp).
// Waits pass at once, as on the headless PC: the layer has no clock to move.
// The layer reads its input from a file, so the whole script goes into it
// before DOSBox starts (in that file's few bytes per item).
std::string InputFile(vlhost::ScriptSource &script, bool finalShot, bool clock, std::vector<Shot> *shots) {
    std::string out = "VLI1";
    // The bits must match kFlagNoPointer, kFlagFinal and kFlagClock in the session layer; a final
    // screenshot with the clock and a pointer gives 2 | 4 = 6.
    out.push_back(static_cast<char>((script.NoPointer() ? 1 : 0) | (finalShot ? 2 : 0) | (clock ? 4 : 0)));
    // Buttons held after the last pointer item. Each pointer item is resolved against them, so the
    // file carries complete button states and the layer needs no history.
    uint8_t held = 0;
    // Character before scan code, so that the layer's little-endian read gives the word interrupt
    // 16h returns in AX: character in AL, scan code in AH.
    auto key = [&](vlhost::Keystroke k) {
        out.push_back('K');
        out.push_back(static_cast<char>(k.charCode));
        out.push_back(static_cast<char>(k.scanCode));
    };
    // The item belongs to the source and is used only before Pop. A null from Peek ends the loop
    // for a bad line as well as for the end of the script, so the caller has to look at
    // script.error() afterwards.
    for (const vlhost::ScriptItem *next = script.Peek(); next != nullptr; script.Pop(), next = script.Peek()) {
        const vlhost::ScriptItem &item = *next;
        switch (item.kind) {
            case vlhost::ItemKind::Key:
                key(item.key);
                break;
            case vlhost::ItemKind::Text:
                // Three bytes for each typed character: a text of 5 characters takes 15 bytes of
                // the layer's buffer.
                for (char c : item.text) key(vlhost::TypedStroke(c));
                break;
            case vlhost::ItemKind::Pointer:
                held = vlhost::ResolveButtons(item, held);
                out.push_back('P');
                // Negative coordinates survive the cast: -1 is written as FF FF and the layer
                // turns the word back into a signed 16-bit value.
                Put16(&out, static_cast<uint16_t>(item.x));
                Put16(&out, static_cast<uint16_t>(item.y));
                out.push_back(static_cast<char>(held));
                break;
            case vlhost::ItemKind::Wait:
                break;
            case vlhost::ItemKind::Screenshot:
                // Pushed before the number is written, so size() is already the 1-based number of
                // this screenshot.
                shots->push_back({item.text, item.line});
                out.push_back('S');
                Put16(&out, static_cast<uint16_t>(shots->size()));
                break;
        }
    }
    return out;
}

// The input file contains zero bytes, such as the high byte of a small coordinate; writing a
// std::string goes by its length and keeps them.
bool WriteText(const fs::path &path, const std::string &text) {
    std::ofstream o(path, std::ios::binary);
    o << text;
    return static_cast<bool>(o);
}

// False only when the file cannot be opened. An empty file gives true and an empty string, which
// is why callers that need content also test for empty.
bool ReadFile(const fs::path &path, std::string *out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

// Runs DOSBox once; false with *timedOut when it had to be killed, or with
// *stuck when after kStartSeconds it had not even read its configuration
// (seen on a loaded machine: such a start is worth one more try).
constexpr int kStartSeconds = 15;

// Starts DOSBox as a child and polls it. True means that it ended by itself, whatever its exit
// status except 127; false with neither flag set means that it could not be started, and only then
// is *error filled in.
bool RunDosBoxOnce(const std::string &binary, const fs::path &conf, int timeoutSeconds, bool *timedOut, bool *stuck,
                   std::string *error) {
    *timedOut = false;
    *stuck = false;
    // Opened with "w" by each attempt, so a CONFIG: line left by an earlier attempt cannot pass
    // for a start of this one.
    const fs::path log = conf.parent_path() / "dosbox.log";
    const pid_t pid = fork();
    if (pid < 0) {
        *error = "cannot start DOSBox";
        return false;
    }
    if (pid == 0) {
        // Set after the fork, so only the child's environment changes.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // DOSBox logs to standard output; both go to the log.
        if (std::freopen(log.c_str(), "w", stdout) != nullptr) dup2(fileno(stdout), fileno(stderr));
        // A process group of its own lets the parent kill DOSBox together with any processes it
        // started.
        setpgid(0, 0);
        execlp(binary.c_str(), binary.c_str(), "-conf", conf.c_str(), "-noconsole", "-exit", nullptr);
        // Reached only when exec failed. 127 is what the parent looks for, and _exit leaves the
        // stdio buffers copied from the parent unflushed.
        _exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    // On the steady clock, so setting the system time neither shortens nor extends the run.
    const auto deadline = start + std::chrono::seconds(timeoutSeconds);
    bool started = false;
    for (;;) {
        int st = 0;
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(st) && WEXITSTATUS(st) == 127) {
                *error = "cannot run '" + binary + "' (install the Debian package dosbox)";
                return false;
            }
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        // The log is read only from 15 s on, and no more once CONFIG: was found. With a timeout of
        // 10 s the deadline comes first, so a start that hangs is then reported as a timeout and
        // not tried again.
        if (!started && now >= start + std::chrono::seconds(kStartSeconds)) {
            std::string text;
            started = ReadFile(log, &text) && text.find("CONFIG:") != std::string::npos;
            if (!started) *stuck = true;
        }
        if (now >= deadline || *stuck) {
            // The group may not exist yet if the child has not reached setpgid; the second kill
            // covers that case.
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            // Waits for the killed child, so that no zombie stays behind and it has stopped
            // writing before main goes on.
            waitpid(pid, &st, 0);
            *timedOut = !*stuck;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool RunDosBox(const std::string &binary, const fs::path &conf, int timeoutSeconds, bool *timedOut,
               std::string *error) {
    // Only a stuck start leads to the second attempt; an end, a timeout or a failed exec is final.
    // The timeout counts afresh for each attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool stuck = false;
        const bool ran = RunDosBoxOnce(binary, conf, timeoutSeconds, timedOut, &stuck, error);
        if (!stuck) return ran;
    }
    *error = "DOSBox did not start twice (nothing read from its configuration in " + std::to_string(kStartSeconds) +
             " s)";
    return false;
}

class DosBoard : public boardkit::Board {
public:
    ~DosBoard() override {
        std::error_code ec;
        if (!work_.empty() && keep_.empty()) fs::remove_all(work_, ec);
    }
    DosBoard()
        : Board({"dosboard",
                 "[--cycles N] [--full] [--clock] [--keep DIR] PROGRAM.COM",
                 "  Runs a test build of a VLKIT DOS program in DOSBox without a display\n"
                 "  (VL_DOSBOX names another binary). The FNT directory beside the program\n"
                 "  is copied along. --timeout: wall-clock seconds the whole run may take.\n"
                 "  --cycles: DOSBox's fixed cycle count (default " + std::to_string(kDefaultCycles) +
                 "). --full: screenshots\n"
                 "  of all 640x480 instead of the logical 320x240. --keep: leave DOSBox's\n"
                 "  drive C: in DIR. --clock: print the emulated time from the pointer reset\n"
                 "  to each input request (microseconds). A program that ends by itself\n"
                 "  gives its own exit status.\n",
                 60,
                 {{"--cycles", true, nullptr, nullptr, &cycles_, 10000000},
                  {"--full", false, nullptr, &full_},
                  {"--clock", false, nullptr, &clock_},
                  {"--keep", true, &keep_}}}) {}
    bool Start(const std::string &image, const boardkit::Input &, int, std::string *error) override {
        image_ = image;
        name_ = Upper(fs::path(image).filename().string());
        std::error_code ec;
        if (!fs::is_regular_file(image, ec)) {
            *error = "no program '" + image + "'";
            return false;
        }
        if (!Is83(name_) || fs::path(name_).extension() != ".COM") {
            *error = "'" + image + "' is not a DOS program with an 8.3 name (NAME.COM)";
            return false;
        }
        // A program without the session layer would wait for keys nobody types.
        std::string imageBytes;
        if (!ReadFile(image, &imageBytes) || imageBytes.find("VLINPUT.BIN") == std::string::npos) {
            *error = "'" + image + "' is not a test build (no session layer: take the one in test/)";
            return false;
        }
        return true;
    }

    boardkit::Outcome Run(boardkit::Input input, int timeoutSeconds) override;

private:
    boardkit::Outcome Shots(const boardkit::Input &input, const std::vector<Shot> &shots, boardkit::Outcome out);

    long cycles_ = kDefaultCycles;
    bool full_ = false;
    bool clock_ = false;
    std::string keep_;
    std::string image_, name_;
    fs::path work_;  // WORK/C is drive C:, WORK/dosbox.conf and the log beside it
};

boardkit::Outcome DosBoard::Run(boardkit::Input input, int timeoutSeconds) {
    boardkit::Outcome out;
    auto usage = [&out](const std::string &message) {
        out.status = boardkit::kStatusUsage;
        out.message = message;
        return out;
    };
    vlhost::ScriptMemory none{vlhost::Script()};
    vlhost::ScriptSource &script = input.script != nullptr ? *input.script : static_cast<vlhost::ScriptSource &>(none);
    std::error_code ec;
    if (!keep_.empty()) {
        work_ = fs::absolute(keep_);
        fs::remove_all(work_, ec);
        fs::create_directories(work_, ec);
    } else {
        char tmpl[] = "/tmp/dosboard-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) return usage("cannot make a scratch directory");
        work_ = tmpl;
    }
    const fs::path drive = work_ / "C";
    fs::create_directories(drive, ec);
    fs::copy_file(image_, drive / name_, fs::copy_options::overwrite_existing, ec);
    const fs::path fonts = fs::path(image_).parent_path() / "FNT";
    if (fs::is_directory(fonts)) fs::copy(fonts, drive / "FNT", fs::copy_options::recursive, ec);

    std::vector<Shot> shots;
    const std::string inputFile = InputFile(script, !input.finalShot.empty(), clock_, &shots);
    if (!script.error().empty()) return usage(script.error());  // a bad line in a script from a pipe
    if (inputFile.size() >= kInputMax) {
        return usage(input.scriptPath + ": too long for the session layer (" + std::to_string(inputFile.size()) +
                     " bytes of input, at most " + std::to_string(kInputMax - 1) + ")");
    }
    WriteText(drive / "VLINPUT.BIN", inputFile);
    std::ostringstream conf;
    conf << "[sdl]\noutput=surface\nusescancodes=false\n"
         << "[dosbox]\nmachine=vgaonly\nmemsize=4\ncaptures=" << (work_ / "capture").string() << "\n"
         << "[render]\nframeskip=0\n"
         << "[cpu]\ncore=normal\ncputype=386\ncycles=fixed " << cycles_ << "\n"
         << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         << "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n"
         << "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n"
         << "[autoexec]\nmount c \"" << drive.string() << "\"\nc:\n" << name_ << "\nexit\n";
    WriteText(work_ / "dosbox.conf", conf.str());

    const char *dosbox = std::getenv("VL_DOSBOX");
    bool timedOut = false;
    std::string error;
    const bool ran = RunDosBox(dosbox != nullptr && *dosbox != '\0' ? dosbox : "dosbox", work_ / "dosbox.conf",
                               timeoutSeconds, &timedOut, &error);

    std::string statusText;
    if (!ran && !timedOut) {
        return usage(error);
    } else if (timedOut) {
        out.status = boardkit::kStatusFault;
        out.message = "program fault: no end within " + std::to_string(timeoutSeconds) + " s (hang or runaway loop)";
    } else if (!ReadFile(drive / "VLSTATUS.TXT", &statusText) || statusText.empty()) {
        out.status = boardkit::kStatusFault;
        out.message = "program fault: DOSBox ended without the program's status (--keep DIR keeps DOSBox's log)";
    } else {
        out.status = std::atoi(statusText.c_str());
        std::string fault;
        if (ReadFile(drive / "FAULT.TXT", &fault) && !fault.empty()) {
            while (!fault.empty() && (fault.back() == '\n' || fault.back() == '\r')) fault.pop_back();
            out.status = boardkit::kStatusFault;
            out.message = "program fault: " + fault;
        }
        if (out.status == boardkit::kStatusScriptEnded) {
            boardkit::ScriptRanOut(input.hasScript, &out.status, &out.message);
        }
    }

    // The clock lines in PIT periods of 1/1,193,182 s, printed in
    // microseconds from the pointer reset.
    std::string clockText;
    if (clock_ && ReadFile(drive / "CLOCK.TXT", &clockText)) {
        std::istringstream lines(clockText);
        std::string word;
        unsigned long long reset = 0, n = 0, t = 0;
        while (lines >> word) {
            if (word == "reset" && lines >> reset) continue;
            if (word == "request" && lines >> n >> t) {
                std::printf("request %llu: %llu us\n", n, (t - reset) * 1000000ull / 1193182ull);
            }
        }
    }
    return Shots(input, shots, out);
}

// Screenshots the program reached, in script order, then the final one.
boardkit::Outcome DosBoard::Shots(const boardkit::Input &input, const std::vector<Shot> &shots, boardkit::Outcome out) {
    const fs::path drive = work_ / "C";
    const int width = full_ ? dosboard::kVgaWidth : boardkit::kScreenWidth;
    const int height = full_ ? dosboard::kVgaHeight : boardkit::kScreenHeight;
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < shots.size(); ++i) {
        char dosName[16];
        std::snprintf(dosName, sizeof dosName, "SHOT%04u.PLN", static_cast<unsigned>(i + 1));
        std::string planes;
        if (!ReadFile(drive / dosName, &planes)) continue;
        if (!dosboard::PlanesToIndices(planes, width, height, &pixels) ||
            !vlhost::WritePngAtomic(shots[i].path.c_str(), pixels.data(), width, height)) {
            if (out.status != boardkit::kStatusFault) {
                out.status = boardkit::kStatusScreenshot;
                out.message = boardkit::ScriptShotError(input.scriptPath, shots[i].line, shots[i].path);
            }
            break;
        }
    }
    const std::string &finalShot = input.finalShot;
    if (!finalShot.empty() && out.status != boardkit::kStatusScreenshot && out.status != boardkit::kStatusFault) {
        std::string planes;
        if (!ReadFile(drive / "FINAL.PLN", &planes) || !dosboard::PlanesToIndices(planes, width, height, &pixels) ||
            !vlhost::WritePngAtomic(finalShot.c_str(), pixels.data(), width, height)) {
            out.status = boardkit::kStatusScreenshot;
            out.message = boardkit::FinalShotError(finalShot);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    DosBoard board;
    return boardkit::HarnessMain(board, argc, argv);
}
