// idlecpu.cpp - CPU share of a program left waiting for input.
//
//   vlkit_idlecpu SECONDS PROGRAM [ARGS...]
//
// Starts the program, lets it settle for one second, then measures the
// child's user + system time (getrusage through wait4) over SECONDS more:
// the program is stopped with SIGTERM at the end, and the settle second's
// share (read from /proc before the window) is subtracted. Prints the share
// of one core in percent. Run it under a display (bench/idle-cpu.sh).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// utime + stime of a running process in seconds, from /proc/PID/stat.
double ProcCpu(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE *f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields after the command's closing parenthesis: state is field 3,
    // utime 14, stime 15.
    const char *p = std::strrchr(buf, ')');
    if (p == nullptr) return -1;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Seconds(const timeval &tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec * 1e-6; }

void SleepFor(double s) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(s);
    ts.tv_nsec = static_cast<long>((s - static_cast<double>(ts.tv_sec)) * 1e9);
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double window = std::atof(argv[1]);
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    SleepFor(1.0);
    const double settle = ProcCpu(pid);
    SleepFor(window);
    kill(pid, SIGTERM);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return 2;
    if (settle < 0) {
        std::fprintf(stderr, "%s ended before the measurement started\n", argv[2]);
        return 1;
    }
    const double total = Seconds(ru.ru_utime) + Seconds(ru.ru_stime);
    const double share = (total - settle) / window * 100.0;
    std::printf("%s waiting for input: %.2f%% of one core over %.0f s (%.3f s CPU; start-up %.3f s)\n", argv[2], share,
                window, total - settle, settle);
    return 0;
}
